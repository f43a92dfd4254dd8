/*
 * Tests the preload queue with loads that finish only when the test says so. Enqueue gives the
 * queue a start function that notes the path in `started` and parks its callback in `waiting`;
 * Finish takes that callback out, caches a text under the path's key and runs it. The queue and
 * the fixture share `cache`, and stepping frames lets the queue hand out further paths.
 */
#include "engine/scene/game_object.h"
#include "loading/preload_manager.h"
#include "loading_run.h"

#include <gmock/gmock.h>

#include <map>

namespace Reelplot::Testing {
namespace {

struct Runner : Component {};

/// A preload queue whose loads finish when the test says, each caching a text under its key.
class PreloadQueue : public LoadingRun {
protected:
    // The base constructor has already started a run, so objects can be created here, and `cache`
    // is initialized before this body runs.
    PreloadQueue() { queue.Initialize(GameObject::Create("Runner").AddComponent<Runner>(), cache); }

    static std::string Key(const std::string& path) { return "key:" + path; }

    void Enqueue(const std::vector<std::string>& paths) {
        queue.EnqueueBatch(paths, &PreloadQueue::Key, [this](const std::string& path, AssetCallback callback, bool) {
            started.push_back(path);
            waiting[path] = std::move(callback);
        });
    }

    void Finish(const std::string& path, bool found = true) {
        Asset asset;
        if (found) {
            asset = Asset(std::make_shared<const TextAsset>(TextAsset{path, path}));
            cache->CacheAsset(Key(path), asset);
        }
        // The callback leaves the map before it is called, because it may start another load,
        // which writes to `waiting`. `at` throws for a path that was not started or is already
        // finished.
        AssetCallback callback = std::move(waiting.at(path));
        waiting.erase(path);
        callback(asset);
    }

    std::shared_ptr<AssetCacheManager> cache = std::make_shared<AssetCacheManager>();
    PreloadManager queue;
    std::vector<std::string> started;
    std::map<std::string, AssetCallback> waiting;
};

TEST_F(PreloadQueue, PathsAreHandedOutOneAFrameAndNeverTwice) {
    cache->CacheAsset(Key("cached"), Asset(std::make_shared<const TextAsset>()));
    Enqueue({"a", "b", "b", "cached"});
    // Of the four names, the second "b" and "cached" are dropped and "a" is started without
    // waiting for a frame, which leaves one in the queue.
    EXPECT_EQ(queue.GetStats(), "[预加载统计] 队列: 1, 进行中: 0/15, 未使用: 0, 待清理: 0");
    EXPECT_THAT(started, ::testing::ElementsAre("a"));
    Frames();
    EXPECT_THAT(started, ::testing::ElementsAre("a", "b"));
    Finish("a");
    Finish("b", false);
    EXPECT_EQ(CountLines("[预加载管理器] 预加载失败: key:b"), 1);
    Enqueue({"a"});
    Frames(3);
    EXPECT_THAT(started, ::testing::ElementsAre("a", "b")) << "a is preloaded and nobody has asked for it";
}

TEST_F(PreloadQueue, APathQueuedWhileTheLastLoadsFinishIsStillLoaded) {
    Enqueue({"a"});
    Frames(2);
    // By now the queue is empty, but the load of "a" is still open; the new path must not be lost
    // when that load ends.
    Enqueue({"late"});
    Finish("a");
    Frames(3);
    EXPECT_THAT(started, ::testing::ElementsAre("a", "late"));
}

TEST_F(PreloadQueue, AtMostFifteenPreloadsRun) {
    int running = 0;
    for (int index = 0; index < 16; ++index)
        queue.TryStartPreload([&running] { ++running; });
    // `running` counts starts and never goes down: the sixteenth call is held back until one
    // completion frees a slot, and then it runs at once.
    EXPECT_EQ(running, 15);
    queue.OnPreloadCompleted();
    EXPECT_EQ(running, 16);
}

TEST_F(PreloadQueue, IdlePreloadsAreMarkedAtOneTenthBatchAndReleasedAtTheNext) {
    Enqueue({"used", "idle"});
    Frames(2);
    Finish("used");
    Finish("idle");
    // The batch above was the first, and empty batches count too, so these nine reach the tenth,
    // where both idle preloads are marked.
    for (int batch = 2; batch <= 10; ++batch)
        Enqueue({});
    EXPECT_THAT(queue.GetStats(), ::testing::EndsWith("未使用: 2, 待清理: 2"));
    queue.MarkAsUsed(Key("used"));
    // Ten more reach the twentieth batch. "used" was claimed in between, so only "idle" loses its
    // cache entry.
    for (int batch = 11; batch <= 20; ++batch)
        Enqueue({});
    Frames(2);
    EXPECT_TRUE(cache->IsAssetCached(Key("used")));
    EXPECT_FALSE(cache->IsAssetCached(Key("idle")));
    EXPECT_THAT(queue.GetStats(), ::testing::EndsWith("未使用: 0, 待清理: 0"));
}

}  // namespace
}  // namespace Reelplot::Testing
