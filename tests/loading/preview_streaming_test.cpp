/*
 * Checks how the preview strategy turns keys into paths and addresses, and what its loads answer
 * and log. Tests put files into the run's streaming folder and call the strategy directly, without
 * the load manager. Asynchronous loads run as routines on a Runner object and move on as frames
 * are stepped, while `cache` shows what the strategy kept. The last test also covers the separate
 * WebGL video strategy.
 */
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "loading/asset_cache_manager.h"
#include "loading/preview_streaming_strategy.h"
#include "loading_run.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An empty component that only serves as the owner of routines. The unnamed namespace keeps it
// apart from types of the same name in other test files.
struct Runner : Component {};

class PreviewStreaming : public LoadingRun {
protected:
    PreviewStreaming() {
        // Replaces the run without a window that the base constructor started. It has to come
        // before the runner is created, because ending a run takes its objects down.
        StartRun(true);
        runner = &GameObject::Create("Runner").AddComponent<Runner>();
        strategy.SetCacheManager(cache);
    }

    std::string WriteStreamingFile(const std::string& relative, std::string_view content = "x") const {
        return folder.Write("content/streaming/GameProduceFiles/" + relative, content);
    }

    /// Runs an asynchronous load to its end; its answers so far.
    std::vector<Asset> LoadAsync(const std::string& path, AssetType type) {
        // Every answer is kept, not just the last, so a callback that runs twice is noticed. The
        // vector is shared because a slow load may answer after this function has returned.
        auto answers = std::make_shared<std::vector<Asset>>();
        runner->StartRoutine(strategy.LoadAssetAsync(
            path, type, [answers](Asset asset) { answers->push_back(asset); }, false));
        Frames(10);
        return *answers;
    }

    Runner* runner = nullptr;
    std::shared_ptr<AssetCacheManager> cache = std::make_shared<AssetCacheManager>();
    PreviewStreamingStrategy strategy;
};

TEST_F(PreviewStreaming, KeysAreReadBelowTheContentRootAndTriedUnderTheirTypesExtensions) {
    // Four spellings of one picture: a known prefix is stripped, whatever its case, backslashes
    // count as slashes and a leading separator is dropped.
    for (const std::string key : {"Assets/StreamingAssets/GameProduceFiles/Images/x.png",
                                  "gameproducefiles/Images/x.png", "Resources/Images/x.png", "\\Images\\x.png"})
        EXPECT_EQ(PreviewStreamingStrategy::NormalizeRelativePath(key), "Images/x.png") << key;
    EXPECT_THAT(PreviewStreamingStrategy::BuildCandidateRelativePaths("a/b.png", AssetType::Sprite),
                ElementsAre("a/b.png"));
    // The dot in "a.d" belongs to a folder, so the name has no extension and gets each picture
    // extension in turn. The order matters, since candidates are tried from the front.
    EXPECT_THAT(PreviewStreamingStrategy::BuildCandidateRelativePaths("a.d/b", AssetType::Texture),
                ElementsAre("a.d/b.png", "a.d/b.jpg", "a.d/b.jpeg", "a.d/b.webp"));
    EXPECT_THAT(PreviewStreamingStrategy::BuildCandidateRelativePaths("v", AssetType::VideoClip),
                ElementsAre("v.mp4", "v.webm", "v.mov", "v.m4v", "v.ogv"));
    EXPECT_THAT(PreviewStreamingStrategy::BuildCandidateRelativePaths("", AssetType::AudioClip), IsEmpty());

    const std::string root = Files::StreamingAssetsFolder() + "/GameProduceFiles";
    EXPECT_EQ(PreviewStreamingStrategy::BuildRequestUrl("a/b.png"), "file://" + root + "/a/b.png");
    EXPECT_EQ(PreviewStreamingStrategy::BuildRequestUrl("../../etc/passwd"), "");
    // This path begins inside the root but resolves to "../x.png", one level above it, so looking
    // at its first part alone would not be enough.
    EXPECT_EQ(PreviewStreamingStrategy::BuildAbsolutePath("a/../../x.png"), "");
    // The file exists only below GameResources, while the key leaves that folder out; the lookup
    // has to add it.
    WriteStreamingFile("GameResources/only.png");
    EXPECT_EQ(PreviewStreamingStrategy::BuildAbsolutePath("only.png"), root + "/GameResources/only.png");
}

