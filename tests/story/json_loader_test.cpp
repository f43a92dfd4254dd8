#include "engine/net/url.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "story/json_loader.h"
#include "support/engine_run.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view chapterOne = R"({"startNodeId": "v1", "videoNodes": [{"nodeId": "v1"}, {"nodeId": "v2"}],
                                            "choiceNodes": [{"nodeId": "c1"}]})";
constexpr std::string_view chapterTwo = R"({"startNodeId": "w1", "videoNodes": [{"nodeId": "w1"}]})";

/// Runs the loader's routines, as the chapter manager does.
class Runner : public Component {};

/// A configuration server on loopback that answers the named documents it holds.
class StoryServer {
public:
    StoryServer() {
        // The handler reads the documents when a request arrives, so a document set after
        // construction is served too. Both it and Set take the mutex, since a request may be
        // answered while the test is changing the map.
        server.Route("GET", "/config", [this](const LoopbackRequest& request) {
            const std::lock_guard lock(mutex);
            // The offset 5 skips "file=": the query "file=Chapter2.json" gives "Chapter2.json",
            // which must match the name used in Set, extension included. A query without the
            // parameter looks up the empty name.
            const std::size_t at = request.query.find("file=");
            const std::string file =
                at == std::string::npos ? "" : Engine::PercentDecode(request.query.substr(at + 5), true);
            const auto found = documents.find(file);
            // A name that was not set is a 404, so a test without Set sees a server that is
            // reachable but lacks the document.
            if (found == documents.end())
                return LoopbackReply{.status = 404};
            return LoopbackReply{.body = found->second, .contentType = "application/json"};
        });
    }

    // Replaces the document if the name is already there.
    void Set(const std::string& file, std::string_view body) {
        const std::lock_guard lock(mutex);
        documents[file] = std::string(body);
    }

    LoopbackServer server;

private:
    std::mutex mutex;
    std::map<std::string, std::string> documents;
};

