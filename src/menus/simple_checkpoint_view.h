#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "player/view/checkpoint_panel.h"
#include "story/story_data.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

class StoryPlayer;

/// The checkpoint panel on the in-play screen: every checkpoint node of the running story along the story graph,
/// the reached ones usable and the others locked. Opening it pauses the story; closing it resumes the story unless
/// a checkpoint was taken, which has moved the story there already. A checkpoint other than the start node is
/// confirmed first.
class SimpleCheckpointView : public Component, public CheckpointPanel {
public:
    /// The canvas under which the panel's own confirm dialog is made.
    static constexpr std::string_view DialogCanvasName = "NotionCanvas";

    // Scene settings.
    /// One entry, carrying a `CheckpointItem`.
    ObjectTemplate itemTemplate;
    Handle<Engine::RectTransform> contentParent;
    /// A confirm dialog carrying a `CommonDialog`; without it, nothing but the start node can be taken.
    ObjectTemplate dialogTemplate;
    Handle<Engine::Button> closeButton;
    /// Looked up in the scene when not set.
    Handle<StoryPlayer> _storyPlayer;

    /// Raised after a successful load from the panel.
    Event<std::string> OnCheckpointLoaded;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void RefreshCheckpoints() override;
    /// Whether B can be reached from A along the video nodes of the story.
    bool IsNodeBefore(const std::string& nodeIdA, const std::string& nodeIdB);
    void CreateCheckpointItem(NodeRef<VideoNode> node, const std::string& chapterId);
    void OnCheckpointClicked(NodeRef<VideoNode> node);
    void ShowDialog(const std::string& title, const std::string& message, std::function<void()> onConfirm);
    void OnCloseButtonClicked();
    /// Takes the checkpoint at once, without confirmation; the panel stays open.
    void OnCheckpointButtonClicked(const std::string& nodeId);
    /// Makes a picture from the clip at `videoPath` (a path or URL), at 0.3 of its length.
    Routine GetVideoFirstFrame(std::string videoPath, std::function<void(SpriteRef)> callback);

    bool UserConfirmedCheckpoint() const { return userConfirmedCheckpoint; }

private:
    StoryPlayer* FindStoryPlayer();
    /// Negative when a comes first.
    int CompareCheckpoints(const VideoNode& a, const VideoNode& b);
    /// Loads the checkpoint for an entry; a failure keeps the panel open and lets its closing resume the story.
    bool TakeCheckpoint(const std::string& nodeId);

    bool userConfirmedCheckpoint = false;
    bool lastLoadFailed = false;
};

}  // namespace Reelplot
