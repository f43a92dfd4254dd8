/*
 * Exercises the traffic monitor in three steps: obtain it, record a sample load, and log the
 * resulting statistics. Each step catches its own exceptions, so a failure is logged and the next
 * step still runs. The samples go through the normal RecordTraffic path and therefore count
 * towards the persisted totals.
 */
#include "loading/traffic_monitor_test.h"

#include "engine/base/log.h"
#include "loading/traffic_monitor.h"

#include <exception>
#include <stdexcept>

namespace Reelplot {
namespace {

// Turns a null monitor into an exception, so that the steps below report it through their catch
// blocks.
TrafficMonitor& Monitor() {
    TrafficMonitor* monitor = TrafficMonitor::Instance();
    if (!monitor)
        throw std::runtime_error("游戏正在退出");
    return *monitor;
}

}  // namespace

void TrafficMonitorTest::Start() {
    if (autoTest)
        StartRoutine(RunTestsLater());
}

Routine TrafficMonitorTest::RunTestsLater() {
    co_await WaitSeconds(testDelay);
    RunTests();
}

void TrafficMonitorTest::RunTests() {
    TestTrafficMonitor();
    TestManualRecord();
    ShowCurrentStats();
}

void TrafficMonitorTest::TestTrafficMonitor() {
    try {
        // Obtaining the monitor is the whole check; a null result throws.
        Monitor();
    } catch (const std::exception& error) {
        Engine::LogError("✗ TrafficMonitor 初始化失败: {}", error.what());
    }
}

void TrafficMonitorTest::TestManualRecord() {
    try {
        // Adds 5,000,000 bytes, which FormatBytes shows as "4.77 MB" because its units are steps
        // of 1024.
        Monitor().RecordTraffic(5'000'000, "测试分类", "test_video.mp4");
    } catch (const std::exception& error) {
        Engine::LogError("✗ 手动记录失败: {}", error.what());
    }
}

void TrafficMonitorTest::ShowCurrentStats() {
    try {
        Engine::LogInfo("{}", Monitor().GetDetailedStats());
    } catch (const std::exception& error) {
        Engine::LogError("✗ 获取统计信息失败: {}", error.what());
    }
}

// Unlike the steps above, does nothing and logs nothing when there is no monitor.
void TrafficMonitorTest::ManualRecordVideoTraffic() {
    if (TrafficMonitor* monitor = TrafficMonitor::Instance())
        monitor->RecordTraffic(10'485'760, "视频(手动)", "manual_test.mp4");
}

void TrafficMonitorTest::ResetAll() {
    if (TrafficMonitor* monitor = TrafficMonitor::Instance())
        monitor->ResetAll();
}

}  // namespace Reelplot
