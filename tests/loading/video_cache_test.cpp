/*
 * Exercises the choice of a video cache strategy and the way a strategy turns a requested address
 * into one that can be played. A request goes from the manager to the strategy in use, and the
 * answer comes back through a callback, at once or a frame later, with the manager remembering
 * usable answers by address. Strategies are components on the manager's own object, so a test
 * first switches to one and then fetches it from there. The remaining tests call the static
 * helpers for addresses, file names and paths, which differ from host to host.
 */
#include "foundation/storage_manager.h"
#include "loading/browser_http_cache_strategy.h"
#include "loading/douyin_cache_strategy.h"
#include "loading/indexed_db_cache_strategy.h"
#include "loading/video_cache_manager.h"
#include "loading/video_url_rules.h"
#include "loading/wechat_cache_strategy.h"
#include "loading/wechat_cache_strategy_enhanced.h"
#include "loading/wechat_cache_strategy_url_mode.h"
#include "loading_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class VideoCache : public LoadingRun {
protected:
    VideoCacheManager& Manager() { return *VideoCacheManager::Instance(); }

    /// Asks and returns what came back by now: none when nothing did, and the answer otherwise.
    std::vector<std::optional<std::string>> answers;
    // The callback holds the fixture's address and may run in a later frame, so it must not
    // outlive the test. An absent answer is stored as an empty optional, which keeps it apart from
    // no answer at all.
    VideoUrlCallback Collect() {
        return [this](std::optional<std::string> url) { answers.push_back(std::move(url)); };
    }
};

TEST_F(VideoCache, OnThisPlatformEveryUrlPlaysAsItIs) {
    // IndexedDB is asked for twice, here by configuration and below by the switch, and both times
    // the plain HTTP strategy stays in use.
    Manager().ApplyStrategyConfig(
        VideoCacheManager::VideoStrategyConfig{.StandardBrowser = VideoCacheManager::StrategyOption::IndexedDB});
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "BrowserHTTPCacheStrategy");
    EXPECT_EQ(Manager().GetPlatformType(), WebGLPlatformType::Unknown);
    EXPECT_EQ(CountLines("【视频加载】非WebGL环境不应使用视频缓存管理器"), 2) << "made, then configured";
    Manager().SetUseIndexedDB(true);
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "BrowserHTTPCacheStrategy");

    // Both requests are answered before any frame passes. They leave one remembered address, since
    // the second is the same key. Remembering an address is separate from having the video stored,
    // so IsVideoCached() remains false.
    Manager().LoadVideoWithCache("https://cdn.test/v.mp4", Collect());
    Manager().LoadVideoWithCache("https://cdn.test/v.mp4", Collect());
    EXPECT_THAT(answers, ElementsAre("https://cdn.test/v.mp4", "https://cdn.test/v.mp4"));
    EXPECT_TRUE(Manager().IsUrlInMemoryCache("https://cdn.test/v.mp4"));
    EXPECT_FALSE(Manager().IsVideoCached("https://cdn.test/v.mp4"));
    EXPECT_EQ(Manager().GetMemoryCacheStats(), "内存缓存: 1 个URL已缓存");

    // An empty address still gets its callback, and the empty result is logged as an error.
    // Storing it would hand the same useless answer to later requests.
    Manager().LoadVideoWithCache("", Collect());
    EXPECT_FALSE(Manager().IsUrlInMemoryCache("")) << "an empty answer is not kept";
    EXPECT_EQ(
        CountLines("【视频加载】⚠️⚠️⚠️ 策略返回URL为空！这会导致视频加载失败！"),
        1);

    Manager().ClearVideoCache("https://cdn.test/v.mp4");
    EXPECT_EQ(CountLines("【视频加载】浏览器HTTP缓存无法清理单个文件: https://cdn.test/v.mp4"), 1);
    Manager().ClearAllCache();
    EXPECT_EQ(CountLines("【视频加载】浏览器HTTP缓存无法通过代码清理，请用户手动清理浏览器缓存"), 1);
}

