/*
 * Grants a once-a-day set of variable changes read from a built-in text. Awake registers the
 * manager and parses the text into a list of changes. A claim compares the stored claim date with
 * today, then writes the new time and applies the list as one batch inside a single storage group.
 * The stored time is the one record of a claim: the check, the countdown and the reset all work on
 * that key.
 */
#include "story/daily_variable_manager.h"

#include "engine/platform/clock.h"
#include "engine/scene/game_object.h"
#include "engine/text/date_format.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/built_in_text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/held_in_play.h"
#include "story/number_text.h"
#include "story/variable_effect.h"
#include "story/variable_manager.h"

#include <exception>
#include <stdexcept>

namespace Reelplot {
namespace {

/// How the claim time is written and read back.
constexpr std::string_view claimTimePattern = "yyyy-MM-dd HH:mm:ss";

std::string FormatClaimTime(const LocalTime& time) {
    DateTimeFields fields;
    fields.year = time.year;
    fields.month = time.month;
    fields.day = time.day;
    fields.hour = time.hour;
    fields.minute = time.minute;
    fields.second = time.second;
    return FormatDateTime(fields, claimTimePattern);
}

// Throws on text that does not fit the pattern. Both callers catch this: CanClaimDailyReward then
// permits a claim, and GetTimeUntilNextDailyReward answers zero.
DateTimeFields ParseClaimTime(const std::string& text) {
    const std::optional<DateTimeFields> parsed = ParseDateTime(text, claimTimePattern);
    if (!parsed)
        throw std::runtime_error("无法识别的时间: " + text);
    return *parsed;
}

/// The local midnight that starts the day after the given date.
WallTime MidnightAfter(const DateTimeFields& date) {
    const std::chrono::year_month_day day{std::chrono::year(date.year), std::chrono::month(date.month),
                                          std::chrono::day(date.day)};
    // Going through a day count carries over month and year ends: 2024-12-31 gives 2025-01-01, and
    // 2024-02-28 gives 2024-02-29.
    const std::chrono::year_month_day next{std::chrono::sys_days(day) + std::chrono::days(1)};
    LocalTime midnight;
    midnight.year = static_cast<int>(next.year());
    midnight.month = static_cast<int>(static_cast<unsigned>(next.month()));
    midnight.day = static_cast<int>(static_cast<unsigned>(next.day()));
    const std::optional<WallTime> moment = FromLocalTime(midnight);
    if (!moment)
        throw std::runtime_error("无效的日期");
    return *moment;
}

}  // namespace

DailyVariableManager* DailyVariableManager::Instance() {
    return SingleInstance<DailyVariableManager>::FindOrCreate("DailyVariableManager");
}

void DailyVariableManager::Awake() {
    // A manager that cannot register destroys its own game object and returns before it is kept
    // across scenes or reads the configuration.
    if (!SingleInstance<DailyVariableManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    LoadDailyVariableConfig();
}

void DailyVariableManager::OnDestroy() {
    SingleInstance<DailyVariableManager>::Unregister(*this);
}

void DailyVariableManager::LoadDailyVariableConfig() {
    // Cleared before reading, so a reload replaces the old list instead of adding to it. If the
    // text is absent the list stays empty, and ClaimDailyReward refuses to pay.
    dailyVariableConfigs.clear();
    try {
        const std::optional<std::string> text = LoadBuiltInText(DAILY_VARIABLE_CONFIG_PATH);
        if (!text) {
            LogManager::LogWarning("每日变量配置文件不存在", LogTag::DailyVariable);
            return;
        }
        for (const std::string& raw : Split(*text, "\n")) {
            const std::string line = Trim(raw);
            // Tested after trimming, so an indented # line is a comment too.
            if (line.empty() || line.starts_with('#'))
                continue;
            // A line that cannot be parsed is dropped on its own; the lines after it still load.
            if (std::optional<DailyVariableConfig> config = ParseDailyVariableConfig(line))
                dailyVariableConfigs.push_back(std::move(*config));
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("加载每日变量配置失败：") + failure.what(), LogTag::DailyVariable);
    }
}

std::optional<DailyVariableConfig> DailyVariableManager::ParseDailyVariableConfig(std::string_view line) {
    try {
        // The parts must be separated by spaces or tabs: "好感度 + 10" gives three, while "好感度+10"
        // gives one and is rejected. Runs of separators count as one, and anything after the third
        // part is ignored.
        const std::vector<std::string> parts = SplitAny(line, " \t", {.removeEmpty = true});
        if (parts.size() < 3) {
            LogManager::LogWarning("每日变量配置格式错误：" + std::string(line), LogTag::DailyVariable);
            return std::nullopt;
        }
        DailyVariableConfig config;
        config.variableName = parts[0];
        if (parts[1] == "+") {
            config.operation = DailyVariableOperation::Add;
        } else if (parts[1] == "-") {
            config.operation = DailyVariableOperation::Subtract;
        } else if (parts[1] == "*") {
            config.operation = DailyVariableOperation::Multiply;
        } else if (parts[1] == "/") {
            config.operation = DailyVariableOperation::Divide;
        } else {
            LogManager::LogWarning("不支持的操作符：" + parts[1], LogTag::DailyVariable);
            return std::nullopt;
        }
        const std::optional<double> number = ParseNumber(parts[2]);
        if (!number) {
            LogManager::LogWarning("无法解析数值：" + parts[2], LogTag::DailyVariable);
            return std::nullopt;
        }
        config.value = NarrowToFloat(*number);
        return config;
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("解析每日变量配置失败：") + failure.what(), LogTag::DailyVariable);
        return std::nullopt;
    }
}

bool DailyVariableManager::CanClaimDailyReward() {
    const std::string stored = StorageManager::GetString(LAST_DAILY_REWARD_TIME_KEY, "");
    if (stored.empty())
        return true;
    try {
        const DateTimeFields last = ParseClaimTime(stored);
        const LocalTime today = ToLocalTime(Now());
        // Calendar dates are compared, not elapsed time: after a claim at 23:59 the next is
        // possible at 00:00, one minute later.
        return last.year != today.year || last.month != today.month || last.day != today.day;
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("解析上次奖励时间失败：") + failure.what(), LogTag::DailyVariable);
        return true;
    }
}

