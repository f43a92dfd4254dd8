/*
 * Keeps the VIP level, the ad count and the last claim in stored counters, and takes the table of
 * levels from a configuration document that may arrive or change later. Awake restores the
 * counters and subscribes; Start launches a routine that asks ConfigManager for the document, then
 * tries LoadConfig, then settles for the built-in table. A successful ad goes through OnAdSuccess
 * to CheckLevelUp, which compares the count with the table. A claim needs the readiness flag and a
 * table entry with rewards for the current level, and pays inside one storage group.
 */
#include "economy/vip_manager.h"

#include "engine/json/json_record.h"
#include "engine/platform/clock.h"
#include "engine/scene/game_object.h"
#include "engine/text/date_format.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/held_in_play.h"
#include "ui/common/toast_manager.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace Reelplot::VIP {
namespace {

/// Raises the flag for one load and lowers it however the load ends.
struct LoadingFlag {
    explicit LoadingFlag(bool& flag) : flag(flag) { flag = true; }
    ~LoadingFlag() { flag = false; }
    // A copy's destructor would lower the flag while the load it guards is still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    bool& flag;
};

/// The calendar date the VIP day goes by: it turns at midnight.
std::string TodayText() {
    // Local time, without the 04:00 shift of TimeManager: at 02:00 the VIP day has already turned
    // while GetDailyCycleId still names the day before. The text is stored and compared as a
    // string, so a changed format would make a stored claim look like one from another day.
    const LocalTime now = ToLocalTime(Now());
    DateTimeFields fields;
    fields.year = now.year;
    fields.month = now.month;
    fields.day = now.day;
    return FormatDateTime(fields, "yyyy-MM-dd");
}

}  // namespace

VIPManager* VIPManager::Instance() {
    return SingleInstance<VIPManager>::FindOrCreate("VIPManager");
}

