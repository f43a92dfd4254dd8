/*
 * Feeds byte counts to the traffic monitor and compares the outcome with literal values in memory,
 * in the saved preferences, in the log and in the overlay's texts. Records arrive through
 * RecordTraffic() itself, through a message from the web page or through the test component, and
 * end up in the same category and total counters. Those counters sit behind a singleton, so the
 * tests ask for it at each use. Delays and refresh intervals are stepped with Frames(), at about
 * sixty frames to the second.
 */
#include "loading/traffic_monitor_test.h"

#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "loading/traffic_monitor.h"
#include "loading/traffic_monitor_ui.h"
#include "loading/webgl_video_traffic_monitor.h"
#include "loading_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

class Traffic : public LoadingRun {
protected:
    // Looked up per call and not kept, so that code after StartRun() reads whichever monitor is
    // current then.
    TrafficMonitor& Monitor() { return *TrafficMonitor::Instance(); }
};

TEST_F(Traffic, CountsByCategoryAndKeepsTheTotalsAcrossRuns) {
    // Sizes of zero or less are dropped whole: they add no bytes and do not count as requests
    // either.
    Monitor().RecordTraffic(0, "AB包(CDN)", "a");
    Monitor().RecordTraffic(-5, "AB包(CDN)", "a");
    EXPECT_EQ(Monitor().GetTotalRequestCount(), 0);
    // Odd records go to one category and even ones to the other. Nine of 100 make 900 bytes, and
    // the tenth adds 1000, which gives the 1900 that is saved as text.
    for (int record = 1; record <= 9; ++record)
        Monitor().RecordTraffic(100, record % 2 ? "AB包(CDN)" : "Resources", "u" + std::to_string(record));
    EXPECT_FALSE(Preferences::HasKey("TrafficMonitor_TotalBytes")) << "nothing saved before the tenth record";
    Monitor().RecordTraffic(1000, "Resources", "u10");
    EXPECT_EQ(Preferences::GetString("TrafficMonitor_TotalBytes"), "1900");
    EXPECT_EQ(Preferences::GetString("TrafficMonitor_TotalRequests"), "10");

    StartRun();
    // The new run starts its session at zero but continues the saved totals: 1900 + 100 = 2000
    // bytes and 10 + 1 = 11 requests. In the report 2000 / 1024 gives 1.95 KB, and 100 of 2000
    // gives 5.0%.
    Monitor().RecordTraffic(100, "AB包(本地缓存)", "v");
    EXPECT_EQ(Monitor().GetTotalBytes(), 2000);
    EXPECT_EQ(Monitor().GetSessionBytes(), 100);
    EXPECT_EQ(Monitor().GetTotalRequestCount(), 11);
    EXPECT_EQ(Monitor().GetSessionRequestCount(), 1);
    // This run's category against the persisted total: shares need not add up to 100.
    EXPECT_EQ(Monitor().GetDetailedStats(),
              "=== 流量统计详情 ===\n总流量: 1.95 KB (11次请求)\n会话流量: 100 B (1次请求)\n\n"
              "分类统计:\n  AB包(本地缓存): 100 B (1次, 5.0%)");
}

TEST_F(Traffic, KeepsTheLastHundredRecordsAndResets) {
    // 101 records named 0 to 100 are one more than the list holds, so the oldest, "0", falls out
    // and "1" is first.
    for (int record = 0; record < 101; ++record)
        Monitor().RecordTraffic(1, "c", std::to_string(record));
    EXPECT_EQ(Monitor().RecentRecords().size(), 100u);
    EXPECT_EQ(Monitor().RecentRecords().front().url, "1");
    Monitor().ResetSession();
    EXPECT_EQ(Monitor().GetSessionBytes(), 0);
    EXPECT_EQ(Monitor().GetTotalBytes(), 101);
    Monitor().ResetAll();
    EXPECT_EQ(Preferences::GetString("TrafficMonitor_TotalBytes"), "0");
    EXPECT_TRUE(Monitor().GetCategoryTraffic().empty());
}

TEST_F(Traffic, ASecondMonitorGoesWithoutTouchingTheSavedTotals) {
    Monitor().RecordTraffic(7, "c", "u");
    Monitor().SaveData();
    // The extra component's object is gone after a frame, and its going must not write its own
    // counters over the saved 7.
    GameObject::Create("Another").AddComponent<TrafficMonitor>();
    Frames();
    EXPECT_EQ(GameObject::Find("Another"), nullptr);
    EXPECT_EQ(Preferences::GetString("TrafficMonitor_TotalBytes"), "7");
}

TEST_F(Traffic, ABadSavedCounterKeepsWhatWasReadBeforeIt) {
    // Both keys are set before the first Monitor() call, since the totals are loaded no earlier.
    // Bytes are read first, so the text "many" fails after 12 is already in place and leaves the
    // request count at 0.
    Preferences::SetString("TrafficMonitor_TotalBytes", "12");
    Preferences::SetString("TrafficMonitor_TotalRequests", "many");
    EXPECT_EQ(Monitor().GetTotalBytes(), 12);
    EXPECT_EQ(Monitor().GetTotalRequestCount(), 0);
    EXPECT_EQ(CountLines("[流量监控] 加载数据失败: "), 1);
}

