// How the dialogue box types its segments, waits between them and plays their sounds.

#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "player/view/dialog_popup.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/typing_sound_player.h"

#include <array>
#include <exception>

namespace Reelplot {

namespace {

/// Where marker sounds are looked for, in this order.
constexpr std::array<std::string_view, 5> MarkerAudioFolders = {
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/Dialogues",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/VoiceOver",
};

// An index outside the list counts as no dash line, so callers need not check it first.
// ParseTextSegments adds the line to a piece that another piece follows: "A——B" gives "A" with the
// dash line and a plain "B", so the reader must tap after "A".
bool CarriesDashLine(const std::vector<DialogPopup::TextSegment>& segments, std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(segments.size()) &&
           segments[index].displayText.find("——") != std::string::npos;
}

}  // namespace

// ---- Segments ----

void DialogPopup::StartNextSegment() {
    // An index past the end, which includes an empty list, finishes the dialogue at once instead
    // of reading a segment that is not there.
    if (currentSegmentIndex >= static_cast<std::int32_t>(textSegments.size())) {
        CompleteAll();
        return;
    }
    const TextSegment& segment = textSegments[currentSegmentIndex];
    currentSegmentText = segment.text;
    if (speakerText)
        SetSpeakerLabel(segment.segmentSpeaker.empty() ? defaultDialogSpeaker : segment.segmentSpeaker);
    // This also removes a dash-line segment, which BetweenSegmentsRoutine leaves on screen while
    // it waits.
    if (dialogText)
        dialogText->SetText("");
    isTypingComplete = false;
    // Every segment starts at normal speed, even after a tap sped the last one up.
    currentState = DialogState::Typing;
    TypingSoundPlayer::ResetThrottle();
    StartTypingEffect();
}

// Composes each segment up to its last character, so formatting tags are in place and closed, and
// sound markers are left out.
std::vector<std::string> DialogPopup::SegmentsInFull() const {
    std::vector<std::string> segments;
    segments.reserve(textSegments.size());
    for (const TextSegment& segment : textSegments)
        segments.push_back(ComposeRichTextPreview(segment, Engine::CharacterCount(segment.displayText)));
    return segments;
}

// The running routine is stopped first; otherwise two of them would write their prefixes to the
// same label in turn.
void DialogPopup::StartTypingEffect() {
    StopRoutine(typingRoutine);
    typingRoutine = StartRoutine(TypeText());
}

Routine DialogPopup::TypeText() {
    if (!dialogText || currentSegmentText.empty())
        co_return;
    // A copy: the box may be given another text while this one types.
    const TextSegment segment = textSegments[currentSegmentIndex];
    // A segment of markers alone shows nothing, but takes a step for each character it was written with.
    const int steps = Engine::CharacterCount(segment.displayText.empty() ? currentSegmentText : segment.displayText);
    // Position 0 belongs to markers written before the first character. "#bell#Hi" sounds here,
    // before anything shows, while "Hi#bell#" has position 2 and sounds in the loop once "i" is
    // up.
    TriggerAudioIfNeeded(segment, 0);
    for (int i = 0; i < steps; ++i) {
        while (isPaused)
            co_await Engine::NextFrame();
        // The prefix is composed anew at each step because a tag must be closed even when its text
        // is only partly shown: bold "Hi" appears first as "<b>H</b>", then as "<b>Hi</b>".
        const std::string prefix = ComposeRichTextPreview(segment, i + 1);
        const bool accelerated = currentState == DialogState::TypingAcc;
        TypingSoundPlayer::PlayTick(accelerated);
        if (dialogText)
            dialogText->SetText(prefix);
        TriggerAudioIfNeeded(segment, i + 1);
        // The state is read at each step, so a tap that speeds up typing takes hold from the next
        // wait; the one already begun keeps its length.
        co_await Engine::WaitSeconds(currentState == DialogState::TypingAcc ? typingSpeedAcc : typingSpeed);
    }
    FinishTypedSegment();
}

// The completion flags are set before the two events, so a listener finds the segment finished.
// The index and the typing state move on only after both have been raised.
void DialogPopup::FinishTypedSegment() {
    isTypingComplete = true;
    if (currentSegmentIndex < static_cast<std::int32_t>(textSegments.size()))
        textSegments[currentSegmentIndex].isComplete = true;
    TypingSoundPlayer::Stop();
    OnTypingComplete.Raise();
    OnSegmentComplete.Raise();
    // The wait is entered only when another segment follows. The last one completes the dialogue
    // straight away, even if it ends with a dash line, as the text "A——" does.
    if (currentSegmentIndex + 1 < static_cast<std::int32_t>(textSegments.size())) {
        currentState = DialogState::BetweenSegments;
        StartBetweenSegmentsWait();
    } else {
        CompleteAll();
    }
}

void DialogPopup::StartBetweenSegmentsWait() {
    StopRoutine(stateRoutine);
    stateRoutine = StartRoutine(BetweenSegmentsRoutine());
}

// The story's pause does not hold this wait: its timer and its click checks go on.
Routine DialogPopup::BetweenSegmentsRoutine() {
    // A press lasts for the frame it happens in, so skipping one keeps the tap that ended the
    // typing from also dismissing the segment.
    co_await Engine::NextFrame();
    // With textWaitTime at 1.5 and no dash line the next segment comes by itself after 1.5
    // seconds; a dash line, or a time of zero or less, makes it wait for a tap.
    const bool waitsForClick = CarriesDashLine(textSegments, currentSegmentIndex) || textWaitTime <= 0;
    if (!waitsForClick) {
        co_await Engine::WaitSeconds(textWaitTime);
    } else {
        while (!ClickedThisFrame())
            co_await Engine::NextFrame();
    }
    if (dialogText && !CarriesDashLine(textSegments, currentSegmentIndex))
        dialogText->SetText("");
    GoToNextSegment();
}

// Each touch is looked at, so a second finger counts while the first is still held down. Only the
// start of a touch counts, and the box must also be visible for clicks.
bool DialogPopup::ClickedThisFrame() const {
    bool touchBegan = false;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i)
        touchBegan = touchBegan || Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began;
    return (Engine::Input::GetPointerDown(0) || touchBegan) && IsVisibleForClick();
}

