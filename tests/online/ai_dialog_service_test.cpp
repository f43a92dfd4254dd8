/*
 * Runs whole decisions of the AI dialog client against local servers and checks both what goes
 * over the wire and what comes back to the caller. The fixture starts the engine and the client,
 * and Decide() steps frames until one of the two callbacks has fired, then returns the outcome.
 * Requests are read from the server's record and log lines from the fixture's list. A user's first
 * decision also sends set-up requests, so several tests make one decision first and judge the
 * next. The last group calls static helpers and needs no engine.
 */
#include "ai_dialog_run.h"
#include "engine/text/utf8.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

/// "雨夜 来信" as the service's user id: its UTF-8 bytes in lower-case escapes, the blank as "+".
constexpr std::string_view projectUserId = "%e9%9b%a8%e5%a4%9c+%e6%9d%a5%e4%bf%a1";

class AIDialogServiceTest : public AIDialogRun {
protected:
    void SetUp() override { Start(); }
};

// Bodies are compared as raw text, so the order of fields, the escapes and the blanks are all part
// of what is checked.
TEST_F(AIDialogServiceTest, TheFirstDecisionWritesTheModelAndTheCharacterThenDecidesByteForByte) {
    const Outcome outcome = Decide("  我想问问外婆的事");

    ASSERT_TRUE(outcome.result) << (outcome.failures.empty() ? "" : outcome.failures[0]);
    EXPECT_EQ(outcome.calls, 1);
    // The message contains the intent "外婆", which AiChoice() maps to this node.
    EXPECT_EQ(outcome.result->decision.nextNodeId, "n_who");
    EXPECT_EQ(outcome.result->characterName, "阿遥");
    EXPECT_THAT(outcome.result->decision.reasonCodes, ElementsAre("stand_in"));
    EXPECT_THAT(Paths(), ElementsAre("POST /api/ai/llm-config", "GET /api/ai/characters", "POST /api/ai/characters",
                                     "POST /api/ai/dialog/decide"));

    const std::vector<LoopbackRequest> requests = standIn.Requests();
    // The document gives " ZhiPu " and an empty model: the provider is trimmed and mapped to its
    // short name, and the model is filled with a default.
    EXPECT_EQ(requests[0].body, R"({"provider":"glm","model":"glm-4.7-flash"})");
    EXPECT_EQ(requests[1].body, "");
    // The look-up before this found no such character, so one is written from what the client has:
    // the name from the document and the choice's scene state as personality.
    EXPECT_EQ(requests[2].body,
              R"({"character_id":"ayao","name":"阿遥","kind":"custom","description":"Auto synced by engine AI dialog )"
              R"(fallback","personality":"雨夜的桥上","prompt_template":"","tags":["engine_auto_sync"],)"
              R"("status":"active"})");
    // The message goes as the caller gave it; the empty intent is left out of both arrays.
    EXPECT_EQ(requests[3].body,
              std::string(R"({"user_id":")") + std::string(projectUserId) +
                  R"(","session_id":"n_meet:c_talk","character_id":"ayao","message":"  我想问问外婆的事",)"
                  R"("context":{"candidate_next_node_ids":["n_who","n_believe","n_letter"],"intent_to_node_map":)"
                  R"([{"intent":"外婆","node_id":"n_who"},{"intent":"信","node_id":"n_letter"}],"scene_state":)"
                  R"("雨夜的桥上","fallback_node_id":""},"policy":{"llm_mode":true,"enable_memory":true,)"
                  R"("return_candidates":true,"max_turns":3}})");
    for (const LoopbackRequest& request : requests) {
        EXPECT_EQ(request.Header("Content-Type"), "application/json") << request.path;
        // The stand-in's server hands header values over unescaped; the escaped bytes are read off the wire below.
        EXPECT_EQ(request.Header("user-id"), "雨夜+来信") << request.path;
        // The document's own "gameId" is empty, so the value comes from "game_id" under "runtime".
        // The app id is likewise taken from the platform's package name.
        EXPECT_EQ(request.Header("x-game-id"), "g-7") << request.path;
        EXPECT_EQ(request.Header("x-app-id"), "com.reelplot.sample") << request.path;
        EXPECT_EQ(request.Header("x-project-id"), "") << request.path;
        EXPECT_EQ(request.Header("Authorization"), "") << request.path;
        // The model headers go with the writes and the decision, not with the look-up.
        EXPECT_EQ(request.Header("x-llm-model"), request.method == "GET" ? "" : "glm-4.7-flash") << request.path;
    }
    EXPECT_TRUE(Logged("【AI对话排查】 决策成功 trace="));

    // Written once per user and key: the next decision sends only itself.
    ASSERT_TRUE(Decide("我信你").result);
    // Four requests of the first decision plus one.
    EXPECT_EQ(Paths().size(), 5u);
    EXPECT_EQ(Paths().back(), "POST /api/ai/dialog/decide");
}

