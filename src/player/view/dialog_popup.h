#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class AudioSource;
class CanvasGroup;
class Text;
}  // namespace Engine

/// The story's dialogue box. It takes one dialogue text, splits it into segments, types each out with a tick, a
/// speaker label and the voices its markers name, waits between segments for a tap or a set time, and reports its
/// progress through its events. It knows nothing of story nodes: the screen shows and hides it, the input handler
/// forwards taps, and the story's pause holds it.
///
/// The text's grammar: segments are separated by "——" (a line showing the separator ends each but the last, and
/// waits for a tap), or else by ";" or "；". A segment may begin with a speaker tag "<name>". "#name#" plays the
/// named sound when the typing reaches it. Colour, size, bold and italic tags stay balanced at every typing step.
class DialogPopup : public Component {
public:
    enum class DialogState : std::int32_t {
        Idle = 0,
        Typing = 1,
        TypingAcc = 2,
        BetweenSegments = 3,
        FinalComplete = 4,
        Closing = 5,
    };

    /// A sound to play once this many characters of the segment's shown text have been typed.
    struct AudioTrigger {
        std::int32_t position = 0;
        std::string audioName;
    };

    /// One tag pair of a segment's shown text, over characters [start, end).
    struct ColorRange {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::string openingTag;
        std::string closingTag;
    };

    struct TextSegment {
        /// The segment without its speaker tag, the dash line appended where the segment carries one.
        std::string text;
        /// What is shown: without markers and formatting tags.
        std::string displayText;
        bool isComplete = false;
        std::string segmentSpeaker;
        std::vector<AudioTrigger> audioTriggers;
        /// By start; of equal starts the wider first.
        std::vector<ColorRange> colorRanges;
    };

    static constexpr int MaxMarkerAudioSources = 3;
    static constexpr const char* AIDialogTracePrefix = "【AI对话排查】";
    /// A speaker tag at the start of a segment: "<name>", with white space around it.
    static constexpr const char* SpeakerTagPrefixRegex = R"(^\s*<([^>]+)>\s*)";

    // ---- Set on the template ----

    Handle<Engine::Text> dialogText;
    /// May be absent: the box then shows no speaker.
    Handle<Engine::Text> speakerText;
    /// Taken from the box's object, or added, when not set.
    Handle<Engine::CanvasGroup> canvasGroup;
    /// Whether it is active decides whether the box takes taps.
    Handle<RectTransform> dialogPanel;
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.3f;

    // ---- State, which only the box changes ----

    DialogState currentState = DialogState::Idle;
    bool isAllSegmentsComplete = false;

    // ---- Events ----

    Event<> OnTypingComplete;
    /// Raised by `ForceClose` only.
    Event<> OnDialogComplete;
    /// At the start of every tap.
    Event<> OnClick;
    Event<> OnSegmentComplete;
    Event<> OnAllSegmentsComplete;

    // ---- Operations ----

    /// Shows a dialogue: fades in, then types the first segment and plays the voice. Call `ResetState` first on a
    /// fresh box.
    void Show(const std::string& text, const std::string& audioPath, const std::string& speaker);
    /// The player's tap: speeds the typing up, or goes on to the next segment when it waits for a tap.
    void HandleTap();
    /// Fades out; raises nothing.
    void Hide();
    /// Closes at once and raises `OnDialogComplete`.
    void ForceClose();
    /// Shows the whole last segment, plainly, and completes; the voices play on.
    void SetFinalSegmentComplete();
    void Pause();
    void Resume();
    /// Back to a blank, hidden box.
    void ResetState();
    /// The panel is shown and the box not faded out: taps reach it.
    bool IsVisibleForClick() const;

    DialogState GetCurrentState() const { return currentState; }
    bool IsInState(DialogState state) const { return currentState == state; }
    bool IsDialogClosed() const;
    bool AreAllSegmentsComplete() const { return isAllSegmentsComplete; }
    bool IsDialogFullyComplete() const { return isAllSegmentsComplete && currentState == DialogState::FinalComplete; }
    bool IsPaused() const { return isPaused; }

    std::int32_t CurrentSegmentIndex() const { return currentSegmentIndex; }
    /// Every segment of the dialogue as it stands once typed in full: the room the box must keep for its lines.
    std::vector<std::string> SegmentsInFull() const;

    // ---- The text's grammar ----

    /// Splits a dialogue text into its segments, each with its speaker, markers and formatting ranges.
    static std::vector<TextSegment> ParseTextSegments(const std::string& text);
    /// The first `count` shown characters of the segment, with their tags opened and closed around them.
    static std::string ComposeRichTextPreview(const TextSegment& segment, int count);
    /// Not empty, at most 100 characters, none of the characters that cannot name a file or end a marker.
    static bool IsValidAudioName(const std::string& name);

    // ---- Hooks ----

    void Awake() override;
    void OnDestroy() override;

private:
    void CopyGlobalSettings();
    void SetSpeakerLabel(const std::string& name);
    void EnsureParentAndCanvasActive();
    void StopRoutines();
    void StopDialogueAudio();
    void StopMarkerAudio();
    void KillFades();
    void BeginAfterFadeIn();

    void StartNextSegment();
    void StartTypingEffect();
    Routine TypeText();
    void FinishTypedSegment();
    void StartBetweenSegmentsWait();
    Routine BetweenSegmentsRoutine();
    bool ClickedThisFrame() const;
    void GoToNextSegment();
    void CompleteAll();

    void TriggerAudioIfNeeded(const TextSegment& segment, int position);
    void PlayAudio();
    void PlayNamedAudio(const std::string& name);
    Engine::AudioSource* GetFreeMarkerSource() const;

    RoutineHandle stateRoutine;
    std::vector<TextSegment> textSegments;
    std::int32_t currentSegmentIndex = 0;
    float typingSpeed = 0.1f;
    float typingSpeedAcc = 0.05f;
    RoutineHandle typingRoutine;
    std::string currentSegmentText;
    bool isTypingComplete = false;
    Handle<Engine::AudioSource> audioSource;
    std::string audioPath;
    std::vector<Handle<Engine::AudioSource>> markerAudioSources;
    bool isClickAccEnabled = true;
    float textWaitTime = 0;
    std::string defaultDialogSpeaker;
    bool isPaused = false;
};

}  // namespace Reelplot
