/*
 * Keeps byte and request counts for finished loads, as totals that survive a restart and as
 * session figures, and formats them for display. Loads enter through RecordTraffic, which updates
 * totals, session, category and recent-record state together. Awake claims the single-instance
 * slot and then reads the stored totals, so a duplicate monitor never loads them. The totals go
 * back to the preferences on every tenth request, on ResetAll, on quit and when the registered
 * monitor is destroyed.
 */
#include "loading/traffic_monitor.h"

#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

namespace Reelplot {
namespace {

constexpr std::string_view totalBytesKey = "TrafficMonitor_TotalBytes";
constexpr std::string_view totalRequestsKey = "TrafficMonitor_TotalRequests";
constexpr std::string_view lastResetKey = "TrafficMonitor_LastReset";

std::int64_t NowSeconds() {
    return UnixSeconds(Now());
}

// Linear search that appends a zero entry for a new category, which keeps first-recorded order.
// The reference points into the vector, so use it before the next insertion can move the elements.
template <class Count>
Count& EntryOf(TrafficMonitor::CategoryCounts<Count>& counts, const std::string& category) {
    for (auto& [name, count] : counts)
        if (name == category)
            return count;
    return counts.emplace_back(category, Count{0}).second;
}

// Accepts the text only if the whole of it is a number that fits Number. "12x", an empty text and,
// for a 32-bit count, "3000000000" all give nullopt.
template <class Number>
std::optional<Number> ParseDecimal(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

/// Reads a stored counter into `target` when the key is there; false, leaving `target`, when its text is no number.
template <class Number>
bool LoadCounter(std::string_view key, Number& target, std::string& problem) {
    // A missing key, as on a first run, is no failure: `target` keeps the value it had.
    if (!Preferences::HasKey(key))
        return true;
    const std::string text = Preferences::GetString(key);
    const std::optional<Number> value = ParseDecimal<Number>(text);
    if (!value) {
        problem = fmt::format("{} 不是有效的数字: \"{}\"", key, text);
        return false;
    }
    target = *value;
    return true;
}

}  // namespace

TrafficMonitor* TrafficMonitor::Instance() {
    // This test comes before the quitting test, so an existing monitor is still handed out during
    // shutdown; only the creation of a new one is refused.
    if (TrafficMonitor* registered = SingleInstance<TrafficMonitor>::Registered())
        return registered;
    if (Application::IsQuitting())
        return nullptr;
    GameObject& object = GameObject::Create("TrafficMonitor");
    DontDestroyOnLoad(object);
    TrafficMonitor& created = object.AddComponent<TrafficMonitor>();
    SingleInstance<TrafficMonitor>::Register(created);
    return &created;
}

void TrafficMonitor::Awake() {
    if (!SingleInstance<TrafficMonitor>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // Set before loading, so that it stands when no reset time is stored; a stored time replaces
    // it.
    lastResetTime = NowSeconds();
    LoadData();
}

bool TrafficMonitor::IsTheInstance() const {
    return SingleInstance<TrafficMonitor>::Registered() == this;
}

void TrafficMonitor::LoadData() {
    std::string problem;
    // The && chain stops at the first bad counter. If the request count is unreadable, the bytes
    // already loaded stay, the count stays 0 and the reset time stays as Awake set it.
    const bool loaded = LoadCounter(totalBytesKey, totalBytesDownloaded, problem) &&
                        LoadCounter(totalRequestsKey, totalRequestCount, problem) &&
                        LoadCounter(lastResetKey, lastResetTime, problem);
    if (!loaded)
        LogManager::Error(LogTag::General, "[流量监控] 加载数据失败: {}", problem);
}

void TrafficMonitor::SaveData() {
    Preferences::SetString(totalBytesKey, std::to_string(totalBytesDownloaded));
    Preferences::SetString(totalRequestsKey, std::to_string(totalRequestCount));
    Preferences::SetString(lastResetKey, std::to_string(lastResetTime));
    Preferences::Save();
}

void TrafficMonitor::RecordTraffic(std::int64_t bytes, const std::string& category, const std::string& url) {
    if (bytes <= 0)
        return;
    totalBytesDownloaded += bytes;
    sessionBytesDownloaded += bytes;
    ++totalRequestCount;
    ++sessionRequestCount;
    // Both lists get the same category in the same call, so they hold the same names in the same
    // order.
    EntryOf(categoryTraffic, category) += bytes;
    EntryOf(categoryRequestCount, category) += 1;
    recentRecords.push_back({NowSeconds(), bytes, category, url});
    // The newest record is at the back, so the 101st record pushes out the oldest.
    while (recentRecords.size() > MAX_RECENT_RECORDS)
        recentRecords.pop_front();
    // Tests the persisted count, already raised for this record: a run that starts at 47 first
    // saves on its third record.
    if (totalRequestCount % 10 == 0)
        SaveData();
}

void TrafficMonitor::ResetSession() {
    sessionBytesDownloaded = 0;
    sessionRequestCount = 0;
    lastResetTime = NowSeconds();
}

void TrafficMonitor::ResetAll() {
    totalBytesDownloaded = 0;
    sessionBytesDownloaded = 0;
    totalRequestCount = 0;
    sessionRequestCount = 0;
    categoryTraffic.clear();
    categoryRequestCount.clear();
    recentRecords.clear();
    lastResetTime = NowSeconds();
    // Saved at once, so that the old totals do not come back on the next start.
    SaveData();
}

std::string TrafficMonitor::FormatBytes(std::int64_t bytes) {
    constexpr std::int64_t kilobyte = 1024;
    constexpr std::int64_t megabyte = kilobyte * 1024;
    constexpr std::int64_t gigabyte = megabyte * 1024;
    const double value = static_cast<double>(bytes);
    if (bytes < kilobyte)
        return fmt::format("{} B", bytes);
    if (bytes < megabyte)
        return FormatFixed(value / kilobyte, 2) + " KB";
    if (bytes < gigabyte)
        return FormatFixed(value / megabyte, 2) + " MB";
    return FormatFixed(value / gigabyte, 2) + " GB";
}

// Each line starts with its own line break, so the result can follow a heading directly and is
// empty when there are no categories. With 50 of 200 total bytes, a category shows 25.0%; a total
// of 0 gives 0 rather than a division by zero.
std::string TrafficMonitor::CategoryLines(std::string_view indent) const {
    std::string lines;
    for (const auto& [category, bytes] : categoryTraffic) {
        std::int32_t count = 0;
        for (const auto& [name, requests] : categoryRequestCount)
            if (name == category)
                count = requests;
        // Shares are of the persisted total, so after a restart they need not add up to 100.
        const double share = totalBytesDownloaded > 0 ? double(bytes) * 100 / double(totalBytesDownloaded) : 0;
        lines +=
            fmt::format("\n{}{}: {} ({}次, {}%)", indent, category, FormatBytes(bytes), count, FormatFixed(share, 1));
    }
    return lines;
}

std::string TrafficMonitor::GetDetailedStats() const {
    return fmt::format("=== 流量统计详情 ===\n总流量: {} ({}次请求)\n会话流量: {} ({}次请求)\n\n分类统计:{}",
                       FormatBytes(totalBytesDownloaded), totalRequestCount, FormatBytes(sessionBytesDownloaded),
                       sessionRequestCount, CategoryLines("  "));
}

void TrafficMonitor::OnApplicationQuit() {
    if (IsTheInstance())
        SaveData();
}

void TrafficMonitor::OnDestroy() {
    // A second monitor that destroys itself has counted nothing and must not overwrite the totals.
    if (!IsTheInstance())
        return;
    SaveData();
    SingleInstance<TrafficMonitor>::Unregister(*this);
}

}  // namespace Reelplot
