/*
 * Limits how many rewarded ads count per day and how often the user may request an ad. The daily
 * count lives in memory and in the preferences together with its date, and most readers compare
 * that date with today first, so a new day starts at zero without a timer. Request throttling
 * keeps a record per ad kind with its recent request times and a cooldown, measured in game time.
 * A request is recorded only once it has passed all the checks.
 */
#include "ads/ad_manager.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/text/date_format.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

/// The local calendar date, as the store keeps it.
std::string Today() {
    const LocalTime now = ToLocalTime(Engine::Now());
    DateTimeFields fields;
    fields.year = now.year;
    fields.month = now.month;
    fields.day = now.day;
    // This text is stored and later compared as it stands. With another format, a date stored
    // earlier would no longer match, and the day's count would be reset.
    return FormatDateTime(fields, "yyyy-MM-dd");
}

std::string KindName(const std::string& kind) {
    if (kind == "reward")
        return "激励视频";
    if (kind == "splash")
        return "开屏广告";
    if (kind == "skipable_reward")
        return "可跳过激励视频";
    return "插屏广告";
}

// Keeps unknown names from creating an entry in requestRecords. A new kind must be added here, or
// its requests are all refused, and in KindName, or it is named as an interstitial.
bool IsThrottledKind(const std::string& kind) {
    return kind == "reward" || kind == "splash" || kind == "skipable_reward" || kind == "interstitial";
}

constexpr float requestWindow = 60.0f;

// Times are appended in order, so the oldest is in front and the loop can stop at the first one
// that is recent enough. At 100, a request made at 39 is 61 seconds old and goes, while one made
// at 40 is exactly 60 and stays.
void DropOlderThanWindow(std::deque<float>& times, float now) {
    while (!times.empty() && now - times.front() > requestWindow)
        times.pop_front();
}

}  // namespace

// ---- Daily count ----

void AdManager::LoadDailyAdCount() {
    lastResetDate = Preferences::GetString(PREF_LAST_RESET_DATE, "");
    todayRewardAdCount = Preferences::GetInt(PREF_TODAY_AD_COUNT, 0);
    // Any difference counts as a new day, so a clock set back to an earlier date also resets the
    // count.
    if (lastResetDate.empty() || lastResetDate != Today())
        ResetDailyAdCount();
}

void AdManager::ResetDailyAdCount() {
    todayRewardAdCount = 0;
    lastResetDate = Today();
    Preferences::SetInt(PREF_TODAY_AD_COUNT, 0);
    Preferences::SetString(PREF_LAST_RESET_DATE, lastResetDate);
    Preferences::Save();
    // Listeners are told after the new values are stored, so a handler that reads the count gets
    // 0.
    onDailyAdCountChanged.Raise();
}

void AdManager::CheckDay() {
    if (lastResetDate != Today())
        ResetDailyAdCount();
}

// A limit of zero or less means no limit. Otherwise the limit itself is already refused: with a
// limit of 10, the count 9 passes and 10 does not. Not const, since a change of date resets the
// count here.
bool AdManager::HasReachedDailyLimit() {
    if (maxDailyRewardAdCount <= 0)
        return false;
    if (lastResetDate != Today()) {
        ResetDailyAdCount();
        return false;
    }
    return todayRewardAdCount >= maxDailyRewardAdCount;
}

void AdManager::IncrementDailyAdCount() {
    if (maxDailyRewardAdCount <= 0)
        return;
    // No day check: a count raised after midnight belongs to the old day until the next check clears it.
    ++todayRewardAdCount;
    // Saved at every increase, so that restarting the game does not give the day's ads back.
    Preferences::SetInt(PREF_TODAY_AD_COUNT, todayRewardAdCount);
    Preferences::Save();
    onDailyAdCountChanged.Raise();
}

int AdManager::GetRemainingDailyAdCount() {
    // -1 stands for no limit, so callers must not read it as none left.
    if (maxDailyRewardAdCount <= 0)
        return -1;
    CheckDay();
    // If the limit is lowered below a count already reached, say 5 against 7, the difference of -2
    // is given as 0.
    return std::max(0, maxDailyRewardAdCount - todayRewardAdCount);
}

int AdManager::GetTodayAdCount() {
    if (maxDailyRewardAdCount <= 0)
        return 0;
    CheckDay();
    return todayRewardAdCount;
}

std::string AdManager::GetDailyAdCountHintText() {
    // Must come before the remaining count is read: its -1 for no limit would otherwise fall into
    // the used-up branch below.
    if (maxDailyRewardAdCount <= 0)
        return "";
    const int remaining = GetRemainingDailyAdCount();
    if (remaining <= 0)
        return "今日广告机会已用完，请明日再看";
    return fmt::format("今日仅剩{}次广告机会", remaining);
}

