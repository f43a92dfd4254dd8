#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/input/key.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class InputField;
class Text;
}  // namespace Engine

class StoryPlayer;
class WebPasteBridge;
struct ChapterData;
/// What a jump into another chapter keeps while it runs.
struct CrossChapterJump;

/// The node jumper, titled "节点跳转器": sends the running story to any node by its id, within the loaded story or
/// into another chapter. The id is typed, pasted or read from the clipboard, and may sit inside a copied log line or
/// compiler message; the outcome shows in a coloured status line that empties itself after 3 s. Placed with its panel
/// by the scene of a development build; `toggleKey` opens and closes it.
class NodeJumpController : public Component {
public:
    static constexpr Color errorColor{1, 0, 0, 1};
    static constexpr Color successColor{0, 1, 0, 1};
    static constexpr Color warningColor{1, 235.0f / 255, 4.0f / 255, 1};
    /// Frames a cross-chapter jump waits for the chapter's story to arrive.
    static constexpr int maxLoadWaitFrames = 90;

    Handle<StoryPlayer> storyPlayer;
    Handle<GameObject> jumpPanel;
    Handle<Engine::InputField> nodeIdInput;
    Handle<Engine::Button> jumpButton;
    Handle<Engine::Button> closeButton;
    Handle<Engine::Text> statusText;
    Handle<Engine::Text> currentNodeText;
    /// Taken from the own object, else from a child, when not set.
    Handle<WebPasteBridge> webPasteBridge;
    /// The diagnostic logs and the jump-logic probe; the panel and the key work either way.
    bool enableDebugMode = true;
    Engine::Key toggleKey = Engine::Key::F9;

    /// The registered controller, else the first one in the scene (then registered); never made.
    static NodeJumpController* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsPanelActive() const { return isPanelActive; }
    void ToggleJumpPanel();
    void ShowJumpPanel();
    void HideJumpPanel();

    void JumpToNode(const std::string& nodeId);
    void JumpToNodeDirect(const std::string& nodeId) { JumpToNode(nodeId); }
    /// Opens the panel when it is closed, then jumps.
    void ActivateAndJumpToNode(const std::string& nodeId);

    std::string GetCurrentNodeId() const;
    /// Whether the loaded story holds a video, choice, music, card, jump or tip node with exactly this id.
    bool IsNodeExists(const std::string& nodeId) const;
    bool ValidateNodeExists(const std::string& nodeId) const { return IsNodeExists(nodeId); }
    /// The node id in a raw text: a GUID-shaped id anywhere in it, else what is left once log and compiler noise,
    /// file paths and positions are stripped; none when nothing usable (at most 100 characters) remains.
    static std::optional<std::string> CleanNodeId(const std::string& raw);

    void ShowStatus(const std::string& message, Color color);
    void UpdateCurrentNodeDisplay();

    void OnJumpButtonClicked();
    void OnCloseButtonClicked() { ToggleJumpPanel(); }
    void OnNodeIdInputEndEdit(std::string text);

private:
    void WireListeners();
    void RegisterCommands();
    void TryFillFromClipboardAndJump();
    bool FallbackClipboardJump(const std::string& text);
    void LogMissingNode(const std::string& chapterId, const std::string& nodeId) const;
    /// The debug probe before a cross-chapter play: what the jump logic and the checkpoints would make of the node.
    void ProbeBeforePlay(const std::string& chapterId, const std::string& nodeId) const;

    Routine ClearStatusAfter(float seconds);
    Routine CheckPlaybackAfterJump(std::string targetNodeId);
    /// Finds the chapter that holds the node, loads its story and plays the node.
    Routine JumpToNodeCrossChapter(std::string nodeId);
    /// Loads the jump's chapter and makes its node the current one; `loaded` once the node is in the story.
    Routine LoadJumpChapter(std::shared_ptr<CrossChapterJump> jump);
    /// Plays the node, once more if the loaded story's own start took over; `played` unless both attempts failed.
    Routine PlayJumpTarget(std::shared_ptr<CrossChapterJump> jump);
    /// Plays the node, by a jump when playing it fails.
    bool StartPlaying(const std::string& nodeId);
    /// Points the story player, the chapters and the checkpoints at the jump's chapter and node, and starts
    /// loading its story.
    void StartLoadingJumpChapter(const CrossChapterJump& jump);
    /// The story's own start took the player elsewhere than the node asked for.
    void LogNodeMovedOnLoad(const std::string& nodeId, const std::string& current) const;
    void WarnOfCheckpointMismatch(const std::string& chapterId) const;
    void LogRetryMismatch(const std::string& nodeId) const;
    /// Stops what plays (a frame for it to stop) and makes the node the story player's and its chapter's current one.
    Routine ForceCurrentNode(std::string chapterId, std::string nodeId);

    bool isPanelActive = false;
};

}  // namespace Reelplot
