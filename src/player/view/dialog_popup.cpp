/*
 * Runs the outer life of a dialogue box: it sets up the sound sources, fades the box in and out,
 * takes taps, and holds or clears what is running on pause, close and reset. Show parses the text
 * into segments and starts a fade; the end of that fade, not Show itself, starts the typing and
 * the voice. The state field links the parts: a tap picks its action from it, and closing passes
 * through Closing to Idle. Routines and sounds run on by themselves, so Hide, ForceClose and
 * ResetState stop them before putting the box away.
 */
#include "player/view/dialog_popup.h"

#include "engine/media/audio_source.h"
#include "engine/scene/tween.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "ui/common/typing_sound_player.h"
#include "ui/common/ui_tweens.h"

#include <exception>

namespace Reelplot {

namespace {

Engine::AudioSource& AddQuietSource(GameObject& object) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(false);
    source.SetVolume(1);
    return source;
}

}  // namespace

// ---- Creation and destruction ----

void DialogPopup::Awake() {
    if (!canvasGroup) {
        canvasGroup = GetComponent<Engine::CanvasGroup>();
        if (!canvasGroup)
            canvasGroup = &Object().AddComponent<Engine::CanvasGroup>();
    }
    if (dialogText)
        dialogText->SetRichText(true);
    // The dialogue source is looked up before the marker sources are added to the same object;
    // afterwards the lookup could return one of those, and a marker sound would share the voice's
    // source. An object without a source ends up with four: one for the voice and three for
    // markers.
    audioSource = GetComponent<Engine::AudioSource>();
    if (!audioSource)
        audioSource = &AddQuietSource(Object());
    markerAudioSources.clear();
    for (int i = 0; i < MaxMarkerAudioSources; ++i)
        markerAudioSources.emplace_back(&AddQuietSource(Object()));
    canvasGroup->SetAlpha(0);
    Object().SetActive(false);
    TypingSoundPlayer::EnsureInitialized();
    CopyGlobalSettings();
    isPaused = false;
}

void DialogPopup::OnDestroy() {
    // An exception from the clean-up is logged here and does not leave the hook; the steps after
    // the one that threw are skipped.
    try {
        isPaused = false;
        KillFades();
        StopRoutines();
        StopDialogueAudio();
        StopMarkerAudio();
        if (audioSource)
            audioSource->SetClip(nullptr);
        OnTypingComplete.RemoveAll();
        OnDialogComplete.RemoveAll();
        OnClick.RemoveAll();
        OnSegmentComplete.RemoveAll();
        OnAllSegmentsComplete.RemoveAll();
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("【对话框】销毁时出错: ") + error.what(), LogTag::UI);
    }
}

// Taken as copies in Awake and again at each Show, so a changed setting reaches the box with its
// next dialogue at the latest.
void DialogPopup::CopyGlobalSettings() {
    isClickAccEnabled = GameGlobalConfig::IsClickAcc();
    textWaitTime = GameGlobalConfig::TextWaitTime();
    typingSpeed = GameGlobalConfig::TypingSpeed();
    typingSpeedAcc = GameGlobalConfig::TypingSpeedAcc();
}

// ---- Showing and closing ----

void DialogPopup::Show(const std::string& text, const std::string& newAudioPath, const std::string& speaker) {
    CopyGlobalSettings();
    audioPath = newAudioPath;
    defaultDialogSpeaker = speaker;
    textSegments = ParseTextSegments(text);
    currentSegmentIndex = 0;
    isAllSegmentsComplete = false;
    isTypingComplete = false;
    isPaused = false;
    currentState = DialogState::Idle;
    if (speakerText)
        SetSpeakerLabel(speaker);
    else
        LogManager::LogWarning("【对话框】speakerText 未设置，不显示说话人", LogTag::UI);

    EnsureParentAndCanvasActive();
    Object().SetActive(true);
    if (dialogPanel)
        dialogPanel->Object().SetActive(true);
    else
        LogManager::LogError("【对话框】dialogPanel 未设置，对话框无法接收点击", LogTag::UI);
    Engine::Canvas::ForceUpdateCanvases();

    // Without a canvas group there is no fade whose completion could start the typing, so it is
    // started directly.
    if (!canvasGroup) {
        LogManager::LogError("【对话框】CanvasGroup 缺失，无法淡入", LogTag::UI);
        BeginAfterFadeIn();
        return;
    }
    canvasGroup->SetAlpha(0);
    // The fade can outlast the box, so the callback holds a handle and does nothing once the box
    // is gone.
    Handle<DialogPopup> self(this);
    FadeAlpha(*canvasGroup, 1, fadeInDuration).OnComplete([self] {
        if (self)
            self->BeginAfterFadeIn();
    });
}

