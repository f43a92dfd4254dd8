/*
 * Offers a rewarded ad from a button and pays configured amounts into story variables when the ad
 * reports its reward. A tap that can be served pauses the story and opens a dialog; confirming it
 * subscribes to the ad's events and shows the ad. Reward, close and error each end that wait and
 * resume the story. Listeners tied to the enabled button are kept apart from adSubscriptions,
 * which lasts for one ad and is empty when no outcome is awaited.
 */
#include "player/ads/ad_rewarded_button.h"

#include "ads/ad_manager.h"
#include "economy/time_manager.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "shop/shop_data.h"
#include "story/variable_effect.h"
#include "story/variable_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

// A negative count stands for no limit, so -1 gives "∞", while 0 gives "0" and 3 gives "3".
std::string CountText(int count) {
    return count < 0 ? "∞" : std::to_string(count);
}

}  // namespace

// ---- Lifetime ----

void AdRewardedButton::Awake() {
    FindReferences();
}

// Fills only the references that are still unset, so one wired beforehand is kept. Awake and Start
// both call it, which gives a player or dialog not found the first time a second chance.
void AdRewardedButton::FindReferences() {
    if (!button)
        button = GetComponent<Button>();
    if (!storyPlayer)
        storyPlayer = FindObjectOfType<StoryPlayer>(true);
    if (!commonDialogAd)
        commonDialogAd = FindObjectOfType<CommonDialog>(true);
}

void AdRewardedButton::OnEnable() {
    AdManager* ads = AdManager::Instance();
    TimeManager* time = TimeManager::Instance();
    // Both managers are needed before anything is subscribed: if either is absent, this enable
    // adds no listeners and does not bind the click.
    if (!ads || !time) {
        LogManager::LogWarning("[AdRewardedButton] Manager未初始化，无法订阅事件");
        return;
    }
    // The source of each listener is remembered, so that OnDisable removes it from the object it
    // was added to, even if storyPlayer has been pointed elsewhere since.
    subscribedTimeManager = time;
    dailyListener = time->updateDaily.Add(this, [this] { UpdateTimes(); });
    if (StoryPlayer* player = storyPlayer.Get()) {
        subscribedStoryPlayer = player;
        nodeStartListener = player->AdButtonEvent.Add(this, [this] { CheckAdStatus(); });
    }
    BindClick();
    subscribedAdManager = ads;
    // A load finishes some time after it is requested; without this listener the button would stay
    // greyed out until some other event refreshed it.
    adLoadedListener = ads->onAdLoaded.Add(this, [this] { UpdateButtonState(); });
}

void AdRewardedButton::OnDisable() {
    UnbindClick();
    // Must come before the handles are reset below: the per-ad listeners are removed through
    // subscribedAdManager, and with an empty handle they would be forgotten without being removed.
    ClearAdSubscriptions();
    if (auto* time = subscribedTimeManager.Get(); time && dailyListener)
        time->updateDaily.Remove(dailyListener);
    if (StoryPlayer* player = subscribedStoryPlayer.Get(); player && nodeStartListener)
        player->AdButtonEvent.Remove(nodeStartListener);
    if (auto* ads = subscribedAdManager.Get(); ads && adLoadedListener)
        ads->onAdLoaded.Remove(adLoadedListener);
    // Zero means "not subscribed", so a second OnDisable finds nothing to remove.
    dailyListener = nodeStartListener = adLoadedListener = 0;
    subscribedTimeManager = {};
    subscribedStoryPlayer = {};
    subscribedAdManager = {};
}

void AdRewardedButton::OnDestroy() {
    ClearAdSubscriptions();
}

void AdRewardedButton::Start() {
    if (!GameGlobalConfig::IsInitialized()) {
        LogManager::LogError("[AdRewardedButton] GameGlobalConfig 为空，无法初始化奖励配置");
        return;
    }
    // The reward lists are copied here once; UpdateTimes later refreshes only the claim count, so
    // a changed reward setting is not picked up by the daily trigger.
    AdRewardedVariableNames = GameGlobalConfig::RewardedAdVariableNameArr();
    AdRewardedAddValues = GameGlobalConfig::RewardedAdVariableAddValueArr();
    adRewardedTimes = GameGlobalConfig::RewardedAdTimes();
    FindReferences();
    ApplyButtonSwitch();
    // ApplyButtonSwitch may just have switched the object off, and a hidden button should not
    // request an ad.
    if (IsActiveAndEnabled()) {
        CheckAdStatus();
        UpdateButtonState();
    }
}