// Shows the user and the error listeners the same hint, while the caller's own line goes to the
// log.
void AdManager::RefuseDailyLimit(std::string_view logLine) {
    LogManager::LogWarning(logLine);
    const std::string hint = GetDailyAdCountHintText();
    ToastManager::Show(hint);
    onAdError.Raise(hint);
}

// ---- Request throttling ----

bool AdManager::IsUserRequestValid(const std::string& kind) {
    if (!IsThrottledKind(kind))
        return false;
    RequestRecord& record = requestRecords[kind];
    const float now = GameTime();
    if (record.inCooldown) {
        if (now < record.cooldownEndTime) {
            const float left = record.cooldownEndTime - now;
            LogManager::Warning(LogTag::General, "[AdManager] 用户处于{}冷却期，剩余时间: {}秒", KindName(kind),
                                FormatFixed(left, 1));
            ToastManager::Show(fmt::format("请等待 {} 秒后再试", FormatFixed(left, 0)));
            return false;
        }
        // The cooldown is ended here, by the first request after its end time. That request must
        // still pass the two checks below.
        record.inCooldown = false;
    }
    const float sinceLast = now - record.lastRequestTime;
    if (sinceLast < MIN_REQUEST_INTERVAL) {
        LogManager::Info(LogTag::General, "[AdManager] {}请求过于频繁，距离上次请求: {}秒", KindName(kind),
                         FormatFixed(sinceLast, 1));
        ToastManager::Show("请求过于频繁，请稍后再试");
        return false;
    }
    // Old times must go before counting, or requests from long ago would add up and trigger the
    // cooldown.
    DropOlderThanWindow(record.requestTimes, now);
    if (static_cast<int>(record.requestTimes.size()) >= MAX_REQUESTS_PER_MINUTE) {
        LogManager::Info(LogTag::General, "[AdManager] {}请求次数超限，当前次数: {}", KindName(kind),
                         record.requestTimes.size());
        ToastManager::Show("请求次数过多，请稍后再试");
        record.inCooldown = true;
        record.cooldownEndTime = now + USER_COOLDOWN_TIME;
        LogManager::Info(LogTag::General, "[AdManager] 触发{}冷却期，结束时间: {}", KindName(kind),
                         FormatFixed(record.cooldownEndTime, 1));
        return false;
    }
    record.lastRequestTime = now;
    record.requestTimes.push_back(now);
    return true;
}

bool AdManager::IsUserBehaviorAbnormal() {
    const float now = GameTime();
    RequestRecord& reward = requestRecords["reward"];
    RequestRecord& splash = requestRecords["splash"];
    // Records are trimmed when they are used, so they have to be trimmed here as well before their
    // sizes mean requests in the last minute.
    DropOlderThanWindow(reward.requestTimes, now);
    DropOlderThanWindow(splash.requestTimes, now);
    const bool abnormal =
        reward.requestTimes.size() > 8 || splash.requestTimes.size() > 8 || reward.inCooldown || splash.inCooldown;
    if (abnormal)
        LogManager::LogWarning("[AdManager] 检测到用户异常行为");
    return abnormal;
}

std::string AdManager::GetUserBehaviorStats() {
    const float now = GameTime();
    RequestRecord& reward = requestRecords["reward"];
    RequestRecord& splash = requestRecords["splash"];
    DropOlderThanWindow(reward.requestTimes, now);
    DropOlderThanWindow(splash.requestTimes, now);
    std::string stats = "用户行为统计:\n";
    stats += fmt::format("  激励视频请求次数: {}/分钟\n", reward.requestTimes.size());
    stats += fmt::format("  开屏广告请求次数: {}/分钟\n", splash.requestTimes.size());
    stats += fmt::format("  激励视频冷却状态: {}\n", reward.inCooldown ? "是" : "否");
    stats += fmt::format("  开屏广告冷却状态: {}\n", splash.inCooldown ? "是" : "否");
    stats += fmt::format("  激励视频播放状态: {}\n", isRewardAdPlaying ? "播放中" : "未播放");
    stats += "  开屏广告播放状态: 未播放\n";
    return stats;
}

// Clears the reward and splash records only. lastRequestTime is kept, so the minimum interval
// since the last request still holds.
void AdManager::ResetUserBehaviorStats() {
    for (const char* kind : {"reward", "splash"}) {
        RequestRecord& record = requestRecords[kind];
        record.requestTimes.clear();
        record.inCooldown = false;
        record.cooldownEndTime = 0;
    }
}

}  // namespace Reelplot