void DialogPopup::BeginAfterFadeIn() {
    StartNextSegment();
    PlayAudio();
}

// Needs speakerText to be set, which Show checks first. "A" is shown as "（A）"; a blank name clears
// the label instead of leaving empty brackets.
void DialogPopup::SetSpeakerLabel(const std::string& name) {
    speakerText->SetText(Engine::IsEmptyOrWhiteSpace(name) ? "" : "（" + name + "）");
}

void DialogPopup::Hide() {
    currentState = DialogState::Closing;
    StopRoutines();
    StopDialogueAudio();
    StopMarkerAudio();
    // Old fades go before the new one starts: killed afterwards, the fade-out would be lost along
    // with the callback that deactivates the box.
    KillFades();
    Handle<DialogPopup> self(this);
    const auto closed = [self] {
        if (!self)
            return;
        self->Object().SetActive(false);
        self->currentState = DialogState::Idle;
        self->isPaused = false;
    };
    if (canvasGroup)
        FadeAlpha(*canvasGroup, 0, fadeOutDuration).OnComplete(closed);
    else
        closed();
}

void DialogPopup::ForceClose() {
    currentState = DialogState::Closing;
    StopRoutines();
    StopDialogueAudio();
    StopMarkerAudio();
    TypingSoundPlayer::Stop();
    // A fade-in still running would otherwise begin typing in the closed box.
    KillFades();
    Object().SetActive(false);
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    currentState = DialogState::Idle;
    isPaused = false;
    // Raised last, when the box is already Idle and unpaused, so a handler may call Show at once
    // without the lines above undoing it.
    OnDialogComplete.Raise();
}

// With no segments it returns without raising anything. With three, the index becomes 2, and state
// and flags are set before the events, so handlers already find IsDialogFullyComplete true.
void DialogPopup::SetFinalSegmentComplete() {
    if (textSegments.empty())
        return;
    StopRoutines();
    currentSegmentIndex = static_cast<std::int32_t>(textSegments.size()) - 1;
    TextSegment& last = textSegments.back();
    if (dialogText) {
        dialogText->SetText(last.displayText.empty() ? last.text : last.displayText);
        last.isComplete = true;
    }
    isAllSegmentsComplete = true;
    isTypingComplete = true;
    currentState = DialogState::FinalComplete;
    TypingSoundPlayer::Stop();
    OnTypingComplete.Raise();
    OnSegmentComplete.Raise();
    OnAllSegmentsComplete.Raise();
}

// Raises no event and leaves subscribers attached. Of the global settings it rereads just the two
// typing speeds; Show copies the rest.
void DialogPopup::ResetState() {
    StopRoutines();
    StopDialogueAudio();
    StopMarkerAudio();
    textSegments.clear();
    currentSegmentIndex = 0;
    isAllSegmentsComplete = false;
    isTypingComplete = false;
    isPaused = false;
    currentSegmentText.clear();
    audioPath.clear();
    defaultDialogSpeaker.clear();
    typingSpeed = GameGlobalConfig::TypingSpeed();
    typingSpeedAcc = GameGlobalConfig::TypingSpeedAcc();
    currentState = DialogState::Idle;
    if (dialogText)
        dialogText->SetText("");
    if (speakerText)
        speakerText->SetText("");
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    Object().SetActive(false);
}