// Shows or hides the whole object by the global setting, and keeps the click listener in step with
// it. An uninitialized config leaves both as they are.
void AdRewardedButton::ApplyButtonSwitch() {
    if (!GameGlobalConfig::IsInitialized()) {
        LogManager::LogError("[AdRewardedButton] GameGlobalConfig 为空，无法初始化按钮");
        return;
    }
    if (GameGlobalConfig::IsRewardedAdButton()) {
        Object().SetActive(true);
        BindClick();
    } else {
        Object().SetActive(false);
        UnbindClick();
    }
}

void AdRewardedButton::BindClick() {
    Button* control = button.Get();
    if (!control)
        return;
    // Bound once, however often the button is enabled or switched on.
    if (clickListener)
        control->onClick.Remove(clickListener);
    // The id is kept because it is the only way to take this listener off again; BindClick uses it
    // to replace the old listener, so one tap never runs OnButtonClicked twice.
    clickListener = control->onClick.Add(this, [this] { OnButtonClicked(); });
}

void AdRewardedButton::UnbindClick() {
    if (Button* control = button.Get(); control && clickListener)
        control->onClick.Remove(clickListener);
    // Cleared even when the button is gone, so a later BindClick does not try to remove a stale
    // id.
    clickListener = 0;
}

// ---- State ----

void AdRewardedButton::UpdateTimes() {
    if (!GameGlobalConfig::IsInitialized()) {
        LogManager::LogWarning("[AdRewardedButton] GameGlobalConfig 为空，无法更新广告次数");
        return;
    }
    // Sets the full count rather than adding to what is left: with a limit of 3 and 1 claim
    // remaining, the result is 3, not 4.
    adRewardedTimes = GameGlobalConfig::RewardedAdTimes();
    CheckAdStatus();
}

void AdRewardedButton::CheckAdStatus() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        LogManager::LogWarning("[AdRewardedButton] AdManager 为空，无法检查广告状态");
        return;
    }
    // The load is only started here. The button is refreshed at once with the present state, and
    // again by the onAdLoaded listener when an ad arrives.
    if (!ads->IsRewardAdUiClickable())
        ads->LoadRewardAd();
    UpdateButtonState();
}

void AdRewardedButton::UpdateButtonState() {
    Button* control = button.Get();
    AdManager* ads = AdManager::Instance();
    if (!control || !ads)
        return;
    // Only the ad's availability decides whether the button can be pressed. Used-up claims do not
    // disable it, so that a tap can still explain why nothing is offered.
    const bool available = ads->IsRewardAdUiClickable();
    control->SetInteractable(available);
    if (!available)
        LogManager::LogWarning(fmt::format("[AdRewardedButton] 广告不可用 - 已加载:{}, 加载中:{}",
                                           Engine::FormatBool(ads->IsRewardAdLoaded()),
                                           Engine::FormatBool(ads->IsRewardAdLoading())));
}

// ---- A tap ----

void AdRewardedButton::OnButtonClicked() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        LogManager::LogWarning("[AdRewardedButton] AdManager 为空，无法播放广告");
        return;
    }
    // Tested for exactly zero, since a negative count means unlimited claims and must pass.
    if (adRewardedTimes == 0) {
        ShowClaimsUsedUp();
        UpdateButtonState();
        return;
    }
    const bool available = ads->IsRewardAdUiClickable();
    if (available && ads->IsAdPlaying()) {
        ToastManager::Show("广告正在播放中，请稍候");
        UpdateButtonState();
        return;
    }
    if (!available) {
        ToastManager::Show("广告暂不可用，请稍后再试");
        // Requests an ad now so that a later tap may succeed; this tap ends here without pausing
        // the story.
        ads->LoadRewardAd();
        UpdateButtonState();
        return;
    }
    ShowConfirmation();
}

void AdRewardedButton::ShowClaimsUsedUp() {
    // Paused before a dialog is looked for; every way on from here goes through close, which
    // resumes the story, including the branch without a dialog.
    if (StoryPlayer* player = storyPlayer.Get())
        player->PauseStory();
    const auto close = [this] {
        ClearAdSubscriptions();
        ResumeStory();
    };
    const std::string message = fmt::format("今日剩余领取次数{}/{}", 0, CountText(GameGlobalConfig::RewardedAdTimes()));
    // Both dialog answers get the same callback, as there is nothing to choose, only a notice to
    // dismiss.
    if (CommonDialog* dialog = ConfirmationDialog())
        dialog->Show(WhileAlive(this, close), WhileAlive(this, close), message, "今日领取奖励次数已用完", true);
    else
        close();
}

CommonDialog* AdRewardedButton::ConfirmationDialog() {
    if (CommonDialog* dialog = commonDialogAd.Get())
        return dialog;
    // The scene's dialogs are made when first asked for; the one made here serves every later question.
    UIManager* ui = UIManager::Instance();
    if (CommonDialog* made = ui ? ui->ShowDialog() : nullptr) {
        // Stored in the same handle as a wired dialog, so the check at the top finds it next time.
        commonDialogAd = made;
        return made;
    }
    return nullptr;
}