void VIPManager::Awake() {
    if (!SingleInstance<VIPManager>::Register(*this)) {
        // Tells OnDestroy to leave at once: a duplicate has subscribed to nothing and must not
        // unregister the manager that came first.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    SubscribeToConfigManager();
    // The counters and the ad subscription come at creation, not after the document: the first "viplevel" read
    // creates this manager and must see the stored level, and an ad that ends meanwhile must count.
    LoadCounters();
    SubscribeToAds();
}

void VIPManager::Start() {
    Initialize();
}

void VIPManager::OnDestroy() {
    if (duplicate)
        return;
    if (configReloadSubscribed && cachedConfigManager)
        cachedConfigManager->OnConfigFileLoaded.Remove(this, &VIPManager::HandleConfigFileLoaded);
    // While the application quits, the ad manager is left alone; otherwise its event must drop
    // this object before it goes.
    if (!Application::IsQuitting())
        UnsubscribeFromAds();
    SingleInstance<VIPManager>::Unregister(*this);
}

void VIPManager::Initialize() {
    // Stops a start-up load still under way, so that two of them do not run side by side when
    // Initialize is called again.
    StopRoutine(initializeRoutine);
    initializeRoutine = StartRoutine(InitializeRoutine());
}

Routine VIPManager::InitializeRoutine() {
    co_await ServerFirstLoad();
    // Repeats the attempt made in Awake, for the case that there was no ad manager then;
    // SubscribeToAds can be called twice without counting an ad twice.
    SubscribeToAds();
    if (vipConfigLoadedFromServer && vipConfig) {
        co_await NextFrame();
        if (CanClaimDailyReward())
            OnDailyRewardAvailable.Raise();
        OnAdCountChanged.Raise();
    } else {
        LogManager::LogWarning("[VIP系统] 未能成功加载VIP配置，所有VIP相关UI请求将被忽略");
    }
}

Routine VIPManager::ServerFirstLoad() {
    // Remembered so that a repeated load does not announce readiness again when the first request
    // succeeds. The flag stays down while loading, and claims are refused until it is raised.
    const bool wasReady = vipConfigLoadedFromServer;
    vipConfigLoadedFromServer = false;
    bool applied = false;
    if (ConfigManager* config = SingleInstance<ConfigManager>::Find()) {
        struct Reply {
            bool arrived = false;
            std::string text;
            bool fromServer = false;
        };
        // Shared with the callback, which may still run after this routine was stopped; a plain
        // local would be gone by then.
        const auto reply = std::make_shared<Reply>();
        config->LoadConfigFile(
            DocumentName(),
            [reply](const std::string& text, bool fromServer) {
                reply->arrived = true;
                reply->text = text;
                reply->fromServer = fromServer;
            },
            FallbackPath());
        // Checks once per frame; a callback that has already run by now costs no wait.
        while (!reply->arrived)
            co_await NextFrame();
        // An empty or unparsable reply is no end: control falls through to LoadConfig below.
        if (!reply->text.empty() && ApplyConfigText(reply->text, reply->fromServer ? "服务器" : "缓存/本地")) {
            applied = true;
            vipConfigLoadedFromServer = true;
            if (!wasReady)
                OnVipConfigReady.Raise();
        }
    }
    if (applied)
        co_return;
    if (LoadConfig()) {
        vipConfigLoadedFromServer = true;
        OnVipConfigReady.Raise();
        co_return;
    }
    InstallDefaultConfig();
    // Set for the default table too, but without OnVipConfigReady. No reward can be claimed from
    // that table, since its only entry is level 0 and has none.
    vipConfigLoadedFromServer = true;
}

bool VIPManager::LoadConfig() {
    // Refuses a nested call, such as a file event raised while this load is still running. This
    // early return leaves the current table as it is, unlike the failures below, which install the
    // default.
    if (isReloadingConfig) {
        LogManager::LogWarning("[VIP系统] LoadConfig -> 正在重新加载中，忽略重复调用");
        return false;
    }
    const LoadingFlag loading(isReloadingConfig);
    const std::string name = DocumentName();
    const std::string fallback = FallbackPath();
    try {
        LogManager::Log("[VIP系统] 尝试通过ConfigManager读取配置: " + name + " (Fallback: " + fallback + ")");
        ConfigManager* config = SingleInstance<ConfigManager>::Find();
        std::string text;
        if (config) {
            config->InitializeConfig();
            // A failed read may have left something in the text; clearing it sends both failures
            // into the one branch below.
            if (!config->TryGetConfigFileText(name, text, fallback))
                text.clear();
        }
        if (!config || text.empty()) {
            LogManager::LogError("[VIP系统] 无法从ConfigManager获取配置文件: " + name);
            InstallDefaultConfig();
            return false;
        }
        if (ApplyConfigText(text, "缓存/本地"))
            return true;
        LogManager::LogWarning("[VIP系统] 配置解析失败，将使用默认配置");
        InstallDefaultConfig();
        return false;
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[VIP系统] 加载配置失败: ") + failure.what());
        InstallDefaultConfig();
        return false;
    }
}

bool VIPManager::ApplyConfigText(const std::string& text, std::string_view sourceTag) {
    if (text.empty())
        return false;
    // Parsed into a separate result first, so a bad document leaves the table in use untouched;
    // whether to install the default is up to the caller.
    JsonResult<VIPConfig> parsed = ParseRecord<VIPConfig>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::LogError("[VIP系统] 解析配置失败（来源: " + std::string(sourceTag) + "）: " + parsed.error);
        return false;
    }
    vipConfig = std::move(parsed.value);
    LogManager::Log(fmt::format("[VIP系统] 成功加载配置，文件: {0}，等级条目数: {1}（来源: {2}）", DocumentName(),
                                vipConfig->levels.size(), sourceTag));
    return true;
}

void VIPManager::InstallDefaultConfig() {
    vipConfig = VIPConfig::Default();
}

void VIPManager::SubscribeToConfigManager() {
    if (configReloadSubscribed)
        return;
    ConfigManager* config = SingleInstance<ConfigManager>::Find();
    if (!config)
        return;
    // Done before the handler is added, so files announced during this call do not start a reload
    // here.
    config->InitializeConfig();
    cachedConfigManager = config;
    config->OnConfigFileLoaded.Add(this, &VIPManager::HandleConfigFileLoaded);
    configReloadSubscribed = true;
}

void VIPManager::HandleConfigFileLoaded(const std::string& fileName) {
    // Both names are reduced to the same form: "VIPConfig.json" and "VIPConfig" each become
    // "vipconfig" and match.
    if (NormaliseName(fileName) != NormaliseName(DocumentName()))
        return;
    if (isReloadingConfig) {
        LogManager::Log("[VIP系统] 正在重新加载配置，忽略配置更新事件: " + fileName);
        return;
    }
    LogManager::Log("[VIP系统] 检测到远程配置更新，重新加载VIP配置");
    LoadConfig();
}

