/*
 * Loads pictures, sounds, clips and notes from the built-in resources, mostly through the load
 * manager and in places straight through ResourcesLoadStrategy or AssetCacheManager. A request
 * loses its extension to become a key, the cache is asked under that key, and a fresh load is
 * stored there, so different spellings of a path can share one object. The tests also follow what
 * a load leaves behind: traffic counts, log lines and the record of synchronous loads that trims
 * the cache.
 */
#include "engine/assets/resource_index.h"
#include "loading/asset_cache_manager.h"
#include "loading/resources_load_strategy.h"
#include "loading/traffic_monitor.h"
#include "loading_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

class BuiltInResources : public LoadingRun {
protected:
    // The run starts before the test body, so the tests write their files into a run that is
    // already up.
    BuiltInResources() { StartRun(true); }
};

TEST_F(BuiltInResources, APictureAskedForAsASpriteBecomesOneOverTheWholePicture) {
    WritePicture("GameProduceFiles/Icons/a.png", 6, 3);
    WritePicture("GameProduceFiles/Icons/b.jpg", 5, 5);
    const SpriteRef sync = Loader().Load<Sprite>("GameProduceFiles/Icons/a.png");
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(sync->Size(), (Vector2{6, 3}));
    EXPECT_EQ(sync->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(Loader().Load<Sprite>("GameProduceFiles/Icons/a"), sync) << "cached as the sprite";

    // The file on disk is b.jpg. The request for b.png still finds it, because the extension is
    // dropped before the lookup.
    const SpriteRef async = LoadAndWait<Sprite>("GameProduceFiles/Icons/b.png");
    ASSERT_NE(async, nullptr);
    EXPECT_EQ(async->Size(), (Vector2{5, 5}));
    EXPECT_EQ(Loader().Load<Sprite>("GameProduceFiles/Icons/b.jpg"), async) << "icon.png and icon.jpg share one key";
    // 5 x 5 pixels at 4 bytes make 100. The synchronous load of the 6 x 3 picture, which would add
    // 72, is not in the count.
    EXPECT_EQ(TrafficMonitor::Instance()->GetCategoryTraffic()[0],
              (std::pair<std::string, std::int64_t>{"Resources", 5 * 5 * 4}));
}

TEST_F(BuiltInResources, APictureWhoseNameKeepsAnImageExtensionIsFoundUnderIt) {
    // Resources are found without their extension, so "odd.jpg.png" answers to "odd.jpg".
    WritePicture("Icons/odd.jpg.png", 2, 3);
    WritePicture("Icons/odd.tga.png", 7, 7);
    WritePicture("Icons/plain.png", 4, 1);
    // The strategy is asked directly below, so the index has to know the new pictures first.
    RescanBuiltInResources();
    auto cache = std::make_shared<AssetCacheManager>();
    ResourcesLoadStrategy strategy;
    strategy.SetCacheManager(cache);

    // Nothing answers to "Icons/odd" itself, so the strategy retries with image extensions added.
    // Both "odd.jpg" and "odd.tga" exist, and the widths, 2 against 7, tell which was taken.
    const TextureRef texture = strategy.LoadAssetSync("Icons/odd", AssetType::Texture).As<Texture>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 2) << "\".jpg\" comes before \".tga\"";
    EXPECT_TRUE(cache->IsAssetCached("Icons/odd"));
    // Without this the sprite request could be met from the cached texture and would not go
    // through the extension search again.
    cache->RemoveAsset("Icons/odd");
    const SpriteRef sprite = strategy.LoadAssetSync("Icons/odd", AssetType::Sprite).As<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Size(), (Vector2{2, 3}));

    EXPECT_FALSE(strategy.LoadAssetSync("Icons/odd.jpg.png", AssetType::Texture)) << "an extension is not stacked";
    EXPECT_FALSE(strategy.LoadAssetSync("Icons/none", AssetType::Texture));
    EXPECT_TRUE(strategy.LoadAssetSync("Icons/plain", AssetType::Sprite)) << "then a sprite over the texture itself";
}