TEST_F(VideoCache, HostStrategiesAreChosenByPlatformWithTheirFallbacks) {
    using Option = VideoCacheManager::StrategyOption;
    // Off the real host the platform can still be passed in by hand, which is how the host
    // strategies are reached here. WeChat leads to the enhanced strategy by default.
    Manager().SelectStrategyForPlatform(WebGLPlatformType::WeChat);
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "WeChatCacheStrategy_Enhanced");
    // An option a host does not support is no failure: it is logged and replaced. HttpCache on
    // WeChat becomes the direct address mode, Download on Douyin its single strategy, and
    // DownloadPersist in a browser the HTTP cache.
    Manager().UseWeChatStrategy(Option::HttpCache);
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "WeChatCacheStrategy_URLMode");
    EXPECT_EQ(CountLines("【视频加载】不支持的微信策略: HttpCache，回退到URL直连"), 1);
    Manager().UseDouyinStrategy(Option::Download);
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "DouyinCacheStrategy");
    EXPECT_EQ(CountLines("【视频加载】抖音仅支持URL直连策略，收到: Download，自动回退"), 1);
    Manager().UseStandardBrowserStrategy(Option::DownloadPersist);
    EXPECT_EQ(CountLines("【视频加载】浏览器策略 DownloadPersist 不受支持，自动回退到HTTP缓存"), 1);
    Manager().SelectStrategyForPlatform(WebGLPlatformType::Douyin);
    EXPECT_EQ(Manager().GetCurrentStrategyName(), "DouyinCacheStrategy");
}

TEST_F(VideoCache, ADownloadingStrategyAnswersEveryoneWhoAskedInOrderAFrameLater) {
    Manager().UseStandardBrowserStrategy(VideoCacheManager::StrategyOption::IndexedDB);
    // The component is there to fetch once the strategy has been switched to, so this line has to
    // follow the switch.
    IndexedDBCacheStrategy& strategy = *Manager().Object().GetComponent<IndexedDBCacheStrategy>();
    const std::string url = "https://cdn.test/a.mp4";
    // Three requests for one address are made before any frame runs. The number put in front of
    // each answer shows that all three are served and in the order they asked.
    for (int ask = 0; ask < 3; ++ask)
        strategy.LoadVideoAsync(url, [this, ask](std::optional<std::string> answer) {
            answers.push_back(std::to_string(ask) + " " + answer.value_or("null"));
        });
    // An empty address is refused at once with an absent answer, so it lands ahead of the three
    // that still wait for their frame.
    strategy.LoadVideoAsync("", Collect());
    EXPECT_THAT(answers, ElementsAre(std::nullopt));
    Frames();
    EXPECT_THAT(answers, ElementsAre(std::nullopt, "0 " + url, "1 " + url, "2 " + url));
    EXPECT_FALSE(strategy.IsCached(url)) << "nothing is downloaded here, so the next request starts afresh";
}

TEST_F(VideoCache, AStoredNetworkUrlGivesWayToTheFileTheEnhancedStrategyDownloaded) {
    Manager().UseWeChatStrategy(VideoCacheManager::StrategyOption::DownloadPersist);
    WeChatCacheStrategy_Enhanced& enhanced = *Manager().Object().GetComponent<WeChatCacheStrategy_Enhanced>();
    const std::string url = "https://cdn.test/storyvideos/a.mp4";
    // The first request finds no file and is answered with the network address itself. The rest of
    // the test depends on that answer, hence the assertion that ends it otherwise.
    Manager().LoadVideoWithCache(url, Collect());
    Frames();
    ASSERT_THAT(answers, ElementsAre(url));

    // The stored map is a list of items, each an address and a path relative to the host's user
    // data folder. It must be written before the restore below reads it.
    StorageManager::SetString(WeChatCacheStrategy_Enhanced::CACHE_MAP_STORAGE_KEY,
                              R"({"items": [{"key": ")" + url + R"(", "value": "VideoCache/a.mp4"},
                                            {"key": "https://cdn.test/storyvideos/b.mp4", "value": ""}]})");
    enhanced.RestoreCacheMapFromStorage();
    EXPECT_FALSE(enhanced.IsCached("https://cdn.test/storyvideos/b.mp4")) << "an item without a path is skipped";
    // The same address now yields the local file, joined as user data path, slash and stored path,
    // even though the earlier request was answered with the network address.
    Manager().LoadVideoWithCache(url, Collect());
    EXPECT_EQ(answers.back(), enhanced.GetUserDataPath() + "/VideoCache/a.mp4");

    // An address that is not a video is handed back unchanged within the call, with a log line and
    // no wait for a frame.
    enhanced.LoadVideoAsync("https://cdn.test/images/a.png", Collect());
    EXPECT_EQ(answers.back(), "https://cdn.test/images/a.png");
    EXPECT_EQ(CountLines("【视频加载】跳过非视频URL: https://cdn.test/images/a.png"), 1);
}

