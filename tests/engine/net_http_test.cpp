/*
 * Runs the shared client behind Http() against servers on the loopback interface and checks what
 * callers get for good answers, broken ones, timeouts, cancellation, downloads and HTTPS. A
 * response takes three steps: Send() starts the request, WaitForNewRequests() blocks until the
 * transfers have ended or its limit passes, and Poll() runs the callbacks. Fetch() packs these
 * steps into one call, while tests about timing or ownership take them one by one. Client and
 * offline flag outlive a single test, so the fixture ends the run after each one.
 */
#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/net/http_call.h"
#include "engine/net/http_client.h"
#include "engine/net/network_reachability.h"
#include "engine/scene/component.h"
#include "support/engine_run.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"
#include "support/test_certificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

namespace Reelplot::Engine {
namespace {

using Testing::LoopbackBehaviour;
using Testing::LoopbackReply;
using Testing::LoopbackRequest;
using Testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a test cannot bend the measured span.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Bytes that no compression shrinks, so that what is counted is what went over the wire.
std::string NoiseBytes(size_t count) {
    std::string bytes(count, '\0');
    // The fixed seed gives the same bytes on each run, and unsigned arithmetic wraps by
    // definition, so the overflow in the next step is intended.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods,
        // which a compressor could exploit.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty content also
// catches a missing file.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

class HttpTest : public testing::Test {
protected:
    // Runs after the locals of the test body are gone. A request still open at that point may hold
    // references to them, and ending the run drops its callback instead of calling it.
    ~HttpTest() override { EndRun(); }

    /// Sends, then lets the client deliver as a stepped frame would.
    static HttpResponse Fetch(HttpRequest request) {
        // The callback writes here through a reference. It runs inside Poll(), so the value is set
        // before the function reads it.
        std::optional<HttpResponse> received;
        Http().Send(std::move(request), [&](const HttpResponse& response) { received = response; });
        EXPECT_TRUE(Http().WaitForNewRequests(10));
        Http().Poll();
        EXPECT_TRUE(received) << "no callback";
        // EXPECT does not leave the function, so a missing callback still needs a response to
        // return; its error text then shows up in the caller's own failures.
        return received.value_or(HttpResponse{.error = "no callback"});
    }

    static std::shared_ptr<Testing::TestCertificates> Certificates() {
        // Built on the first call and kept for the rest of the process, so only tests that use
        // HTTPS pay for the certificates.
        static auto certificates = std::make_shared<Testing::TestCertificates>();
        return certificates;
    }
};

TEST_F(HttpTest, PostSendsHeadersInOrderAndRawBody) {
    LoopbackServer server;
    server.Route("POST", "/echo", [](const LoopbackRequest& request) {
        return LoopbackReply{.status = 201, .body = request.body, .headers = {{"X-Reply", "yes"}}};
    });
    // The length is explicit because the literal holds a zero byte: without it the string would
    // end after "bytes", at 5 of its 19 bytes.
    const std::string body("bytes\0with a zero \xff", 19);
    HttpRequest request = HttpRequest::Post(server.Url("/echo?page=2"), body, "application/octet-stream");
    request.headers.emplace_back("X-First", "1");

    const HttpResponse response = Fetch(request);

    EXPECT_EQ(response.result, HttpResult::Success) << response.error;
    EXPECT_EQ(response.responseCode, 201);
    EXPECT_EQ(response.body, body);
    EXPECT_EQ(response.Bytes().size(), body.size());
    // Asked for in lower case although the server sent "X-Reply": header names compare without
    // regard to case.
    EXPECT_EQ(response.Header("x-reply"), "yes");
    // Stops the test here if nothing arrived, since the next line reads element 0.
    ASSERT_EQ(server.RequestCount(), 1);
    const LoopbackRequest received = server.Requests()[0];
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.query, "page=2");
    EXPECT_EQ(received.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(received.Header("X-First"), "1");
    // With an Expect header a client may hold its body back until the server agrees, which costs a
    // round trip, so none may be added.
    EXPECT_TRUE(received.Header("Expect").empty());
}

TEST_F(HttpTest, EachMethodReachesTheServerAsItself) {
    LoopbackServer server;
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        server.Route(method, "/thing", [](const LoopbackRequest& request) {
            return LoopbackReply{.body = request.method + ":" + request.body};
        });
    // DELETE appears with and without a body, since both forms have to arrive as they were given.
    const struct {
        HttpMethod method;
        std::string body;
        std::string expected;
    } cases[] = {
        {HttpMethod::Get, "", "GET:"},       {HttpMethod::Post, "p", "POST:p"},     {HttpMethod::Put, "u", "PUT:u"},
        {HttpMethod::Delete, "", "DELETE:"}, {HttpMethod::Delete, "d", "DELETE:d"}, {HttpMethod::Head, "", ""},
    };
    for (const auto& test : cases) {
        const HttpResponse response = Fetch({.method = test.method, .url = server.Url("/thing"), .body = test.body});
        EXPECT_EQ(response.result, HttpResult::Success) << test.expected << response.error;
        EXPECT_EQ(response.Text(), test.expected);
    }
    // A HEAD answer has no body, so the empty text above says nothing about the method; the
    // server's own record does.
    EXPECT_EQ(server.Requests().back().method, "HEAD");
}

TEST_F(HttpTest, ErrorCodesAreProtocolErrorsThatKeepTheBody) {
    LoopbackServer server;
    server.Serve("GET", "/broken", {.status = 500, .body = "{\"why\":\"down\"}"});
    // "/missing" has no route, so its 404 comes from the server itself, while "/broken" is a 500
    // with a body.
    for (const auto& [path, code, reason] :
         {std::tuple{"/missing", 404, "Not Found"}, std::tuple{"/broken", 500, "Internal Server Error"}}) {
        const HttpResponse response = Fetch(HttpRequest::Get(server.Url(path)));
        // The exchange itself worked, yet the result is not Success: callers that look only at the
        // result still notice a 404 or 500.
        EXPECT_EQ(response.result, HttpResult::ProtocolError);
        EXPECT_EQ(response.responseCode, code);
        EXPECT_NE(response.error.find(std::to_string(code)), std::string::npos) << response.error;
        EXPECT_EQ(response.reasonPhrase, reason);
    }
    EXPECT_EQ(Fetch(HttpRequest::Get(server.Url("/broken"))).Text(), "{\"why\":\"down\"}");
}

TEST_F(HttpTest, TextDropsAByteOrderMark) {
    LoopbackServer server;
    // The mark takes three bytes and "{}" two. Text() gives the two, while body keeps all 5 as
    // received.
    server.Serve("GET", "/bom", {.body = "\xEF\xBB\xBF{}"});
    const HttpResponse response = Fetch(HttpRequest::Get(server.Url("/bom")));
    EXPECT_EQ(response.Text(), "{}");
    EXPECT_EQ(response.body.size(), 5u);
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttp) {
    LoopbackServer server;
    server.Serve("GET", "/moved", {.status = 302, .headers = {{"Location", "/target"}}});
    server.Serve("GET", "/target", {.body = "here", .headers = {{"X-Final", "1"}}});
    // Following this one would turn a web answer into a read of a local file, so a redirect to
    // another scheme has to fail.
    server.Serve("GET", "/to-file", {.status = 302, .headers = {{"Location", "file:///etc/hostname"}}});

    const HttpResponse moved = Fetch(HttpRequest::Get(server.Url("/moved")));
    EXPECT_EQ(moved.result, HttpResult::Success);
    EXPECT_EQ(moved.Text(), "here");
    // The response names the address that finally answered, not the one asked for.
    EXPECT_EQ(moved.url, server.Url("/target"));
    EXPECT_EQ(moved.Header("X-Final"), "1");
    // Headers of the redirect itself are dropped; only those of the last answer remain.
    EXPECT_FALSE(moved.HasHeader("Location"));

    EXPECT_EQ(Fetch(HttpRequest::Get(server.Url("/to-file"))).result, HttpResult::ConnectionError);
    // The limit on schemes holds for the first address too, not just for redirects.
    EXPECT_EQ(Fetch(HttpRequest::Get("file:///etc/hostname")).result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, BrokenAnswersAreConnectionErrors) {
    for (const LoopbackBehaviour behaviour : {LoopbackBehaviour::Garbage, LoopbackBehaviour::CloseWithoutAnswer}) {
        LoopbackServer server({.behaviour = behaviour});
        const HttpResponse response = Fetch(HttpRequest::Get(server.Url("/x")));
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << response.error;
        EXPECT_FALSE(response.error.empty());
        // Exactly one request: a broken answer is reported and not tried again, so a POST would
        // not silently run twice.
        EXPECT_EQ(server.RequestCount(), 1);
    }
}

TEST_F(HttpTest, RefusedConnectionIsAConnectionError) {
    // The inner block ends the server before the request goes out, which leaves a port number
    // where nothing listens any more.
    int closedPort = 0;
    {
        LoopbackServer server;
        closedPort = server.Port();
    }
    const HttpResponse response = Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    // No status line was ever received, and 0 stands for that.
    EXPECT_EQ(response.responseCode, 0);
}

TEST_F(HttpTest, SlowServerTimesOut) {
    LoopbackServer server;
    server.Serve("GET", "/slow", {.body = "late"});
    server.SetDelay(std::chrono::seconds(5));
    const auto start = Clock::now();
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    // The limit of 0.3 s is far below the server's delay of 5 s. The bound of 3 s lies between
    // them, so it fails if the request waits for the answer instead of its own limit.
    request.timeoutSeconds = 0.3f;

    const HttpResponse response = Fetch(request);

    EXPECT_EQ(response.result, HttpResult::Timeout) << response.error;
    EXPECT_LT(SecondsSince(start), 3.0);
}

TEST_F(HttpTest, AFrameNeverWaitsForASlowServer) {
    LoopbackServer server;
    server.Serve("GET", "/stall", {.body = "late"});
    server.SetDelay(std::chrono::seconds(2));
    int delivered = 0;
    int frames = 0;
    double slowestStep = 0;
    double allSteps = 0;
    const auto start = Clock::now();
    // Half a second with 16 ms of sleep per pass gives about 31 frames at most, each starting one
    // more request that stays open.
    while (SecondsSince(start) < 0.5) {
        const auto stepStart = Clock::now();
        Http().Send(HttpRequest::Get(server.Url("/stall")), [&](const HttpResponse&) { ++delivered; });
        Http().Poll();
        // The sleep is left out of the measurement; only sending and polling count as the step.
        const double step = SecondsSince(stepStart);
        slowestStep = std::max(slowestStep, step);
        allSteps += step;
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // The server stalls for 2 s and the loop lasts about 0.5 s, so no answer can have come yet.
    EXPECT_EQ(delivered, 0);
    // A frame that waited for the server would take its whole 2 s stall; the bounds are far below it, with room for
    // a test machine busy enough to hold a step up for tens of milliseconds.
    EXPECT_LT(allSteps / frames, 0.01);
    EXPECT_LT(slowestStep, 0.5);
    // Shows that requests really went out during the loop; cheap steps would mean little if
    // nothing had been sent.
    EXPECT_GT(server.RequestCount(), 0);
}

TEST_F(HttpTest, CancelStopsTheTransferAndDropsTheCallback) {
    LoopbackServer server;
    server.Serve("GET", "/slow", {.body = "late"});
    server.SetDelay(std::chrono::seconds(5));
    bool called = false;
    HttpRequestHandle request =
        Http().Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(request.IsPending());
    const auto start = Clock::now();
    request.Cancel();

    // The handle changes at once, without a wait or a Poll() in between.
    EXPECT_FALSE(request.IsPending());
    // Returns true within its 3 s although the server would answer only after 5 s, so a cancelled
    // transfer no longer holds up the wait.
    EXPECT_TRUE(Http().WaitForNewRequests(3));
    Http().Poll();
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(Http().PendingCount(), 0);
}

TEST_F(HttpTest, CallbackOfAGoneOwnerDoesNotRun) {
    // WhileAlive() needs an owner whose end it can notice, which deriving from Tracked provides.
    struct Owner : Tracked {
        int responses = 0;
    };
    LoopbackServer server;
    server.Serve("GET", "/", {.body = "ok"});
    auto kept = std::make_unique<Owner>();
    auto gone = std::make_unique<Owner>();
    // The lambda keeps a plain pointer; the wrapper around it decides whether it may still be
    // used.
    Owner* keptOwner = kept.get();
    Http().Send(HttpRequest::Get(server.Url()),
                WhileAlive(*kept, [keptOwner](const HttpResponse&) { ++keptOwner->responses; }));
    Http().Send(HttpRequest::Get(server.Url()), WhileAlive(*gone, [owner = gone.get()](const HttpResponse&) {
                    ++owner->responses;  // Would touch freed memory.
                }));
    // Destroyed after sending but before Poll(), so the response is delivered when its owner no
    // longer exists.
    gone.reset();
    ASSERT_TRUE(Http().WaitForNewRequests(10));
    Http().Poll();
    EXPECT_EQ(kept->responses, 1);
}

TEST_F(HttpTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
    LoopbackServer server;
    server.Serve("GET", "/", {.body = "ok"});
    std::vector<std::string> logged;
    // Keeps only lines of the Exception kind, so other log output cannot upset the count below.
    SetLogHandler([&](LogKind kind, std::string_view line) {
        if (kind == LogKind::Exception)
            logged.emplace_back(line);
    });
    int delivered = 0;
    // Poll() has to catch what a callback throws: if the exception got out, the remaining
    // callbacks of that round would be skipped and this test would end with it.
    Http().Send(HttpRequest::Get(server.Url()), [](const HttpResponse&) { throw std::runtime_error("boom"); });
    Http().Send(HttpRequest::Get(server.Url()), [&](const HttpResponse&) { ++delivered; });
    ASSERT_TRUE(Http().WaitForNewRequests(10));
    Http().Poll();
    EXPECT_EQ(delivered, 1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("boom"), std::string::npos);
}

TEST_F(HttpTest, OfflineFailsNewRequestsAtOnce) {
    LoopbackServer server;
    server.Serve("GET", "/", {.body = "ok"});
    // The flag has to be set before sending, because it is new requests that it fails.
    SetOffline(true);
    EXPECT_TRUE(IsOffline());
    const HttpResponse offline = Fetch(HttpRequest::Get(server.Url()));
    EXPECT_EQ(offline.result, HttpResult::ConnectionError);
    EXPECT_EQ(offline.error, "offline");
    // The failure comes from the client alone; the server never saw the request.
    EXPECT_EQ(server.RequestCount(), 0);

    SetOffline(false);
    EXPECT_EQ(Fetch(HttpRequest::Get(server.Url())).result, HttpResult::Success);
    // The fixture ends the run once more afterwards, so EndRun() has to cope with being called
    // twice in a row.
    EndRun();
    EXPECT_FALSE(IsOffline()) << "a new run starts online";
}

TEST_F(HttpTest, HeadersThatWouldSplitTheRequestAreRefused) {
    LoopbackServer server;
    // Sent as it stands, the first value would end its line early and the server would read
    // "X-Admin: 1" as a header of its own. The other two names, one with a space and one empty,
    // are not valid header names.
    for (const auto& header :
         {std::pair<std::string, std::string>{"X-Token", "a\r\nX-Admin: 1"}, {"Bad Name", "v"}, {"", "v"}}) {
        HttpRequest request = HttpRequest::Get(server.Url());
        request.headers.push_back(header);
        EXPECT_EQ(Fetch(request).result, HttpResult::ConnectionError) << header.first;
    }
    // Refused before anything is sent, not by the server.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpTest, TrafficIsReportedPerResponse) {
    LoopbackServer server;
    // Noise keeps the answer above 1000 bytes on the wire even if it is compressed, which the last
    // check relies on.
    server.Serve("POST", "/up", {.body = NoiseBytes(1000)});
    std::vector<HttpTraffic> reports;
    Http().SetTrafficObserver([&](const HttpTraffic& traffic) { reports.push_back(traffic); });
    const std::string url = server.Url("/up");
    Fetch(HttpRequest::Post(url, std::string(500, 'u'), "text/plain"));
    SetOffline(true);
    Fetch(HttpRequest::Get(url));

    ASSERT_EQ(reports.size(), 1u) << "nothing went out while offline";
    EXPECT_EQ(reports[0].url, url);
    // The body alone is 500 bytes, so more than that means the headers are counted too; staying
    // under 1500 rules out counting the body several times.
    EXPECT_GT(reports[0].bytesSent, 500);
    EXPECT_LT(reports[0].bytesSent, 1500);
    EXPECT_GT(reports[0].bytesReceived, 1000);
}

TEST_F(HttpTest, DownloadReplacesTheFileWholeOrNotAtAll) {
    LoopbackServer server;
    const std::string content(300'000, 'z');
    server.Serve("GET", "/file", {.body = content});
    Testing::TempFolder folder;
    // The file starts with known content, so a failed download that touches it is noticed.
    const std::string target = folder.Write("cache/clip.bin", "old");

    HttpRequest missing = HttpRequest::Get(server.Url("/missing"));
    missing.downloadPath = target;
    // The 404 answer has a status and perhaps a body, but neither may reach the target file.
    EXPECT_EQ(Fetch(missing).result, HttpResult::ProtocolError);
    EXPECT_EQ(ReadFile(target), "old");

    HttpRequest good = HttpRequest::Get(server.Url("/file"));
    good.downloadPath = target;
    const HttpResponse response = Fetch(good);
    EXPECT_EQ(response.result, HttpResult::Success) << response.error;
    // The content went to the file, so it is not held in memory as well.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(ReadFile(target), content);

    HttpRequest deeper = good;
    // Neither "new" nor "new/folder" exists yet; the download has to create them.
    deeper.downloadPath = folder / "new/folder/clip.bin";
    EXPECT_EQ(Fetch(deeper).result, HttpResult::Success);
    EXPECT_EQ(ReadFile(deeper.downloadPath), content);

    HttpRequest unwritable = good;
    // A path below a regular file can never be created. The server answers well, so the failure is
    // one of handling the data and not of the connection.
    unwritable.downloadPath = target + "/inside-a-file";
    EXPECT_EQ(Fetch(unwritable).result, HttpResult::DataProcessingError);

    // Counts regular files only. The two expected are the replaced clip and the one in the new
    // folder; a leftover from a failed download would be a third.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u) << "no partial file is left behind";
}

TEST_F(HttpTest, CallIsDoneOnceDelivered) {
    LoopbackServer server;
    server.Serve("GET", "/", {.body = "ok"});
    server.Serve("GET", "/slow", {.body = "late"});
    HttpCall call(HttpRequest::Get(server.Url()));
    EXPECT_FALSE(call.IsDone());
    ASSERT_TRUE(Http().WaitForNewRequests(10));
    // The transfer has ended by now, but its result waits for Poll(), so callers see changes only
    // at that point in a frame.
    EXPECT_FALSE(call.IsDone()) << "only Poll() delivers";
    Http().Poll();
    ASSERT_TRUE(call.IsDone());
    EXPECT_EQ(call.Response().Text(), "ok");

    server.SetDelay(std::chrono::seconds(5));
    HttpCall slow(HttpRequest::Get(server.Url("/slow")));
    // Copies share one request, so cancelling through one of them finishes the other as well.
    HttpCall copy = slow;
    copy.Cancel();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(slow.Response().result, HttpResult::Aborted);

    // A call without a request counts as done and aborted, so a loop waiting for it ends at once.
    EXPECT_TRUE(HttpCall().IsDone());
    EXPECT_EQ(HttpCall().Response().result, HttpResult::Aborted);
}

TEST_F(HttpTest, ARoutineWaitsForACallItHolds) {
    LoopbackServer server;
    server.Serve("GET", "/", {.body = "ok"});
    Testing::EngineRun run;
    struct Fetcher : Component {
        std::string text;
        // The address is taken by value so that the routine owns it: a reference to the temporary
        // passed in would be dead once the routine goes on in a later frame.
        Routine Fetch(std::string url) {
            // The call lives in the suspended routine, and holding it there is what keeps the
            // request from being cancelled.
            HttpCall call(HttpRequest::Get(std::move(url)));
            co_await call;
            text = call.Response().Text();
        }
    };
    Fetcher& fetcher = GameObject::Create("Fetcher").AddComponent<Fetcher>();
    const RoutineHandle fetching = fetcher.StartRoutine(fetcher.Fetch(server.Url()));
    ASSERT_TRUE(Http().WaitForNewRequests(10)) << "the waiting routine keeps its request going";
    // The answer is already in, yet a frame without Poll() must not resume the routine.
    run.Frames(1);
    EXPECT_TRUE(fetching.IsRunning()) << "only Poll() delivers";
    Http().Poll();
    // Poll() marks the call as done, and the routine goes on in the frame after it.
    run.Frames(1);
    EXPECT_FALSE(fetching.IsRunning());
    EXPECT_EQ(fetcher.text, "ok");
}

TEST_F(HttpTest, DroppingTheLastCallCancelsIt) {
    LoopbackServer server;
    server.Serve("GET", "/slow", {.body = "late"});
    server.SetDelay(std::chrono::seconds(5));
    { HttpCall forgotten(HttpRequest::Get(server.Url("/slow"))); }
    const auto start = Clock::now();
    // The block above destroyed the only holder of the request. The handle returned by Send()
    // differs: tests here discard it and still get their callback.
    EXPECT_TRUE(Http().WaitForNewRequests(3));
    Http().Poll();
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_EQ(Http().PendingCount(), 0);
}

TEST_F(HttpTest, EndingTheRunStopsTransfersUnderWay) {
    LoopbackServer server;
    server.Serve("GET", "/slow", {.body = "late"});
    server.SetDelay(std::chrono::seconds(5));
    bool called = false;
    Http().Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResponse&) { called = true; });
    const auto start = Clock::now();
    // Ending the run has to break off the transfer, since waiting for it would take the server's
    // full 5 s.
    EndRun();
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, WaitingGivesUpAtTheLimit) {
    LoopbackServer server;
    server.Serve("GET", "/slow", {.body = "late"});
    server.SetDelay(std::chrono::seconds(5));
    // An empty callback is allowed; the request then just runs without anyone being told.
    Http().Send(HttpRequest::Get(server.Url("/slow")), {});
    const auto start = Clock::now();
    EXPECT_FALSE(Http().WaitForNewRequests(0.2f));
    EXPECT_LT(SecondsSince(start), 1.0);
    // The request is still open, but the wait before already gave up on it. A stuck request thus
    // costs one limit and not one per wait.
    EXPECT_TRUE(Http().WaitForNewRequests(0.2f)) << "each request is waited for once";
}

TEST_F(HttpTest, HttpsRefusesWhatItCannotVerify) {
    const auto certificates = Certificates();
    // The three servers differ only in their certificate: one signed by itself, one from an
    // authority not trusted yet, and one made out to another host.
    LoopbackServer selfSigned(
        {.certificateFile = certificates->selfSignedCertificate, .keyFile = certificates->selfSignedKey});
    LoopbackServer unknownAuthority(
        {.certificateFile = certificates->serverCertificate, .keyFile = certificates->serverKey});
    LoopbackServer otherHost(
        {.certificateFile = certificates->otherHostCertificate, .keyFile = certificates->otherHostKey});
    for (LoopbackServer* server : {&selfSigned, &unknownAuthority})
        server->Serve("GET", "/", {.body = "secret"});
    otherHost.Serve("GET", "/", {.body = "secret"});

    const auto expectRefused = [](const LoopbackServer& server) {
        const HttpResponse response = Fetch(HttpRequest::Get(server.Url()));
        EXPECT_EQ(response.result, HttpResult::ConnectionError);
        // The error has to name SSL, so that a plain connection failure cannot pass for a refused
        // certificate.
        EXPECT_NE(response.error.find("SSL"), std::string::npos) << response.error;
        EXPECT_TRUE(response.body.empty());
    };
    expectRefused(selfSigned);
    expectRefused(unknownAuthority);

    // Comes after the first refusals on purpose: the same server is refused before and accepted
    // after, so the added authority makes the difference.
    ASSERT_TRUE(Http().TrustCertificates(certificates->authority));
    const HttpResponse trusted = Fetch(HttpRequest::Get(unknownAuthority.LocalhostUrl()));
    EXPECT_EQ(trusted.result, HttpResult::Success) << trusted.error;
    EXPECT_EQ(trusted.Text(), "secret");
    // The same certificate has to hold for both forms of the server's address.
    EXPECT_EQ(Fetch(HttpRequest::Get(unknownAuthority.Url())).result, HttpResult::Success);
    // Trusting an authority loosens neither the check of the host name nor the refusal of a
    // self-signed certificate.
    expectRefused(otherHost);
    expectRefused(selfSigned);
    // Checking happens before the request is sent, so these servers never learn its path or
    // headers.
    EXPECT_EQ(otherHost.Requests().size() + selfSigned.Requests().size(), 0u);
}

TEST_F(HttpTest, UnreadableCertificateFileIsRefused) {
    // Swallows whatever the refusal logs, so an expected failure leaves no noise in the test
    // output.
    SetLogHandler([](LogKind, std::string_view) {});
    EXPECT_FALSE(Http().TrustCertificates("/nonexistent/authority.pem"));
}

}  // namespace
}  // namespace Reelplot::Engine