void AdRewardedButton::ShowConfirmation() {
    CommonDialog* dialog = ConfirmationDialog();
    // Checked before the story is paused: without a dialog there would be no answer to resume it.
    if (!dialog) {
        ToastManager::Show("广告暂不可用，请稍后再试");
        return;
    }
    if (StoryPlayer* player = storyPlayer.Get())
        player->PauseStory();
    // Shows the count before this claim is spent: with 3 of 3 left the dialog says "3/3", and the
    // toast after the reward says 2.
    const std::string message = "今日剩余领取次数：" + CountText(adRewardedTimes) + "/" +
                                CountText(GameGlobalConfig::RewardedAdTimes()) + "\n您将获得以下奖励：\n" +
                                BuildRewardList();
    dialog->Show(WhileAlive(this,
                            [this] {
                                UpdateButtonState();
                                // Subscribing comes before ShowRewardAd, since an event raised
                                // during that call would otherwise find no listener.
                                SubscribeAdEvents();
                                if (AdManager* ads = AdManager::Instance())
                                    ads->ShowRewardAd();
                            }),
                 WhileAlive(this,
                            [this] {
                                UpdateButtonState();
                                ClearAdSubscriptions();
                                ResumeStory();
                            }),
                 message, "完整观看广告将获得奖励", true);
}

// ---- The ad's outcome ----

void AdRewardedButton::SubscribeAdEvents() {
    // Drops listeners left from an earlier ad, which would otherwise overwrite their ids here and
    // answer a single reward twice.
    ClearAdSubscriptions();
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    subscribedAdManager = ads;
    // The order of this list is a contract with ClearAdSubscriptions, which removes by position: 0
    // reward, 1 close, 2 error, 3 show, 4 loaded. Braced initializers are evaluated left to right,
    // so the ids land in that order.
    adSubscriptions = {
        ads->onRewardedVideo.Add(this, [this] { OnRewardComplete(); }),
        ads->onRewardVideoClose.Add(this, [this] { OnAdClosed(); }),
        ads->onAdError.Add(this, [this](const std::string& message) { OnAdError(message); }),
        ads->onAdShow.Add(this, [this] { UpdateButtonState(); }),
        ads->onAdLoaded.Add(this, [this] { UpdateButtonState(); }),
    };
}

// Ends the wait for an ad's outcome and can be called repeatedly. The ids are dropped even if the
// ad manager is gone, as the outcome handlers read an empty list as "finished".
void AdRewardedButton::ClearAdSubscriptions() {
    if (adSubscriptions.empty())
        return;
    if (auto* ads = subscribedAdManager.Get()) {
        ads->onRewardedVideo.Remove(adSubscriptions[0]);
        ads->onRewardVideoClose.Remove(adSubscriptions[1]);
        ads->onAdError.Remove(adSubscriptions[2]);
        ads->onAdShow.Remove(adSubscriptions[3]);
        ads->onAdLoaded.Remove(adSubscriptions[4]);
    }
    adSubscriptions.clear();
}

void AdRewardedButton::OnRewardComplete() {
    if (adSubscriptions.empty())
        return;  // Already ended by an earlier outcome of the same raise.
    UpdateButtonState();
    // Must precede SuccessToastText, which prints the claims left after this one has been taken
    // off.
    GrantRewards();
    ToastManager::Show(SuccessToastText());
    ResumeStory();
    // From here on a close event for the same ad is ignored, so the story is not resumed a second
    // time.
    ClearAdSubscriptions();
}

// Reached with live subscriptions only when the ad closes before a reward was reported; the story
// goes on, nothing is granted and no claim is spent.
void AdRewardedButton::OnAdClosed() {
    if (adSubscriptions.empty())
        return;
    UpdateButtonState();
    ResumeStory();
    ClearAdSubscriptions();
}

// A failed ad costs no claim: the message is logged and the story resumes as after a plain close.
void AdRewardedButton::OnAdError(const std::string& message) {
    if (adSubscriptions.empty())
        return;
    LogManager::LogError(message);
    UpdateButtonState();
    ClearAdSubscriptions();
    ResumeStory();
}

void AdRewardedButton::ResumeStory() {
    if (StoryPlayer* player = storyPlayer.Get())
        player->ResumeStory();
}

// ---- Rewards ----