TEST_F(VideoCache, StoryVideosAreToldByExtensionAndKeyword) {
    // An address needs http or https, a video extension and a known folder word, with case ignored
    // and the query left out of the extension. So a.MP4?sig=1 under StoryVideos passes, while a
    // .png in chaptervideos and an .mp4 without such a folder fail. Words such as upload_ and
    // record_ rule an address out, even when they stand in the query.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://cdn.test/StoryVideos/a.MP4?sig=1", true},
        {"https://cdn.test/x/videos/a.webm", true},
        {"http://cdn.test/chaptervideos/a.png", false},
        {"https://cdn.test/a.mp4", false},
        {"https://cdn.test/storyvideos/a.mp4?from=upload_x", false},
        {"https://cdn.test/storyvideos/record_a.mp4", false},
        {"ftp://cdn.test/storyvideos/a.mp4", false},
    };
    for (const auto& [url, isVideo] : cases)
        EXPECT_EQ(IsVideoUrl(url), isVideo) << url;
}

TEST_F(VideoCache, EachHostReencodesThePathItsOwnWay) {
    // Spaces in the path become %20 and existing escapes come out in lower case, %E4 as %e4. The
    // port and the query stay as written, with the query's space untouched, and the fragment is
    // dropped.
    EXPECT_EQ(DouyinCacheStrategy::EncodeUrl("https://cdn.test:8443/a b/%E4%B8%ADx/c?q=a b#f"),
              "https://cdn.test:8443/a%20b/%e4%b8%adx/c?q=a b");
    // Text that cannot be parsed as an address is returned unchanged and logged, so a caller still
    // gets something to try.
    EXPECT_EQ(DouyinCacheStrategy::EncodeUrl("not a url"), "not a url");
    EXPECT_EQ(CountLines("【视频缓存-抖音】URL编码失败: "), 1);
    // An existing %20 must not turn into %2520, so just the raw space is encoded. The closing
    // slash and the query are kept, and a bare host gains no slash.
    EXPECT_EQ(WeChatCacheStrategy_URLMode::EncodeUrl("https://cdn.test/a%20b/c d/?x=1 2"),
              "https://cdn.test/a%20b/c%20d/?x=1 2");
    EXPECT_EQ(WeChatCacheStrategy_URLMode::EncodeUrl("https://cdn.test"), "https://cdn.test");
    // Characters outside ASCII are written as their UTF-8 bytes in upper case: the first one
    // becomes %E4%B8%AD. The tilde needs no escape.
    EXPECT_EQ(WeChatCacheStrategy::EncodeUrl("https://cdn.test/中 文/a~b"),
              "https://cdn.test/%E4%B8%AD%20%E6%96%87/a~b");
    EXPECT_EQ(WeChatCacheStrategy::EncodeUrl("cdn.test/x"), "cdn.test/x");
    EXPECT_EQ(CountLines("【视频加载】URL格式不标准，直接返回: cdn.test/x"), 1);
    // %zz is not a valid escape, yet it passes through as it is and does not disturb the encoding
    // of the space after it.
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::EncodeUrl("https://cdn.test/a%zz/b c"), "https://cdn.test/a%zz/b%20c");
}

