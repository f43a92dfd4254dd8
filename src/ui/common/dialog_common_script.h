#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

namespace Engine {
class Text;
}  // namespace Engine

/// Types a text into a text element character by character, one segment after another. Segments end at semicolons
/// and at double em dashes; after each the component waits for a time or a tap and clears the text. Taps speed the
/// typing up, then complete the segment, then move on. The scene calls `Show` and feeds `HandleTap`.
class DialogCommonScript : public Component {
public:
    enum class DialogState { Idle = 0, Typing = 1, TypingAcc = 2, BetweenSegments = 3, FinalComplete = 4, Closing = 5 };

    struct TextSegment {
        std::string text;
        bool isComplete = false;
    };

    Handle<Text> dialogText;
    /// Seconds per character.
    float typingSpeed = 0.03f;
    /// Seconds per character once a tap sped the typing up.
    float typingSpeedAcc = 0.005f;
    bool isClickAccEnabled = true;
    /// Seconds between segments; 0 or less waits for a tap.
    float textWaitTime = 0;
    bool useUnscaledTime = false;

    Event<> OnTypingComplete;
    Event<> OnSegmentComplete;
    Event<> OnAllSegmentsComplete;
    Event<> OnClick;

    void Show(const std::string& fullText);
    void HandleTap();
    /// While typing: shows the whole segment and finishes it.
    void CompleteCurrentSegment();
    /// Stops, clears the text and returns to Idle; the segments stay.
    void ResetState();

    DialogState GetCurrentState() const { return currentState; }
    bool IsInState(DialogState state) const { return currentState == state; }
    void SetDialogTextTarget(Text* newTarget) { dialogText = newTarget; }

    /// The segments of a text, as `Show` cuts it.
    static std::vector<TextSegment> SplitTextIntoSegments(std::string_view fullText);

    void OnDestroy() override;

private:
    Routine TypeSegmentRoutine();
    Routine WaitBetweenSegmentsRoutine();
    void StartSegment();
    void FinishSegment();
    void CompleteAllSegments();
    void GoToNextSegment();
    void StopRoutines();
    void SetDisplayedText(std::string text);
    float TypingInterval() const;

    DialogState currentState = DialogState::Idle;
    RoutineHandle typingRoutine;
    RoutineHandle waitingRoutine;
    std::vector<TextSegment> textSegments;
    int currentSegmentIndex = 0;
    bool isAllSegmentsComplete = false;
    bool isTypingComplete = false;
    std::string currentSegmentText;
    bool advanceRequested = false;
};

}  // namespace Reelplot
