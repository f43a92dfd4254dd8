/*
 * Times subtitle lines against the video clip and shows them one after another in a single text.
 * Initialize must succeed before StartSubtitles will run a group; that call resets the shared
 * clock and starts the PlaySubtitleGroup routine. The routine waits on WaitForClock for each
 * line's start and end, and ReadClock supplies the time from the clip or, after its end, from the
 * game's frames. Pause and Resume steer the same clock through storyPaused and hold or release the
 * voice.
 */
#include "player/view/subtitle_controller.h"

#include "engine/base/log.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace Reelplot {

namespace {

constexpr float CreatedTextSize = 32;
/// How far the clip may run ahead of the game's clock in one frame before it counts as sent ahead: well above what
/// a slow frame at the top speed gives.
constexpr double SendAheadAllowance = 0.5;

// Gives the file name without folder or extension, so "Stories/intro.mp4" yields "intro"; a player
// without a clip yields nothing.
std::optional<std::string> ClipName(const Engine::VideoPlayer* player) {
    if (!player || !player->Clip())
        return std::nullopt;
    return std::filesystem::path(player->Clip().Path()).stem().string();
}

}  // namespace

// ---- Set-up ----

void SubtitleController::Initialize(Handle<RectTransform> container, Handle<Engine::VideoPlayer> player) {
    Engine::LogWarning("【字幕系统】开始初始化字幕控制器");
    subtitleContainer = container;
    videoPlayer = player;
    audioSource = &Object().AddComponent<Engine::AudioSource>();
    audioSource->SetPlayOnAwake(false);
    if (!subtitleContainer) {
        Engine::LogError("【字幕系统】初始化失败：字幕容器为空");
        return;
    }
    AttachText(*subtitleContainer);
    Clear();
    isInitialized = true;
    Engine::LogWarning("【字幕系统】字幕控制器初始化完成");
}

// Uses a text already under the container, or creates one.
void SubtitleController::AttachText(RectTransform& container) {
    subtitleText = container.Object().GetComponentInChildren<Engine::Text>();
    if (subtitleText)
        return;
    GameObject& object = GameObject::Create("SubtitleText", &container.Object());
    Engine::Text& text = object.AddComponent<Engine::Text>();
    text.SetFontSize(CreatedTextSize);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    text.SetColor(Color::White());
    RectTransform& rect = object.Transform();
    // Anchors at opposite corners with no extra size make the text fill its container and follow
    // its size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    subtitleText = &text;
    Engine::LogWarning("【字幕系统】创建了新的字幕文本组件");
}

// ---- Groups ----

void SubtitleController::StartSubtitles(const SubtitleGroup& group) {
    if (!isInitialized) {
        Engine::LogError("【字幕系统】尝试播放字幕但控制器未初始化");
        return;
    }
    if (group.subtitles.empty()) {
        Engine::LogWarning("【字幕系统】没有字幕数据可播放");
        return;
    }
    Engine::LogInfo("【字幕系统】开始播放字幕组，共{}条字幕", group.subtitles.size());
    // Must come before the lines below: it resets currentPlayingNodeId and, through Clear, sets
    // isComplete to true, which would undo what they set for the new group.
    StopSubtitles();
    currentPlayingNodeId = ClipName(videoPlayer.Get());
    isComplete = false;
    // A new group belongs to a clip that has not been started under a pause yet.
    storyPaused = false;
    clock = {};
    currentSubtitleCoroutine = StartRoutine(PlaySubtitleGroup(group));
}

// Ends a group early: isComplete becomes true through Clear, but onSubtitlesComplete is not
// raised.
void SubtitleController::StopSubtitles() {
    if (currentSubtitleCoroutine.IsRunning()) {
        Engine::LogWarning("【字幕系统】停止播放字幕");
        StopRoutine(currentSubtitleCoroutine);
    }
    currentSubtitleCoroutine = {};
    if (audioSource && audioSource->IsPlaying())
        audioSource->Stop();
    currentPlayingNodeId.reset();
    Clear();
}

void SubtitleController::Clear() {
    if (subtitleText)
        subtitleText->SetText("");
    isComplete = true;
}

void SubtitleController::Pause() {
    storyPaused = true;
    if (audioSource && audioSource->IsPlaying())
        audioSource->Pause();
}

void SubtitleController::Resume() {
    storyPaused = false;
    if (audioSource)
        audioSource->UnPause();
}