// The client must mend a character lost on the service by itself: the refused first attempt stays
// hidden from the caller, who gets one result and no failure.
TEST_F(AIDialogServiceTest, AMissingCharacterIsWrittenAgainAndTheDecisionRetriedOnce) {
    ASSERT_TRUE(Decide("你好").result);
    standIn.ForgetCharacters();

    const Outcome outcome = Decide("我相信这封信");

    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.result->decision.nextNodeId, "n_letter");
    const std::vector<std::string> paths = Paths();
    // Skips the four requests of the first decision. What remains shows that the mend writes the
    // character without looking it up and does not send the model setting again.
    EXPECT_THAT(std::vector(paths.begin() + 4, paths.end()),
                ElementsAre("POST /api/ai/dialog/decide", "POST /api/ai/characters", "POST /api/ai/dialog/decide"));
    EXPECT_TRUE(Logged("【AI对话排查】 自动补同步成功，开始重试决策一次 sessionId=n_meet:c_talk"));
    EXPECT_TRUE(Logged("【AI对话排查】 自动补同步后重试成功 nextNodeId=n_letter"));
}

TEST_F(AIDialogServiceTest, EachFailureOfTheServiceEndsInOneFailureText) {
    // Keeps the slow case short, as it ends by the client's own time-out.
    service->timeoutSeconds = 2;
    // The failure has to begin with textStart and contain part somewhere. An empty part matches
    // any text.
    struct Case {
        StandInAiAnswer answer;
        std::string textStart;
        std::string part;
    };
    const Case cases[] = {
        {StandInAiAnswer::NotFound, "【AI对话调用】 输入可能不合理，请换个说法再试", ""},
        {StandInAiAnswer::ServerError,
         "【AI对话调用】 AI请求失败: ", "(code=500, url=" + standIn.BaseUrl() + "/api/ai/dialog/decide)；无响应体时"},
        {StandInAiAnswer::Garbage, "【AI对话调用】 AI解析失败: ", ""},
        {StandInAiAnswer::Slow, "【AI对话调用】 AI请求失败: ", "code=0,"},
    };
    for (const Case& test : cases) {
        standIn.Script(test.answer);
        const Outcome outcome = Decide("你好");
        EXPECT_FALSE(outcome.result);
        ASSERT_EQ(outcome.failures.size(), 1u) << static_cast<int>(test.answer) << " " << outcome.calls;
        EXPECT_THAT(outcome.failures[0], StartsWith(test.textStart));
        EXPECT_THAT(outcome.failures[0], HasSubstr(test.part));
    }
    EXPECT_TRUE(Logged("【AI对话排查】 决策请求失败 code=500, error="));

    // An answer that names no node still counts as a success, so a caller has to handle an empty
    // nextNodeId itself.
    standIn.Script(StandInAiAnswer::NoNode);
    const Outcome noNode = Decide("你好");
    ASSERT_TRUE(noNode.result);
    EXPECT_EQ(noNode.result->decision.nextNodeId, "");
}

TEST_F(AIDialogServiceTest, AServiceThatIsDownFailsWithoutAnAnswerCode) {
    // The port comes from a server that is destroyed at the end of the block, so nothing of ours
    // listens there when the client connects. The code is then 0, as with a time-out. Both set-up
    // writes fail as well, but they are only logged, and the caller hears of one failure.
    int closedPort = 0;
    {
        LoopbackServer gone;
        closedPort = gone.Port();
    }
    service->apiBaseUrl = "http://127.0.0.1:" + std::to_string(closedPort);
    const Outcome outcome = Decide("你好");
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_THAT(outcome.failures[0], StartsWith("【AI对话调用】 AI请求失败: "));
    EXPECT_THAT(outcome.failures[0], HasSubstr("code=0"));
    EXPECT_TRUE(Logged("【AI对话排查】 预同步LLM配置失败"));
    EXPECT_TRUE(Logged("【AI对话排查】 预同步角色失败"));
}