std::string AdRewardedButton::BuildRewardList() const {
    VariableManager* variables = VariableManager::Instance();
    if (!variables || AdRewardedVariableNames.empty() || AdRewardedAddValues.empty()) {
        LogManager::LogWarning("[AdRewardedButton] VariableManager 或奖励配置为空，无法发放奖励");
        return "";
    }
    std::string list;
    // Names and amounts are paired by index, and the shorter list sets the limit: with 3 names and
    // 2 amounts, the third name is ignored.
    const std::size_t count = std::min(AdRewardedVariableNames.size(), AdRewardedAddValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = AdRewardedVariableNames[i];
        if (name.empty()) {
            LogManager::LogWarning(fmt::format("[AdRewardedButton] 第 {} 个奖励变量名为空，跳过", i));
            continue;
        }
        const VariableManager::Definition definition = variables->FindVariableData(name);
        if (!definition) {
            LogManager::LogWarning("[AdRewardedButton] 找不到变量 " + name + " 的数据");
            continue;
        }
        // The sign is written separately from the magnitude, so -5 is shown with one minus. Zero
        // counts as a gain and gets a plus.
        const float amount = AdRewardedAddValues[i];
        // Named as the player knows it ("金币", not "coin"), as the success toast names it.
        list += fmt::format("{}\t：\t{}{}\n", definition->GetDisplayName(), amount < 0 ? "-" : "+",
                            Engine::FormatFloat(std::fabs(amount)));
    }
    return list;
}

void AdRewardedButton::GrantRewards() {
    VariableManager* variables = VariableManager::Instance();
    // Returning here leaves the claim count untouched, since nothing could be granted.
    if (!variables || AdRewardedVariableNames.empty() || AdRewardedAddValues.empty()) {
        LogManager::LogWarning("[AdRewardedButton] VariableManager 或奖励配置为空，无法发放奖励");
        return;
    }
    const std::size_t count = std::min(AdRewardedVariableNames.size(), AdRewardedAddValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = AdRewardedVariableNames[i];
        if (name.empty()) {
            LogManager::LogWarning(fmt::format("[AdRewardedButton] 第 {} 个奖励变量名为空，跳过", i));
            continue;
        }
        // The same entries are skipped as in BuildRewardList, so the dialog does not promise a
        // variable that this loop passes over.
        if (!variables->FindVariableData(name)) {
            LogManager::LogWarning("[AdRewardedButton] 找不到变量 " + name + " 的数据");
            continue;
        }
        const float amount = AdRewardedAddValues[i];
        // The effect takes a magnitude and an operation instead of a signed number: -5 becomes
        // Subtract with 5, and 10 becomes Add with 10.
        if (VariableManager::IsBoundName(name)) {
            // "coin" is the gold balance, read nowhere from the shop layer: the amount goes to its manager.
            variables->ApplyEffect(
                {.variableName = name,
                 .value = Engine::FormatFloat(std::fabs(amount)),
                 .operation = amount < 0 ? VariableEffectOperation::Subtract : VariableEffectOperation::Add});
            continue;
        }
        // Other variables are read, changed and written back in the shop layer: a current 10 with
        // an amount of 2.5 is stored as 12.5.
        const float current = ShopLayerNumber(variables->GetShopVariable(name));
        variables->SetShopVariable(name, VariableValue(current + amount));
    }
    // One claim is spent per ad, however many entries were paid or skipped. An unlimited count
    // goes from -1 to -2 and still reads as unlimited.
    --adRewardedTimes;
}

std::string AdRewardedButton::SuccessToastText() const {
    VariableManager* variables = VariableManager::Instance();
    if (!variables || AdRewardedVariableNames.empty() || AdRewardedAddValues.empty())
        return "奖励发放成功！";
    std::vector<std::string> parts;
    const std::size_t count = std::min(AdRewardedVariableNames.size(), AdRewardedAddValues.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = AdRewardedVariableNames[i];
        const VariableManager::Definition definition = name.empty() ? nullptr : variables->FindVariableData(name);
        if (!definition)
            continue;
        const float amount = AdRewardedAddValues[i];
        const std::string shown = Engine::FormatFloat(amount);
        // Only a positive number needs a plus added, as a negative one brings its own sign.
        // Boolean entries are left out of the text, though GrantRewards does not skip them.
        switch (definition->type) {
        case VariableType::Integer:
        case VariableType::Float:
            parts.push_back(amount > 0 ? fmt::format("{} +{}", definition->GetDisplayName(), shown)
                                       : fmt::format("{} {}", definition->GetDisplayName(), shown));
            break;
        case VariableType::String: parts.push_back(fmt::format("{} {}", definition->GetDisplayName(), shown)); break;
        case VariableType::Boolean: break;
        }
    }
    std::string text = "观看广告完成！";
    // With no entry to name, the gain phrase is dropped, but the remaining count is still shown.
    if (!parts.empty())
        text += " 获得：" + fmt::format("{}", fmt::join(parts, "，"));
    return text + "\n剩余领取奖励次数：" + CountText(adRewardedTimes);
}

}  // namespace Reelplot
