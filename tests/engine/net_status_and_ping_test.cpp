#include "engine/net/http_status.h"
#include "engine/net/network_reachability.h"
#include "engine/net/reachability_ping.h"
#include "support/engine_run.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Reelplot::Engine {
namespace {

TEST(HttpStatusNameTest, NamesTheUsualCodesAndNumbersTheRest) {
    EXPECT_EQ(HttpStatusName(404), "NotFound");
    EXPECT_EQ(HttpStatusName(500), "InternalServerError");
    EXPECT_EQ(HttpStatusName(502), "BadGateway");
    EXPECT_EQ(HttpStatusName(418), "418");
}

/// Looks at the ping as a frame would, for at most a few seconds of real time.
bool Finishes(const ReachabilityPing& ping) {
    for (int look = 0; look < 500 && !ping.IsDone(); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ping.IsDone();
}

TEST(ReachabilityPingTest, AListeningHostAnswersAndAClosedPortDoesNot) {
    Testing::EngineRun run;
    int closedPort = 0;
    {
        Testing::LoopbackServer server;
        closedPort = server.Port();
        const ReachabilityPing reached("127.0.0.1", server.Port());
        ASSERT_TRUE(Finishes(reached));
        EXPECT_GE(reached.Time(), 0);
        const ReachabilityPing byName("localhost", server.Port());
        ASSERT_TRUE(Finishes(byName));
    }
    const ReachabilityPing refused("127.0.0.1", closedPort);
    ASSERT_TRUE(Finishes(refused));
    EXPECT_EQ(refused.Time(), -1);
    const ReachabilityPing unknown("no-such-host.invalid", 80);
    ASSERT_TRUE(Finishes(unknown));
    EXPECT_EQ(unknown.Time(), -1);
}

TEST(ReachabilityPingTest, OfflineNothingAnswers) {
    Testing::EngineRun run;
    Testing::LoopbackServer server;
    SetOffline(true);
    const ReachabilityPing ping("127.0.0.1", server.Port());
    EXPECT_TRUE(ping.IsDone());
    EXPECT_EQ(ping.Time(), -1);
}

}  // namespace
}  // namespace Reelplot::Engine