TEST_F(AIDialogServiceTest, AnswersAreTestedForSuccessBeforeTheyAreRead) {
    LoopbackServer answers;
    service->apiBaseUrl = answers.Url("");
    struct Case {
        std::string body;
        std::string failure;  // Empty: it passes.
    };
    // An empty body, a body of white space and a literal null each look like nothing, yet the
    // first two have texts of their own and null is treated like a missing "success". The word
    // "TRUE" as a string counts as a yes.
    const Case cases[] = {
        {R"({"success":false,"reply_text":"x"})", "【AI对话调用】 AI返回失败"},
        {R"({"reply_text":"x"})", "【AI对话调用】 AI返回失败"},
        {"null", "【AI对话调用】 AI返回失败"},
        {"", "【AI对话调用】 AI返回为空"},
        {" \n", "【AI对话调用】 AI返回格式异常"},
        {R"({"success":"TRUE","reply_text":"好","decision":{"next_node_id":"n_who"}})", ""},
        // A "success" that is no yes or no lets the answer through, as it always has.
        {R"({"success":"maybe","reply_text":"好"})", ""},
        {"[1]", "【AI对话调用】 AI解析失败: "},
    };
    for (const Case& test : cases) {
        // Set anew before each decision, so that one server and one client serve all the cases.
        answers.Serve("POST", "/api/ai/dialog/decide", {.body = test.body, .contentType = "application/json"});
        const Outcome outcome = Decide("你好");
        ASSERT_EQ(outcome.calls, 1) << test.body;
        if (test.failure.empty()) {
            ASSERT_TRUE(outcome.result) << test.body;
            EXPECT_EQ(outcome.result->replyText, "好");
            // Neither passing body carries reason codes, and one has no decision at all. Both must
            // give an empty list rather than a failure.
            EXPECT_TRUE(outcome.result->decision.reasonCodes.empty());
        } else {
            ASSERT_EQ(outcome.failures.size(), 1u) << test.body;
            EXPECT_THAT(outcome.failures[0], StartsWith(test.failure)) << test.body;
        }
    }
}

TEST_F(AIDialogServiceTest, APlaceholderSpeakerIsLookedUpOnTheServiceThenInTheDocument) {
    ASSERT_TRUE(Decide("你好").result);
    // The service now keeps the character under a placeholder name: its answers and its list carry only that.
    standIn.ForgetCharacters();
    // "AYAO" is the character's id in other letters, which counts as a placeholder and not as a
    // name.
    standIn.AddCharacter("雨夜 来信", "ayao", "AYAO");
    // Emptied so that a name kept from the first decision cannot take the place of the look-up.
    service->characterNameCache.clear();

    const Outcome outcome = Decide("你好");

    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->characterName, "阿遥");
    // The look-up follows the decision. Its list gives no usable name either, so the name is taken
    // from the document.
    EXPECT_EQ(Paths().back(), "GET /api/ai/characters");
    EXPECT_TRUE(Logged("【AI对话排查】 角色名反查未匹配到角色 characterId=ayao"));
    EXPECT_TRUE(Logged("【AI对话排查】 角色名本地配置反查成功 characterId=ayao, name=阿遥"));
}

TEST_F(AIDialogServiceTest, HeadersGoInTheirOrderAndTheAccessTokenIsSentButNeverLogged) {
    // This server records the request and hangs up, which is enough here: the test needs the head
    // as it was sent, and the one failure is expected.
    LoopbackServer silent({.behaviour = LoopbackBehaviour::CloseWithoutAnswer});
    service->apiBaseUrl = silent.Url("");
    // The line break inside and the blanks around the token must be gone on the wire, giving
    // "secret-token-42". Left in, the break would split the header.
    service->platformAuthTokenSource = [] { return " secret-\r\ntoken-42 "; };

    const Outcome outcome = Decide("你好");

    ASSERT_EQ(outcome.failures.size(), 1u);
    const std::vector<LoopbackRequest> requests = silent.Requests();
    // Must stop the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(requests.empty());
    std::vector<std::string> ours;
    for (const std::string& line : Engine::Split(requests.back().head, "\r\n")) {
        // Without a colon, as in the request line, find() gives npos and the whole line becomes
        // the name, which matches none of those wanted.
        const std::string name = line.substr(0, line.find(':'));
        if (name == "Content-Type" || name == "user-id" || name == "Authorization" || name.starts_with("x-"))
            ours.push_back(line);
    }
    EXPECT_THAT(ours,
                ElementsAre("Content-Type: application/json", "user-id: " + std::string(projectUserId),
                            "Authorization: Bearer secret-token-42", "x-game-id: g-7", "x-app-id: com.reelplot.sample",
                            "x-llm-provider: glm", "x-llm-model: glm-4.7-flash"));
    // Searches for the part after the line break, which is the same in the raw and the cleaned
    // token, so a leak of either form is caught.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("token-42"), std::string::npos) << line;
}