// Holds one engine run per test. Start must be called before loader or runner is used, since both
// are null until then.
class JsonLoaderTest : public ::testing::Test {
protected:
    /// The game with a configuration manager online to the loopback server; `withConfig` false leaves it out.
    void Start(bool withConfig = true) {
        // The engine run comes first because the services, the log output and the game objects
        // below are set up within it. Its content folder is the one WriteBuiltIn writes to.
        run = std::make_unique<EngineRun>(
            LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data"});
        StartEngineServices();
        // Installed before the log manager and the configuration manager are created, so lines
        // from their start are captured as well.
        SetEngineLogOutput([this](LogKind, std::string_view line) { log.emplace_back(line); });
        PlaceOpenLog(GameObject::Create("LogManager"));
        if (withConfig) {
            // The scope stays open until the fields are set, so the component is configured before
            // it goes to work with them.
            ConstructionScope scope;
            ConfigManager& config = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            config.serverUrl = server.server.Url("/config");
            config.projectName = "Demo";
            // Without preloading, a server document is not already in the cache, which lets the
            // tests see a first miss.
            config.preloadConfigFiles = false;
        }
        // Gives the new objects a few frames to start before the loader is fetched and used.
        run->Frames(3);
        runner = &GameObject::Create("Runner").AddComponent<Runner>();
        loader = JsonLoader::Instance();
    }

    // The logical path carries no extension: "Chapters/Chapter1" ends up in
    // content/resources/Chapters/Chapter1.json.
    void WriteBuiltIn(const std::string& logicalPath, std::string_view text) {
        folder.Write("content/resources/" + logicalPath + ".json", text);
    }

    // Matches any part of a line, so tests can leave out prefixes and variable endings. Lines are
    // kept for the whole test, so a match may stem from an earlier load.
    bool Logged(std::string_view part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    /// Steps frames until the routine ends, at most `seconds` of them.
    void RunToEnd(RoutineHandle routine, float seconds = 5) {
        // Counts 60 frames to the second, so the default of 5 allows 300 frames. The bound turns a
        // routine that hangs into a failed test.
        for (int frame = 0; routine.IsRunning() && frame < seconds * 60; ++frame)
            run->Frames(1);
        ASSERT_FALSE(routine.IsRunning());
    }

    // Keeps every call in order and not just the last one, so tests can also prove that a callback
    // ran once or not at all.
    struct Outcome {
        std::vector<float> progress;
        std::vector<std::shared_ptr<StoryData>> completed;
        std::vector<std::string> errors;
    };

    /// Starts an asynchronous load that reports into `outcome`.
    RoutineHandle LoadAsync(const std::string& path, Outcome& outcome, bool useCache = true) {
        // The callbacks belong to the shared loader, so each call replaces those of the call
        // before. They capture the outcome by reference, which means it must outlive the routine.
        loader->OnLoadProgress = [&outcome](float value) { outcome.progress.push_back(value); };
        loader->OnLoadComplete = [&outcome](std::shared_ptr<StoryData> story) { outcome.completed.push_back(story); };
        loader->OnLoadError = [&outcome](std::string error) { outcome.errors.push_back(error); };
        // The callbacks are set before the coroutine is made and started, so even a report from
        // its first step reaches this outcome.
        return runner->StartRoutine(loader->LoadStoryDataAsync(path, useCache));
    }

    // Members are destroyed in reverse order, so run goes before log, server and folder. Lines
    // logged and files used during engine shutdown therefore still find these alive; moving run
    // above them would break that.
    TempFolder folder;
    StoryServer server;
    std::vector<std::string> log;
    std::unique_ptr<EngineRun> run;
    Runner* runner = nullptr;
    JsonLoader* loader = nullptr;
};

TEST(JsonLoaderNames, AreThePathsLastSegmentWithoutJson) {
    EXPECT_EQ(JsonLoader::ExtractConfigFileNameFromPath("GameProduceFiles/Configs/ChaptersData/Chapter1"), "Chapter1");
    EXPECT_EQ(JsonLoader::ExtractConfigFileNameFromPath("GameProduceFiles/Configs/Chapter1.json"), "Chapter1");
    EXPECT_EQ(JsonLoader::ExtractConfigFileNameFromPath("Chapter1"), "Chapter1");
    // A trailing slash leaves an empty last segment, which is a name of length zero; an empty path
    // has no name at all and gives nullopt.
    EXPECT_EQ(JsonLoader::ExtractConfigFileNameFromPath("Chapters/"), "");
    EXPECT_EQ(JsonLoader::ExtractConfigFileNameFromPath(""), std::nullopt);
}

TEST_F(JsonLoaderTest, LoadsABuiltInStoryOnceAndKeepsItByPath) {
    WriteBuiltIn("GameProduceFiles/Configs/ChaptersData/Chapter1", chapterOne);
    Start();
    // The path has the extension although the file was written without naming it, so the loader
    // has to cope with either form. The cache key is the path exactly as passed, ".json" included.
    const std::string path = "GameProduceFiles/Configs/ChaptersData/Chapter1.json";
    const std::shared_ptr<StoryData> story = loader->LoadStoryDataSync(path);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->startNodeId, "v1");
    // FindNode points into the story's own list, so the address is compared and not just the id.
    EXPECT_EQ(story->FindNode<VideoNode>("v2"), &story->videoNodes[1]);
    EXPECT_TRUE(Logged("✓ JSON解析成功，节点数: 视频节点=2, 选择节点=1"));
    EXPECT_EQ(loader->LoadStoryDataSync(path), story);
    EXPECT_EQ(loader->GetCacheInfo(), "缓存文件数: 1");

    // With useCache false the story is parsed again into a new object, and the cached one stays in
    // place instead of being replaced.
    const std::shared_ptr<StoryData> fresh = loader->LoadStoryDataSync(path, false);
    EXPECT_NE(fresh, story);
    EXPECT_EQ(loader->storyDataCache.at(path), story);

    loader->RemoveFromCache(path);
    EXPECT_EQ(loader->GetCacheInfo(), "缓存文件数: 0");
}

TEST_F(JsonLoaderTest, AStoryGivenAsTextIsParsedAndKeptUnderItsText) {
    Start(false);
    // Leading blanks must not stop the text from being recognised as JSON. The key is the whole
    // text with those blanks, so the same story with other spacing would be another entry.
    const std::string text = "  \n" + std::string(chapterTwo);
    const std::shared_ptr<StoryData> story = loader->LoadStoryDataSync(text);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->startNodeId, "w1");
    EXPECT_EQ(loader->storyDataCache.count(text), 1u);
}

