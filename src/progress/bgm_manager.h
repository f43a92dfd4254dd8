#pragma once

#include "engine/base/handle.h"
#include "engine/media/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/bgm_node.h"
#include "story/story_data.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The background music of a running story, authored as music nodes: one clip at a time on one audio source, with
/// fade-in, fade-out and cross-fade, pause and resume. The last music node played is remembered in the preferences
/// store, so that a story entered again, or resumed after a restart, gets its music back.
///
/// One persistent instance, added by `GameManagers` or made by `Instance`.
class BGMManager : public Component {
public:
    using NodeRef = std::shared_ptr<const BGMNode>;

    static constexpr std::string_view LAST_BGM_NODE_ID_KEY = "LastBGMNodeId";
    static constexpr std::string_view LAST_BGM_STATE_KEY = "LastBGMState";
    /// An asynchronous clip load is given up after this much frame time.
    static constexpr float LoadTimeoutSeconds = 10;

    /// The registered instance, else a new persistent one; it never looks in the scene.
    static BGMManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void PlayBGM(NodeRef node);
    void PauseBGM();
    void ResumeBGM();
    void StopBGM(float fadeOutTime);
    void ApplyBGMNodeAction(NodeRef node);
    /// The path names no clip: empty, blank, or one of the editor's "none" entries.
    static bool IsStopAudioClipPath(std::string_view path);
    /// Chooses and applies the music for a video node that starts; the id of the music node now current, or none.
    std::optional<std::string> SmartPlayBGM(const VideoNode* videoNode, const std::shared_ptr<StoryData>& storyData);
    /// The first music node of the document that leads to the video node.
    static NodeRef FindBGMConnectedToVideoNode(const std::string& videoNodeId,
                                               const std::shared_ptr<StoryData>& storyData);
    static NodeRef GetBGMNodeConnectedFromVideoNode(const std::string& videoNodeId,
                                                    const std::shared_ptr<StoryData>& storyData) {
        return FindBGMConnectedToVideoNode(videoNodeId, storyData);
    }
    bool IsCurrentBGMConnectedToVideoNode(const std::string& videoNodeId,
                                          const std::shared_ptr<StoryData>& storyData) const;
    void LoadBGMState();
    void RestoreBGMState() { LoadBGMState(); }
    void RestoreBGMFromSavedState(const std::shared_ptr<StoryData>& storyData);
    /// Silence at once, without a fade.
    void StopCurrentBGM();
    void SetNoBGMState();
    const NodeRef& GetLastPlayedBGMNode() const { return lastPlayedBGMNode; }
    bool WasLastStateNoBGM() const { return lastStateWasNoBGM; }
    void SetVolume(float volume);
    float GetVolume() const;

    /// The music node whose music is current; null for silence.
    const NodeRef& CurrentNode() const { return currentNode; }
    bool IsPlaybackPaused() const { return isPlaybackPaused; }
    AudioSource* Source() const { return currentBGM.Get(); }

private:
    Routine LoadAndPlayBGMAsync(NodeRef node);
    static AudioClipRef LoadAudioClip(const std::string& path);
    void PlayNewBGM(AudioClipRef clip, NodeRef node);
    Routine FadeIn(NodeRef node);
    Routine FadeOut(float length);
    Routine FadeOutAndPlay(AudioClipRef nextClip, NodeRef nextNode);
    void SaveBGMState();
    void StopStoredRoutine();
    void BecomeSilent();
    bool Playing() const;
    /// Applies the node found for a starting video node, and tells which music node is current afterwards.
    std::optional<std::string> ApplyFoundNode(const NodeRef& node);
    static NodeRef FindNodeById(const std::shared_ptr<StoryData>& storyData, const std::string& nodeId);

    Handle<AudioSource> currentBGM;
    /// The fade or load the manager runs, at most one.
    RoutineHandle storedRoutine;
    /// The cross-fade that a finished load started; a stop ends it too.
    RoutineHandle crossFadeRoutine;
    /// The stored routine is the fade-out of a stop.
    bool fadingOut = false;
    NodeRef currentNode;
    bool isPlaybackPaused = false;
    NodeRef lastPlayedBGMNode;
    bool lastStateWasNoBGM = false;
    bool duplicate = false;
};

}  // namespace Reelplot