TEST_F(VideoCache, FileNamesForTheHostsFileSystem) {
    // The name is the last path segment without its query. The space becomes an underscore, and
    // .mp4 is added because no video extension is present. An existing .MOV is recognised in
    // capitals and kept, and escapes such as %20 are not decoded.
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::GenerateSafeFileName("https://cdn.test/v/my clip?x=1"), "my_clip.mp4");
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::GenerateSafeFileName("https://cdn.test/v/a%20b.MOV"), "a%20b.MOV");
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::GenerateSafeFileName("https://cdn.test/v/a%20b"), "a%20b.mp4");
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::GenerateSafeFileName("https://cdn.test/v/雨.webm"), "%E9%9B%A8.webm");
    // This strategy does decode the escape, so the same kind of address gives a name with a real
    // space. An address ending in a slash has no last segment and gets a fixed name.
    EXPECT_EQ(WeChatCacheStrategy::GetFileNameFromUrl("https://cdn.test/v/a%20b.mp4?x"), "a b.mp4");
    EXPECT_EQ(WeChatCacheStrategy::GetFileNameFromUrl("https://cdn.test/v/"), "video.mp4");
    // A path under the host's user folder loses that prefix and keeps its subfolders. Another
    // absolute path keeps just its file name, placed under VideoCache, and a bare name is left
    // alone.
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::ConvertToRelativePath("wxfile://usr/VideoCache/x/a.mp4"),
              "VideoCache/x/a.mp4");
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::ConvertToRelativePath("/tmp/a.mp4"), "VideoCache/a.mp4");
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::ConvertToRelativePath("a.mp4"), "a.mp4");
}

TEST_F(VideoCache, TheEnhancedStrategysFiguresWithNothingDone) {
    Manager().UseWeChatStrategy(VideoCacheManager::StrategyOption::DownloadPersist);
    const WeChatCacheStrategy_Enhanced& enhanced = *Manager().Object().GetComponent<WeChatCacheStrategy_Enhanced>();
    // With no requests the hit rate must read 0.0% and not the result of dividing by zero.
    EXPECT_EQ(enhanced.GetCacheStats(),
              "【视频加载-统计】\n  缓存视频数: 0\n  总下载: 0个\n  缓存命中: 0次\n  命中率: 0.0%\n"
              "  累计流量: 0.00MB\n  最大缓存: 500MB");
    // Called on the class and not on the component, so the zeros also require that no counts from
    // an earlier test remain.
    EXPECT_EQ(WeChatCacheStrategy_Enhanced::GetTrafficStats(),
              "【流量统计-持久化下载模式】\n  总请求: 0次\n  新下载: 0个 (0.00MB)\n  缓存命中: 0次 (节省流量!)\n"
              "  缓存命中率: 0.0%\n  流量节省估算: 0.00MB");
}

TEST_F(VideoCache, TheWeChatHostReportsItsDownloads) {
    Manager().UseWeChatStrategy(VideoCacheManager::StrategyOption::Download);
    WeChatCacheStrategy& strategy = *Manager().Object().GetComponent<WeChatCacheStrategy>();
    // A callback carries a task number, a result and a path, split by bars. Two parts are a format
    // error, 7 is a number no download was started under, and x is not a number. Each ends in one
    // log line of its own.
    strategy.OnWeChatVideoDownloadCallback("1|success");
    strategy.OnWeChatVideoDownloadCallback("7|success|videos/a.mp4");
    strategy.OnWeChatVideoDownloadCallback("x|success|videos/a.mp4");
    EXPECT_EQ(CountLines("【视频加载】回调数据格式错误: 1|success"), 1);
    EXPECT_EQ(CountLines("【视频加载】收到未知任务的回调: 7"), 1);
    EXPECT_EQ(CountLines("【视频加载】处理下载回调时出错: "), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
