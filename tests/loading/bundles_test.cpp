/*
 * Builds asset bundles on disk, loads text assets out of them and checks which bundle and which
 * asset serve a request. Bundles come from the streaming-assets folder or, for the cloud method,
 * from a loopback server. An asynchronous load opens the bundle, takes the asset out and caches
 * it; a synchronous load can only use what is cached by then. Request counts show whether a bundle
 * was fetched again or reused, which is how the eviction and waiting tests tell the two apart.
 */
#include "engine/assets/bundle_writer.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "loading/local_ab_load_strategy.h"
#include "loading/traffic_monitor.h"
#include "loading_run.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Reelplot::Testing {
namespace {

class Bundles : public LoadingRun {
protected:
    /// A bundle in the streaming-assets folder at `key` (below GameProduceFiles/), holding these files.
    void WriteShippedBundle(const std::string& key, const std::vector<std::string>& files) {
        std::vector<BundleSource> sources;
        // Each asset's text names its own file, so a test can tell which asset of a bundle it was
        // given.
        for (const std::string& file : files)
            sources.push_back({file, WriteResource("loose/" + file, "text of " + file)});
        const std::string target = folder / ("content/streaming/GameProduceFiles/" + key);
        // The key may contain folders that do not exist yet, such as Notes/ in "Notes/hello".
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::string error;
        ASSERT_TRUE(WriteBundle(target, sources, &error)) << error;
    }

    int Requests() const { return TrafficMonitor::Instance()->GetSessionRequestCount(); }
};

TEST_F(Bundles, AShippedBundleIsReadOnlyByAnAsynchronousLoad) {
    WriteSettings({.storageMethod = "本地存储"});
    WriteShippedBundle("Notes/hello", {"hello.txt"});
    // The order matters: this fails because nothing is cached yet, while the synchronous load
    // after the asynchronous one gets the very same object.
    EXPECT_EQ(Loader().Load<TextAsset>("GameProduceFiles/Notes/hello.txt"), nullptr);
    const TextAssetRef note = LoadAndWait<TextAsset>("GameProduceFiles/Notes/hello.txt");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "text of hello.txt");
    EXPECT_EQ(Loader().Load<TextAsset>("GameProduceFiles/Notes/hello"), note);
    EXPECT_EQ(TrafficMonitor::Instance()->GetCategoryTraffic()[0].first, "AB包(StreamingAssets)");
}

TEST_F(Bundles, ABundleServesItsFirstAssetWhenNoneIsNamedAfterItAndAnEmptyOneNothing) {
    WriteSettings({.storageMethod = "本地存储"});
    WriteShippedBundle("Notes/renamed", {"other.txt", "second.txt"});
    // This handmade bundle of 4 + 18 = 22 bytes opens but holds no asset. It must be reported as a
    // bundle without resources, not as the load failure expected below for a missing file.
    folder.Write("content/streaming/GameProduceFiles/Notes/empty",
                 std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    // The bundle holds no asset called "renamed", so the first one written, other.txt, is served
    // in its place.
    const TextAssetRef renamed = LoadAndWait<TextAsset>("GameProduceFiles/Notes/renamed");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->text, "text of other.txt");

    const auto empty = LoadAndWait("GameProduceFiles/Notes/empty", AssetType::Text);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);
    EXPECT_EQ(
        CountLines("[Local AB] AB包内无资源: " + Files::StreamingAssetsFolder() + "/GameProduceFiles/Notes/empty"), 1);

    const auto missing = LoadAndWait("GameProduceFiles/Notes/missing", AssetType::Text);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    EXPECT_EQ(CountLines("[Local AB] 加载失败: " + Files::StreamingAssetsFolder() +
                         "/GameProduceFiles/Notes/missing, 错误: "),
              1);
}

TEST_F(Bundles, WithoutACacheALoadThatWaitsForTheSameBundleGetsNothingAndFetchesNothing) {
    struct Runner : Component {};
    WriteShippedBundle("Notes/n", {"n.txt"});
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
    LocalABLoadStrategy strategy;
    // With no cache manager there is nowhere to leave an opened bundle for another load.
    strategy.Initialize(nullptr, Files::StreamingAssetsFolder());
    const std::string key = Files::StreamingAssetsFolder() + "/GameProduceFiles/Notes/n";
    std::vector<bool> answers;
    // Both loads start before a frame runs, so the second finds the first one's fetch under way
    // and waits for it. It then looks for a kept bundle, finds none and answers with an empty
    // asset; it does not fetch again, hence one request. The answers may come in either order.
    for (int load = 0; load < 2; ++load)
        runner.StartRoutine(strategy.LoadAssetAsync(
            key, AssetType::Text, [&answers](Asset asset) { answers.push_back(bool(asset)); }, false));
    Frames(10);
    EXPECT_THAT(answers, ::testing::UnorderedElementsAre(true, false)) << "nothing kept the bundle for the second";
    EXPECT_EQ(Requests(), 1);
}

TEST_F(Bundles, EvictionClosesAShippedBundleButLeavesADownloadedOneOpen) {
    WriteSettings({.storageMethod = "本地存储"});
    WriteShippedBundle("Notes/a", {"a.txt"});
    const std::string key = Loader().SpliceRealPath("GameProduceFiles/Notes/a");
    ASSERT_NE(LoadAndWait<TextAsset>("GameProduceFiles/Notes/a"), nullptr);
    // Unloading drops both the bundle and the asset taken from it, so the next load has to open
    // the file again and the request count rises from 1 to 2.
    Loader().Cache().UnloadAB(key);
    EXPECT_FALSE(Loader().Cache().IsABCached(key));
    ASSERT_NE(LoadAndWait<TextAsset>("GameProduceFiles/Notes/a"), nullptr);
    EXPECT_EQ(Requests(), 2) << "the bundle is opened again";

    LoopbackServer server;
    // Written here only to obtain the bytes of a valid bundle, which the server then hands out
    // under the Android platform folder.
    WriteShippedBundle("Notes/b", {"b.txt"});
    std::ifstream bundle(folder / "content/streaming/GameProduceFiles/Notes/b", std::ios::binary);
    server.Serve("GET", "/Android/GameProduceFiles/Notes/b", {.body = {std::istreambuf_iterator<char>(bundle), {}}});
    WriteSettings({.storageMethod = "云端存储（无本地缓存）", .cdn = server.Url("/")});
    // The new settings name the server's address, so the run is started again after they are
    // written.
    StartRun();
    const std::string url = Loader().SpliceRealPath("GameProduceFiles/Notes/b");
    ASSERT_NE(LoadAndWait<TextAsset>("GameProduceFiles/Notes/b"), nullptr);
    Loader().Cache().UnloadAB(url);
    EXPECT_EQ(Loader().Load<TextAsset>("GameProduceFiles/Notes/b"), nullptr) << "the asset entry is gone";
    // The asset entry is gone but the bundle is still open, so the asset is taken out again
    // without a second download.
    ASSERT_NE(LoadAndWait<TextAsset>("GameProduceFiles/Notes/b"), nullptr);
    EXPECT_EQ(server.RequestCount(), 1) << "taken out of the bundle that stayed open";
}

}  // namespace
}  // namespace Reelplot::Testing
