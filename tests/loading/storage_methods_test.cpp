/*
 * Runs loads end to end for each way of storing content. The fixture writes a clip, a sound and
 * pictures; a test then packs them, serves the result from a loopback server where a cloud method
 * needs it, and restarts the run so that it begins on the packed content. Some tests write the
 * settings document themselves instead of packing. Request counts, traffic categories and files in
 * the data folder show whether an asset came from the network, the device or the content.
 */
#include "engine/media/audio_mixer.h"
#include "engine/media/video_stream.h"
#include "engine/platform/files.h"
#include "loading/asset_decoding.h"
#include "loading/cloud_ab_load_strategy.h"
#include "loading/traffic_monitor.h"
#include "loading_run.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Reelplot::Testing {
namespace {

constexpr const char* clipPath = "GameProduceFiles/GameResources/Stories/ChapterVideos/a0001.mp4";
constexpr const char* iconPath = "GameProduceFiles/GameResources/GameIcons/icon.png";
// Loaded by its bare name, although the file is written below Stories/ChapterAudioClips, so the
// loader has to work out the folder.
constexpr const char* soundName = "rain.ogg";
constexpr const char* chinesePath = "GameProduceFiles/GameResources/GameIcons/图标 1.png";

// Binary mode keeps the bytes as they are, so bundles can be compared exactly. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Whether the clip opens and shows its first picture, as the video player would.
bool Plays(const VideoClip& clip) {
    VideoStream stream(clip.Path());
    stream.Prepare();
    // 240 steps of 1/60 second are four simulated seconds; a clip that is not ready by then counts
    // as not playing, rather than hanging the test. The mixer is advanced in step with the stream.
    for (int frame = 0; frame < 240 && !stream.IsPrepared(); ++frame) {
        Mixer().Advance(1.0f / 60);
        stream.Advance(1.0f / 60);
        stream.Poll();
    }
    return stream.IsPrepared() && stream.Width() > 0;
}

class StorageMethods : public LoadingRun {
protected:
    StorageMethods() {
        WriteVideo(clipPath);
        WriteSound(std::string("GameProduceFiles/GameResources/Stories/ChapterAudioClips/") + soundName);
        WritePicture(iconPath, 8, 4);
        WritePicture(chinesePath, 2, 2);
        WriteResource("GameProduceFiles/Configs/ChapterList.json", "{}");
    }

    /// A content server for what the pack script left in the site folder, at `Cdn()`.
    void ServeSite() {
        // The path below the site folder becomes the address: site/Android/a is served as
        // /cdn/Android/a. The bodies are read now, so a later Pack needs another ServeSite.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(SiteFolder()))
            if (entry.is_regular_file())
                server->Serve("GET", "/cdn/" + std::filesystem::relative(entry.path(), SiteFolder()).string(),
                              {.body = ReadFile(entry.path()), .contentType = "application/octet-stream"});
    }
    std::string Cdn() const { return server->Url("/cdn"); }
    std::string CachedBundle(const std::string& relative) const {
        return DataPath("Story/AssetBundles/GameProduceFiles/" + relative);
    }

    // Held by pointer so that a test can destroy the server midway and go offline.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
};

TEST_F(StorageMethods, EveryMethodLoadsPicturesSoundsAndClipsFromWhatThePackerMade) {
    for (const std::string method : {"original", "local", "cloud", "cloud-nocache"}) {
        SCOPED_TRACE(method);
        // Nothing packed or cached for the previous method may remain, or a load could succeed
        // from the wrong source.
        std::filesystem::remove_all(folder / "data");
        std::filesystem::remove_all(SiteFolder());
        // Matches "cloud-nocache" as well; both methods need an address and a server.
        const bool cloud = method.starts_with("cloud");
        Pack(method, cloud ? Cdn() : "");
        if (cloud)
            ServeSite();
        StartRun(true);

        const SpriteRef icon = LoadAndWait<Sprite>(iconPath);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->Size(), (Vector2{8, 4}));
        const AudioClipRef sound = LoadAndWait<AudioClip>(soundName);
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->FrameCount(), 0);
        const VideoClipRef clip = LoadAndWait<VideoClip>(clipPath);
        ASSERT_NE(clip, nullptr);
        // The clip's path differs between methods, but its asset name must stay that of the
        // original file.
        EXPECT_EQ(AssetNameOf(clip->Path()), "a0001");
        EXPECT_TRUE(Plays(*clip));
        // Its address is percent-encoded, so that the bundle's first asset is what comes out of it.
        const TextureRef chinese = LoadAndWait<Texture>(chinesePath);
        ASSERT_NE(chinese, nullptr);
        EXPECT_EQ(chinese->Width(), 2);
        // Once loaded, a synchronous load finds the asset in the cache whatever the method.
        EXPECT_EQ(Loader().Load<Sprite>(iconPath), icon);
    }
}

