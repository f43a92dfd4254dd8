#include "engine/json/json_numbers.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "online/danmaku_filter_manager.h"

#include <chrono>
#include <optional>

namespace Reelplot {
namespace {

/// A server's regular expression may run away on a comment; this many of the match engine's time steps (about a
/// millisecond each) keep the frame going, at the cost of a miss and a log line.
constexpr int regexStepLimit = 8;

/// Comments and patterns compare as characters: text that is no UTF-8 is made so first, so that a match can never
/// start or end inside a character.
std::string AsCharacters(std::string_view text) {
    return Engine::IsWellFormedUtf8(text) ? std::string(text) : Engine::SanitizeUtf8(text);
}

/// The length that the service's Length rules count in: UTF-16 units.
int Utf16Length(std::string_view text) {
    int length = 0;
    for (const char32_t codePoint : Engine::DecodeUtf8(text))
        length += codePoint > 0xFFFF ? 2 : 1;
    return length;
}

}  // namespace

bool DanmakuFilterManager::CheckDanmaku(DanmakuData& danmaku, std::string& reason) {
    reason.clear();
    if (!enableFiltering)
        return false;
    for (const DanmakuFilterRule& rule : filterRules) {
        if (!rule.isEnabled || !Hits(rule, danmaku))
            continue;
        switch (rule.action) {
        case FilterAction::Block: reason = "匹配规则: " + rule.name + " (" + rule.description + ")"; return true;
        case FilterAction::Replace:
            // The rule holds no replacement of its own; writing its pattern would show the very word it stops.
            danmaku.content = ReplacementText;
            reason = "内容已替换: " + rule.name;
            return false;
        case FilterAction::Hide: reason = "隐藏显示: " + rule.name; return true;
        case FilterAction::Warning:
            LogManager::LogWarning("【弹幕过滤】警告 - 用户: " + danmaku.userName + ", 内容: " + danmaku.content +
                                       ", 规则: " + rule.name,
                                   LogTag::Network);
            reason = "触发警告: " + rule.name;
            return false;
        case FilterAction::Log: reason = "已记录: " + rule.name; return false;
        }
        // A hit with an action this build does not know leaves the decision to the next rule.
    }
    if (!danmaku.userId.empty()) {
        // The client and the display check one received comment in turn; its second check must neither count as
        // the user's next comment nor move the user's time on.
        SendRecord& record = lastSendTimes[danmaku.userId];
        if (record.danmakuId != danmaku.id || record.danmakuId.empty())
            record = SendRecord{.time = Engine::Now(), .danmakuId = danmaku.id};
    }
    return false;
}

bool DanmakuFilterManager::Hits(const DanmakuFilterRule& rule, const DanmakuData& danmaku) const {
    const std::string content = AsCharacters(danmaku.content);
    const std::string pattern = AsCharacters(rule.pattern);
    switch (rule.type) {
    case FilterType::Contains: return content.find(pattern) != std::string::npos;
    case FilterType::NotContains: return content.find(pattern) == std::string::npos;
    case FilterType::StartsWith: return content.starts_with(pattern);
    case FilterType::EndsWith: return content.ends_with(pattern);
    case FilterType::ExactMatch: return content == pattern;
    case FilterType::Regex: return HitsRegex(pattern, content);
    case FilterType::Length: {
        const std::optional<int> limit = Engine::ParseIntegerText<int>(pattern);
        return limit && Utf16Length(content) > *limit;
    }
    case FilterType::SpamInterval: return HitsSpamInterval(rule, danmaku);
    case FilterType::UserLevel:
    case FilterType::Custom: return false;
    }
    return false;
}

bool DanmakuFilterManager::HitsRegex(const std::string& pattern, const std::string& content) const {
    auto compiled = compiledPatterns.find(pattern);
    if (compiled == compiledPatterns.end()) {
        Engine::RegexOptions options;
        options.timeLimit = regexStepLimit;
        compiled = compiledPatterns.emplace(pattern, Engine::Regex(pattern, options)).first;
    }
    const Engine::Regex& regex = compiled->second;
    if (!regex.IsValid()) {
        LogManager::LogError("【弹幕过滤】正则表达式匹配失败: " + regex.Error(), LogTag::Network);
        return false;
    }
    const Engine::RegexMatch match = regex.Search(content);
    if (match.failed)
        LogManager::LogError("【弹幕过滤】正则表达式匹配失败: 匹配超时", LogTag::Network);
    return match.success;
}

bool DanmakuFilterManager::HitsSpamInterval(const DanmakuFilterRule& rule, const DanmakuData& danmaku) const {
    const std::optional<double> seconds = Engine::ParseNumberText(rule.pattern);
    if (!seconds)
        return false;
    const auto record = lastSendTimes.find(danmaku.userId);
    if (record == lastSendTimes.end() || (!danmaku.id.empty() && record->second.danmakuId == danmaku.id))
        return false;
    const std::chrono::duration<double> since = Engine::Now() - record->second.time;
    return since.count() < *seconds;
}

}  // namespace Reelplot