// The group is taken by value because the routine runs on over later frames, when the caller's
// group may no longer exist.
Routine SubtitleController::PlaySubtitleGroup(SubtitleGroup group) {
    if (!videoPlayer) {
        Engine::LogError("【字幕系统】VideoPlayer未设置");
        co_return;
    }
    while (!videoPlayer || !videoPlayer->IsPlaying()) {
        if (!videoPlayer)
            co_return;
        co_await NextFrame();
    }
    // Where the clip stands when the lines begin is no jump ahead.
    clock.clipTime = videoPlayer->Time();
    // Lines run strictly in turn. One starting at 2 for 3 seconds is cleared at 5; a next line due
    // at 4 therefore appears at 5, yet still ends by its own start and duration.
    for (const SubtitleData& line : group.subtitles) {
        co_await WaitForClock(line.startTime);
        ShowLine(line);
        const float endTime = line.startTime + line.duration;
        co_await WaitForClock(endTime);
        ClearLine();
    }
    // Set before the event is raised, so that listeners asking IsComplete already get true.
    isComplete = true;
    onSubtitlesComplete.Raise();
    Engine::LogInfo("【字幕系统】所有字幕播放完成");
}

// A mark already reached returns without waiting a frame, so after a skip, when the clock reads
// infinity, all remaining lines pass in one go.
Routine SubtitleController::WaitForClock(double mark) {
    while (ReadClock() < mark)
        co_await NextFrame();
}

double SubtitleController::ReadClock() {
    const Engine::FrameTime& time = Engine::Time();
    // Time is added and jumps are judged once per frame number; a second read in the same frame
    // would otherwise count deltaTime twice.
    if (clock.frame != time.frameCount) {
        clock.frame = time.frameCount;
        const Engine::VideoPlayer* player = videoPlayer.Get();
        if (clock.clipEnded) {
            // clipEnded stays set until StartSubtitles resets the clock, so from here on game time
            // alone counts, and a story pause holds it. With the clip ended at 10, a mark at 12 is
            // reached after 2 unpaused seconds.
            if (!storyPaused)
                clock.sinceEnd += time.deltaTime;
        } else if (player && player->IsPlaying()) {
            const double now = player->Time();
            // At a frame time of 0.02 and speed 2 the limit is 0.54: going from 10 to 10.04 is
            // ordinary playback, while 10 to 30 marks the clip as sent ahead.
            if (now - clock.clipTime > time.deltaTime * player->PlaybackSpeed() + SendAheadAllowance)
                clock.sentAhead = true;
            clock.clipTime = now;
        } else if (!storyPaused) {
            // A stopped clip reads as its start again; a clip that played out stands at its end. A skip sends the
            // clip towards its end and stops it there in the same frame.
            if (player) {
                const double now = player->Time();
                if (now - clock.clipTime > SendAheadAllowance)
                    clock.sentAhead = true;
                // The larger value keeps the clock from falling back: a clip stopped at 10 that
                // now reads 0 stays at 10.
                clock.clipTime = std::max(clock.clipTime, now);
            }
            clock.clipEnded = true;
        }
    }
    if (!clock.clipEnded)
        return clock.clipTime;
    return clock.sentAhead ? std::numeric_limits<double>::infinity() : clock.clipTime + clock.sinceEnd;
}

// ---- Lines ----

void SubtitleController::ShowLine(const SubtitleData& line) {
    if (!subtitleText)
        return;
    subtitleText->SetText(line.text);
    Engine::LogInfo("【字幕系统】显示字幕：{}，时间：{}秒", line.text, FormatFixed(clock.clipTime, 2));
    // A voice still playing from an earlier line is not cut off; this line then shows without its
    // own.
    if (!line.audioPath.empty() && !(audioSource && audioSource->IsPlaying()))
        PlayVoice(line.audioPath);
}

void SubtitleController::PlayVoice(const std::string& audioPath) {
    const AudioClipRef clip = BuiltInResources::LoadAudioClip(audioPath);
    if (!clip) {
        Engine::LogError("【字幕系统】无法加载音效：{}", audioPath);
        return;
    }
    if (!audioSource)
        return;
    audioSource->SetClip(clip);
    audioSource->Play();
    Engine::LogInfo("【字幕系统】播放音频 - 节点：{}，音频：{}", currentPlayingNodeId.value_or(""), audioPath);
}

// Unlike Clear, this leaves isComplete alone, as more lines of the group may follow.
void SubtitleController::ClearLine() {
    if (!subtitleText)
        return;
    subtitleText->SetText("");
    Engine::LogInfo("【字幕系统】清除字幕，时间：{}秒", FormatFixed(clock.clipTime, 2));
}

}  // namespace Reelplot