TEST_F(BuiltInResources, LoadsAreWeighedForTrafficByWhatTheyHold) {
    WritePicture("GameProduceFiles/big.png", 512, 256);
    WriteSound("GameProduceFiles/tone.wav", 1);
    WriteVideo("GameProduceFiles/clip.mp4");
    const TextureRef picture = LoadAndWait<Texture>("GameProduceFiles/big.png");
    const AudioClipRef sound = LoadAndWait<AudioClip>("GameProduceFiles/tone.wav");
    const VideoClipRef clip = LoadAndWait<VideoClip>("GameProduceFiles/clip.mp4");
    ASSERT_TRUE(picture && sound && clip);
    // 512 x 256 pixels at 4 bytes each.
    EXPECT_EQ(ResourcesLoadStrategy::EstimateAssetSize(Asset(picture)), 524'288);
    EXPECT_EQ(ResourcesLoadStrategy::EstimateAssetSize(Asset(sound)), 48'000 * 2 * 2) << "a second of 48 kHz stereo";
    EXPECT_EQ(ResourcesLoadStrategy::EstimateAssetSize(Asset(clip)), 1024);
    EXPECT_EQ(ResourcesLoadStrategy::EstimateAssetSize({}), 0);
    // The total is 717,312 bytes, the sum of the three estimates above, so each load was counted
    // once.
    EXPECT_EQ(TrafficMonitor::Instance()->GetTotalBytes(), 524'288 + 192'000 + 1024);
}

TEST_F(BuiltInResources, AMissingClipSaysWhereItShouldBe) {
    const auto missing = LoadAndWait("GameProduceFiles/none.mp4", AssetType::VideoClip);
    // The outer value says that the callback ran, the inner one whether it brought an asset. A
    // failed load must still answer, or its caller would wait forever.
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    EXPECT_EQ(CountLines("[Resources策略] ❌ 加载失败: GameProduceFiles/none"), 1);
    EXPECT_EQ(CountLines("[Resources策略] ⚠️⚠️⚠️ "
                         "视频加载失败，请检查路径是否正确，资源是否在Resources目录下"),
              1);
}

TEST_F(BuiltInResources, ASoundIsFoundUnderTheFirstCandidateThatHoldsIt) {
    WriteSound("GameProduceFiles/GameResources/Stories/ChapterAudioClips/rain.ogg");
    const AudioClipRef rain = LoadAndWait<AudioClip>("rain.ogg");
    ASSERT_NE(rain, nullptr);
    // "rain.ogg" and "rain" come first and fail; the third candidate holds it, and nothing is asked after it.
    EXPECT_EQ(CountLines("❌ 加载失败: "), 2);
    EXPECT_EQ(rain->Name(), "GameProduceFiles/GameResources/Stories/ChapterAudioClips/rain")
        << "the path it was found by";
    // Both spellings lead to the clip found above, so the same object comes back.
    EXPECT_EQ(Loader().Load<AudioClip>("rain"), Loader().Load<AudioClip>("rain.ogg"));

    // A blank name leaves no candidate to try, yet the asynchronous load still has to answer, with
    // an empty asset.
    const auto blank = LoadAndWait(" \t", AssetType::AudioClip);
    ASSERT_TRUE(blank);
    EXPECT_FALSE(*blank);
    EXPECT_EQ(Loader().Load<AudioClip>(" "), nullptr);
}

TEST_F(BuiltInResources, TheRecordOfSynchronousLoadsIsTrimmedAfterACacheHit) {
    for (int index = 0; index < 201; ++index)
        WriteResource("GameProduceFiles/Notes/" + std::to_string(index) + ".txt", "note");
    // Fills the record to exactly 200 entries, keys 0 to 199.
    for (int index = 0; index < 200; ++index)
        ASSERT_NE(Loader().Load<TextAsset>("GameProduceFiles/Notes/" + std::to_string(index)), nullptr);
    Frames(3);
    EXPECT_THAT(Loader().GetCacheStats(), ::testing::EndsWith("同步加载追踪: 200/200")) << "fresh loads trim nothing";

    // Key 7 is already cached, so this load is a hit and sets off the trimming that the fresh
    // loads did not. One entry goes, 200 to 199, and it is key 0, the oldest, not the key just
    // asked for.
    ASSERT_NE(Loader().Load<TextAsset>("GameProduceFiles/Notes/7"), nullptr);
    Frames(3);
    EXPECT_THAT(Loader().GetCacheStats(), ::testing::EndsWith("同步加载追踪: 199/200"));
    EXPECT_FALSE(Loader().Cache().IsAssetCached("GameProduceFiles/Notes/0")) << "the oldest goes first";
    EXPECT_TRUE(Loader().Cache().IsAssetCached("GameProduceFiles/Notes/1"));
}

TEST_F(BuiltInResources, TheCacheTurnsATextureIntoASpriteWhenOneIsAskedFor) {
    WritePicture("GameProduceFiles/c.png", 4, 4);
    AssetCacheManager& cache = Loader().Cache();
    cache.CacheAsset("key", Asset(Loader().Load<Texture>("GameProduceFiles/c.png")));
    const SpriteRef sprite = cache.GetCachedAsset<Sprite>("key");
    ASSERT_NE(sprite, nullptr);
    // The sprite made from the texture replaces it under the key. A second request therefore
    // returns the same sprite, and a request for the texture finds nothing.
    EXPECT_EQ(cache.GetCachedAsset<Sprite>("key"), sprite);
    EXPECT_EQ(cache.GetCachedAsset<Texture>("key"), nullptr);
    cache.CacheAsset("", Asset(sprite));
    // An empty asset must not make an entry, or a failed load would later look like a cached one.
    cache.CacheAsset("none", {});
    EXPECT_FALSE(cache.IsAssetCached("") || cache.IsAssetCached("none"));
}

}  // namespace
}  // namespace Reelplot::Testing
