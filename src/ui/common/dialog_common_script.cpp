/*
 * Types a text out segment by segment. Show splits it and calls StartSegment; TypeSegmentRoutine
 * types the segment, FinishSegment raises the events, and WaitBetweenSegmentsRoutine waits for
 * time or a tap before GoToNextSegment goes round again. currentState steers what HandleTap does,
 * and when currentSegmentIndex runs out of segments, CompleteAllSegments ends the round.
 */
#include "ui/common/dialog_common_script.h"

#include "engine/scene/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"

namespace Reelplot {

namespace {

constexpr std::string_view DoubleDash = "——";
/// What an interval of 0 or less counts as, so that typing still goes by frames.
constexpr float ShortestInterval = 0.00001f;

}  // namespace

// Cuts at semicolons of either width, then at double dashes: "A——B;C" gives "A" with the dash on a
// new line below it, then "B", then "C". A dash with no text before it is dropped, so "——B" gives
// just "B".
std::vector<DialogCommonScript::TextSegment> DialogCommonScript::SplitTextIntoSegments(std::string_view fullText) {
    std::vector<TextSegment> segments;
    for (const std::string& rawPiece : SplitAny(fullText, ";；", {.removeEmpty = true})) {
        const std::string piece = Trim(rawPiece);
        if (piece.empty())
            continue;
        if (piece.find(DoubleDash) == std::string::npos) {
            segments.push_back({piece});
            continue;
        }
        // The dash ends its segment and announces the next; an empty part still counts for that.
        const std::vector<std::string> parts = Split(piece, DoubleDash);
        for (size_t index = 0; index < parts.size(); ++index) {
            std::string part = Trim(parts[index]);
            if (part.empty())
                continue;
            if (index + 1 < parts.size())
                part.append("\n").append(DoubleDash);
            segments.push_back({std::move(part)});
        }
    }
    return segments;
}

void DialogCommonScript::Show(const std::string& fullText) {
    // Routines of an earlier text would go on writing into the display.
    StopRoutines();
    textSegments = SplitTextIntoSegments(fullText);
    currentSegmentIndex = 0;
    isAllSegmentsComplete = false;
    isTypingComplete = false;
    advanceRequested = false;
    currentSegmentText.clear();
    SetDisplayedText("");
    currentState = DialogState::Idle;
    // A text without segments completes at once, raising OnAllSegmentsComplete before Show
    // returns.
    StartSegment();
}

void DialogCommonScript::HandleTap() {
    OnClick.Raise();
    // While typing, the first tap speeds up and the second completes the segment. Between segments
    // a tap counts only if textWaitTime is 0 or less; otherwise the pause runs its full time.
    switch (currentState) {
    case DialogState::BetweenSegments:
        if (textWaitTime <= 0)
            advanceRequested = true;
        break;
    case DialogState::TypingAcc:
        if (isClickAccEnabled)
            CompleteCurrentSegment();
        break;
    case DialogState::Typing:
        if (isClickAccEnabled)
            currentState = DialogState::TypingAcc;
        break;
    default: break;
    }
}

void DialogCommonScript::CompleteCurrentSegment() {
    if (currentState != DialogState::Typing && currentState != DialogState::TypingAcc)
        return;
    // Left running, the routine would reach FinishSegment a second time.
    StopRoutine(typingRoutine);
    SetDisplayedText(currentSegmentText);
    FinishSegment();
}

void DialogCommonScript::ResetState() {
    StopRoutines();
    SetDisplayedText("");
    // When idle, a tap raises OnClick and does nothing more.
    currentState = DialogState::Idle;
}

void DialogCommonScript::OnDestroy() {
    StopRoutines();
    OnTypingComplete.RemoveAll();
    OnSegmentComplete.RemoveAll();
    OnAllSegmentsComplete.RemoveAll();
    OnClick.RemoveAll();
}

void DialogCommonScript::StartSegment() {
    if (currentSegmentIndex >= static_cast<int>(textSegments.size())) {
        CompleteAllSegments();
        return;
    }
    currentSegmentText = currentSegmentIndex >= 0 ? textSegments[currentSegmentIndex].text : std::string();
    SetDisplayedText("");
    isTypingComplete = false;
    currentState = DialogState::Typing;
    // This can run inside waitingRoutine, and FinishSegment inside typingRoutine; each stops only
    // the other one.
    StopRoutine(typingRoutine);
    typingRoutine = StartRoutine(TypeSegmentRoutine());
}

Routine DialogCommonScript::TypeSegmentRoutine() {
    co_await NextFrame();
    if (currentSegmentText.empty()) {
        FinishSegment();
        co_return;
    }
    SetDisplayedText("");
    // Typed by code points, so no character is ever shown half-encoded.
    const std::u32string characters = DecodeUtf8(currentSegmentText);
    std::string typed;
    size_t next = 0;
    float accumulated = 0;
    while (next < characters.size()) {
        accumulated += useUnscaledTime ? Time().unscaledDeltaTime : Time().deltaTime;
        // Read every frame, so a tap's speed-up takes effect in the frame it lands; a slow frame types several.
        const float interval = TypingInterval();
        const size_t before = next;
        // The remainder carries over: at an interval of 0.05 s, a 0.12 s frame types two
        // characters and keeps 0.02 s.
        while (accumulated >= interval && next < characters.size()) {
            AppendUtf8(typed, characters[next++]);
            accumulated -= interval;
        }
        if (next != before)
            SetDisplayedText(typed);
        if (next < characters.size())
            co_await NextFrame();
    }
    FinishSegment();
}

float DialogCommonScript::TypingInterval() const {
    const float interval = currentState == DialogState::TypingAcc ? typingSpeedAcc : typingSpeed;
    // An interval of 0 would type the whole text even in a frame in which no time passed.
    return interval <= 0 ? ShortestInterval : interval;
}

void DialogCommonScript::FinishSegment() {
    // Set before the events so that handlers see the segment as done; currentState changes only
    // after them.
    isTypingComplete = true;
    if (currentSegmentIndex >= 0 && currentSegmentIndex < static_cast<int>(textSegments.size()))
        textSegments[currentSegmentIndex].isComplete = true;
    OnTypingComplete.Raise();
    OnSegmentComplete.Raise();
    if (currentSegmentIndex + 1 < static_cast<int>(textSegments.size())) {
        currentState = DialogState::BetweenSegments;
        StopRoutine(waitingRoutine);
        waitingRoutine = StartRoutine(WaitBetweenSegmentsRoutine());
    } else {
        CompleteAllSegments();
    }
}

Routine DialogCommonScript::WaitBetweenSegmentsRoutine() {
    co_await NextFrame();
    if (textWaitTime > 0) {
        co_await WaitSeconds(textWaitTime);
    } else {
        // The tap that ended an earlier pause leaves the flag set; without this reset the next
        // pause would end at once.
        advanceRequested = false;
        RoutineWait tapped = WaitUntil([this] { return advanceRequested; });
        co_await tapped;
    }
    SetDisplayedText("");
    GoToNextSegment();
}

void DialogCommonScript::GoToNextSegment() {
    ++currentSegmentIndex;
    StartSegment();
}

void DialogCommonScript::CompleteAllSegments() {
    isAllSegmentsComplete = true;
    // The last segment's text stays on display, and further taps only raise OnClick.
    currentState = DialogState::FinalComplete;
    OnAllSegmentsComplete.Raise();
}

void DialogCommonScript::StopRoutines() {
    StopRoutine(typingRoutine);
    StopRoutine(waitingRoutine);
}

void DialogCommonScript::SetDisplayedText(std::string text) {
    if (Text* target = dialogText.Get())
        target->SetText(std::move(text));
}

}  // namespace Reelplot