TEST_F(PreviewStreaming, APictureIsFetchedAsATextureAndCachedUnderItsKey) {
    WritePicture("loose.png", 3, 2);
    std::filesystem::create_directories(folder / "content/streaming/GameProduceFiles/Images");
    // The bytes are a PNG although the name says .jpg. With no x.png present, the first candidate
    // fails and the second is the one that loads, which the count of one failure below relies on.
    std::filesystem::copy_file(folder / "content/resources/loose.png",
                               folder / "content/streaming/GameProduceFiles/Images/x.jpg");
    const std::vector<Asset> answers = LoadAsync("GameProduceFiles/Images/x", AssetType::Sprite);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].Is(AssetType::Sprite));
    EXPECT_EQ(answers[0].As<Sprite>()->Size(), (Vector2{3, 2}));
    // A sprite was asked for, yet the cache holds a texture, stored under the key as the caller
    // wrote it rather than under the path that was found.
    EXPECT_TRUE(cache->GetCachedAsset("GameProduceFiles/Images/x", AssetType::Texture)) << "the texture, not the URL";
    EXPECT_EQ(CountLines("[WebGL Preview] 加载失败: "), 1) << "the .png candidate came first";
    EXPECT_TRUE(strategy.LoadAssetSync("GameProduceFiles/Images/x", AssetType::Texture));
}

TEST_F(PreviewStreaming, NothingToTryEndsWithTheTypesOwnMessage) {
    // One empty asset in the list means that the callback ran exactly once, even though there was
    // nothing to load.
    EXPECT_THAT(LoadAsync("", AssetType::Texture), ElementsAre(Asset()));
    EXPECT_THAT(LoadAsync("", AssetType::AudioClip), ElementsAre(Asset()));
    EXPECT_THAT(LoadAsync("", AssetType::VideoClip), ElementsAre(Asset()));
    EXPECT_THAT(LoadAsync("x", AssetType::Text), ElementsAre(Asset()));
    // The picture message is no part of the audio one, so each of these searches matches only its
    // own line.
    EXPECT_EQ(CountLines("[WebGL Preview] 未找到可用资源: "), 1);
    EXPECT_EQ(CountLines("[WebGL Preview] 未找到可用音频资源: "), 1);
    EXPECT_EQ(CountLines("[WebGL Preview] 无法构建视频URL: "), 1);
    EXPECT_EQ(CountLines("[WebGL Preview] 不支持的异步类型: TextAsset"), 1);
}

TEST_F(PreviewStreaming, AFileThatCannotBeReadIsPassedOverWithItsReason) {
    // A folder with a picture's name exists at the candidate path but cannot be read as a file,
    // which forces a read error without touching permissions.
    std::filesystem::create_directories(folder / "content/streaming/GameProduceFiles/Images/odd.png");
    EXPECT_FALSE(strategy.LoadAssetSync("Images/odd", AssetType::Texture));
    // The expected text stops before the reason, whose wording depends on the system.
    EXPECT_EQ(CountLines("[WebGL Preview] 读取文件失败: " + Files::StreamingAssetsFolder() +
                         "/GameProduceFiles/Images/odd.png, 错误: "),
              1);
    EXPECT_EQ(CountLines("[WebGL Preview] 找不到资源: Images/odd"), 1);
}

TEST_F(PreviewStreaming, SoundsAreNeverReadSynchronously) {
    WriteStreamingFile("a.ogg");
    WriteStreamingFile("a.wav");
    EXPECT_FALSE(strategy.LoadAssetSync("a", AssetType::AudioClip));
    // The refusal is logged for both files, and the key as a whole is then reported once as not
    // found.
    EXPECT_EQ(CountLines("[WebGL Preview] AudioClip 不支持同步加载，请使用异步加载: a"), 2);
    EXPECT_EQ(CountLines("[WebGL Preview] 找不到资源: a"), 1);
}

TEST_F(PreviewStreaming, AVideoOnlyHasItsUrlRecorded) {
    // No such video was written: the address is built from the first candidate, .mp4, and recorded
    // without a file behind it, while the caller gets an empty asset.
    EXPECT_THAT(LoadAsync("Videos/intro", AssetType::VideoClip), ElementsAre(Asset()));
    EXPECT_THAT(LoadAsync("Videos/intro", AssetType::VideoClip), ElementsAre(Asset()));
    const std::string url = "file://" + Files::StreamingAssetsFolder() + "/GameProduceFiles/Videos/intro.mp4";
    const auto wrappers = strategy.PendingVideoWrappers();
    // Both loads lead to the same address and share one entry, although the address is logged each
    // time.
    ASSERT_EQ(wrappers.size(), 1u);
    EXPECT_EQ(wrappers.begin()->first, url);
    EXPECT_EQ(CountLines("[WebGL Preview] 使用视频URL: " + url), 2);

    WebGLVideoLoadStrategy video;
    EXPECT_FALSE(video.LoadAssetSync("x", AssetType::VideoClip));
    int calls = 0;
    runner->StartRoutine(video.LoadAssetAsync(
        "x", AssetType::VideoClip, [&calls](Asset) { ++calls; }, false));
    // No frame has been stepped since StartRoutine, so the callback must have run inside that
    // call.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CountLines("[WebGL Video] 仅支持 WebGL 平台"), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
