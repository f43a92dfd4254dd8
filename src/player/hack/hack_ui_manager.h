#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/hack_ui_config_data.h"

#include <functional>
#include <string>

namespace Reelplot {

class CountDownController;
class ProgressBarController;
class SlideRailController;

namespace Engine {
class AudioSource;
class Button;
class RectTransform;
}  // namespace Engine

/// Where the needle stood at a tap.
enum class PointerHitRegion { Fail = 0, Success = 1, Critical = 2 };

/// Runs one lock-cracking game on screen: after a wait the dial shows and its needle swings, the player taps the one
/// button to stop it, and the tap is judged by where the needle stands; hits raise the bar, misses and a dial left
/// untapped lower it, and the bar fills by itself meanwhile. The game is won when the bar is full and lost when it
/// empties, or decided by the bar when the countdown runs out. Its settings are the lock-cracking settings.
class HackUIManager : public Component {
public:
    using Callback = std::function<void()>;

    AudioClipRef clickFailAudioClip;
    AudioClipRef clickSuccessAudioClip;
    AudioClipRef clickCriticalAudioClip;
    AudioClipRef hackFailAudioClip;
    AudioClipRef hackSuccessAudioClip;

    /// Raised after each judged tap, for the scene's own listeners.
    Event<> onClickFail;
    Event<> onClickSuccess;
    Event<> onClickCritical;
    /// The result, raised once when the game has closed.
    Event<> onHackFail;
    Event<> onHackSuccess;

    /// Unset parts are looked up when the component is created: the first child is the panel, whose children 0, 1
    /// and 2 carry the countdown, the dial and the bar; the button is the first one below the object.
    Handle<CountDownController> countDownController;
    Handle<SlideRailController> slideRailController;
    Handle<ProgressBarController> progressBarController;
    Handle<RectTransform> HackUIContainer;
    Handle<Button> clickButton;
    Handle<AudioSource> audioSource;

    /// The node's settings become the game's, and its sounds are loaded.
    void SetHackData(const HackUIConfigData& data);
    /// Starts a game (restarts an open one in place). `callback` runs once every earlier listener is gone, so that
    /// the caller attaches its result listeners there.
    void StartHack(Callback callback = {});
    ListenerId SetOnHackSuccessEvent(Callback callback);
    ListenerId SetOnHackFailEvent(Callback callback);
    void RemoveOnHackSuccessEvent(ListenerId listener);
    void RemoveOnHackFailEvent(ListenerId listener);
    /// A game is on screen, its closing wait included.
    bool IsHackOpen() const;
    /// Closes the game; `onClosed` runs once it has closed. Without one no result is raised. Ignored while a close
    /// is under way.
    void CloseHack(Callback onClosed = {});

    bool IsClosingHack() const { return _isClosingHack; }
    float CountdownRemaining() const { return countdownRemaining; }

    /// Inclusive of both ends, whichever way round they are given.
    static bool IsAngleInRange(float angle, float start, float end);
    /// Judges the needle where it stands now.
    PointerHitRegion GetPointerHitRegion() const;
    /// What a tap on the button does.
    void ButtonClick();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void EnsureComponentsAssigned();
    void AssignAudioClipsFromModel();
    bool AudioClipsLoad();
    void LogAudioClips() const;
    void Addlistenrs(Callback callback);
    void RemoveAllListeners();
    void SetPositionAndScale(float posX, float posY, float zoomFactor);
    void ResetPositionAndScale();
    void OpenProgressBar();
    void StopGame();
    void HideGame();

    /// A step of the game that a timer runs when it ends.
    using Step = void (HackUIManager::*)();

    void StartCountdown(float duration, Step onEnd);
    void StopCountdown(Step onEnd = nullptr);
    /// The dial timer: one pending step of the dial cycle; arming it replaces the step pending.
    void StartDedicatedCountdown(float duration, Step onEnd);
    void StopDedicatedCountdown(Step onEnd = nullptr);
    void TickCountdown(float deltaTime);
    void TickDedicatedCountdown(float deltaTime);

    void DisplaySlideRailAndCountdown();
    void CloseSlideRailAndSub();
    void CloseSlideRailAndCooldown();
    void SetClickButtonInteractable();
    void SetClickButtonNonInteractable();
    void PausePointerWaitingClose();
    void PausePointerWaiting();
    void FreezePointer();
    void ResumePointerAfterTap();

    void OnClickCritical();
    void OnClickSuccess();
    void OnClickFail();
    void ProgressBarOver();
    void ProgressBarToZero();
    void HackCountDownIsOver();
    void HackSuccess();
    void HackFail();
    void PlaySound(AudioClipRef clip);
    static AudioClipRef LoadAudioClipFromPath(const std::string& path);
    static void LoadAsyncAudioClipFromPath(const std::string& path, std::function<void(AudioClipRef)> callback);
    /// Takes one answer of the sounds asked for asynchronously.
    void TakeLoadedAudioClip(int generation, AudioClipRef HackUIManager::*field, AudioClipRef clip);

    Routine SoundRoutine(AudioClipRef clip);
    Routine CloseRoutine(Callback onClosed);

    float countdownRemaining = 0;
    bool countdownActive = false;
    Step countdownOnEnd = nullptr;
    float slideRailCountdownRemaining = 0;
    bool slideRailCountdownActive = false;
    Step slideRailCountdownOnEnd = nullptr;
    int _sfxToken = 0;
    bool _isClosingHack = false;
    Vector2 InitialPosition;
    Vector2 InitialScale{1, 1};
    /// The panel is offset and zoomed for the game on screen, once, until the game closes.
    bool panelPlaced = false;
    RoutineHandle closeRoutine;
    /// Counts the games started, so that a close finds out whether its result started another.
    int gameGeneration = 0;
    /// Counts the sound loads, so that a late answer of an older set does not count towards a newer one.
    int audioLoadGeneration = 0;
    int audioLoadsAnswered = 0;
};

}  // namespace Reelplot
