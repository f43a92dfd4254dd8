/*
 * Turns the texts of the parsed document into typed settings in the shared state. SetAllConfigs
 * runs the steps in a fixed order: entries 0 to 10 are read by position, the rest are found by a
 * part of their name. The first eight entries are required, and a missing one throws
 * std::out_of_range, which ends the run with the earlier settings already written; later ones may
 * be absent. The small readers at the top decide what a missing or odd value does: throw, keep the
 * current setting or take a default. Currency settings are reset on each full run, before the
 * named entries are applied.
 */
#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/clean_path_tool.h"
#include "foundation/game_global_config_state.h"
#include "foundation/log_manager.h"
#include "foundation/string_color_extractor.h"

#include <algorithm>
#include <stdexcept>

namespace Reelplot {
namespace {

using Values = std::vector<std::string>;
using Item = GameGlobalConfig::CurrencyRechargeItemConfig;

constexpr std::string_view soundEffectsFolder =
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/";

// Entries read by position must be there; a document too short for them stops being applied at that point.
const Values& EntryValues(const FuncConfigs& document, std::size_t index) {
    if (index >= document.funcConfigs.size())
        throw std::out_of_range("GameFuncConfig 缺少第 " + std::to_string(index) + " 项配置");
    const std::optional<Values>& values = document.funcConfigs[index].config;
    if (!values)
        throw std::out_of_range("GameFuncConfig 第 " + std::to_string(index) + " 项没有配置值");
    return *values;
}

// The value's index comes before the entry's, which serves the message alone: Required(values, 3,
// 2) is the fourth value of entry 2, the third in the document.
const std::string& Required(const Values& values, std::size_t index, std::size_t entry) {
    if (index >= values.size())
        throw std::out_of_range("GameFuncConfig 第 " + std::to_string(entry) + " 项缺少第 " + std::to_string(index) +
                                " 个值");
    return values[index];
}

// Takes the null that ValuesIfAny may give, so the two chain without a check. The pointer leads
// into the document and lasts only as long as it.
const std::string* Optional(const Values* values, std::size_t index) {
    return values && index < values->size() ? &(*values)[index] : nullptr;
}

/// Values of an entry that may lack them.
const Values* ValuesIfAny(const FuncConfig* entry) {
    return entry && entry->config ? &*entry->config : nullptr;
}

const FuncConfig* EntryNamed(const FuncConfigs& document, std::string_view part) {
    // A part of the name is enough, and the first match in document order wins over later ones.
    for (const FuncConfig& entry : document.funcConfigs)
        if (!entry.name.empty() && entry.name.find(part) != std::string::npos)
            return &entry;
    return nullptr;
}

bool IsBlank(const std::string* value) {
    return !value || IsEmptyOrWhiteSpace(*value);
}

// On unless refused: an empty or unknown text gives true, where a comparison with "是" gives false
// for it.
bool NotNo(const std::string& value) {
    return value != "否";
}

/// "是" or "否"; anything else leaves the setting as it was.
void YesNoKeep(const std::string* value, bool& setting) {
    if (value && *value == "是")
        setting = true;
    else if (value && *value == "否")
        setting = false;
}

/// "是" gives true, any other text false; a blank value keeps the setting.
void YesOnlyUnlessBlank(const std::string* value, bool& setting) {
    if (!IsBlank(value))
        setting = *value == "是";
}

// Numbers are written with "." whatever the device's language.
std::optional<float> Number(const std::string* value) {
    return value ? ParseFloat(*value) : std::nullopt;
}

// As in Number, a missing value and one that does not parse look the same to the caller, which
// then keeps the setting or takes a default.
std::optional<int> Integer(const std::string* value) {
    return value ? ParseInt(*value) : std::nullopt;
}

std::vector<std::string> Pieces(std::string_view text) {
    // Both the ASCII and the full-width semicolon divide: "a;;b；c" gives a, b and c.
    return SplitAny(text, ";；", {.removeEmpty = true});
}

std::vector<std::string> ParseStringArray(std::string_view text) {
    if (IsEmptyOrWhiteSpace(text))
        return {};
    std::vector<std::string> pieces = Pieces(text);
    for (std::string& piece : pieces)
        piece = Trim(piece);
    return pieces;
}

std::vector<float> ParseFloatArray(std::string_view text) {
    std::vector<float> numbers;
    // A piece that is not a number is left out, so "1;x;3" gives 1 and 3 and the result may be
    // shorter than the list written.
    for (const std::string& piece : Pieces(text))
        if (const std::optional<float> number = ParseFloat(Trim(piece)))
            numbers.push_back(*number);
    return numbers;
}

/// Six hexadecimal digits, with or without "#", blanks anywhere ignored (before the "#" too); lower case without the
/// "#".
std::optional<std::string> HexColor(std::string_view text) {
    // Blanks go first, so "# FF 00 00" is checked as "#FF0000" and comes back as "ff0000".
    const std::string digits = WithoutBlanks(text);
    if (!StringColorExtractor::IsValidHexColor(digits))
        return std::nullopt;
    return StringColorExtractor::CleanString(digits);
}

/// A built-in sound path, or null to keep the setting.
std::optional<std::string> SoundPath(const std::string* value) {
    if (!value)
        return std::nullopt;
    const std::optional<std::string> cleaned = CleanPathTool::CleanPathToResourcesNoEx(*value);
    if (!cleaned || IsEmptyOrWhiteSpace(*cleaned))
        return std::nullopt;
    // Slashes are unified before the prefix test, which looks for "/" only. A path outside
    // "GameProduceFiles/" keeps just what CleanNameNoEx gives and is placed in the sound effects
    // folder.
    std::string path = ReplaceAll(ReplaceAll(*cleaned, "\\", "/"), "//", "/");
    if (!path.starts_with("GameProduceFiles/"))
        path = std::string(soundEffectsFolder) + CleanPathTool::CleanNameNoEx(path).value_or("");
    return path;
}

std::vector<Item> RechargeTiersFromJson(std::string_view text) {
    JsonResult<GameGlobalConfig::CurrencyRechargeTierJsonRoot> parsed =
        ParseRecord<GameGlobalConfig::CurrencyRechargeTierJsonRoot>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::Warning(LogTag::General, "[GameGlobalConfig] 解析充值档位JSON失败: {}", parsed.error);
        return {};
    }
    std::vector<Item> items;
    // A tier needs a price and an amount of gold above 0, so one left at the default 0 is dropped;
    // a missing link becomes an empty text.
    for (const GameGlobalConfig::CurrencyRechargeTierJson& tier : parsed.value.list)
        if (tier.price > 0 && tier.gold > 0)
            items.push_back({tier.price, tier.gold, Trim(tier.url.value_or(""))});
    return items;
}

/// "price|gold|link" pieces; the link is the rest of the piece, so it may hold "|" itself.
std::vector<Item> RechargeTiersFromPieces(std::string_view text) {
    std::vector<Item> items;
    for (const std::string& piece : Pieces(text)) {
        if (IsEmptyOrWhiteSpace(piece))
            continue;
        const std::vector<std::string> parts = Split(piece, "|");
        // "6|60" has two parts and is dropped; "6|60|a|b" gives price 6, gold 60 and the link
        // "a|b", joined again from the parts after the second. Pieces are divided at semicolons
        // first, so a link that holds one needs the JSON form.
        if (parts.size() < 3)
            continue;
        const std::optional<int> price = ParseInt(Trim(parts[0]));
        const std::optional<int> gold = ParseInt(Trim(parts[1]));
        const std::vector<std::string> linkParts(parts.begin() + 2, parts.end());
        if (price && gold && *price > 0 && *gold > 0)
            items.push_back({*price, *gold, Trim(Join(linkParts, "|"))});
    }
    return items;
}

std::vector<Item> ParseCurrencyRechargeItems(std::string_view text) {
    if (IsEmptyOrWhiteSpace(text))
        return {};
    const std::string trimmed = Trim(text);
    // The first character after blanks picks the format: "{" means JSON, anything else the pieces.
    return trimmed.starts_with('{') ? RechargeTiersFromJson(trimmed) : RechargeTiersFromPieces(text);
}

DeathAdType DeathAdTypeOf(const std::string& text) {
    if (text == "Rewarded")
        return DeathAdType::Rewarded;
    if (text == "Splash")
        return DeathAdType::Splash;
    if (text == "Interstitial")
        return DeathAdType::Interstitial;
    // The match is exact, letter case included; other text is logged and does not stop the
    // document.
    WriteLog(LogKind::Warning, "【GameGlobalConfig】未识别的广告类型: " + text + "，使用默认值 Rewarded");
    return DeathAdType::Rewarded;
}

DeathPage DeathPageOf(const std::string& text) {
    if (text == "主界面")
        return DeathPage::HOME;
    if (text == "检查点界面")
        return DeathPage::CHECKPOINT;
    if (text == "回到起点")
        return DeathPage::START_POINT;
    if (text == "跳到最近检查点")
        return DeathPage::RECENT_CHECKPOINT;
    return DeathPage::GAME;
}

void ApplyVideoSpeed(GameGlobalConfigState& s, const FuncConfigs& document) {
    const Values& values = EntryValues(document, 0);
    s.videoAcc = NotNo(Required(values, 0, 0));
    YesNoKeep(Optional(&values, 1), s.videoAccSecondTimeOnly);
    // Speeds below 0.1 are raised to it, "0" included, and there is no upper limit; without a
    // readable number the current speed stays.
    if (const std::optional<float> speed = Number(Optional(&values, 2)))
        s.videoAccSecondSpeed = std::max(0.1f, *speed);
    if (const std::optional<float> speed = Number(Optional(&values, 3)))
        s.videoAccThirdSpeed = std::max(0.1f, *speed);
}

void ApplyDeathAd(GameGlobalConfigState& s, const FuncConfigs& document) {
    const Values& values = EntryValues(document, 1);
    s.deathAd = NotNo(Required(values, 0, 1));
    s.deathAdType = DeathAdTypeOf(Required(values, 1, 1));
}

void ApplyResidentVariables(GameGlobalConfigState& s, const FuncConfigs& document) {
    const Values& values = EntryValues(document, 2);
    s.displayReVariable = NotNo(Required(values, 0, 2));
    const std::string& layout = Required(values, 1, 2);
    s.displalyType = layout == "竖列" ? ReVariableDisPlayType::VERTICAL : ReVariableDisPlayType::HORIZONTAL;
    s.isAllDisplay = Required(values, 2, 2) == "是";
    // This colour and the offset below do not keep their earlier values: without a readable one
    // they go back to white and 0.
    s.fontColor = HexColor(Required(values, 3, 2)).value_or("ffffff");
    s.residentVariableYOffset = Number(Optional(&values, 4)).value_or(0);
}

void ApplyDialogueTyping(GameGlobalConfigState& s, const FuncConfigs& document) {
    const Values& values = EntryValues(document, 3);
    s.isClickAcc = NotNo(Required(values, 0, 3));
    s.typingSpeed = Number(&Required(values, 1, 3)).value_or(0.1f);
    s.typingSpeedAcc = Number(&Required(values, 2, 3)).value_or(0.05f);
    s.textWaitTime = std::max(0.0f, Number(&Required(values, 3, 3)).value_or(0));
    s.isClickVideoSkip = NotNo(Required(values, 4, 3));
    // Repairs come before the swap, so that it compares two positive intervals: "0.02" and "0"
    // become 0.02 and 0.05, then 0.05 for normal typing and 0.02 for the sped-up one.
    if (s.typingSpeed <= 0)
        s.typingSpeed = 0.1f;
    if (s.typingSpeedAcc <= 0)
        s.typingSpeedAcc = 0.05f;
    // Authors sometimes write the two the wrong way round; the sped-up one is the shorter interval.
    if (s.typingSpeedAcc > s.typingSpeed)
        std::swap(s.typingSpeed, s.typingSpeedAcc);
}

void ApplyRewardedAdButton(GameGlobalConfigState& s, const FuncConfigs& document) {
    if (document.funcConfigs.size() < 7)
        return;
    const Values& values = EntryValues(document, 6);
    s.isRewardedAdButton = Required(values, 0, 6) == "是";
    s.rewardedAdVariableNameArr = ParseStringArray(Required(values, 1, 6));
    s.rewardedAdVariableAddValueArr = ParseFloatArray(Required(values, 2, 6));
    // Without a readable number the count is -1, which sets no limit.
    s.rewardedAdTimes = Integer(&Required(values, 3, 6)).value_or(-1);
}

void ApplySkipButton(GameGlobalConfigState& s, const FuncConfigs& document) {
    // Has no size check, so this is where a document of fewer than eight entries stops at the
    // latest.
    const Values& values = EntryValues(document, 7);
    s.isSkipVideoButton = NotNo(Required(values, 0, 7));
    s.isOnlyVideoSkip = NotNo(Required(values, 1, 7));
    s.isDialogVideoSkip = NotNo(Required(values, 2, 7));
    if (const std::string* secondTime = Optional(&values, 3))
        s.isSecondTimeSkip = *secondTime == "是";
}

void LogGoStraightToGame(const GameGlobalConfigState& s, const FuncConfigs& document, const std::string* raw) {
    if (!LogManager::Passes(LogTag::General))
        return;
    // Indexed without a check: the caller has made sure that there are nine entries.
    const std::optional<std::vector<std::string>>& values = document.funcConfigs[8].config;
    LogManager::LogWithPrefix("GameGlobalConfig/GoStraightToGame",
                              fmt::format("raw='{}', normalized='{}', groupCount={}, entryConfigLen={}, result={}",
                                          raw ? *raw : "<null>", raw ? Trim(*raw) : "<null>",
                                          document.funcConfigs.size(), values ? static_cast<int>(values->size()) : -1,
                                          FormatBool(s.isGoStraightToGame)),
                              LogTag::General, LogLevel::Info);
}

void ApplyGoStraightToGame(GameGlobalConfigState& s, const FuncConfigs& document) {
    if (document.funcConfigs.size() < 9)
        return;
    const std::string* raw = Optional(ValuesIfAny(&document.funcConfigs[8]), 0);
    // Unlike the other switches this one is trimmed and also takes true, false, 1 and 0; other
    // text keeps the setting. The call to the log follows in each case, with "<null>" for a
    // missing value.
    if (raw) {
        const std::string value = Trim(*raw);
        if (value == "否" || EqualsIgnoreCase(value, "false") || value == "0")
            s.isGoStraightToGame = false;
        else if (value == "是" || EqualsIgnoreCase(value, "true") || value == "1")
            s.isGoStraightToGame = true;
    }
    LogGoStraightToGame(s, document, raw);
}

void ApplyTypingSound(GameGlobalConfigState& s, const FuncConfigs& document) {
    if (document.funcConfigs.size() < 10)
        return;
    const Values* values = ValuesIfAny(&document.funcConfigs[9]);
    YesNoKeep(Optional(values, 0), s.typingSfxEnabled);
    if (std::optional<std::string> path = SoundPath(Optional(values, 1)))
        s.typingSfxPath = std::move(*path);
    // Must follow the path above, which it copies when the third value gives none; an earlier
    // sped-up sound is not kept.
    s.typingAccSfxPath = SoundPath(Optional(values, 2)).value_or(s.typingSfxPath);
    if (const std::optional<float> volume = Number(Optional(values, 3)))
        s.typingSfxVolume = std::clamp(*volume, 0.0f, 1.0f);
    if (const std::optional<float> interval = Number(Optional(values, 4)))
        s.typingSfxMinInterval = std::max(0.0f, *interval);
}

void ApplyButtonSound(GameGlobalConfigState& s, const FuncConfigs& document) {
    if (document.funcConfigs.size() < 11)
        return;
    const Values* values = ValuesIfAny(&document.funcConfigs[10]);
    YesNoKeep(Optional(values, 0), s.isButtonSE);
    if (std::optional<std::string> path = SoundPath(Optional(values, 1)))
        s.buttonSePath = std::move(*path);
    if (const std::optional<float> volume = Number(Optional(values, 2)))
        s.buttonSeVolume = std::clamp(*volume, 0.0f, 1.0f);
}

// The entries for these are optional, so without the reset a new document that drops one would
// leave the previous document's values in force.
void ResetCurrencySettings(GameGlobalConfigState& s) {
    s.isCurrencyAdRewardEnabled = true;
    s.currencyAdRewardAmount = 5;
    s.isCurrencyRechargeEnabled = false;
    s.isCurrencyRechargeAuditMode = false;
    s.currencyAdDailyMaxCount = -1;
    s.currencyRechargeItems.clear();
}

void ApplyCurrencyRecharge(GameGlobalConfigState& s, const Values* values) {
    YesOnlyUnlessBlank(Optional(values, 0), s.isCurrencyRechargeEnabled);
    // A value that is present replaces the list, so a blank or unreadable one empties it.
    if (const std::string* tiers = Optional(values, 1))
        s.currencyRechargeItems = ParseCurrencyRechargeItems(*tiers);
    YesOnlyUnlessBlank(Optional(values, 2), s.isCurrencyRechargeAuditMode);
    YesOnlyUnlessBlank(Optional(values, 3), s.isCurrencyAdRewardEnabled);
    // Any negative number becomes -1, so "-7" means no limit, while "0" stays 0.
    if (const std::optional<int> dailyMax = Integer(Optional(values, 4)))
        s.currencyAdDailyMaxCount = *dailyMax < 0 ? -1 : *dailyMax;
    if (const std::optional<int> amount = Integer(Optional(values, 5)))
        s.currencyAdRewardAmount = std::max(1, *amount);
}

void ApplyCurrencyAdReward(GameGlobalConfigState& s, const Values* values) {
    YesNoKeep(Optional(values, 0), s.isCurrencyAdRewardEnabled);
    if (const std::optional<int> amount = Integer(Optional(values, 1)))
        s.currencyAdRewardAmount = std::max(1, *amount);
}

void ApplyButtonVibration(GameGlobalConfigState& s, const Values* values) {
    YesOnlyUnlessBlank(Optional(values, 0), s.isButtonVibration);
    // Held to 1 to 100, so "0" gives 1; the duration below has only a lower bound, 0.
    if (const std::optional<int> intensity = Integer(Optional(values, 1)))
        s.buttonVibrationIntensity = std::clamp(*intensity, 1, 100);
    if (const std::optional<int> duration = Integer(Optional(values, 2)))
        s.buttonVibrationDurationMs = std::max(0, *duration);
}

void ApplyNamedEntries(GameGlobalConfigState& s, const FuncConfigs& document) {
    if (const FuncConfig* entry = EntryNamed(document, "金币充值面板配置"))
        ApplyCurrencyRecharge(s, ValuesIfAny(entry));
    // Comes after the recharge entry because both can set the ad reward switch and amount, and
    // this one wins: 10 there and 3 here leave 3.
    if (const FuncConfig* entry = EntryNamed(document, "货币广告奖励配置"))
        ApplyCurrencyAdReward(s, ValuesIfAny(entry));
    // The remaining switches are not reset: without their entry they keep the value they had.
    if (const FuncConfig* entry = EntryNamed(document, "自动进入下一节点"))
        YesNoKeep(Optional(ValuesIfAny(entry), 0), s.isAutoNextNode);
    if (const FuncConfig* entry = EntryNamed(document, "按钮震动"))
        ApplyButtonVibration(s, ValuesIfAny(entry));
    if (const FuncConfig* entry = EntryNamed(document, "Legacy自动停止BGM"))
        YesNoKeep(Optional(ValuesIfAny(entry), 0), s.legacyAutoStopBgm);
}

}  // namespace

void SetAllConfigs(GameGlobalConfigState& s, const FuncConfigs& document) {
    ApplyVideoSpeed(s, document);
    ApplyDeathAd(s, document);
    ApplyResidentVariables(s, document);
    ApplyDialogueTyping(s, document);
    s.deathPage = DeathPageOf(Required(EntryValues(document, 4), 0, 4));
    s.isTwoClickSkipVideo = NotNo(Required(EntryValues(document, 5), 0, 5));
    ApplyRewardedAdButton(s, document);
    ApplySkipButton(s, document);
    ApplyGoStraightToGame(s, document);
    ApplyTypingSound(s, document);
    ApplyButtonSound(s, document);
    // Must come before the named entries; run after them it would wipe what they set.
    ResetCurrencySettings(s);
    ApplyNamedEntries(s, document);
}

}  // namespace Reelplot
