/*
 * Checks how the load manager turns a logical path from the game's data into the key or address
 * that is loaded. The storage method decides the prefix: none for built-in resources, the
 * streaming-assets folder for local storage, and the CDN address with a platform folder for cloud
 * storage. Paths that leave the content root are refused before any prefix matters. The helpers
 * that join, encode and vary paths are also called directly, without a load.
 */
#include "engine/platform/files.h"
#include "loading_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoadPaths : public LoadingRun {};

TEST_F(LoadPaths, KeyPathsDropTheExtensionAndTheFolderBeforeTheContentRoot) {
    struct Case {
        std::string method;
        std::string logical;
        std::string key;
    };
    const std::string streaming = Files::StreamingAssetsFolder();
    const std::string cdn = "https://cdn.test/story";
    // A dot counts as an extension only in the last segment, so "chapter.one/intro" stays whole.
    // The bundle methods add GameProduceFiles/ where it is missing, while built-in keys keep
    // "GameResources/x" as it is. For the cloud, names are percent-encoded, and "a%20b" is left
    // alone because it is encoded already.
    const std::vector<Case> cases{
        {"原生存储", "Assets/Resources/GameProduceFiles/GameResources/GameIcons/icon.png",
         "GameProduceFiles/GameResources/GameIcons/icon"},
        {"原生存储", "GameProduceFiles/GameResources/GameIcons/icon.jpg",
         "GameProduceFiles/GameResources/GameIcons/icon"},
        {"原生存储", "GameResources/x.png", "GameResources/x"},
        {"原生存储", "GameProduceFiles/Stories/chapter.one/intro", "GameProduceFiles/Stories/chapter.one/intro"},
        {"原生存储", "Audio\\click.wav", "Audio/click"},
        {"本地存储", "GameProduceFiles/GameResources/Stories/ChapterVideos/a0001.mp4",
         streaming + "/GameProduceFiles/GameResources/Stories/ChapterVideos/a0001"},
        {"本地存储", "GameResources/x.png", streaming + "/GameProduceFiles/GameResources/x"},
        {"本地存储", "chapter.one/intro", streaming + "/GameProduceFiles/chapter.one/intro"},
        {"云端存储", "GameProduceFiles/GameResources/x.png", cdn + "/Android/GameProduceFiles/GameResources/x"},
        {"云端存储", "GameResources/雨 声.ogg", cdn + "/Android/GameProduceFiles/GameResources/%E9%9B%A8%20%E5%A3%B0"},
        {"云端存储", "GameResources/a%20b.png", cdn + "/Android/GameProduceFiles/GameResources/a%20b"},
    };
    for (const Case& test : cases) {
        WriteSettings({.storageMethod = test.method, .cdn = cdn});
        StartRun();
        EXPECT_EQ(Loader().SpliceRealPath(test.logical), test.key) << test.method << " " << test.logical;
    }
}

TEST_F(LoadPaths, PathsThatClimbOutOfTheContentRootFailTheLoad) {
    for (const std::string method : {"原生存储", "本地存储", "云端存储"}) {
        WriteSettings({.storageMethod = method, .cdn = "https://cdn.test"});
        StartRun();
        // What counts is the depth, not the mere presence of "..". The third path goes two folders
        // down and three up, and its backslashes count as separators too.
        for (const std::string logical :
             {"GameProduceFiles/../../../etc/passwd", "../secret.png", "GameProduceFiles/a/..\\..\\..\\x.png"})
            EXPECT_EQ(Loader().SpliceRealPath(logical), "") << method << " " << logical;
        // One folder down and one up stays inside the root, so this path must still be accepted.
        EXPECT_EQ(Loader().SpliceRealPath("GameProduceFiles/a/../b.png").empty(), false) << method;
        EXPECT_EQ(Loader().Load<Texture>("../../outside.png"), nullptr);
        // A refused path must still call back, with an empty asset, so that the caller does not
        // wait for a load that was not started.
        const auto asynchronous = LoadAndWait("GameProduceFiles/../../outside.mp4", AssetType::VideoClip, 1);
        ASSERT_TRUE(asynchronous);
        EXPECT_FALSE(*asynchronous);
    }
    EXPECT_GE(CountLines("[LoadManager] 路径超出资源根目录，拒绝加载: ../../outside.png"), 1);
}

