#include "engine/base/log.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/scene/game_object.h"
#include "loading/load_manager.h"
#include "player/hack/hack_ui_config_model.h"
#include "player/hack/hack_ui_manager.h"
#include "player/hack/progress_bar_controller.h"
#include "player/hack/slide_rail_controller.h"
#include "ui/common/count_down_controller.h"

#include <array>
#include <utility>

namespace Reelplot {

using Model = HackUIConfigModel;

namespace {

/// How long a close waits when no sound is there to wait for.
constexpr float SilentCloseWait = 0.1f;

}  // namespace

// ---- The ends of a game ----

void HackUIManager::ProgressBarOver() {
    if (!Model::IsCountDown() || countdownRemaining > 0)
        HackSuccess();
}

void HackUIManager::ProgressBarToZero() {
    HackFail();
}

void HackUIManager::HackCountDownIsOver() {
    const float fill = progressBarController ? progressBarController->GetFillAmount() : 0;
    if (fill < 1)
        HackFail();
    else
        HackSuccess();
}

void HackUIManager::HackSuccess() {
    LogInfo("[hackui] 破解成功");
    StartRoutine(SoundRoutine(hackSuccessAudioClip));
    CloseHack([self = Handle<HackUIManager>(this)] {
        if (self)
            self->onHackSuccess.Raise();
    });
}

void HackUIManager::HackFail() {
    LogInfo("[hackui] 破解失败");
    StartRoutine(SoundRoutine(hackFailAudioClip));
    CloseHack([self = Handle<HackUIManager>(this)] {
        if (self)
            self->onHackFail.Raise();
    });
}

void HackUIManager::CloseHack(Callback onClosed) {
    if (_isClosingHack)
        return;
    _isClosingHack = true;
    StopGame();
    closeRoutine = StartRoutine(CloseRoutine(std::move(onClosed)));
}

void HackUIManager::StopGame() {
    if (slideRailController)
        slideRailController->PausePointer();
    if (progressBarController)
        progressBarController->PauseAddFillAmountOverTime();
    StopCountdown();
    StopDedicatedCountdown();
}

void HackUIManager::HideGame() {
    if (countDownController)
        countDownController->Close();
    if (slideRailController)
        slideRailController->Close();
    if (progressBarController)
        progressBarController->Close();
}

/// The screen went away with the story under it (a chapter's end, a return to the menus): a game still open or
/// closing ends there without a result, so that it does not come back over the next chapter.
void HackUIManager::OnDisable() {
    if (!Object().ActiveSelf())
        return;  // The game took itself off the screen.
    StopRoutine(closeRoutine);
    _isClosingHack = false;
    StopGame();
    HideGame();
    RemoveAllListeners();
    ResetPositionAndScale();
    Object().SetActive(false);
}

/// Waits for the sound of the game's end, or a moment without one, then takes the game off the screen.
Routine HackUIManager::CloseRoutine(Callback onClosed) {
    const int token = _sfxToken;
    if (!audioSource || !audioSource->IsPlaying()) {
        co_await WaitSeconds(SilentCloseWait);
    } else {
        // A newer sound, such as a tap's during the wait, ends it.
        while (audioSource && audioSource->IsPlaying() && _sfxToken == token)
            co_await NextFrame();
    }
    HideGame();
    _isClosingHack = false;
    const int game = gameGeneration;
    LogInfo("[hackui] 破解界面关闭");
    if (onClosed)
        onClosed();
    // A result that started another game leaves the screen to it.
    if (game != gameGeneration)
        co_return;
    Object().SetActive(false);
    RemoveAllListeners();
    ResetPositionAndScale();
}

// ---- Sounds ----

void HackUIManager::PlaySound(AudioClipRef clip) {
    StartRoutine(SoundRoutine(std::move(clip)));
}

Routine HackUIManager::SoundRoutine(AudioClipRef clip) {
    if (!clip || !audioSource)
        co_return;
    ++_sfxToken;
    audioSource->PlayOneShot(clip);
    co_await WaitSeconds(clip->Length());
}

AudioClipRef HackUIManager::LoadAudioClipFromPath(const std::string& path) {
    LoadManager* loader = LoadManager::Instance();
    if (path.empty() || !loader)
        return nullptr;
    return loader->Load<AudioClip>(path);
}

void HackUIManager::LoadAsyncAudioClipFromPath(const std::string& path, std::function<void(AudioClipRef)> callback) {
    LoadManager* loader = LoadManager::Instance();
    if (path.empty() || !loader) {
        callback(nullptr);
        return;
    }
    loader->LoadAsync<AudioClip>(path, std::move(callback));
}

namespace {

using ClipField = AudioClipRef HackUIManager::*;

struct SoundSetting {
    ClipField field;
    const std::string& (*path)();
};

const std::array<SoundSetting, 5>& SoundSettings() {
    static constexpr std::array<SoundSetting, 5> settings{{
        {&HackUIManager::clickFailAudioClip, &Model::ClickFailAudioClipPath},
        {&HackUIManager::clickSuccessAudioClip, &Model::ClickSuccessAudioClipPath},
        {&HackUIManager::clickCriticalAudioClip, &Model::ClickCriticalAudioClipPath},
        {&HackUIManager::hackFailAudioClip, &Model::HackFailAudioClipPath},
        {&HackUIManager::hackSuccessAudioClip, &Model::HackSuccessAudioClipPath},
    }};
    return settings;
}

}  // namespace

bool HackUIManager::AudioClipsLoad() {
    bool all = true;
    for (const SoundSetting& sound : SoundSettings()) {
        this->*sound.field = LoadAudioClipFromPath(sound.path());
        all = all && this->*sound.field;
    }
    return all;
}

void HackUIManager::AssignAudioClipsFromModel() {
    const int generation = ++audioLoadGeneration;
    if (AudioClipsLoad()) {
        LogAudioClips();
        return;
    }
    // What is not at hand yet is asked for again, each answer replacing its sound as it comes.
    audioLoadsAnswered = 0;
    for (const SoundSetting& sound : SoundSettings()) {
        LoadAsyncAudioClipFromPath(
            sound.path(), [self = Handle<HackUIManager>(this), generation, field = sound.field](AudioClipRef clip) {
                if (self)
                    self->TakeLoadedAudioClip(generation, field, std::move(clip));
            });
    }
}

void HackUIManager::TakeLoadedAudioClip(int generation, AudioClipRef HackUIManager::*field, AudioClipRef clip) {
    // The sounds of a node given since belong to another game.
    if (generation != audioLoadGeneration)
        return;
    this->*field = std::move(clip);
    if (++audioLoadsAnswered == static_cast<int>(SoundSettings().size()))
        LogAudioClips();
}

void HackUIManager::LogAudioClips() const {
    const auto name = [](const AudioClipRef& clip) { return clip ? clip->Name() : std::string("null"); };
    LogInfo("[hackui] 音效 clickFail={}, clickSuccess={}, clickCritical={}, hackFail={}, hackSuccess={}",
            name(clickFailAudioClip), name(clickSuccessAudioClip), name(clickCriticalAudioClip),
            name(hackFailAudioClip), name(hackSuccessAudioClip));
}

}  // namespace Reelplot
