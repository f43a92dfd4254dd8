/*
 * Keeps a currency bar in step with the manager's balance. Awake fills in missing parts; OnEnable
 * then applies the display configuration, subscribes and shows the present balance without
 * animation, and OnDisable removes the handlers and stops the stored routines. A later change
 * arrives in HandleCurrencyChanged, which plays a sound, fades the bar in, asks for a popup on a
 * gain and starts the counting and flashing routines. These share the displayed value, the canvas
 * group and `baseLocalScale`, which has to be captured before a pulse scales the bar.
 */
#include "economy/currency_view.h"

#include "economy/currency_manager.h"
#include "economy/currency_popup_view.h"
#include "economy/currency_recharge_panel_controller.h"
#include "engine/media/audio_source.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "progress/system_ui_config_manager.h"
#include "ui/common/toast_manager.h"

#include <algorithm>
#include <cstdint>

namespace Reelplot {
namespace {

/// Which bar asked for the popup last: one popup per frame and currency, however many bars listen. Lives for the
/// run, as the bars come and go with their screens.
struct PopupMarker {
    std::int64_t s_lastCurrencyPopupFrame = -1;
    std::string s_lastCurrencyPopupTypeForFrame;
};

PopupMarker& LastPopup() {
    return RunState<PopupMarker>();
}

}  // namespace

std::string CurrencyView::FormatCurrency(int value) {
    // Widened before negating, because the lowest int has no positive counterpart in an int.
    const long long whole = value;
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // Works from the right, so an inserted comma never shifts a position still to come. For
    // 1234567 the first comma goes in at 4, giving 1234,567, and the next at 1, giving 1,234,567.
    // With three digits or fewer `at` starts at 0 or below and nothing is inserted.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return whole < 0 ? "-" + digits : digits;
}

void CurrencyView::Awake() {
    if (!currencyText)
        LogManager::LogError("【货币UI】未设置货币文本组件");
    if (!currencyIcon)
        LogManager::LogWarning("【货币UI】未设置货币图标组件");
    if (!currencyIconRect && currencyIcon)
        currencyIconRect = &currencyIcon->Transform();
    if (!audioSource) {
        AudioSource& source = Object().AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        audioSource = &source;
    }
    // The group must exist before the visibility is set below, since SetBarInteraction does
    // nothing without one.
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    if (hideByDefault)
        SetBarInteraction(0, false);
    else
        SetBarInteraction(1, true);
    // The resting scale that every pulse multiplies and returns to. It is taken before a pulse can
    // run, so an enlarged scale is not mistaken for the base.
    baseLocalScale = Transform().LocalScale();
}

void CurrencyView::OnEnable() {
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    // Comes before the subscription, so that the icon, clips and volumes are set when the first
    // change arrives.
    ApplyCurrencyDisplayConfig();
    if (addButton) {
        // Removing first keeps a single registration, so that one tap is handled once.
        addButton->onClick.Remove(this, &CurrencyView::OnAddButtonClicked);
        addButton->onClick.Add(this, &CurrencyView::OnAddButtonClicked);
    }
    if (rechargePanelController)
        rechargePanelController->RefreshAdEntryState();
    CurrencyManager* manager = CurrencyManager::Instance();
    if (!manager) {
        LogManager::LogWarning("【货币UI】CurrencyManager实例不存在，无法订阅事件");
        return;
    }
    manager->OnCurrencyChanged.Remove(this, &CurrencyView::HandleCurrencyChanged);
    manager->OnCurrencyChanged.Add(this, &CurrencyView::HandleCurrencyChanged);
    // Changes made while the bar was disabled did not reach it, so the balance is read anew and
    // shown without counting.
    UpdateInstantly(manager->GetCurrency(currencyType));
}

void CurrencyView::OnDisable() {
    if (CurrencyManager* manager = SingleInstance<CurrencyManager>::Registered())
        manager->OnCurrencyChanged.Remove(this, &CurrencyView::HandleCurrencyChanged);
    if (addButton)
        addButton->onClick.Remove(this, &CurrencyView::OnAddButtonClicked);
    // Each handle is emptied as well as stopped, because the other methods take a filled handle
    // for a routine that still has to be stopped.
    for (RoutineHandle* routine : {&counterRoutine, &animationRoutine, &fadeRoutine, &fadeOutRoutine}) {
        if (*routine)
            StopRoutine(*routine);
        *routine = {};
    }
    // A pulse may have been stopped halfway; without this the bar would come back enlarged.
    Transform().SetLocalScale(baseLocalScale);
}

void CurrencyView::ApplyCurrencyDisplayConfig() {
    const SystemUICurrencyConfig& config = SystemUIConfigManager::GetCurrencyConfig();
    // A disabled configuration leaves the icon, clips and volumes as they are. The configured
    // paths then stay empty unless an earlier call filled them, and RetryMissingSounds passes over
    // empty paths.
    if (!config.enabled)
        return;
    if (currencyIcon) {
        // Uses the sprite at once if it can be had now; the preload below covers one that arrives
        // later.
        if (SpriteRef sprite = SystemUIConfigManager::LoadSprite(config.iconPath))
            currencyIcon->SetSprite(*sprite);
        if (!IsEmptyOrWhiteSpace(config.iconPath))
            SystemUIConfigManager::PreloadSprite(config.iconPath, WhileAlive(this, [this](SpriteRef sprite) {
                                                     // The sprite may arrive while the bar is disabled.
                                                     // It is then ignored, and the next OnEnable applies
                                                     // the configuration again.
                                                     if (sprite && currencyIcon && IsActiveAndEnabled())
                                                         currencyIcon->SetSprite(*sprite);
                                                 }));
    }
    // Ties the bar's own clip, path and volume, by reference, to their configured values, so that
    // one loop body can write all three sounds.
    struct Sound {
        AudioClipRef& clip;
        std::string& path;
        float& volume;
        const std::string& configuredPath;
        float configuredVolume;
    };
    for (const Sound& sound : {
             Sound{addCoinSound, configuredAddSoundPath, configuredAddSoundVolume, config.addSoundPath,
                   config.addSoundVolume},
             Sound{subtractCoinSound, configuredSubtractSoundPath, configuredSubtractSoundVolume,
                   config.subtractSoundPath, config.subtractSoundVolume},
             Sound{updateNumberSound, configuredUpdateSoundPath, configuredUpdateSoundVolume,
                   config.updateNumberSoundPath, config.updateNumberSoundVolume},
         }) {
        // The configuration decides, also when it names nothing: a scene clip is then dropped.
        sound.clip = IsEmptyOrWhiteSpace(sound.configuredPath)
                         ? nullptr
                         : SystemUIConfigManager::LoadAudioClip(sound.configuredPath);
        // Kept so that RetryMissingSounds can ask again for a clip that was not loaded yet.
        sound.path = sound.configuredPath;
        sound.volume = std::clamp(sound.configuredVolume, 0.0f, 1.0f);
        if (!IsEmptyOrWhiteSpace(sound.configuredPath))
            SystemUIConfigManager::PreloadAudioClip(sound.configuredPath);
    }
}

void CurrencyView::RetryMissingSounds() {
    // A preload started when the bar was enabled may have finished since.
    for (auto [clip, path] : {std::pair<AudioClipRef*, const std::string*>{&addCoinSound, &configuredAddSoundPath},
                              {&subtractCoinSound, &configuredSubtractSoundPath},
                              {&updateNumberSound, &configuredUpdateSoundPath}})
        if (!*clip && !IsEmptyOrWhiteSpace(*path))
            *clip = SystemUIConfigManager::LoadAudioClip(*path);
}

void CurrencyView::UpdateInstantly(int value) {
    currentDisplayValue = value;
    targetValue = value;
    if (currencyText)
        currencyText->SetText(FormatCurrency(value));
}

void CurrencyView::HandleCurrencyChanged(std::string type, int oldValue, int newValue, int change) {
    if (type != currencyType)
        return;
    // Done before a sound is played, so that a clip whose preload has just finished is heard on
    // this very change.
    RetryMissingSounds();
    targetValue = newValue;
    if (change == 0) {
        UpdateInstantly(newValue);
        return;
    }
    if (change > 0) {
        PlaySound(addCoinSound, configuredAddSoundVolume);
        ShowWithFade();
        PopupMarker& last = LastPopup();
        // Suppose two gold bars hear one gain in frame 120. The first finds another frame stored,
        // records 120 and gold, and shows the popup; the second matches both and skips it. The
        // coin thus flies to the icon of the bar that was called first.
        if (last.s_lastCurrencyPopupFrame != Time().frameCount ||
            last.s_lastCurrencyPopupTypeForFrame != currencyType) {
            last.s_lastCurrencyPopupFrame = Time().frameCount;
            last.s_lastCurrencyPopupTypeForFrame = currencyType;
            CurrencyPopupView::Show(change, currencyIconRect);
        }
    } else {
        PlaySound(subtractCoinSound, configuredSubtractSoundVolume);
        ShowWithFade();
    }
    if (!Object().ActiveInHierarchy()) {
        UpdateInstantly(newValue);  // A routine cannot run here; the bar shows the new balance when it comes back.
        return;
    }
    if (counterRoutine)
        StopRoutine(counterRoutine);
    // Counts from the change's own old value, not from the number on screen, so a change during a
    // count drops that count and starts at the balance it left behind.
    counterRoutine = StartRoutine(CountValue(oldValue, newValue));
    if (animationRoutine)
        StopRoutine(animationRoutine);
    Transform().SetLocalScale(baseLocalScale);
    animationRoutine = StartRoutine(FlashAndPulse(change > 0 ? addColor : subtractColor));
}

void CurrencyView::PlaySound(const AudioClipRef& clip, float volumeScale) {
    if (!audioSource || !clip)
        return;
    audioSource->PlayOneShot(clip, std::clamp(volumeScale, 0.0f, 1.0f));
}

void CurrencyView::OnAddButtonClicked() {
    if (!rechargePanelController) {
        ToastManager::Show("未绑定充值面板控制器");
        return;
    }
    rechargePanelController->OpenRechargePanel();
}

void CurrencyView::ActivateAndSetAsLastSibling() {
    Object().SetActive(true);
    Object().SetAsLastSibling();
}

void CurrencyView::DeactivateSelf() {
    Object().SetActive(false);
}

void CurrencyView::SetStoryCurrencyBarCollapsed(bool collapsed) {
    storyCurrencyBarCollapsedByHandler = collapsed;
    // A running fade, or one still waiting, would overwrite the alpha set below, so both are
    // stopped first.
    for (RoutineHandle* routine : {&fadeRoutine, &fadeOutRoutine}) {
        if (*routine)
            StopRoutine(*routine);
        *routine = {};
    }
    if (collapsed)
        SetBarInteraction(0, false);
    else
        SetBarInteraction(1, true);
}

void CurrencyView::SetBarInteraction(float alpha, bool interactive) {
    if (!canvasGroup)
        return;
    // Alpha and input are set together, so that a bar made invisible here does not go on taking
    // taps.
    canvasGroup->SetAlpha(alpha);
    canvasGroup->SetBlocksRaycasts(interactive);
    canvasGroup->SetInteractable(interactive);
}

}  // namespace Reelplot