std::string VIPManager::DocumentName() const {
    if (configFileName.empty())
        return "vipconfig";
    if (configFileName.find_first_of("/\\") == std::string::npos)
        return configFileName;
    // Keeps the last part of a path: "Configs/VIPConfig" gives "VIPConfig", and so does
    // "Configs/VIPConfig/", as empty parts are dropped. A name of nothing but slashes has no parts
    // and is returned whole.
    const std::vector<std::string> segments = SplitAny(configFileName, "/\\", {.removeEmpty = true});
    return segments.empty() ? configFileName : segments.back();
}

std::string VIPManager::FallbackPath() const {
    // The explicit resource path wins. Without it, a bare document name falls back to the default
    // path, while a name with slashes serves as the path itself.
    if (!localConfigResourcePath.empty())
        return localConfigResourcePath;
    if (configFileName.empty() || configFileName.find_first_of("/\\") == std::string::npos)
        return std::string(DefaultConfigPath);
    return configFileName;
}

std::string VIPManager::NormaliseName(std::string_view name) {
    std::string key = Trim(name);
    if (EndsWithIgnoreCase(key, ".json"))
        key.resize(key.size() - 5);
    return ToLower(key);
}

void VIPManager::LoadCounters() {
    totalAdCount = StorageManager::GetInt(PREF_TOTAL_AD_COUNT, 0);
    currentVIPLevel = StorageManager::GetInt(PREF_CURRENT_LEVEL, 0);
    lastClaimDate = StorageManager::GetString(PREF_LAST_CLAIM_DATE, "");
    // The default of -1 lies below level 0, so with no stored claim the level test in
    // CanClaimDailyReward passes at every level from 0 up.
    lastClaimLevel = StorageManager::GetInt(PREF_LAST_CLAIM_LEVEL, -1);
}

void VIPManager::SaveCounters() {
    StorageManager::SetInt(PREF_TOTAL_AD_COUNT, totalAdCount);
    StorageManager::SetInt(PREF_CURRENT_LEVEL, currentVIPLevel);
    StorageManager::SetString(PREF_LAST_CLAIM_DATE, lastClaimDate);
    StorageManager::SetInt(PREF_LAST_CLAIM_LEVEL, lastClaimLevel);
    StorageManager::Save();
}

std::vector<VIPLevelConfig> VIPManager::GetAllLevels() const {
    return vipConfig ? vipConfig->levels : std::vector<VIPLevelConfig>{};
}

std::optional<VIPLevelConfig> VIPManager::GetCurrentLevelConfig() const {
    if (!vipConfig)
        return std::nullopt;
    // No entry matches when the table in use lacks the player's level, for instance while the
    // default is installed and the level is 3; daily rewards are then unavailable.
    for (const VIPLevelConfig& level : vipConfig->levels)
        if (level.level == currentVIPLevel)
            return level;
    return std::nullopt;
}

std::optional<VIPLevelConfig> VIPManager::GetNextLevelConfig() const {
    if (!vipConfig)
        return std::nullopt;
    // Finds the smallest level above the current one without relying on order: at level 1, the
    // levels 4, 0, 2 select 4 first and then 2. The pointer refers into the table, so the entry is
    // copied on return.
    const VIPLevelConfig* next = nullptr;
    for (const VIPLevelConfig& level : vipConfig->levels)
        if (level.level > currentVIPLevel && (!next || level.level < next->level))
            next = &level;
    return next ? std::optional<VIPLevelConfig>(*next) : std::nullopt;
}

void VIPManager::OnAdSuccess() {
    ++totalAdCount;
    // Stored before the level check, so the ad counts even while no table is loaded; a later ad
    // then compares the full count. Listeners of OnAdCountChanged still see the old level.
    SaveCounters();
    OnAdCountChanged.Raise();
    CheckLevelUp();
}

void VIPManager::CheckLevelUp() {
    if (!vipConfig)
        return;
    // Starting from the current level means this can only raise it, even if a new table asks for
    // more ads. With needs of 0, 10 and 30 for levels 0, 1 and 2, a count of 12 gives level 1. A
    // jump over several levels raises the event once, with the final level.
    int newLevel = currentVIPLevel;
    for (const VIPLevelConfig& level : vipConfig->levels)
        if (level.requiredAdCount <= totalAdCount)
            newLevel = std::max(newLevel, level.level);
    if (newLevel <= currentVIPLevel)
        return;
    currentVIPLevel = newLevel;
    SaveCounters();
    OnVIPLevelUp.Raise(newLevel);
}