TEST_F(StorageMethods, WithTheDeviceCacheAClipLoadedOncePlaysOfflineAfterARestart) {
    Pack("cloud", Cdn());
    ServeSite();
    StartRun();
    ASSERT_NE(LoadAndWait<VideoClip>(clipPath), nullptr);
    // The clip costs a single request in total, so nothing else is fetched before the bundle.
    EXPECT_EQ(server->RequestCount(), 1);
    EXPECT_TRUE(Files::Exists(CachedBundle("GameResources/Stories/ChapterVideos/a0001")));

    // With the server gone, the second run can only succeed from the device copy that the first
    // one left in the data folder.
    server.reset();
    StartRun();
    const VideoClipRef again = LoadAndWait<VideoClip>(clipPath);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Plays(*again));
    const auto categories = TrafficMonitor::Instance()->GetCategoryTraffic();
    // A single category means that all traffic of the restarted run was counted as local cache and
    // none as a download.
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].first, "AB包(本地缓存)");
}

TEST_F(StorageMethods, WithoutTheDeviceCacheNothingPlaysOfflineAfterARestart) {
    Pack("cloud-nocache", Cdn());
    ServeSite();
    StartRun();
    ASSERT_NE(LoadAndWait<VideoClip>(clipPath), nullptr);
    EXPECT_EQ(TrafficMonitor::Instance()->GetCategoryTraffic()[0].first, "AB包(CDN无缓存)");
    EXPECT_FALSE(Files::Exists(DataPath("Story/AssetBundles")));

    server.reset();
    StartRun();
    // This overload tells a callback that answered with an empty asset from one that never ran;
    // the typed one returns null for both.
    const auto after = LoadAndWait(clipPath, AssetType::VideoClip);
    ASSERT_TRUE(after);
    EXPECT_FALSE(*after);
    EXPECT_EQ(CountLines("[Cloud AB (NoCache)] CDN加载失败: "), 1);
    int filesLeft = 0;
    // The iterator throws when the folder does not exist, so this also needs the folder itself to
    // survive the restart. Each regular file adds one, folders add nothing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataPath("cache/streamed")))
        filesLeft += entry.is_regular_file();
    EXPECT_EQ(filesLeft, 0) << "the last run's downloads are cleared at start";
}

TEST_F(StorageMethods, TwoLoadsOfOneAssetAtOnceMakeOneRequest) {
    for (const std::string method : {"cloud", "cloud-nocache", "local"}) {
        SCOPED_TRACE(method);
        std::filesystem::remove_all(folder / "data");
        Pack(method, method == "local" ? "" : Cdn());
        ServeSite();
        // The server lives through all passes of the loop, so its count is compared with the value
        // at the start of this one.
        const int requestsBefore = server->RequestCount();
        StartRun();
        std::vector<VideoClipRef> clips;
        for (int load = 0; load < 2; ++load)
            Loader().LoadAsync<VideoClip>(clipPath, [&clips](VideoClipRef clip) { clips.push_back(std::move(clip)); });
        // Frames are stepped by hand because LoadAndWait would finish the first load before the
        // second began.
        Frames(30);
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_NE(clips[0], nullptr);
        // Both callers get the same clip object, not two copies opened from one bundle.
        EXPECT_EQ(clips[0], clips[1]);
        EXPECT_EQ(TrafficMonitor::Instance()->GetSessionRequestCount(), 1);
        if (method != "local") {
            EXPECT_EQ(server->RequestCount() - requestsBefore, 1);
        }
    }
}

