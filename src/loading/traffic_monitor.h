#pragma once

#include "engine/scene/component.h"

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace Reelplot {

/// Counts the bytes that asset loading brings in: in all since the counters were last reset (kept across runs in the
/// preferences store), and since start-up by category. The load strategies record each load they finish.
class TrafficMonitor : public Component {
public:
    struct TrafficRecord {
        /// Unix seconds, UTC.
        std::int64_t timestamp = 0;
        std::int64_t bytes = 0;
        std::string category;
        /// The URL or path loaded.
        std::string url;
    };

    /// Categories in the order they were first recorded.
    template <class Count>
    using CategoryCounts = std::vector<std::pair<std::string, Count>>;

    static constexpr int MAX_RECENT_RECORDS = 100;

    /// The registered monitor, else a new one on its own object that outlives scene loads. Null while the game quits.
    static TrafficMonitor* Instance();

    /// Ignores a count of 0 or less. Saves on every tenth record.
    void RecordTraffic(std::int64_t bytes, const std::string& category, const std::string& url);
    void SaveData();
    /// Starts the start-up figures afresh.
    void ResetSession();
    /// Starts everything afresh, and saves.
    void ResetAll();

    std::int64_t GetTotalBytes() const { return totalBytesDownloaded; }
    std::int64_t GetSessionBytes() const { return sessionBytesDownloaded; }
    std::int32_t GetTotalRequestCount() const { return totalRequestCount; }
    std::int32_t GetSessionRequestCount() const { return sessionRequestCount; }
    CategoryCounts<std::int64_t> GetCategoryTraffic() const { return categoryTraffic; }
    CategoryCounts<std::int32_t> GetCategoryRequestCount() const { return categoryRequestCount; }
    const std::deque<TrafficRecord>& RecentRecords() const { return recentRecords; }

    /// "1023 B", "1.50 KB", "1.00 MB", "2.00 GB".
    static std::string FormatBytes(std::int64_t bytes);
    std::string GetDetailedStats() const;
    /// One line per category: name, bytes, count and share of the persisted total; `indent` goes before each.
    std::string CategoryLines(std::string_view indent) const;

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void LoadData();
    bool IsTheInstance() const;

    std::int64_t totalBytesDownloaded = 0;
    std::int64_t sessionBytesDownloaded = 0;
    std::int64_t lastResetTime = 0;
    std::int32_t totalRequestCount = 0;
    std::int32_t sessionRequestCount = 0;
    CategoryCounts<std::int64_t> categoryTraffic;
    CategoryCounts<std::int32_t> categoryRequestCount;
    std::deque<TrafficRecord> recentRecords;
};

}  // namespace Reelplot