TEST_F(LoadPaths, ThePlatformFolderIsTheTargetsOwnName) {
    WriteSettings({.storageMethod = "云端存储（无本地缓存）", .buildTarget = "Win64", .cdn = "https://cdn.test/x/"});
    // "Win64" in the settings becomes the folder StandaloneWindows64, and the slash that already
    // ends the address is not doubled.
    EXPECT_EQ(Loader().GeneratePathPrefix(), "https://cdn.test/x/StandaloneWindows64");
    EXPECT_EQ(Loader().SpliceRealPath("GameProduceFiles/a.png"),
              "https://cdn.test/x/StandaloneWindows64/GameProduceFiles/a");
}

TEST_F(LoadPaths, UrlsAreJoinedAndEncodedSegmentBySegment) {
    EXPECT_EQ(LoadManager::CombineUrl("", "a/b"), "a/b");
    EXPECT_EQ(LoadManager::CombineUrl("http://h/", ""), "http://h/");
    // Slashes at the seam are trimmed from both sides and replaced by one.
    EXPECT_EQ(LoadManager::CombineUrl("http://h//", "//a"), "http://h/a");
    EXPECT_EQ(LoadManager::EncodeUrlPath("https://h.test"), "https://h.test");
    // The scheme and host stay as they are. In the path the space becomes %20 and the plus sign
    // %2B, while the empty segment between the two slashes is kept.
    EXPECT_EQ(LoadManager::EncodeUrlPath("https://h.test/a b/c+d//中"), "https://h.test/a%20b/c%2Bd//%E4%B8%AD");
    // A segment that already holds an escape is left entirely alone, its plain space included;
    // encoding it again would turn %20 into %2520.
    EXPECT_EQ(LoadManager::EncodeUrlPath("https://h.test/a b%20c"), "https://h.test/a b%20c");
    EXPECT_EQ(LoadManager::EncodeUrlPath("dir\\a b"), "dir/a%20b");
}

TEST_F(LoadPaths, AnAudioClipIsSearchedUnderItsStoryFolders) {
    const std::string g = "GameProduceFiles/GameResources";
    // The order is part of the contract, because the search stops at the first candidate that
    // holds the clip. Outer spaces and the leading slash are trimmed first, then the bare name
    // comes before the story folders, giving 14 candidates for "rain.ogg".
    EXPECT_THAT(
        LoadManager::BuildAudioClipLogicalPathVariants("  \\rain.ogg "),
        ElementsAre(
            "rain.ogg", "rain", g + "/Stories/ChapterAudioClips/rain.ogg", g + "/Stories/ChapterAudioClips/rain",
            g + "/stories/ChapterAudioClips/rain.ogg", g + "/Stories/Chapters/ChapterAudioClips/rain.ogg",
            g + "/Stories/Chapters/ChapterAudioClips/rain", g + "/stories/Chapters/ChapterAudioClips/rain.ogg",
            g + "/Stories/ChapterAudioClips/SoundEffects/rain.ogg", g + "/Stories/ChapterAudioClips/SoundEffects/rain",
            g + "/stories/ChapterAudioClips/SoundEffects/rain.ogg",
            g + "/Stories/Chapters/ChapterAudioClips/SoundEffects/rain.ogg", g + "/stories/ChapterAudioClips/rain",
            g + "/stories/Chapters/ChapterAudioClips/rain"));
    // A path that already names its folder is not placed under the story folders again. It is
    // varied in place, then repeated without the leading GameProduceFiles/.
    EXPECT_THAT(LoadManager::BuildAudioClipLogicalPathVariants(g + "/Stories/ChapterAudioClips/x.wav"),
                ElementsAre(g + "/Stories/ChapterAudioClips/x.wav", g + "/Stories/ChapterAudioClips/x",
                            g + "/stories/ChapterAudioClips/x.wav", g + "/Stories/Chapters/ChapterAudioClips/x.wav",
                            "GameResources/Stories/ChapterAudioClips/x.wav",
                            "GameResources/Stories/ChapterAudioClips/x",
                            "GameResources/stories/ChapterAudioClips/x.wav",
                            "GameResources/Stories/Chapters/ChapterAudioClips/x.wav"));
    EXPECT_THAT(LoadManager::BuildAudioClipLogicalPathVariants(" / "), IsEmpty());
    // No variant comes back when the clip folder opens the path, or when a Chapters folder already
    // stands before it. The second case is recognised in any letter case, which prevents
    // "Chapters/Chapters".
    EXPECT_EQ(LoadManager::TryInsertChaptersBeforeChapterAudioClips("chapteraudioclips/x"), std::nullopt);
    EXPECT_EQ(LoadManager::TryInsertChaptersBeforeChapterAudioClips("a/CHAPTERS/chapterAudioClips/x"), std::nullopt);
}

}  // namespace
}  // namespace Reelplot::Testing
