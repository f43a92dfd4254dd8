/*
 * Turns the shared download counters into two text reports, one of which adds the size of the
 * instance's own table.
 */
#include "engine/base/run_state.h"
#include "engine/text/number_format.h"
#include "loading/wechat_cache_strategy_enhanced.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

double HitRate(const EnhancedVideoCacheStats& stats) {
    // Downloads and hits together count as requests, so 3 hits and 1 download give 75. The zero
    // check avoids dividing by zero before anything is counted, and 100.0 keeps the division from
    // dropping fractions.
    const int requests = stats.totalDownloads + stats.cacheHits;
    return requests == 0 ? 0 : stats.cacheHits * 100.0 / requests;
}

}  // namespace

EnhancedVideoCacheStats& EnhancedVideoCacheCounters() {
    return RunState<EnhancedVideoCacheStats>();
}

std::string WeChatCacheStrategy_Enhanced::GetCacheStats() const {
    const EnhancedVideoCacheStats& stats = EnhancedVideoCacheCounters();
    // The number of cached videos is this instance's own, while the download and hit figures cover
    // all instances.
    return fmt::format(
        "【视频加载-统计】\n  缓存视频数: {}\n  总下载: {}个\n  缓存命中: {}次\n  命中率: {}%\n  累计流量: {}MB\n  "
        "最大缓存: {}MB",
        cachedLocalPaths.size(), stats.totalDownloads, stats.cacheHits, FormatFixed(HitRate(stats), 1),
        FormatFixed(double(stats.totalBytesDownloaded) / bytesPerMegabyte, 2),
        FormatFloat(static_cast<float>(double(maxCacheSize) / bytesPerMegabyte)));
}

std::string WeChatCacheStrategy_Enhanced::GetTrafficStats() {
    const EnhancedVideoCacheStats& stats = EnhancedVideoCacheCounters();
    const double megabytes = double(stats.totalBytesDownloaded) / bytesPerMegabyte;
    // The estimate is the average download size times the hits: 100 MB over 4 downloads with 2
    // hits gives 50 MB. Without downloads there is no average, so it is 0.
    const double saved =
        stats.cacheHits > 0 && stats.totalDownloads > 0 ? megabytes * stats.cacheHits / stats.totalDownloads : 0;
    return fmt::format(
        "【流量统计-持久化下载模式】\n  总请求: {}次\n  新下载: {}个 ({}MB)\n  缓存命中: {}次 (节省流量!)\n  "
        "缓存命中率: {}%\n  流量节省估算: {}MB",
        stats.totalDownloads + stats.cacheHits, stats.totalDownloads, FormatFixed(megabytes, 2), stats.cacheHits,
        FormatFixed(HitRate(stats), 1), FormatFixed(saved, 2));
}

}  // namespace Reelplot