bool VIPManager::CanClaimDailyReward() const {
    if (!vipConfigLoadedFromServer || !vipConfig)
        return false;
    const std::optional<VIPLevelConfig> current = GetCurrentLevelConfig();
    if (!current || current->dailyRewards.empty())
        return false;
    if (lastClaimDate != TodayText())
        return true;
    // On the day of a claim only a higher level opens another: after claiming at level 2, reaching
    // level 3 allows one more, which then stores 3.
    return lastClaimLevel < currentVIPLevel;
}

void VIPManager::ClaimDailyReward() {
    if (!vipConfigLoadedFromServer) {
        LogManager::LogWarning("[VIP系统] 配置尚未成功加载，忽略VIP UI请求");
        return;
    }
    if (!CanClaimDailyReward()) {
        LogManager::LogWarning("[VIP系统] 今日奖励已领取或无奖励可领取");
        return;
    }
    const std::optional<VIPLevelConfig> current = GetCurrentLevelConfig();
    // The rewards and the day's claim are stored as one: a kill or a full disk between them must neither lose a
    // reward the player was shown nor let the day pay a second time.
    const HeldInPlay held = HeldInPlay::Now();
    // These fields live outside the storage group, so a failed save must restore them by hand;
    // otherwise the day would count as claimed though nothing was paid.
    const std::string claimDateBefore = lastClaimDate;
    const int claimLevelBefore = lastClaimLevel;
    StorageManager::BeginGroup();
    for (const VIPReward& reward : current->dailyRewards)
        ApplyRewardText(reward.rewardText);
    lastClaimDate = TodayText();
    lastClaimLevel = currentVIPLevel;
    SaveCounters();
    if (!StorageManager::EndGroup()) {
        LogManager::LogError("[VIP系统] 每日奖励未能保存，已撤销");
        lastClaimDate = claimDateBefore;
        lastClaimLevel = claimLevelBefore;
        held.PutBack();
        ToastManager::Show("存储空间不足，领取未完成");
        return;
    }
    OnDailyRewardClaimed.Raise();
}

void VIPManager::SetLevel(int newLevel) {
    if (!vipConfig || vipConfig->levels.empty())
        return;
    const auto [lowest, highest] =
        std::minmax_element(vipConfig->levels.begin(), vipConfig->levels.end(),
                            [](const VIPLevelConfig& a, const VIPLevelConfig& b) { return a.level < b.level; });
    const int clamped = std::clamp(newLevel, lowest->level, highest->level);
    if (clamped != newLevel)
        LogManager::LogWarning(fmt::format("[VIP系统] VIP等级 {0} 超出配置范围 ({1}-{2})，已夹取到 {3}", newLevel,
                                           lowest->level, highest->level, clamped));
    // Clamping covers only the ends of the range. With levels 0, 1 and 3, a request for 2 passes
    // the clamp, finds no entry here and changes nothing.
    const auto found = std::find_if(vipConfig->levels.begin(), vipConfig->levels.end(),
                                    [clamped](const VIPLevelConfig& level) { return level.level == clamped; });
    if (found == vipConfig->levels.end()) {
        LogManager::LogError(fmt::format("[VIP系统] 无效的VIP等级: {0}（这不应该发生）", clamped));
        return;
    }
    currentVIPLevel = clamped;
    // The count moves to the level's own requirement, up or down. If a lowered level kept its old,
    // larger count, the next ad would lift it straight back in CheckLevelUp.
    totalAdCount = found->requiredAdCount;
    SaveCounters();
    // Raised for each level that is set, also when it is lower than before or the same.
    OnVIPLevelUp.Raise(clamped);
    OnAdCountChanged.Raise();
}

void VIPManager::CheckAndShowPanel() {
    // Only announces that a reward is waiting; nothing is granted until ClaimDailyReward is
    // called.
    if (vipConfigLoadedFromServer && CanClaimDailyReward())
        OnDailyRewardAvailable.Raise();
}

void VIPManager::CheckTodayRewardAndShowPopup() {
    CheckAndShowPanel();
}

}  // namespace Reelplot::VIP
