/*
 * Keeps the stamina value, changes it on request, and works out what was regained while the game
 * was closed. `Awake` registers the instance, loads the settings, handles the offline period and
 * reads the stored value. Later changes each set `currentStamina`, raise `OnStaminaChanged` and
 * then save. The time of the last session is stored at start-up and on quitting, and the next
 * start measures the offline period from it.
 */
#include "economy/stamina_manager.h"

#include "economy/offline_stamina_claim_view.h"
#include "economy/online_time_text.h"
#include "engine/json/json_record.h"
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "foundation/built_in_text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace Reelplot {

StaminaManager* StaminaManager::Instance() {
    StaminaManager* registered = SingleInstance<StaminaManager>::Registered();
    if (!registered)
        LogManager::LogWarning("StaminaManager实例不存在，请确保场景中有GameManagers对象");
    return registered;
}

void StaminaManager::Awake() {
    // A second manager removes its whole object and returns before it can touch settings or
    // storage.
    if (!SingleInstance<StaminaManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    // Comes first because the switches and storage keys used below are read from the settings.
    LoadConfig();
    if (Config().enableOfflineRecovery)
        ProcessOfflineRecovery();
    currentStamina = Config().usePlayerPrefs ? StorageManager::GetInt(Config().staminaPrefsKey, Config().initialStamina)
                                             : Config().initialStamina;
}

void StaminaManager::OnDestroy() {
    SingleInstance<StaminaManager>::Unregister(*this);
}

void StaminaManager::OnApplicationQuit() {
    // A duplicate that is being removed must not write the time; only the registered manager does.
    if (SingleInstance<StaminaManager>::Registered() == this && Config().enableOfflineRecovery)
        SaveOnlineTime();
}

void StaminaManager::LoadConfig() {
    const std::optional<std::string> text = LoadBuiltInText(ConfigResourcePath);
    if (!text) {
        LogManager::LogWarning("【体力系统】未找到配置文件，使用默认配置");
        // With `config` empty, `Config()` returns `defaults`.
        config.reset();
        return;
    }
    config = Engine::ParseRecord<StaminaConfig>(*text, Engine::JsonReading::Lenient).value;
}

// Without a document the cost is the 20 written here, not a field of `defaults`; `maxStamina` does
// the same with 100.
int StaminaManager::checkpointCost() const {
    return config ? config->checkpointCost : 20;
}

int StaminaManager::maxStamina() const {
    return config ? config->maxStamina : 100;
}

void StaminaManager::AddStamina(int amount) {
    // Summed wide, so that no amount can overflow the value.
    const std::int64_t sum = std::int64_t{currentStamina} + amount;
    // Only the maximum is a real limit: 95 plus 10 gives 100, while 5 plus -10 gives -5.
    currentStamina = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), maxStamina()));
    OnStaminaChanged.Raise(currentStamina);
    SaveStamina();
}

bool StaminaManager::CanUseCheckpoint() const {
    return currentStamina >= checkpointCost();
}

// The cost is taken just when it can be paid in full. At a cost of 20, a value of 20 succeeds and
// leaves 0; 19 raises `OnStaminaInsufficient` and stays 19.
bool StaminaManager::UseCheckpoint() {
    if (!CanUseCheckpoint()) {
        OnStaminaInsufficient.Raise();
        return false;
    }
    ConsumeStamina(checkpointCost());
    return true;
}

void StaminaManager::ConsumeStamina(int amount) {
    const std::int64_t rest = std::int64_t{currentStamina} - amount;
    // Spending stops at zero, so taking 15 from 10 leaves 0.
    currentStamina = static_cast<int>(std::clamp<std::int64_t>(rest, 0, std::numeric_limits<int>::max()));
    OnStaminaChanged.Raise(currentStamina);
    SaveStamina();
}

void StaminaManager::ResetStamina() {
    currentStamina = maxStamina();
    OnStaminaChanged.Raise(currentStamina);
    SaveStamina();
}

void StaminaManager::SaveStamina() {
    // With storage switched off the value lasts for this run, and `Awake` begins again from
    // `initialStamina`.
    if (!Config().usePlayerPrefs)
        return;
    StorageManager::SetInt(Config().staminaPrefsKey, currentStamina);
    StorageManager::Save();
}

int StaminaManager::OfflineRecoveryAmount(double hours, const StaminaConfig& settings) {
    // The interval is taken in seconds and scaled to a minute: a rate of 1 every 30 gives 2 a
    // minute, so 1.5 hours give 180.
    const float perMinute = settings.recoveryRate / settings.recoveryInterval * 60;
    const double amount = std::trunc(hours * 60 * static_cast<double>(perMinute));
    // An interval of 0 makes the amount infinite or not a number, which cannot be converted to an
    // int; it counts as nothing regained.
    if (!std::isfinite(amount))
        return 0;
    return static_cast<int>(std::clamp(amount, -2147483648.0, 2147483647.0));
}

// Whatever happens, the time is saved at the end, so that a failure costs one offline period and no more.
void StaminaManager::ProcessOfflineRecovery() {
    const StaminaConfig& settings = Config();
    try {
        // On the first run there is no stored time, so nothing is offered and the time is just
        // saved below.
        if (StorageManager::HasKey(settings.lastOnlineTimeKey)) {
            const WallTime lastOnline = OnlineTimeText::Parse(StorageManager::GetString(settings.lastOnlineTimeKey));
            const double away = std::chrono::duration<double, std::ratio<3600>>(Now() - lastOnline).count();
            // The cap applies before the amount is worked out, and the popup gets the capped
            // hours: 100 hours away count as 72 with the default limit.
            const double hours = std::min(away, static_cast<double>(settings.maxOfflineRecoveryHours));
            // A clock set back gives negative hours and so a negative amount, which this test
            // turns away along with amounts cut to 0.
            if (const int amount = OfflineRecoveryAmount(hours, settings); amount >= 1)
                ShowOfflineClaimView(amount, static_cast<float>(hours));
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("【体力系统】处理离线恢复时出错：") + failure.what());
    }
    SaveOnlineTime();
}

// Displays the offer without changing `currentStamina`. When the popup or a canvas is missing, the
// offer is logged as failed and dropped, since the caller saves a new time afterwards.
void StaminaManager::ShowOfflineClaimView(int amount, float hours) {
    const ObjectTemplate popup = offlineStaminaClaimViewTemplate
                                     ? offlineStaminaClaimViewTemplate
                                     : BuiltInResources::LoadTemplate(ClaimViewResourcePath);
    if (!popup) {
        LogManager::LogError("【体力系统】未找到离线体力领取界面预制体，请确保将预制体放在Resources/Prefab/UI目录下");
        return;
    }
    Canvas* canvas = FindObjectOfType<Canvas>();
    if (!canvas) {
        LogManager::LogError("【体力系统】未找到Canvas对象，无法显示离线体力领取界面");
        return;
    }
    GameObject& shown = Instantiate(popup, &canvas->Object());
    if (OfflineStaminaClaimView* view = shown.GetComponent<OfflineStaminaClaimView>())
        view->Show(amount, hours);
}

void StaminaManager::SaveOnlineTime() {
    StorageManager::SetString(Config().lastOnlineTimeKey, OnlineTimeText::Format(Now()));
    StorageManager::Save();
}

}  // namespace Reelplot
