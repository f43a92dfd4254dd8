#pragma once

#include "engine/scene/component.h"
#include "story/choice_node.h"
#include "story/video_node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Reelplot {

/// The state holder of the older play flow: the game's state with its effect on the time scale, the current video
/// node and the choices available after it. Only the older save path reads it.
class GameStateManager : public Component {
public:
    enum class GameState : std::int32_t {
        MainMenu = 0,
        Playing = 1,
        ShowingChoices = 2,
        Paused = 3,
        Loading = 4,
        ShowingAd = 5,
    };

    /// The registered instance, else the one in the scene, else a new persistent one.
    static GameStateManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void SetGameState(GameState newState);
    GameState GetCurrentState() const { return currentState; }
    void SetCurrentVideoNode(std::shared_ptr<const VideoNode> node);
    const std::shared_ptr<const VideoNode>& GetCurrentVideoNode() const { return currentVideoNode; }
    /// Applies the choice's effects and plays on.
    void MakeChoice(const ChoiceNode* choice);
    std::vector<ChoiceNode> GetAvailableChoices() const { return availableChoices; }
    void UpdateAvailableChoices();

private:
    GameState currentState = GameState::MainMenu;
    std::shared_ptr<const VideoNode> currentVideoNode;
    std::vector<ChoiceNode> availableChoices;
    bool duplicate = false;
};

}  // namespace Reelplot
