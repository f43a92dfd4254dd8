/*
 * Writes settings documents, starts the loader over them and checks the configuration it ends up
 * with. Documents that are missing, broken or incomplete must fall back to
 * StorageMethod::Original, the built-in resources, instead of failing the start. Other tests
 * follow single settings further: the service secret, which must not survive parsing, and the
 * video strategies, which are handed on to VideoCacheManager. The last test starts no run and
 * reads the settings file in the source tree.
 */
#include "loading/video_cache_manager.h"
#include "loading_run.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace Reelplot::Testing {
namespace {

class BuildSettings : public LoadingRun {};

TEST_F(BuildSettings, DisplayNamesChooseTheStorageMethodAndAnUnknownOneLeavesBuiltInResources) {
    struct Case {
        std::string storageMethod;
        std::string buildAssetBundleOption;
        StorageMethod expected;
    };
    // Names must match exactly. The third and fourth cases differ in their parentheses, full-width
    // against ASCII, and the ASCII form is unknown. In the fifth the storage method is known but
    // "Chunk" is not a known bundle option, and that alone sends the run to Original.
    const std::vector<Case> cases{
        {"本地存储", "块压缩", StorageMethod::Local},
        {"云端存储", "不压缩", StorageMethod::Cloud},
        {"云端存储（无本地缓存）", "全压缩", StorageMethod::CloudNoCache},
        {"云端存储(无本地缓存)", "块压缩", StorageMethod::Original},
        {"本地存储", "Chunk", StorageMethod::Original},
    };
    for (const Case& test : cases) {
        // The document is written before StartRun, so the configuration read below belongs to this
        // case and not to the one before it.
        WriteSettingsDocument(R"({"GameName": "Story", "BuildTarget": "Android", "StorageMethod": ")" +
                              test.storageMethod + R"(", "BuildAssetBundleOption": ")" + test.buildAssetBundleOption +
                              R"(", "RuntimeLoadResPathPrefix": "https://cdn.test"})");
        StartRun();
        EXPECT_EQ(Loader().Config().StorageMethod, test.expected)
            << test.storageMethod << " " << test.buildAssetBundleOption;
    }
    EXPECT_EQ(CountLines("无法解析"), 0) << "a document that is ignored says nothing";
}

TEST_F(BuildSettings, MissingOrBrokenSettingsRunOnBuiltInResources) {
    // The first pass writes no document at all. The last is valid JSON with a known storage
    // method, but it lacks the bundle option that the accepted documents above carry, so it is not
    // applied in part.
    for (const std::string document : {"", "not json", "[1, 2]", R"({"StorageMethod": "本地存储"})"}) {
        if (!document.empty())
            WriteSettingsDocument(document);
        StartRun();
        EXPECT_EQ(Loader().Config().StorageMethod, StorageMethod::Original) << document;
        EXPECT_EQ(Loader().Config().BuildTarget, BuildTargetReplica::Android);
        EXPECT_FALSE(Loader().Config().GameName.has_value());
    }
}

TEST_F(BuildSettings, ACloudMethodWithoutAnAddressRunsOnBuiltInResourcesAndWaitsForNothing) {
    WriteSettings({.storageMethod = "云端存储", .cdn = ""});
    WritePicture("GameProduceFiles/a.png", 2, 2);
    StartRun(true);
    EXPECT_EQ(Loader().Config().StorageMethod, StorageMethod::Original);
    EXPECT_EQ(CountLines("[LoadManager] 未设置CDN地址(RuntimeLoadResPathPrefix)，改用内置资源加载"), 1);
    // Falling back has to leave a working loader: the built-in picture still arrives within the
    // short wait given here.
    EXPECT_NE(LoadAndWait<Texture>("GameProduceFiles/a.png", 2), nullptr);
}

TEST_F(BuildSettings, TheServiceSecretIsAcceptedButNeverKept) {
    WriteSettingsDocument(R"({"GameName": "Story", "BuildTarget": "Android", "StorageMethod": "原生存储",
        "BuildAssetBundleOption": "块压缩", "ContentServiceAppId": "app-7", "ContentServiceSecret": "s3cr3t-value"})");
    const AutoPackConfigure& settings = Loader().Config();
    EXPECT_EQ(settings.ContentServiceAppId, "app-7");
    EXPECT_EQ(settings.ContentServiceSecret, "");
    // Looking for the value itself, not for a message, finds it in a reported line whatever the
    // wording around it.
    EXPECT_EQ(CountLines("s3cr3t-value"), 0);
}

TEST_F(BuildSettings, VideoStrategiesAreReadByChineseOrEnglishNameAndReachTheVideoCache) {
    WriteSettingsDocument(R"({"BuildTarget": "Android", "StorageMethod": "原生存储", "BuildAssetBundleOption": "块压缩",
        "VideoStrategy": {"WeChat": "URLDirect", "Douyin": "下载持久化", "StandardBrowser": "UrlDirect"}})");
    const VideoStrategyProfile profile = *Loader().Config().VideoStrategy;
    EXPECT_EQ(profile.WeChat, VideoStrategyOption::UrlDirect);
    EXPECT_EQ(profile.Douyin, VideoStrategyOption::DownloadPersist);
    // Option names are case-sensitive: "URLDirect" is accepted for WeChat, while "UrlDirect" is
    // unknown, becomes Auto and is reported once. The other two entries keep their values.
    EXPECT_EQ(profile.StandardBrowser, VideoStrategyOption::Auto);
    EXPECT_EQ(CountLines("[LoadManager] 无法解析视频策略: UrlDirect，使用默认值 Auto"), 1);
    // The cache manager has an option enum of its own, so the values are checked again after the
    // translation.
    const VideoCacheManager::VideoStrategyConfig& applied = VideoCacheManager::Instance()->ActiveConfig();
    EXPECT_EQ(applied.WeChat, VideoCacheManager::StrategyOption::UrlDirect);
    EXPECT_EQ(applied.Douyin, VideoCacheManager::StrategyOption::DownloadPersist);
    EXPECT_EQ(applied.StandardBrowser, VideoCacheManager::StrategyOption::Auto);
    EXPECT_EQ(VideoCacheManager::Instance()->GetCurrentStrategyName(), "BrowserHTTPCacheStrategy");
}

TEST_F(BuildSettings, TheShippedSettingsCarryNoSecret) {
    const std::string shipped =
        REELPLOT_SOURCE_FOLDER "/assets/resources/GameProduceFiles/Settings/AutoPackConfigure.json";
    std::ifstream in(shipped);
    ASSERT_TRUE(in) << shipped;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The raw text is searched because the loader drops the secret, so parsed settings would look
    // the same with or without one. The match includes the single space after the colon, so
    // reformatting the file breaks it.
    EXPECT_THAT(text, ::testing::HasSubstr(R"("ContentServiceSecret": "")"));
    EXPECT_THAT(text, ::testing::HasSubstr(R"("StorageMethod": "原生存储")"));
}

}  // namespace
}  // namespace Reelplot::Testing