TEST_F(StorageMethods, ADamagedBundleFailsToOpenAndIsNotKeptOnTheDevice) {
    Pack("cloud", Cdn());
    const std::string bundle = "Android/GameProduceFiles/GameResources/Stories/ChapterVideos/a0001";
    const std::string whole = ReadFile(SiteFolder() + "/" + bundle);
    // Only the first half of the packed bundle is served: the request succeeds, but what arrives
    // cannot be opened.
    server->Serve("GET", "/cdn/" + bundle, {.body = whole.substr(0, whole.size() / 2)});
    StartRun();
    const auto truncated = LoadAndWait(clipPath, AssetType::VideoClip);
    ASSERT_TRUE(truncated);
    EXPECT_FALSE(*truncated);
    EXPECT_EQ(CountLines("[Cloud AB] AssetBundle为空: " + Cdn() + "/" + bundle), 1);
    EXPECT_FALSE(Files::Exists(CachedBundle("GameResources/Stories/ChapterVideos/a0001")));

    // A device copy that went bad since is thrown away, and the bundle fetched again.
    server->Serve("GET", "/cdn/" + bundle, {.body = whole});
    // Planted at the path where the device cache keeps this bundle, so the next run meets the bad
    // copy first.
    folder.Write("data/Story/AssetBundles/GameProduceFiles/GameResources/Stories/ChapterVideos/a0001", "PK damaged");
    StartRun();
    EXPECT_NE(LoadAndWait<VideoClip>(clipPath), nullptr);
    // Byte equality shows that the fresh download has replaced the damaged file, not merely been
    // played once.
    EXPECT_EQ(ReadFile(CachedBundle("GameResources/Stories/ChapterVideos/a0001")), whole);
}

TEST_F(StorageMethods, AMissingBundleWarnsOnceAndIsAskedForAgainLater) {
    // No restart follows, so the settings are in place before this test first touches the loader.
    WriteSettings({.storageMethod = "云端存储", .cdn = Cdn()});
    // A load that waited for another of the same bundle fails with it, without asking again.
    std::vector<bool> together;
    for (int load = 0; load < 2; ++load)
        Loader().LoadAsync<Texture>("GameProduceFiles/none.png",
                                    [&together](TextureRef texture) { together.push_back(texture != nullptr); });
    Frames(30);
    EXPECT_EQ(together, (std::vector<bool>{false, false}));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto missing = LoadAndWait("GameProduceFiles/none.png", AssetType::Texture);
        ASSERT_TRUE(missing);
        EXPECT_FALSE(*missing);
    }
    // The two overlapping loads share one request and the two later attempts make one each: 1 + 2
    // = 3. A failure is therefore not remembered.
    EXPECT_EQ(server->RequestCount(), 3);
    EXPECT_EQ(CountLines("[Cloud AB] CDN资源不存在(404): " + Cdn() + "/Android/GameProduceFiles/none"), 3);
}

TEST_F(StorageMethods, ACacheFileOutsideTheDeviceCacheIsRefused) {
    WriteSettings({.storageMethod = "云端存储", .cdn = Cdn()});
    auto* strategy = dynamic_cast<CloudABLoadStrategy*>(Loader().CurrentStrategy());
    ASSERT_NE(strategy, nullptr);
    // The part after the platform folder is appended to the cache prefix, so four steps up lead
    // out of the device cache.
    const std::string escaping = Cdn() + "/Android/../../../../escaped";
    EXPECT_EQ(strategy->GetLocalCachePath(escaping), std::nullopt);
    EXPECT_EQ(strategy->GetLocalCachePath(Cdn() + "/Android/GameProduceFiles/a"),
              strategy->LocalCachePrefix() + "/GameProduceFiles/a");

    // The address would resolve to this page, so a request that slipped through would find an
    // answer; the count of zero below shows that the refusal comes before any network access.
    server->Serve("GET", "/escaped", {.body = "PK"});
    int calls = 0;
    // Starts out filled, so that finding it empty later proves the callback assigned it.
    Asset result = Asset(std::make_shared<const TextAsset>());
    // The strategy is called directly with a full address, so the manager's own handling of paths
    // plays no part. The callback refers to locals, so it has to finish within this test.
    Loader().StartRoutine(strategy->LoadAssetAsync(
        escaping, AssetType::Texture,
        [&](Asset asset) {
            ++calls;
            result = asset;
        },
        false));
    Frames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(server->RequestCount(), 0);
    EXPECT_EQ(CountLines("[Cloud AB] 缓存路径超出缓存目录，拒绝加载: "), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