TEST_F(AIDialogServiceTest, DocumentValuesWithLineBreaksCannotAddHeadersAndHoldUntilTheDocumentIsReadAgain) {
    // The string is raw C++, so \n reaches the JSON parser as an escape and becomes a real line
    // break in the value.
    service->ApplyRuntimeIdentityFromConfig(Engine::ParseJson(R"({"gameId": "雨夜", "projectId": "p-1",
        "unikey": "a\nb", "appId": "café"})")
                                                .value);
    run->Seconds(6);  // Longer than a value of a live source serves.
    Engine::HttpRequest request;
    service->ApplyPlatformAuthHeader(request);
    AIDialogService::ApplyLlmHeaders(
        request, AIDialogService::LlmRuntimeConfig{.provider = "glm\r\nx-injected: 1", .model = "m"});

    // Values that fit Latin-1 go as such, with "é" as the single byte e9. Characters outside it
    // and line breaks switch the whole value to the "b64:" form, which has no break that could
    // begin another header.
    EXPECT_THAT(request.headers,
                ElementsAre(std::pair<std::string, std::string>("x-game-id", "b64:6Zuo5aSc"),
                            std::pair<std::string, std::string>("x-project-id", "p-1"),
                            std::pair<std::string, std::string>("x-app-id", "caf\xe9"),
                            std::pair<std::string, std::string>("x-project-unikey", "b64:YQpi"),
                            std::pair<std::string, std::string>("x-llm-provider", "b64:Z2xtDQp4LWluamVjdGVkOiAx"),
                            std::pair<std::string, std::string>("x-llm-model", "m")));

    // Read again without them, the document leaves its earlier values in place, and they still hold.
    service->ApplyRuntimeIdentityFromConfig(Engine::Json::object());
    run->Seconds(6);
    Engine::HttpRequest later;
    service->ApplyPlatformAuthHeader(later);
    // The four identity headers only: no token source is set, and the model headers were applied
    // to the other request alone.
    EXPECT_EQ(later.headers.size(), 4u);
}

