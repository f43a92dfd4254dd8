/*
 * Loads achievement definitions, tracks which are unlocked or claimed, and keeps those two id
 * lists in storage. Definitions come from `ConfigManager`, or from a built-in text when it has
 * none to give, and are replaced whole on each load. The id lists live apart from them, so a
 * reload loses no progress; `hasClaimedReward` in a record is only a copy of `claimedRewards` and
 * must be refreshed after either side is replaced. Unlocking stores the id first and raises
 * `OnAchievementUnlocked` last, because a listener may reload the definitions.
 */
#include "progress/achievement_manager.h"

#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/config_reading.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/general_json_reader.h"

#include <algorithm>

namespace Reelplot {
namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Keeps `isReloadingAchievements` set for one load.
struct LoadingFlag {
    // In the body `flag` is the parameter, which refers to the same bool as the member.
    explicit LoadingFlag(bool& flag) : flag(flag) { flag = true; }
    ~LoadingFlag() { flag = false; }
    // A copy would clear the flag when it dies, while the load is still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;
    bool& flag;
};

}  // namespace

AchievementManager* AchievementManager::Instance() {
    return SingleInstance<AchievementManager>::Registered();
}

void AchievementManager::Awake() {
    if (!SingleInstance<AchievementManager>::Register(*this)) {
        // Set before the object is destroyed, so that `OnDestroy` leaves the registration of the
        // first instance alone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    SubscribeToConfigManager();
    LoadAchievements();
    LoadStoredSets();
    // Needed although `LoadAchievements` does the same: a load that finished at once ran before
    // the stored claims were read and marked each record as unclaimed.
    UpdateAchievementsClaimStatus();
}

void AchievementManager::OnDestroy() {
    if (duplicate)
        return;
    if (configSubscribed && configManager)
        configManager->OnConfigFileLoaded.Remove(this, &AchievementManager::HandleConfigFileLoaded);
    SingleInstance<AchievementManager>::Unregister(*this);
}

void AchievementManager::SubscribeToConfigManager() {
    // Called again by each load, so a `ConfigManager` that did not exist in `Awake` is picked up
    // later. `configSubscribed` keeps the handler from being added twice.
    if (!configManager) {
        configManager = SingleInstance<ConfigManager>::Find();
        if (configManager)
            configManager->InitializeConfig();
    }
    if (configSubscribed || !configManager)
        return;
    configManager->OnConfigFileLoaded.Add(this, &AchievementManager::HandleConfigFileLoaded);
    configSubscribed = true;
}

void AchievementManager::HandleConfigFileLoaded(const std::string& fileName) {
    // The first test ignores an event raised from within a load of our own, which would otherwise
    // start a second one. Names are compared as keys and without regard to case.
    if (isReloadingAchievements ||
        !EqualsIgnoreCase(ResolveConfigKey(fileName), ResolveConfigKey(achievementsConfigFile)))
        return;
    LoadAchievements();
}

std::string AchievementManager::ResolveConfigKey(std::string_view name) {
    return ConfigFileKey(name);
}

void AchievementManager::LoadAchievements() {
    if (isReloadingAchievements) {
        WriteLog(LogKind::Warning, "[成就系统] LoadAchievements -> 正在重新加载中，忽略重复调用");
        return;
    }
    // Cleared on every return path by the destructor. It covers this call only: a callback that
    // runs after the return finds the flag down.
    const LoadingFlag loading(isReloadingAchievements);
    SubscribeToConfigManager();
    const std::string key = ResolveConfigKey(achievementsConfigFile);
    if (!configManager || key.empty()) {
        WriteLog(LogKind::Warning, "[成就系统] ConfigManager 未就绪，使用本地成就配置兜底");
        LoadAchievementsFromFallback();
        UpdateAchievementsClaimStatus();
        return;
    }
    std::string text;
    // Text that is already at hand is applied here, without the callback below.
    if (configManager->TryGetConfigFileText(key, text, std::string(), false) && !text.empty()) {
        ApplyAchievementsFromJson(text);
        UpdateAchievementsClaimStatus();
        return;
    }
    // The callback may run after this function has returned, so it holds its own copy of `key` and
    // is wrapped in `WhileAlive`. It refreshes the claim marks itself, since it replaces the
    // records.
    configManager->LoadConfigFile(key,
                                  WhileAlive(this,
                                             [this, key](const std::string& loaded, bool) {
                                                 if (loaded.empty()) {
                                                     WriteLog(LogKind::Warning, "[成就系统] ConfigManager 未返回 " +
                                                                                    key + "，使用本地资源兜底");
                                                     LoadAchievementsFromFallback();
                                                 } else {
                                                     ApplyAchievementsFromJson(loaded);
                                                 }
                                                 UpdateAchievementsClaimStatus();
                                             }),
                                  std::string());
}

void AchievementManager::LoadAchievementsFromFallback() {
    const std::optional<std::string> text = LoadBuiltInText(achievementsResourcePath);
    if (!text) {
        WriteLog(LogKind::Warning, "找不到本地成就配置文件");
        achievements.clear();
        return;
    }
    ApplyAchievementsFromJson(*text);
}

void AchievementManager::ApplyAchievementsFromJson(const std::string& text) {
    GeneralJsonResult<AchievementsData> parsed = ReadGeneralJsonText<AchievementsData>(text);
    if (!parsed.Ok()) {
        WriteLog(LogKind::Error, "加载成就配置失败：" + parsed.error);
        // Unreadable text empties the list; the earlier definitions are not kept.
        achievements.clear();
        return;
    }
    // The stored sets stay: ids no longer defined stay unlocked.
    achievements = parsed.value ? std::move(parsed.value->achievements) : std::vector<AchievementData>();
}

std::vector<std::string> AchievementManager::ReadIdList(std::string_view key, std::string_view errorPrefix) {
    std::vector<std::string> ids;
    // A key that was never written reads as an empty list, without an error.
    const JsonResult<Json> parsed = ParseJson(StorageManager::GetString(key, "[]"));
    if (!parsed.Ok() || !parsed.value.is_array()) {
        WriteLog(LogKind::Error, std::string(errorPrefix) + (parsed.Ok() ? "not a list" : parsed.error));
        return ids;
    }
    for (const Json& id : parsed.value) {
        if (!id.is_string()) {
            WriteLog(LogKind::Error, std::string(errorPrefix) + "not a list of texts");
            // One entry that is not a text drops the whole list: ["a", 3] gives nothing, not "a".
            return {};
        }
        // Repeated ids are kept once, in the order of their first place: a, b, a becomes a, b.
        if (!Holds(ids, id.get<std::string>()))
            ids.push_back(id.get<std::string>());
    }
    return ids;
}

void AchievementManager::WriteIdList(std::string_view key, const std::vector<std::string>& ids,
                                     std::string_view errorPrefix) {
    // The whole list is written each time. An empty one is stored as an empty array, which
    // `ReadIdList` reads like a missing key.
    StorageManager::SetString(key, WriteJson(Json(ids)));
    StorageManager::Save();
    if (!StorageManager::HasKey(key))
        WriteLog(LogKind::Error, std::string(errorPrefix) + "the store refused the write");
}

void AchievementManager::LoadStoredSets() {
    unlockedAchievements = ReadIdList(UnlockedAchievementsKey, "加载已解锁成就失败：");
    claimedRewards = ReadIdList(ClaimedAchievementRewardsKey, "加载已领取奖励记录失败：");
}

void AchievementManager::UpdateAchievementsClaimStatus() {
    for (AchievementData& achievement : achievements)
        achievement.hasClaimedReward = Holds(claimedRewards, achievement.achievementId);
}

// Gives the first record with the id. The pointer leads into `achievements` and is good only until
// the next load replaces that vector.
AchievementData* AchievementManager::FindRecord(const std::string& achievementId) {
    for (AchievementData& achievement : achievements)
        if (achievement.achievementId == achievementId)
            return &achievement;
    return nullptr;
}

bool AchievementManager::IsAchievementUnlocked(const std::string& achievementId) const {
    return Holds(unlockedAchievements, achievementId);
}

bool AchievementManager::HasClaimedReward(const std::string& achievementId) const {
    return Holds(claimedRewards, achievementId);
}

void AchievementManager::UnlockAchievement(const std::string& achievementId) {
    if (IsAchievementUnlocked(achievementId))
        return;
    // The id is not checked against the definitions, so one without a record is stored and
    // announced too.
    unlockedAchievements.push_back(achievementId);
    WriteIdList(UnlockedAchievementsKey, unlockedAchievements, "保存已解锁成就失败：");
    if (AchievementData* record = FindRecord(achievementId))
        record->hasClaimedReward = HasClaimedReward(achievementId);
    // Raised last: a listener finds the id already listed and written, and `record` is no longer
    // used if it reloads the definitions.
    OnAchievementUnlocked.Raise(achievementId);
}

void AchievementManager::UnlockAchievementByName(const std::string& name) {
    for (const AchievementData& achievement : achievements) {
        if (achievement.title == name) {
            // A copy, because a listener of the unlock may reload the definitions and free the
            // record this id belongs to. The loop ends right after for the same reason.
            const std::string id = achievement.achievementId;
            UnlockAchievement(id);
            return;
        }
    }
    WriteLog(LogKind::Warning, "未找到成就名称: " + name);
}

void AchievementManager::CheckAchievementConditions() {
    std::vector<std::string> due;
    for (const AchievementData& achievement : achievements) {
        // `std::all_of` is true for an empty list, so without this test an achievement without
        // conditions would unlock at the first check.
        if (IsAchievementUnlocked(achievement.achievementId) || achievement.conditions.empty())
            continue;
        if (std::all_of(achievement.conditions.begin(), achievement.conditions.end(), EvaluateCondition))
            due.push_back(achievement.achievementId);
    }
    // Unlocked after the pass: a listener may reload the definitions.
    for (const std::string& id : due)
        UnlockAchievement(id);
}

void AchievementManager::SaveAchievementRewardStatus(const std::string& achievementId) {
    if (HasClaimedReward(achievementId))
        return;
    // The list takes the claim even when no record has this id; the mark in the record follows
    // only if there is one.
    claimedRewards.push_back(achievementId);
    WriteIdList(ClaimedAchievementRewardsKey, claimedRewards, "保存已领取奖励记录失败：");
    if (AchievementData* record = FindRecord(achievementId))
        record->hasClaimedReward = true;
}

void AchievementManager::UndoRewardClaim(const std::string& achievementId) {
    // Changes memory only and writes nothing to storage. An id that was not claimed is simply not
    // found.
    std::erase(claimedRewards, achievementId);
    if (AchievementData* record = FindRecord(achievementId))
        record->hasClaimedReward = false;
}

float AchievementManager::GetCompletionRate() const {
    // Avoids a division by zero. Otherwise 3 unlocked of 4 defined give 0.75.
    if (achievements.empty())
        return 0;
    // Ids of achievements no longer defined stay stored, but count for nothing: the rate never passes 1.
    std::size_t unlocked = 0;
    for (const AchievementData& achievement : achievements)
        if (IsAchievementUnlocked(achievement.achievementId))
            ++unlocked;
    return static_cast<float>(unlocked) / static_cast<float>(achievements.size());
}

int AchievementManager::GetTotalPoints() const {
    int total = 0;
    // Walks the definitions, not the stored ids, so an unlocked id without a definition adds no
    // points.
    for (const AchievementData& achievement : achievements)
        if (IsAchievementUnlocked(achievement.achievementId))
            total += achievement.points;
    return total;
}

void AchievementManager::ResetAchievements() {
    // The definitions stay and no event is raised. The next `CheckAchievementConditions` can
    // unlock again whatever still meets its conditions.
    unlockedAchievements.clear();
    claimedRewards.clear();
    WriteIdList(UnlockedAchievementsKey, unlockedAchievements, "保存已解锁成就失败：");
    WriteIdList(ClaimedAchievementRewardsKey, claimedRewards, "保存已领取奖励记录失败：");
    UpdateAchievementsClaimStatus();
}

}  // namespace Reelplot