bool DailyVariableManager::ClaimDailyReward() {
    if (!CanClaimDailyReward()) {
        LogManager::LogWarning("今日已领取过每日奖励", LogTag::DailyVariable);
        return false;
    }
    // Checked before anything is stored, so an empty configuration does not use up the day's
    // claim.
    if (dailyVariableConfigs.empty()) {
        LogManager::LogWarning("没有配置每日变量奖励", LogTag::DailyVariable);
        return false;
    }
    VariableManager* variables = VariableManager::Instance();
    if (!variables) {
        LogManager::LogError("领取每日奖励失败：VariableManager.Instance 为空", LogTag::DailyVariable);
        return false;
    }
    // The day's claim and its rewards are stored as one: a kill or a full disk between them must neither lose the
    // rewards nor let the day pay a second time.
    const HeldInPlay held = HeldInPlay::Now();
    StorageManager::BeginGroup();
    const bool applied = ApplyDailyRewards(*variables);
    // Reached even when applying failed, since ApplyDailyRewards catches standard exceptions and
    // returns false. This keeps BeginGroup paired with EndGroup; an early return between the two
    // would leave the group open.
    if (!StorageManager::EndGroup()) {
        LogManager::LogError("领取每日奖励失败：存储空间不足，已撤销", LogTag::DailyVariable);
        held.PutBack();
        return false;
    }
    StorageManager::Save();
    return applied;
}

// Runs inside the storage group that ClaimDailyReward opens. The claim time is written by the same
// call as the rewards so that both fall within that group.
bool DailyVariableManager::ApplyDailyRewards(VariableManager& variables) {
    try {
        StorageManager::SetString(LAST_DAILY_REWARD_TIME_KEY, FormatClaimTime(ToLocalTime(Now())));
        std::vector<VariableEffect> effects;
        for (const DailyVariableConfig& config : dailyVariableConfigs) {
            VariableEffect effect;
            effect.variableName = config.variableName;
            effect.operation = ConvertToVariableEffectOperation(config.operation);
            // An effect carries its value as text, so the parsed number is formatted again. With
            // useExpression off it is meant as a plain value, not a formula.
            effect.value = FormatFloat(config.value);
            effect.useExpression = false;
            effect.persistenceType = VariablePersistenceType::Accumulative;
            effects.push_back(std::move(effect));
        }
        variables.ApplyEffectsBatch(effects);
        return true;
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("领取每日奖励失败：") + failure.what(), LogTag::DailyVariable);
        return false;
    }
}

DailyVariableManager::TimeSpan DailyVariableManager::GetTimeUntilNextDailyReward() {
    const std::string stored = StorageManager::GetString(LAST_DAILY_REWARD_TIME_KEY, "");
    if (stored.empty())
        return TimeSpan::zero();
    try {
        // After a claim at 21:30 on 10 May the target is 00:00 on 11 May: at 22:00 this gives two
        // hours, and at 01:00 on 11 May minus one hour. Callers must expect the negative value.
        return MidnightAfter(ParseClaimTime(stored)) - Now();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("计算下次奖励时间失败：") + failure.what(), LogTag::DailyVariable);
        return TimeSpan::zero();
    }
}

void DailyVariableManager::ResetDailyReward() {
    // With the key gone, CanClaimDailyReward reads an empty text and returns true, and the
    // countdown is zero.
    StorageManager::DeleteKey(LAST_DAILY_REWARD_TIME_KEY);
    StorageManager::Save();
}

// Add leaves the switch for the shared return at the end, so a value outside the enum is treated
// as Add as well. A new operation needs a case here, in GetOperationSymbol and in
// ParseDailyVariableConfig, or it would silently turn into an addition.
VariableEffectOperation DailyVariableManager::ConvertToVariableEffectOperation(DailyVariableOperation operation) {
    switch (operation) {
    case DailyVariableOperation::Subtract: return VariableEffectOperation::Subtract;
    case DailyVariableOperation::Multiply: return VariableEffectOperation::Multiply;
    case DailyVariableOperation::Divide: return VariableEffectOperation::Divide;
    case DailyVariableOperation::Add: break;
    }
    return VariableEffectOperation::Add;
}

// Gives the same symbols that ParseDailyVariableConfig accepts, so the two must change together. A
// value outside the enum gives "+", matching the conversion above.
std::string DailyVariableManager::GetOperationSymbol(DailyVariableOperation operation) {
    switch (operation) {
    case DailyVariableOperation::Subtract: return "-";
    case DailyVariableOperation::Multiply: return "*";
    case DailyVariableOperation::Divide: return "/";
    case DailyVariableOperation::Add: break;
    }
    return "+";
}

}  // namespace Reelplot