TEST_F(JsonLoaderTest, ATextNotYetThereGivesAnEmptyStoryUntilTheQueuedLoadHasIt) {
    server.Set("Chapter2.json", chapterTwo);
    Start();
    // The synchronous load cannot wait for the server, so it queues the request and returns an
    // empty story. Callers must not take a non-null result as proof that the chapter was found.
    const std::shared_ptr<StoryData> stand_in = loader->LoadStoryDataSync("GameProduceFiles/Configs/Chapter2");
    ASSERT_NE(stand_in, nullptr);
    EXPECT_TRUE(stand_in->videoNodes.empty());
    EXPECT_TRUE(Logged("ConfigManager 未命中同步缓存，已触发异步加载: Chapter2"));
    EXPECT_TRUE(loader->storyDataCache.empty());

    run->Seconds(1);
    const std::shared_ptr<StoryData> story = loader->LoadStoryDataSync("GameProduceFiles/Configs/Chapter2");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->startNodeId, "w1");
}

TEST_F(JsonLoaderTest, ABrokenDocumentFailsAsAWholeWithItsError) {
    // The first node is fine and the second is not; the result is null and not a story with one
    // node. The logged path names the second node as videoNodes[1].
    WriteBuiltIn("Chapters/Broken", R"({"videoNodes": [{"nodeId": "v1"}, {"nodeId": "v2", "loop": "sometimes"}]})");
    WriteBuiltIn("Chapters/Null", "null");
    Start();
    EXPECT_EQ(loader->LoadStoryDataSync("Chapters/Broken"), nullptr);
    EXPECT_TRUE(Logged("✗ 解析JSON时发生错误: "));
    EXPECT_TRUE(Logged("videoNodes[1].loop"));
    // A null document parses without error but gives no story, hence a log line of its own.
    EXPECT_EQ(loader->LoadStoryDataSync("Chapters/Null"), nullptr);
    EXPECT_TRUE(Logged("✗ JSON解析失败，storyData为null"));
    EXPECT_TRUE(loader->storyDataCache.empty());

    EXPECT_EQ(loader->LoadStoryDataSync(""), nullptr);
    EXPECT_TRUE(Logged("【JSON加载】故事数据路径为空"));
}

TEST_F(JsonLoaderTest, WithoutAConfigurationManagerTheStoryIsEmpty) {
    Start(false);
    const std::shared_ptr<StoryData> story = loader->LoadStoryDataSync("Chapters/Chapter1");
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->videoNodes.empty());
    EXPECT_TRUE(Logged("✗ ConfigManager 实例不存在，无法加载: Chapters/Chapter1"));
    EXPECT_TRUE(loader->storyDataCache.empty());

    // The asynchronous load stands in the same way, and its stand-in is not kept: the next load asks again.
    Outcome first;
    Outcome again;
    RunToEnd(LoadAsync("Chapters/Chapter1", first));
    RunToEnd(LoadAsync("Chapters/Chapter1", again));
    EXPECT_TRUE(Logged("【JSON加载-异步】配置加载失败将使用空StoryData兜底: ConfigManager 实例不存在，无法加载: "
                       "Chapters/Chapter1"));
    EXPECT_TRUE(Logged("【JSON加载-异步】无法获取配置: Chapters/Chapter1，使用空StoryData兜底"));
    for (const Outcome* outcome : {&first, &again}) {
        ASSERT_EQ(outcome->completed.size(), 1u);
        EXPECT_TRUE(outcome->completed[0]->videoNodes.empty());
        EXPECT_TRUE(outcome->errors.empty());
        EXPECT_THAT(outcome->progress, ElementsAre(0, 1));
    }
    // Different objects show that the second load did its own work and was not served from the
    // cache.
    EXPECT_NE(first.completed[0], again.completed[0]);
    EXPECT_TRUE(loader->storyDataCache.empty());
}

TEST_F(JsonLoaderTest, AnAsynchronousLoadReportsItsProgressAndResult) {
    WriteBuiltIn("Chapters/Chapter1", chapterOne);
    Start();
    Outcome outcome;
    RunToEnd(LoadAsync("Chapters/Chapter1", outcome));
    // The repeated 0.3 is part of the expected sequence, so a listener has to accept the same
    // value twice. The last value is 1 on success.
    EXPECT_THAT(outcome.progress, ElementsAre(0, 0.3f, 0.3f, 0.9f, 1));
    ASSERT_EQ(outcome.completed.size(), 1u);
    EXPECT_EQ(outcome.completed[0]->startNodeId, "v1");
    EXPECT_EQ(loader->storyDataCache.at("Chapters/Chapter1"), outcome.completed[0]);

    Outcome cached;
    RunToEnd(LoadAsync("Chapters/Chapter1", cached));
    // A cache hit skips progress entirely and reports completion with the same shared story. Code
    // that shows a loading bar cannot count on a first call with 0.
    EXPECT_TRUE(cached.progress.empty());
    EXPECT_EQ(cached.completed, outcome.completed);
}