// ---- Taps and the story's pause ----

void DialogPopup::HandleTap() {
    // Raised before the state is read, so a handler that closes the box with ForceClose leaves it
    // Idle and the tap does nothing more.
    OnClick.Raise();
    switch (currentState) {
    case DialogState::Typing:
        if (isClickAccEnabled)
            currentState = DialogState::TypingAcc;
        break;
    case DialogState::BetweenSegments:
        // A wait time of 0 or less means the segment waits for a tap; with 1.5, say, the tap
        // changes nothing here.
        if (textWaitTime <= 0) {
            StopRoutine(stateRoutine);
            GoToNextSegment();
        }
        break;
    case DialogState::FinalComplete:
        // Moving the story on belongs to the input handler and the story flow, not to the box.
        LogManager::Log(std::string(AIDialogTracePrefix) + "对话已全部完成，点击仅向外传递", LogTag::UI);
        break;
    case DialogState::Idle:
    case DialogState::TypingAcc:
    case DialogState::Closing: break;
    }
}

void DialogPopup::Pause() {
    if (isPaused)
        return;
    isPaused = true;
    if (audioSource && audioSource->IsPlaying())
        audioSource->Pause();
    for (const Handle<Engine::AudioSource>& source : markerAudioSources)
        if (source && source->IsPlaying())
            source->Pause();
    TypingSoundPlayer::Pause();
}

void DialogPopup::Resume() {
    if (!isPaused)
        return;
    isPaused = false;
    if (audioSource)
        audioSource->UnPause();
    // Pause keeps no record of which sources it held, so each live one is told to go on.
    for (const Handle<Engine::AudioSource>& source : markerAudioSources)
        if (source)
            source->UnPause();
    TypingSoundPlayer::Resume();
}

// ---- Queries ----

bool DialogPopup::IsVisibleForClick() const {
    return dialogPanel && dialogPanel->Object().ActiveInHierarchy() && canvasGroup && canvasGroup->Alpha() > 0.01f;
}

// Not the opposite of IsVisibleForClick: on an active box at alpha 0.005 in mid-fade, both return
// false. Without a canvas group, activity alone decides.
bool DialogPopup::IsDialogClosed() const {
    return !Object().ActiveInHierarchy() || (canvasGroup && canvasGroup->Alpha() <= 0);
}

// ---- Helpers ----

void DialogPopup::EnsureParentAndCanvasActive() {
    GameObject* parent = Object().Parent();
    if (parent && !parent->ActiveSelf())
        parent->SetActive(true);
    // Show calls this before activating the box, so an inactive box always enters the walk, which
    // then switches on each inactive ancestor up to the root.
    if (!Object().ActiveInHierarchy())
        for (GameObject* ancestor = Object().Parent(); ancestor; ancestor = ancestor->Parent())
            if (!ancestor->ActiveSelf())
                ancestor->SetActive(true);
    auto* canvas = GetComponentInParent<Engine::Canvas>(true);
    if (!canvas)
        return;
    if (!canvas->Object().ActiveSelf())
        canvas->Object().SetActive(true);
    if (!canvas->IsEnabled())
        canvas->SetEnabled(true);
}

void DialogPopup::StopRoutines() {
    StopRoutine(typingRoutine);
    StopRoutine(stateRoutine);
    typingRoutine = {};
    stateRoutine = {};
}

void DialogPopup::StopDialogueAudio() {
    if (audioSource)
        audioSource->Stop();
}

void DialogPopup::StopMarkerAudio() {
    for (const Handle<Engine::AudioSource>& source : markerAudioSources) {
        if (!source)
            continue;
        if (source->IsPlaying())
            source->Stop();
        source->SetClip(nullptr);
    }
}

void DialogPopup::KillFades() {
    if (canvasGroup)
        Engine::KillTweensOf(canvasGroup);
    if (dialogPanel)
        Engine::KillTweensOf(dialogPanel);
}

}  // namespace Reelplot