TEST_F(AIDialogServiceTest, UserIdsTimeOutsAndAddressesFollowTheService) {
    // An id of nothing but blanks falls back to a fixed name, so the header is not left empty.
    EXPECT_EQ(AIDialogService::NormalizeUserIdForHttp("  "), "engine-player");
    // Outer blanks are trimmed and an inner one becomes "+", so a real "+" has to be escaped as
    // %2b to stay distinct. Only ~ - _ . * among the signs here pass unescaped.
    EXPECT_EQ(
        AIDialogService::NormalizeUserIdForHttp(" a b@c&d;e:f<g>h=i?j\"k'l/m\\n!o#p%q+r$s,t{u}v|w^x[y]z`~-_.* "),
        "a+b%40c%26d%3be%3af%3cg%3eh%3di%3fj%22k%27l%2fm%5cn%21o%23p%25q%2br%24s%2ct%7bu%7dv%7cw%5ex%5by%5dz%60~-_.*");
    EXPECT_EQ(AIDialogService::NormalizeUserIdForHttp("a\tb\x7f"), "a%09b%7f");

    // The default user id stands for the project; a configured one is used as it is.
    EXPECT_EQ(service->ResolveUserId(), "雨夜 来信");
    service->userId = " player-9 ";
    EXPECT_EQ(service->ResolveUserId(), "player-9");

    struct Timeout {
        float seconds;
        int whole;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything lower, even a
    // negative value, is raised to 2.
    for (const Timeout test : {Timeout{12, 12}, {2.5f, 2}, {3.5f, 4}, {0.4f, 2}, {-3, 2}}) {
        service->timeoutSeconds = test.seconds;
        EXPECT_EQ(service->ResolveTimeoutSeconds(), test.whole) << test.seconds;
    }
    // Slashes at the end of the base are dropped, however many, because the path brings its own.
    for (const char* base : {"http://ai.test", "http://ai.test/", "http://ai.test//"}) {
        service->apiBaseUrl = base;
        EXPECT_EQ(service->ResolveUrl("/api/ai/characters"), "http://ai.test/api/ai/characters");
    }
    service->apiBaseUrl = "";
    EXPECT_EQ(service->ResolveUrl("/api/ai/characters"), "https://localhost/api/ai/characters");
}

TEST(AIDialogServiceTexts, FailedRequestsReadAsThePlayerShouldHearThem) {
    std::string friendly;
    // The friendly text depends on both code and body. The 403 below is turned down here, and
    // BuildRequestFailedMessage() gives it a different text on account of "SENSITIVE" in the body.
    EXPECT_TRUE(AIDialogService::TryBuildFriendlyInputErrorMessage(400, "{\"error\":\"invalid_request\"}", friendly));
    EXPECT_EQ(friendly, "【AI对话调用】 输入可能不合理，请换个说法再试");
    EXPECT_FALSE(AIDialogService::TryBuildFriendlyInputErrorMessage(403, "SENSITIVE", friendly));
    EXPECT_EQ(AIDialogService::BuildRequestFailedMessage(403, "HTTP 403", "u", "Blocked: SENSITIVE words"),
              "【AI对话调用】 输入不合理，请输入别的内容");
    EXPECT_EQ(AIDialogService::BuildRequestFailedMessage(400, "HTTP 400", "u", "bad"),
              "【AI对话调用】 AI请求失败: HTTP 400 (code=400, url=u, body=bad)");
    // With no body to quote, the message ends in a hint on where to look instead of the "body="
    // part.
    EXPECT_THAT(AIDialogService::BuildRequestFailedMessage(502, "HTTP 502", "u", ""),
                StartsWith("【AI对话调用】 AI请求失败: HTTP 502 (code=502, url=u)；无响应体时请在浏览器 Network"));
    // The wording is matched whatever its letter case. This answer is what makes a decision write
    // the character and try again.
    EXPECT_TRUE(AIDialogService::IsAiCharacterNotFound(404, "{\"error\":\"AI Character Not Found\"}"));
    EXPECT_FALSE(AIDialogService::IsAiCharacterNotFound(400, "ai_character_not_found"));

    EXPECT_EQ(AIDialogService::EncodeIso88591HeaderValueOrB64(""), "");
    EXPECT_EQ(AIDialogService::EncodeIso88591HeaderValueOrB64("Reelplot"), "Reelplot");
    // The encoder hands text that fits Latin-1 back in UTF-8. It becomes the single byte e9 only
    // when it is put on a request.
    EXPECT_EQ(AIDialogService::EncodeIso88591HeaderValueOrB64("café"), "café");
    // The length is given because a plain literal would end at the zero byte and leave just "a".
    EXPECT_EQ(AIDialogService::EncodeIso88591HeaderValueOrB64(std::string("a\0b", 3)), "b64:YQBi");

    // Names are trimmed and lower-cased before aliases are replaced. One without an alias, like
    // the third, keeps its lower-case form.
    EXPECT_EQ(AIDialogService::NormalizeLlmProvider(" QWEN "), "dashscope");
    EXPECT_EQ(AIDialogService::NormalizeLlmProvider("ChatGLM"), "glm");
    EXPECT_EQ(AIDialogService::NormalizeLlmProvider("OpenAI"), "openai");
    EXPECT_TRUE(AIDialogService::ShouldResolveCharacterName(" ai ", "ayao"));
    EXPECT_TRUE(AIDialogService::ShouldResolveCharacterName("AYAO", "ayao"));
    // Without a character id there is nothing to look up, so even a placeholder name is kept.
    EXPECT_FALSE(AIDialogService::ShouldResolveCharacterName("AI", ""));
    EXPECT_FALSE(AIDialogService::ShouldResolveCharacterName("阿遥", "ayao"));
}

}  // namespace
}  // namespace Reelplot::Testing