TEST_F(JsonLoaderTest, AnAsynchronousLoadReportsPathAndParseFailures) {
    WriteBuiltIn("Chapters/Broken", R"({"startNodeId": ["v1"]})");
    Start();
    Outcome outcome;
    // Both loads report into one outcome, so the expected errors appear in the order of the loads.
    // The second document fails because startNodeId is a list where text is wanted; unlike a
    // missing configuration, that completes with nothing.
    RunToEnd(LoadAsync("", outcome));
    RunToEnd(LoadAsync("Chapters/Broken", outcome));
    EXPECT_THAT(outcome.errors, ElementsAre("故事数据路径为空", "JSON解析失败"));
    EXPECT_TRUE(Logged("【JSON加载】JSON解析失败: "));
    EXPECT_TRUE(outcome.completed.empty());
}

TEST_F(JsonLoaderTest, AnAsynchronousLoadWaitsForTheServer) {
    server.Set("Chapter2.json", chapterTwo);
    Start();
    Outcome outcome;
    // Only the last segment is asked of the server: "Remote/Chapter2" becomes Chapter2.json, the
    // name set above.
    RunToEnd(LoadAsync("Remote/Chapter2", outcome));
    ASSERT_EQ(outcome.completed.size(), 1u);
    EXPECT_EQ(outcome.completed[0]->startNodeId, "w1");
    EXPECT_TRUE(Logged("✓ ConfigManager 异步加载完成: Chapter2, 来源: 服务器"));
}

TEST_F(JsonLoaderTest, AServerTooLateGivesAnEmptyStoryThatIsNotKept) {
    server.Set("Chapter2.json", chapterTwo);
    Start();
    // Longer than a stepped frame waits for a request, so that the answer comes frames after the loader gave up.
    server.server.SetDelay(std::chrono::milliseconds(3000));
    Outcome outcome;
    RunToEnd(LoadAsync("Remote/Chapter2", outcome));
    ASSERT_EQ(outcome.completed.size(), 1u);
    EXPECT_TRUE(outcome.completed[0]->videoNodes.empty());
    EXPECT_TRUE(Logged("✗ ConfigManager 无法获取配置: Chapter2"));
    EXPECT_TRUE(loader->storyDataCache.empty());

    // Once the answer is there, the chapter loads: the stand-in was not kept in its place.
    server.server.SetDelay(std::chrono::milliseconds(0));
    // Polls for the late answer of the first request. Frames alone may pass faster than the
    // server's delay in real time, so each round sleeps 5 ms; 600 rounds give it at least 3
    // seconds of sleep on top of the frames.
    for (int frame = 0; frame < 600 && !loader->LoadJsonContentViaConfigManagerSync("Remote/Chapter2"); ++frame) {
        run->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::shared_ptr<StoryData> story = loader->LoadStoryDataSync("Remote/Chapter2");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->startNodeId, "w1");
}

TEST_F(JsonLoaderTest, OverlappingLoadsEachReportToTheirOwnCallbacks) {
    WriteBuiltIn("Chapters/Chapter1", chapterOne);
    WriteBuiltIn("Chapters/Chapter2", chapterTwo);
    Start();
    Outcome first;
    Outcome second;
    const RoutineHandle firstLoad = LoadAsync("Chapters/Chapter1", first);
    // Starting the second load replaces the loader's callbacks before the first has finished. Each
    // load therefore has to hold on to the callbacks it started with, or the first story would
    // land in the second outcome.
    const RoutineHandle secondLoad = LoadAsync("Chapters/Chapter2", second);
    RunToEnd(firstLoad);
    RunToEnd(secondLoad);
    ASSERT_EQ(first.completed.size(), 1u);
    ASSERT_EQ(second.completed.size(), 1u);
    EXPECT_EQ(first.completed[0]->startNodeId, "v1");
    EXPECT_EQ(second.completed[0]->startNodeId, "w1");
}

TEST_F(JsonLoaderTest, IsOnePersistentLoader) {
    Start(false);
    EXPECT_EQ(loader->Object().Name(), "JsonLoader");
    GameObject& second = GameObject::Create("Second");
    // A second component must not take over as the instance; the frame that follows gives it the
    // chance to start and try.
    second.AddComponent<JsonLoader>();
    run->Frames(1);
    EXPECT_EQ(JsonLoader::Instance(), loader);
}

}  // namespace
}  // namespace Reelplot::Testing
