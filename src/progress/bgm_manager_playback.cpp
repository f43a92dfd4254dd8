/*
 * Turns a music node into sound: it finds the clip, then fades it in, after fading out a clip that
 * still sounds. PlayBGM records and saves the choice, then loads in a routine, or at once when
 * there is no LoadManager. Both ways end in PlayNewBGM, which starts the clip and its fade-in. The
 * fades set the source's volume once a frame.
 */
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "progress/bgm_manager.h"
#include "progress/built_in_assets.h"

#include <algorithm>
#include <array>

namespace Reelplot {
namespace {

constexpr std::array<std::string_view, 5> builtInAudioFolders{
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/Dialogues/",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/VoiceOver/",
};

// The length must be above zero, which the callers see to: FadeIn returns early otherwise, and the
// fade-out loops do not run. With 0.5 of 2 seconds gone it gives 0.25.
float Fraction(float elapsed, float length) {
    return std::clamp(elapsed / length, 0.0f, 1.0f);
}

/// What an asynchronous load handed over; shared with its callback, which may come after the wait gave up.
struct LoadedClip {
    AudioClipRef clip;
    bool completed = false;
};

}  // namespace

void BGMManager::PlayBGM(NodeRef node) {
    if (!node)
        return;
    // The same node asked for again is not restarted while it sounds, and is resumed if paused; if
    // neither holds, its clip is loaded and started afresh.
    if (currentNode && currentNode->nodeId == node->nodeId) {
        if (fadingOut && Playing()) {
            // Asked for again while a stop fades it out: the stop is taken back, the music goes on at its volume.
            StopStoredRoutine();
            currentBGM->SetVolume(node->volume);
            currentNode = node;
            lastPlayedBGMNode = node;
            lastStateWasNoBGM = false;
            SaveBGMState();
            return;
        }
        if (Playing())
            return;
        if (isPlaybackPaused) {
            ResumeBGM();
            return;
        }
    }
    // Recorded before the clip is loaded, because FadeOutAndPlay later takes its length from the
    // current node.
    currentNode = node;
    lastPlayedBGMNode = node;
    lastStateWasNoBGM = false;
    SaveBGMState();
    if (LoadManager::Instance()) {
        StopStoredRoutine();
        storedRoutine = StartRoutine(LoadAndPlayBGMAsync(node));
        return;
    }
    AudioClipRef clip = LoadAudioClip(node->audioClipPath);
    if (!clip) {
        LogManager::LogError("无法加载BGM文件：" + node->audioClipPath, LogTag::General);
        return;
    }
    if (!Playing()) {
        PlayNewBGM(std::move(clip), node);
        return;
    }
    StopStoredRoutine();
    storedRoutine = StartRoutine(FadeOutAndPlay(std::move(clip), node));
}

AudioClipRef BGMManager::LoadAudioClip(const std::string& path) {
    if (AudioClipRef clip = LoadBuiltInAudioClip(path))
        return clip;
    // Folders are tried in array order and the first hit wins: "rain" is looked up as it stands,
    // then directly under ChapterAudioClips, then under its BGM folder.
    for (const std::string_view folder : builtInAudioFolders)
        if (AudioClipRef clip = LoadBuiltInAudioClip(std::string(folder) + path))
            return clip;
    LogManager::LogWarning("无法在任何路径找到音频文件：" + path, LogTag::General);
    return nullptr;
}

Routine BGMManager::LoadAndPlayBGMAsync(NodeRef node) {
    auto loaded = std::make_shared<LoadedClip>();
    if (LoadManager* loader = LoadManager::Instance())
        loader->LoadAsync<AudioClip>(node->audioClipPath, [loaded](AudioClipRef clip) {
            loaded->clip = std::move(clip);
            loaded->completed = true;
        });
    float waited = 0;
    while (!loaded->completed && waited < LoadTimeoutSeconds) {
        co_await NextFrame();
        waited += Time().deltaTime;
    }
    // A clip that comes after the wait gave up is ignored.
    const AudioClipRef clip = loaded->completed ? loaded->clip : nullptr;
    if (!clip) {
        LogManager::LogError("无法加载BGM文件（异步）：" + node->audioClipPath, LogTag::General);
        co_return;
    }
    if (Playing()) {
        // The cross-fade needs a handle of its own, since storedRoutine is taken by this load,
        // which waits for it to end.
        crossFadeRoutine = StartRoutine(FadeOutAndPlay(clip, node));
        co_await crossFadeRoutine;
        co_return;
    }
    PlayNewBGM(clip, node);
}

void BGMManager::PlayNewBGM(AudioClipRef clip, NodeRef node) {
    if (!currentBGM)
        return;
    currentBGM->SetClip(std::move(clip));
    currentBGM->SetLoop(node->isLoop);
    // Silent before Play, so that the clip does not start at the volume the previous one left
    // behind.
    currentBGM->SetVolume(0);
    isPlaybackPaused = false;
    currentBGM->Play();
    // The routine stopped here may be the one that made this call, so both routines that call
    // PlayNewBGM do so as their last step.
    StopStoredRoutine();
    storedRoutine = StartRoutine(FadeIn(node));
}

Routine BGMManager::FadeIn(NodeRef node) {
    const float target = node->volume;
    const float length = node->fadeInTime;
    if (length <= 0) {
        if (currentBGM)
            currentBGM->SetVolume(target);
        co_return;
    }
    float elapsed = 0;
    while (elapsed < length) {
        if (currentBGM)
            currentBGM->SetVolume(target * Fraction(elapsed, length));
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    // The loop ends without a step at full length, so the exact target is set here. With target
    // 0.8 and length 2, one second in gives 0.4.
    if (currentBGM)
        currentBGM->SetVolume(target);
}

// Falls from the volume of the moment, so a stop during a fade-in makes no jump: from 0.6 over 3
// seconds, 0.4 is left after one. A length of zero goes straight to silence.
Routine BGMManager::FadeOut(float length) {
    const float start = currentBGM ? currentBGM->Volume() : 0;
    float elapsed = 0;
    while (elapsed < length) {
        if (currentBGM)
            currentBGM->SetVolume(start * (1 - Fraction(elapsed, length)));
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    fadingOut = false;
    BecomeSilent();
}

Routine BGMManager::FadeOutAndPlay(AudioClipRef nextClip, NodeRef nextNode) {
    const float start = currentBGM ? currentBGM->Volume() : 0;
    // By now the current node is the incoming one: its fade-out time sets the length.
    const float length = currentNode ? currentNode->fadeOutTime : 0.5f;
    if (length > 0) {
        float elapsed = 0;
        while (elapsed < length) {
            if (currentBGM)
                currentBGM->SetVolume(start * (1 - Fraction(elapsed, length)));
            co_await NextFrame();
            elapsed += Time().deltaTime;
        }
    }
    if (currentBGM)
        currentBGM->Stop();
    PlayNewBGM(std::move(nextClip), std::move(nextNode));
}

}  // namespace Reelplot
