/*
 * Runs a game on two timers that Update ticks: the countdown, which limits the whole game, and the
 * dial timer, whose steps arm one another to wait, show the dial, close it and cool down.
 * StartHack arms them and hooks up the button and the bar; a tap then freezes the needle, is
 * judged by its angle and moves the bar. The bar's events or the countdown's end decide the
 * result. Settings are read from the model when needed, so SetHackData has to come before
 * StartHack. Scene parts may be absent, and each use checks for that.
 */
#include "player/hack/hack_ui_manager.h"

#include "engine/base/log.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "player/hack/hack_ui_config_model.h"
#include "player/hack/progress_bar_controller.h"
#include "player/hack/slide_rail_controller.h"
#include "ui/common/count_down_controller.h"

#include <algorithm>
#include <utility>

namespace Reelplot {

using Model = HackUIConfigModel;

void HackUIManager::Awake() {
    EnsureComponentsAssigned();
    AssignAudioClipsFromModel();
    // The object's own active flag doubles as the "game open" state that IsHackOpen reads, so
    // hiding it here also means that no game is open at first.
    Object().SetActive(false);
}

void HackUIManager::EnsureComponentsAssigned() {
    // Parts already set are kept; only empty handles are filled in.
    if (!HackUIContainer && Object().ChildCount() > 0)
        HackUIContainer = Object().Child(0).GetComponent<RectTransform>();
    if (HackUIContainer) {
        GameObject& panel = HackUIContainer->Object();
        // All three children must be there before any is looked up: a panel with two children gets
        // none of the controllers from here.
        if (panel.ChildCount() > 2) {
            if (!countDownController)
                countDownController = panel.Child(0).GetComponent<CountDownController>();
            if (!slideRailController)
                slideRailController = panel.Child(1).GetComponent<SlideRailController>();
            if (!progressBarController)
                progressBarController = panel.Child(2).GetComponent<ProgressBarController>();
        }
    }
    if (!clickButton)
        clickButton = GetComponentInChildren<Button>(true);
    if (!audioSource) {
        audioSource = GetComponent<AudioSource>();
        // Adds a source only when the object has none, so one set up in the scene keeps its own
        // settings.
        if (!audioSource) {
            AudioSource& added = Object().AddComponent<AudioSource>();
            added.SetPlayOnAwake(false);
            audioSource = added;
        }
    }
}

bool HackUIManager::IsHackOpen() const {
    return Object().ActiveSelf();
}

bool HackUIManager::IsAngleInRange(float angle, float start, float end) {
    // Sorting the ends means a range cannot wrap around: 170 to 10 covers 10..170, not the two
    // outer edges. Equal ends match that single angle only.
    return angle >= std::min(start, end) && angle <= std::max(start, end);
}

void HackUIManager::SetHackData(const HackUIConfigData& data) {
    // Must come first, since the sounds are loaded from the paths that the model now holds.
    Model::ApplyConfig(data);
    AssignAudioClipsFromModel();
}

// ---- A game ----

void HackUIManager::StartHack(Callback callback) {
    // A close still waiting for its sound belongs to the game before: it must not end this one.
    if (_isClosingHack) {
        StopRoutine(closeRoutine);
        _isClosingHack = false;
    }
    // Also counts for a start made from inside a result callback. The closing flag is already
    // cleared by then, so the closing routine is not stopped above but sees the new number and
    // leaves the screen alone.
    ++gameGeneration;
    SetPositionAndScale(Model::PosX(), Model::PosY(), Model::ZoomFactor());
    Object().SetActive(true);
    LogInfo("[hackui] 开始破解");
    if (Model::IsCountDown()) {
        if (countDownController)
            countDownController->Open(Model::CountDown(), Model::CountDownHexColor(), Model::CountDownFontSize());
        OpenProgressBar();
        StartDedicatedCountdown(Model::SlideRailDisplayWaitingTime(), &HackUIManager::DisplaySlideRailAndCountdown);
        StartCountdown(Model::CountDown(), &HackUIManager::HackCountDownIsOver);
    } else {
        if (countDownController)
            countDownController->Close();
        // A game restarted over one with a time limit would otherwise inherit its running
        // countdown and be ended by it.
        StopCountdown();
        OpenProgressBar();
        StartDedicatedCountdown(Model::SlideRailDisplayWaitingTime(), &HackUIManager::DisplaySlideRailAndCountdown);
    }
    if (progressBarController)
        progressBarController->StartAddFillAmountOverTime(Model::FillRatePerSecond());
    // Comes last and drops the result listeners attached so far, so a caller that adds its own
    // before StartHack loses them.
    Addlistenrs(std::move(callback));
}

void HackUIManager::OpenProgressBar() {
    if (progressBarController)
        progressBarController->Open(Model::ProgressBarTitle(), Model::ProgressBarTitleFontSize(),
                                    Model::ProgressBarTitleHexColor(), Model::ProgressBarInitialFill());
}

void HackUIManager::Addlistenrs(Callback callback) {
    // Clearing first keeps a restart from hooking up the button twice, which would judge one tap
    // two times.
    RemoveAllListeners();
    if (clickButton)
        clickButton->onClick.Add(this, &HackUIManager::ButtonClick);
    if (progressBarController) {
        progressBarController->onProgressBarOver.Add(this, &HackUIManager::ProgressBarOver);
        progressBarController->onProgressBarFail.Add(this, &HackUIManager::ProgressBarToZero);
    }
    if (callback)
        callback();
}

void HackUIManager::RemoveAllListeners() {
    // Clears whole events, including listeners that others put on the button and the bar. The
    // three onClick events of this class are left as they are.
    onHackSuccess.RemoveAll();
    onHackFail.RemoveAll();
    if (clickButton)
        clickButton->onClick.RemoveAll();
    if (progressBarController) {
        progressBarController->onProgressBarOver.RemoveAll();
        progressBarController->onProgressBarFail.RemoveAll();
    }
}

ListenerId HackUIManager::SetOnHackSuccessEvent(Callback callback) {
    // The returned id is what removes this one listener later; the next StartHack drops it in any
    // case.
    return onHackSuccess.Add(nullptr, std::move(callback));
}

ListenerId HackUIManager::SetOnHackFailEvent(Callback callback) {
    return onHackFail.Add(nullptr, std::move(callback));
}

void HackUIManager::RemoveOnHackSuccessEvent(ListenerId listener) {
    onHackSuccess.Remove(listener);
}

void HackUIManager::RemoveOnHackFailEvent(ListenerId listener) {
    onHackFail.Remove(listener);
}

/// The panel is placed once per game: a game started over an open one is placed from the scene's position again.
void HackUIManager::SetPositionAndScale(float posX, float posY, float zoomFactor) {
    RectTransform* panel = HackUIContainer.Get();
    if (!panel)
        return;
    // Undoes the last placement before the start values are read. With the panel at x 100 and an
    // offset of 30, a second game would otherwise start from 130 and end up at 160, and the zoom
    // would multiply up the same way.
    ResetPositionAndScale();
    InitialPosition = panel->AnchoredPosition();
    InitialScale = panel->LocalScale();
    panel->SetAnchoredPosition({InitialPosition.x + posX, InitialPosition.y + posY});
    panel->SetLocalScale({InitialScale.x * zoomFactor, InitialScale.y * zoomFactor});
    panelPlaced = true;
}

void HackUIManager::ResetPositionAndScale() {
    RectTransform* panel = HackUIContainer.Get();
    // Without a placement to undo, InitialPosition and InitialScale may still be the field
    // defaults, and writing them would move the panel away from its place in the scene.
    if (!panel || !panelPlaced)
        return;
    panel->SetAnchoredPosition(InitialPosition);
    panel->SetLocalScale(InitialScale);
    panelPlaced = false;
}

// ---- The two timers ----

void HackUIManager::Update() {
    const float deltaTime = Time().deltaTime;
    // If the countdown ends the game here, StopGame has already disarmed the dial timer, so the
    // next call does nothing in this frame.
    TickCountdown(deltaTime);
    TickDedicatedCountdown(deltaTime);
}

void HackUIManager::StartCountdown(float duration, Step onEnd) {
    countdownRemaining = duration;
    countdownOnEnd = onEnd;
    countdownActive = true;
    if (countDownController)
        countDownController->SetTime(countdownRemaining);
}

void HackUIManager::StopCountdown(Step onEnd) {
    // Drops the pending step without running it; only the step passed in is run. The remaining
    // time goes to 0, which ProgressBarOver takes as time run out when the countdown is on.
    countdownActive = false;
    countdownOnEnd = nullptr;
    countdownRemaining = 0;
    if (countDownController)
        countDownController->SetTime(0);
    if (onEnd)
        (this->*onEnd)();
}

void HackUIManager::TickCountdown(float deltaTime) {
    if (!countdownActive)
        return;
    // Clamped so that the display never shows a negative time: 0.01 left and a frame of 0.016 give
    // 0, and the countdown ends in this frame.
    countdownRemaining = std::max(countdownRemaining - deltaTime, 0.0f);
    if (countDownController)
        countDownController->SetTime(countdownRemaining);
    if (countdownRemaining > 0)
        return;
    countdownActive = false;
    const Step onEnd = std::exchange(countdownOnEnd, nullptr);
    if (onEnd)
        (this->*onEnd)();
}

void HackUIManager::StartDedicatedCountdown(float duration, Step onEnd) {
    slideRailCountdownOnEnd = onEnd;
    slideRailCountdownRemaining = duration;
    slideRailCountdownActive = true;
}

void HackUIManager::StopDedicatedCountdown(Step onEnd) {
    slideRailCountdownOnEnd = nullptr;
    slideRailCountdownActive = false;
    if (onEnd)
        (this->*onEnd)();
}

void HackUIManager::TickDedicatedCountdown(float deltaTime) {
    if (!slideRailCountdownActive)
        return;
    slideRailCountdownRemaining -= deltaTime;
    if (slideRailCountdownRemaining > 0)
        return;
    // Disarmed before the step runs, because most steps of the dial arm the timer again. Clearing
    // it afterwards would wipe out the step just armed and stop the cycle.
    slideRailCountdownActive = false;
    const Step onEnd = std::exchange(slideRailCountdownOnEnd, nullptr);
    if (onEnd)
        (this->*onEnd)();
}

// ---- The dial cycle ----

void HackUIManager::DisplaySlideRailAndCountdown() {
    SetClickButtonInteractable();
    if (slideRailController)
        slideRailController->Open(Model::CriticalStartAngle(), Model::CriticalEndAngle(), Model::SuccessStartAngle(),
                                  Model::SuccessEndAngle(), Model::PointerRotationSpeed(),
                                  Model::SlideRailInitialAngle());
    // Closing with the penalty is the default outcome; a tap in time replaces this step through
    // FreezePointer.
    StartDedicatedCountdown(Model::SlideRailDisplayDuration(), &HackUIManager::CloseSlideRailAndSub);
    if (slideRailController)
        slideRailController->StartPointer();
}

void HackUIManager::CloseSlideRailAndSub() {
    if (progressBarController)
        progressBarController->SubtractFillAmount(Model::FailSubtractValue());
    CloseSlideRailAndCooldown();
}

void HackUIManager::CloseSlideRailAndCooldown() {
    SetClickButtonNonInteractable();
    if (slideRailController)
        slideRailController->Close();
    // Closes the loop: the cooldown leads back to showing the dial, and this goes on until
    // something stops the timer.
    StartDedicatedCountdown(Model::SlideRailDisplayCooldown(), &HackUIManager::DisplaySlideRailAndCountdown);
}

void HackUIManager::SetClickButtonInteractable() {
    if (clickButton)
        clickButton->SetInteractable(true);
}

void HackUIManager::SetClickButtonNonInteractable() {
    if (clickButton)
        clickButton->SetInteractable(false);
}

void HackUIManager::FreezePointer() {
    SetClickButtonNonInteractable();
    // Cancels the pending CloseSlideRailAndSub, so a dial that was tapped does not also pay for
    // being left untapped.
    StopDedicatedCountdown();
    if (slideRailController)
        slideRailController->PausePointer();
}

void HackUIManager::PausePointerWaitingClose() {
    FreezePointer();
    StartDedicatedCountdown(Model::SlideRailClickWaitingClose(), &HackUIManager::CloseSlideRailAndCooldown);
}

void HackUIManager::PausePointerWaiting() {
    FreezePointer();
    StartDedicatedCountdown(Model::SlideRailClickWaitingClose(), &HackUIManager::ResumePointerAfterTap);
}

void HackUIManager::ResumePointerAfterTap() {
    if (slideRailController)
        slideRailController->StartPointer();
    // Arms no dial timer, so the dial now stays open for further taps instead of closing after its
    // display time.
    SetClickButtonInteractable();
}

// ---- A tap ----

void HackUIManager::ButtonClick() {
    // The pause comes before the judging: the needle is judged where it stopped, and if the
    // judgement ends the game, StopGame can still cancel the wait armed here.
    if (Model::SlideRailClickClose())
        PausePointerWaitingClose();
    else
        PausePointerWaiting();
    switch (GetPointerHitRegion()) {
    case PointerHitRegion::Critical: OnClickCritical(); break;
    case PointerHitRegion::Success: OnClickSuccess(); break;
    case PointerHitRegion::Fail: OnClickFail(); break;
    }
}

PointerHitRegion HackUIManager::GetPointerHitRegion() const {
    // Without a dial the angle is -1, so every tap counts as a miss.
    const float angle = slideRailController ? slideRailController->GetCurrentPointerAngleMapped() : -1;
    if (angle < 0)
        return PointerHitRegion::Fail;
    // Tested before the success range, which may contain it. With 60..120 inside 0..180, an angle
    // of 60 is critical and 59 a success; the other way round no tap there would be critical.
    if (IsAngleInRange(angle, Model::CriticalStartAngle(), Model::CriticalEndAngle()))
        return PointerHitRegion::Critical;
    if (IsAngleInRange(angle, Model::SuccessStartAngle(), Model::SuccessEndAngle()))
        return PointerHitRegion::Success;
    return PointerHitRegion::Fail;
}

void HackUIManager::OnClickCritical() {
    LogInfo("[hackui] 暴击命中");
    // Started before the bar moves. If the bar ends the game, the result's sound is then the newer
    // one, and the close waits for that instead of being cut short by the tap's sound.
    PlaySound(clickCriticalAudioClip);
    if (progressBarController)
        progressBarController->AddFillAmount(Model::CriticalAddValue());
    onClickCritical.Raise();
}

void HackUIManager::OnClickSuccess() {
    LogInfo("[hackui] 成功命中");
    PlaySound(clickSuccessAudioClip);
    if (progressBarController)
        progressBarController->AddFillAmount(Model::NormalAddValue());
    onClickSuccess.Raise();
}

void HackUIManager::OnClickFail() {
    LogInfo("[hackui] 未命中");
    PlaySound(clickFailAudioClip);
    if (progressBarController)
        progressBarController->SubtractFillAmount(Model::FailSubtractValue());
    // Raised after the bar has been lowered, so listeners find the new fill; the two hit handlers
    // keep the same order.
    onClickFail.Raise();
}

}  // namespace Reelplot
