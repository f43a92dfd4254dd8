/*
 * Checks the names given to HTTP status codes and the pings that tell whether a host can be
 * reached. A ping starts working when it is constructed and is then looked at until IsDone();
 * Time() is -1 if the host did not answer. Pings belong to the engine run around them, so each
 * ping test starts a run first, and one test counts threads to see that nothing outlives it.
 */
#include "engine/net/http_status.h"
#include "engine/net/network_reachability.h"
#include "engine/net/reachability_ping.h"
#include "support/engine_run.h"
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace Reelplot::Engine {
namespace {

TEST(HttpStatusNameTest, NamesTheUsualCodesAndNumbersTheRest) {
    EXPECT_EQ(HttpStatusName(404), "NotFound");
    EXPECT_EQ(HttpStatusName(500), "InternalServerError");
    EXPECT_EQ(HttpStatusName(502), "BadGateway");
    // A code without a name comes back as its number in text, so the result is never empty for a
    // log line.
    EXPECT_EQ(HttpStatusName(418), "418");
}

/// Looks at the ping as a frame would, for at most a few seconds of real time.
bool Finishes(const ReachabilityPing& ping) {
    // 500 looks with 10 ms between them make about 5 s before it gives up.
    for (int look = 0; look < 500 && !ping.IsDone(); ++look)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ping.IsDone();
}

TEST(ReachabilityPingTest, AListeningHostAnswersAndAClosedPortDoesNot) {
    Testing::EngineRun run;
    int closedPort = 0;
    {
        Testing::LoopbackServer server;
        // Kept for later: once the block ends, the server is gone and its port refuses
        // connections.
        closedPort = server.Port();
        const ReachabilityPing reached("127.0.0.1", server.Port());
        ASSERT_TRUE(Finishes(reached));
        EXPECT_GE(reached.Time(), 0);
        // Goes through name lookup. Only finishing is required here, not a successful answer.
        const ReachabilityPing byName("localhost", server.Port());
        ASSERT_TRUE(Finishes(byName));
    }
    const ReachabilityPing refused("127.0.0.1", closedPort);
    ASSERT_TRUE(Finishes(refused));
    EXPECT_EQ(refused.Time(), -1);
    // Names under ".invalid" are reserved and never resolve, so the lookup itself has to fail.
    const ReachabilityPing unknown("no-such-host.invalid", 80);
    ASSERT_TRUE(Finishes(unknown));
    EXPECT_EQ(unknown.Time(), -1);
}

std::size_t ThreadCount() {
    // Linux lists one entry here for each thread of the process.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A ping still waiting for its host must not run on past its run, into the end of the process.
TEST(ReachabilityPingTest, APingStillWaitingIsFinishedWithItsRun) {
    // A host whose queue of connections is full lets new ones wait unanswered.
    const int host = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at zero, so the system picks a free one, and getsockname() below reads it
    // back.
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(host, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(listen(host, 0), 0);
    ASSERT_EQ(getsockname(host, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> queued;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, because connect() would otherwise hang on the full queue this loop
        // creates.
        queued.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(queued.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
    // Taken before the run starts, so threads started by the run or the ping show up as a
    // difference later.
    const std::size_t before = ThreadCount();
    {
        // Declared before the ping and so destroyed after it; the ping object is already gone when
        // the run ends.
        Testing::EngineRun run;
        const ReachabilityPing waiting("127.0.0.1", ntohs(address.sin_port), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(waiting.IsDone()) << "the host answered, so nothing here waits";
    }
    EXPECT_EQ(ThreadCount(), before);
    for (const int socketId : queued)
        close(socketId);
    close(host);
}

TEST(ReachabilityPingTest, OfflineNothingAnswers) {
    Testing::EngineRun run;
    Testing::LoopbackServer server;
    // Set before the ping is made. The server does listen, so only the flag can explain the -1,
    // and the ping is done without any waiting.
    SetOffline(true);
    const ReachabilityPing ping("127.0.0.1", server.Port());
    EXPECT_TRUE(ping.IsDone());
    EXPECT_EQ(ping.Time(), -1);
}

}  // namespace
}  // namespace Reelplot::Engine