void DialogPopup::GoToNextSegment() {
    ++currentSegmentIndex;
    if (currentSegmentIndex < static_cast<std::int32_t>(textSegments.size()))
        StartNextSegment();
    else
        CompleteAll();
}

// Flag and state are set before the event, so that listeners already see the dialogue as complete.
void DialogPopup::CompleteAll() {
    isAllSegmentsComplete = true;
    currentState = DialogState::FinalComplete;
    OnAllSegmentsComplete.Raise();
}

// ---- Sounds ----

void DialogPopup::TriggerAudioIfNeeded(const TextSegment& segment, int position) {
    for (const AudioTrigger& trigger : segment.audioTriggers)
        if (trigger.position == position && !trigger.audioName.empty())
            PlayNamedAudio(trigger.audioName);
}

// The spoken line has its own source and does not draw on the marker sources. A failure is logged
// and goes no further, so the text carries on without sound.
void DialogPopup::PlayAudio() {
    if (audioPath.empty() || !audioSource)
        return;
    try {
        AudioClipRef clip = BuiltInResources::LoadAudioClip(audioPath);
        if (!clip) {
            LogManager::LogError("【对话框】对话语音未找到: " + audioPath, LogTag::UI);
            return;
        }
        audioSource->SetClip(std::move(clip));
        audioSource->Play();
    } catch (const std::exception& error) {
        LogManager::LogError("【对话框】播放对话语音出错: " + audioPath + " " + error.what(), LogTag::UI);
    }
}

void DialogPopup::PlayNamedAudio(const std::string& name) {
    try {
        AudioClipRef clip;
        // The first folder that yields a clip wins: "bell" is tried directly under
        // ChapterAudioClips, then under BGM, and so on. A name present in two folders plays from
        // the earlier one.
        for (const std::string_view folder : MarkerAudioFolders) {
            clip = BuiltInResources::LoadAudioClip(std::string(folder) + "/" + name);
            if (clip)
                break;
        }
        if (!clip) {
            LogManager::LogError("【对话音频】未找到音频: " + name, LogTag::UI);
            return;
        }
        // The source is picked after the clip is found, so a missing file is reported as missing
        // even while each source is busy.
        Engine::AudioSource* source = GetFreeMarkerSource();
        if (!source) {
            LogManager::LogWarning("【对话音频】音频源已满，丢弃音频: " + name, LogTag::UI);
            return;
        }
        source->SetClip(std::move(clip));
        source->Play();
    } catch (const std::exception& error) {
        LogManager::LogError("【对话音频】播放音频出错: " + name + " " + error.what(), LogTag::UI);
    }
}

// Returns the first idle source, still owned by the popup, or null when none is idle. The caller
// then drops the new sound and does not cut off one that is playing.
Engine::AudioSource* DialogPopup::GetFreeMarkerSource() const {
    for (const Handle<Engine::AudioSource>& source : markerAudioSources)
        if (source && !source->IsPlaying())
            return source.Get();
    return nullptr;
}

}  // namespace Reelplot
