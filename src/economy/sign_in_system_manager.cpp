/*
 * Runs the sign-in calendar: it reads the configuration and counters, works out which day is today
 * and gives the day controllers their states. Today and the states derive from signInTimes,
 * isSignInToday and totalTimes, so a change to a counter is followed by Refresh. Today's
 * controller reports claims and refusals through its events, the clock's daily event clears the
 * flag, and the open panel pauses the story. A second instance marks itself duplicate and stays
 * out of listening, writing and unregistering.
 */
#include "economy/sign_in_system_manager.h"

#include "economy/sign_in_day_controller.h"
#include "economy/time_manager.h"
#include "engine/scene/game_object.h"
#include "engine/text/letter_case.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/config_reading.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/running_story.h"

#include <algorithm>

namespace Reelplot {

SignInSystemManager* SignInSystemManager::Instance() {
    return SingleInstance<SignInSystemManager>::FindOrCreate("SignInSystem");
}

std::string SignInSystemManager::ResolveConfigKey(std::string_view name) {
    return ConfigFileKey(name);
}

void SignInSystemManager::Awake() {
    if (!SingleInstance<SignInSystemManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    if (FILEPATH.empty())
        FILEPATH = PersistentPath();
    SubscribeToConfigManager();
}

void SignInSystemManager::Start() {
    // Read once and given to both steps, which must come before the player's copy is read.
    const std::optional<std::string> templateText = ReadTemplateText();
    PreparePersistentCopy(templateText);
    CheckPersistentCopy(templateText);
    // The days and look are applied only if the copy could be read. Failure of either turns the
    // calendar off.
    if (!ReadPersistentCopy() || !ApplyDaysAndLook()) {
        params.isUse = false;
        disabledThisRun = true;
    }
    // Must come before the panel is shown or hidden, which depends on whether today is already
    // claimed.
    ApplyStoredCounters();
    if (static_cast<int>(controllers.size()) != params.totalTimes)
        LogManager::LogError(fmt::format("控制器未添加或者不足{0}个", params.totalTimes));
    if (Text* label = signInButtonText.Get())
        label->SetText(params.signInButtonTextString);
    if (GameObject* root = signInSystem.Get())
        root->SetActive(params.isUse);
    if (GameObject* panel = signInPanel.Get())
        panel->SetActive(params.startDisPlay && !params.isSignInToday);
    // Needed although the next call also refreshes: that one returns early when the calendar is
    // not in use.
    Refresh();
    SignInPanelStateChanged();
}

void SignInSystemManager::OnEnable() {
    // The listening flag keeps a second enable from adding the same listeners twice.
    if (duplicate || listening)
        return;
    listening = true;
    if (TimeManager* clock = TimeManager::Instance())
        clock->updateDaily.Add(this, &SignInSystemManager::UpdateDaily);
    if (RunningStory* story = Port<RunningStory>::Get())
        story->NodeStartedPlaying().Add(this, &SignInSystemManager::OnNodeStarted);
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &SignInSystemManager::ClosePanel);
    if (Button* zone = closeZone.Get())
        zone->onClick.Add(this, &SignInSystemManager::ClosePanel);
    if (Button* entry = signInButton.Get())
        entry->onClick.Add(this, &SignInSystemManager::OpenPanel);
}

void SignInSystemManager::OnDisable() {
    if (!listening)
        return;
    listening = false;
    if (TimeManager* clock = SingleInstance<TimeManager>::Registered())
        clock->updateDaily.Remove(this, &SignInSystemManager::UpdateDaily);
    if (RunningStory* story = Port<RunningStory>::Get())
        story->NodeStartedPlaying().Remove(this, &SignInSystemManager::OnNodeStarted);
    for (const Handle<Button>& button : {closeButton, closeZone, signInButton})
        if (Button* target = button.Get())
            target->onClick.RemoveAllOf(this);
    DropCurrentClaimSubscription();
}

void SignInSystemManager::OnDestroy() {
    // A duplicate must neither write its data over the real manager's nor unregister it.
    if (duplicate)
        return;
    if (configSubscribed && configManager)
        configManager->OnConfigFileLoaded.Remove(this, &SignInSystemManager::HandleConfigFileLoaded);
    DropCurrentClaimSubscription();
    WriteOutData();
    SingleInstance<SignInSystemManager>::Unregister(*this);
}

void SignInSystemManager::OnApplicationQuit() {
    if (!duplicate)
        WriteOutData();
}

void SignInSystemManager::SubscribeToConfigManager() {
    if (configSubscribed)
        return;
    ConfigManager* config = SingleInstance<ConfigManager>::Find();
    // Leaves configSubscribed false, so a later call can try again.
    if (!config)
        return;
    config->InitializeConfig();
    configManager = config;
    config->OnConfigFileLoaded.Add(this, &SignInSystemManager::HandleConfigFileLoaded);
    configSubscribed = true;
}

void SignInSystemManager::HandleConfigFileLoaded(const std::string& fileName) {
    // Both names are reduced to their config key and compared without regard to case; other files'
    // loads are ignored.
    if (!EqualsIgnoreCase(ResolveConfigKey(fileName), ResolveConfigKey(signInConfigFile)))
        return;
    ReloadSignInConfigFromTemplate();
}

void SignInSystemManager::ReloadSignInConfigFromTemplate() {
    // A call that arrives while a reload is running is dropped, not queued.
    if (isReloadingConfig) {
        LogManager::LogWarning("[签到系统] ReloadSignInConfigFromTemplate -> 正在重新加载中，忽略重复调用");
        return;
    }
    isReloadingConfig = true;
    CheckPersistentCopy(ReadTemplateText());
    if (ReadPersistentCopy()) {
        // The copy holds the counters only as of its last write-back; claims and day turns are in the keys.
        ApplyStoredCounters();
        ApplyDaysAndLook();
    } else {
        // As at start: a calendar that can no longer be read is off for the rest of this run, and that is not stored.
        params.isUse = false;
        disabledThisRun = true;
    }
    Refresh();
    isReloadingConfig = false;
}

// ---- Today and the days ----

bool SignInSystemManager::IsCalendarComplete() const {
    // The first test keeps a total of 0 from counting as complete, since 0 claims would already
    // reach it.
    return params.totalTimes >= 1 && params.signInTimes >= params.totalTimes;
}

int SignInSystemManager::GetTodayWhichDay() {
    // A claim made today is already counted, so it is taken off again. With 3 claims and today
    // open this gives 3 - 0 + 1 = 4; after the claim, 4 - 1 + 1 = 4, so today stays the same day
    // until the flag is cleared.
    const int day = params.signInTimes - (params.isSignInToday ? 1 : 0) + 1;
    // With 7 of 7 claimed and the flag cleared, the sum is 8 and is held at 7. The inner max keeps
    // the upper bound from falling below 1, which std::clamp does not allow.
    whichDayToday = std::clamp(day, 1, std::max(params.totalTimes, 1));
    return whichDayToday;
}

void SignInSystemManager::ChooseTodayController() {
    // Done before the test for controllers, because it also updates whichDayToday, which
    // SetDayStates reads.
    const int day = GetTodayWhichDay();
    if (controllers.empty())
        return;
    // Keeps the index valid with too few controllers: day 7 with five of them gives 4, not 6.
    const int index = std::clamp(day - 1, 0, static_cast<int>(controllers.size()) - 1);
    SignInDayController* chosen = controllers[index].Get();
    // The listeners move only when the day changes, so repeated refreshes do not add them twice.
    if (chosen != currentController.Get()) {
        DropCurrentClaimSubscription();
        currentController = chosen;
        if (chosen) {
            chosen->GetRewardSuccess.Add(this, &SignInSystemManager::SignInSuccess);
            chosen->GetRewardRefused.Add(this, &SignInSystemManager::SignInRefused);
        }
    }
    // Set even if the day is the same, as a reloaded configuration may have changed isAdSign.
    if (chosen)
        chosen->SetIsAdToGet(params.isAdSign);
}

void SignInSystemManager::DropCurrentClaimSubscription() {
    if (SignInDayController* current = currentController.Get()) {
        current->GetRewardSuccess.Remove(this, &SignInSystemManager::SignInSuccess);
        current->GetRewardRefused.Remove(this, &SignInSystemManager::SignInRefused);
    }
}

// The number comes from a controller's place in the list, so their order matters. With today at 4
// and unclaimed, days 1 to 3 are HAVED, 4 is WAITINGHAVE and later ones are NOHAVED.
void SignInSystemManager::SetDayStates() {
    const bool complete = IsCalendarComplete();
    for (std::size_t index = 0; index < controllers.size(); ++index) {
        SignInDayController* day = controllers[index].Get();
        if (!day)
            continue;
        const int number = static_cast<int>(index) + 1;
        ReceivedState state = ReceivedState::NOHAVED;
        if (complete || number < whichDayToday)
            state = ReceivedState::HAVED;
        else if (number == whichDayToday)
            state = params.isSignInToday ? ReceivedState::HAVED : ReceivedState::WAITINGHAVE;
        day->SetModelState(state);
    }
}

void SignInSystemManager::Refresh() {
    // The daily event clears the flag even after the last day; setting it again keeps a finished
    // calendar marked as claimed.
    if (IsCalendarComplete())
        params.isSignInToday = true;
    // The order matters: this sets today's number, the states are derived from it, and the views
    // are then drawn from the states.
    ChooseTodayController();
    SetDayStates();
    for (const Handle<SignInDayController>& day : controllers)
        if (SignInDayController* controller = day.Get())
            controller->ForceUpdateView();
    if (currentController)
        UpdatePanelTexts();
}

// ---- Claims, day turns and the panel ----

void SignInSystemManager::SignInSuccess() {
    // Runs inside the controller's storage group. Count and flag change together, so today's
    // number and controller stay the same, and the controller can still report a refusal to this
    // manager.
    ++params.signInTimes;
    params.isSignInToday = true;
    WriteCounters();
    Refresh();
}

void SignInSystemManager::SignInRefused() {
    // The store undid the counters' writes with the reward's; the day is still to be claimed.
    params.signInTimes = std::max(params.signInTimes - 1, 0);
    params.isSignInToday = false;
    // Puts the day back from HAVED to WAITINGHAVE.
    Refresh();
}

void SignInSystemManager::UpdateDaily() {
    // The count is left alone; clearing the flag is what moves today on. After 3 claims, day 3
    // becomes day 4.
    params.isSignInToday = false;
    StorageManager::SetBool(IsSignInTodayKey, false);
    StorageManager::Save();
    Refresh();
}

void SignInSystemManager::OpenPanel() {
    if (GameObject* panel = signInPanel.Get())
        panel->SetActive(true);
    SignInPanelStateChanged();
}

void SignInSystemManager::ClosePanel() {
    if (GameObject* panel = signInPanel.Get())
        panel->SetActive(false);
    SignInPanelStateChanged();
}

void SignInSystemManager::OnNodeStarted() {
    // A node that starts while the panel is open must be paused as well.
    SignInPanelStateChanged();
}

void SignInSystemManager::SignInPanelStateChanged() {
    if (!params.isUse)
        return;
    if (RunningStory* story = Port<RunningStory>::Get()) {
        const GameObject* panel = signInPanel.Get();
        if (panel && panel->ActiveSelf()) {
            story->PauseStory();
            pausedByPanel = true;
        } else if (pausedByPanel) {
            // Only the pause the panel made: a story that something else holds (a dead point's screen) stays held.
            story->ResumeStory();
            pausedByPanel = false;
        }
    }
    Refresh();
}

}  // namespace Reelplot