TEST_F(Traffic, BytesAreWrittenInTheLargestUnitBelowThem) {
    // Units change at exact powers of 1024: 1023 stays in bytes without decimals, and 1536 / 1024
    // is 1.50 KB. The last case, 3 x 1024^3, does not fit 32 bits.
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {1023, "1023 B"}, {1024, "1.00 KB"}, {1536, "1.50 KB"}, {1'048'576, "1.00 MB"}, {3'221'225'472, "3.00 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(TrafficMonitor::FormatBytes(bytes), text);
}

TEST_F(Traffic, AHostPageReportsVideoBytesAsUrlAndCount) {
    WebGLVideoTrafficMonitor& web = *WebGLVideoTrafficMonitor::Instance();
    // The message is the address, a bar and the byte count. Without a bar there is one part and an
    // error is logged; a count of 0 is logged as a likely cache load. Neither adds to the 2048
    // bytes checked below.
    web.OnVideoTrafficDetected("no separator");
    web.OnVideoTrafficDetected("https://cdn.test/videos/a.mp4?x=1|0");
    web.OnVideoTrafficDetected("https://cdn.test/videos/a.mp4|2048");
    EXPECT_EQ(CountLines("[WebGL视频流量监控] 消息格式错误，parts.Length=1"), 1);
    EXPECT_EQ(CountLines("[WebGL视频流量监控] 字节数为0，可能是从缓存加载: a.mp4"), 1);
    EXPECT_EQ(Monitor().GetCategoryTraffic()[0], (std::pair<std::string, std::int64_t>{"视频(WebGL实际)", 2048}));
    EXPECT_EQ(WebGLVideoTrafficMonitor::GetShortUrl(std::string(60, 'x')), std::string(50, 'x'));
    EXPECT_EQ(web.GetStatusInfo(), "WebGL视频流量监控: 仅WebGL平台可用");
}

TEST_F(Traffic, TheTestComponentRecordsAfterItsDelay) {
    TrafficMonitorTest& test = GameObject::Create("Test").AddComponent<TrafficMonitorTest>();
    test.autoTest = true;
    // Nothing is recorded through frame 120, and the record is there by frame 125.
    Frames(2 * 60);
    EXPECT_EQ(Monitor().GetTotalBytes(), 0);
    Frames(5);
    EXPECT_EQ(Monitor().GetCategoryTraffic()[0], (std::pair<std::string, std::int64_t>{"测试分类", 5'000'000}));
    test.ManualRecordVideoTraffic();
    EXPECT_EQ(Monitor().GetTotalBytes(), 5'000'000 + 10'485'760);
}

TEST_F(Traffic, TheOverlayBuildsItsPanelRefreshesOnItsIntervalAndHidesOnItsKey) {
    GameObject::Create("Overlay").AddComponent<TrafficMonitorUI>();
    Frames();
    GameObject* panel = GameObject::Find("TrafficMonitorCanvas")->FindChild("TrafficPanel");
    ASSERT_NE(panel, nullptr);
    const auto text = [panel](std::string_view name) {
        return panel->FindChild(name)->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("TotalTraffic"), "总流量: 0 B (0次)");

    Monitor().RecordTraffic(1536, "AB包(CDN)", "a");
    Monitor().RecordTraffic(512, "Resources", "b");
    // Resetting between the records makes session and total differ. The total is 1536 + 512 + 2048
    // = 4096 bytes in 3 requests, the session just the last 2048. Categories keep their bytes
    // through the reset, hence 1536 / 4096 = 37.5% and 2560 / 4096 = 62.5%.
    Monitor().ResetSession();
    Monitor().RecordTraffic(2048, "Resources", "c");
    Frames();
    EXPECT_EQ(text("TotalTraffic"), "总流量: 0 B (0次)") << "refreshed only every half second";
    Frames(31);
    EXPECT_EQ(text("TotalTraffic"), "总流量: 4.00 KB (3次)");
    EXPECT_EQ(text("SessionTraffic"), "会话流量: 2.00 KB");
    EXPECT_EQ(text("RequestCount"), "请求: 总3次 | 会话1次");
    EXPECT_EQ(text("CategoryDetail"), "分类统计:\nAB包(CDN): 1.50 KB (1次, 37.5%)\nResources: 2.50 KB (2次, 62.5%)");

    InputInjection::KeyPress(Key::F8);
    Frames();
    EXPECT_FALSE(panel->ActiveSelf());
    Monitor().RecordTraffic(1, "Resources", "d");
    Frames(60);
    // Showing the panel again does not refresh it by itself: the old text stands until the
    // interval has run once more.
    InputInjection::KeyPress(Key::F8);
    Frames();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(text("RequestCount"), "请求: 总3次 | 会话1次") << "a hidden overlay is not refreshed";
    Frames(31);
    EXPECT_EQ(text("RequestCount"), "请求: 总4次 | 会话2次");
}

}  // namespace
}  // namespace Reelplot::Testing
