/*
 * Holds the current play state and video node, and derives two things from them: the time scale
 * and the list of open choices. Choices come from the data manager's nodes, filtered by the
 * variable manager's values, and are rebuilt when the node changes or the choice state begins.
 * Making a choice changes the variables and then returns to playing.
 */
#include "progress/game_state_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/single_instance.h"
#include "progress/data_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {

GameStateManager* GameStateManager::Instance() {
    return SingleInstance<GameStateManager>::FindOrCreate("GameStateManager");
}

void GameStateManager::Awake() {
    if (!SingleInstance<GameStateManager>::Register(*this)) {
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void GameStateManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<GameStateManager>::Unregister(*this);
}

void GameStateManager::SetGameState(GameState newState) {
    // Setting the same state again does nothing, so it does not refresh the choices either;
    // `UpdateAvailableChoices` does that.
    if (newState == currentState)
        return;
    // Undoes the pause before the new state sets its own scale: from `Paused` to `ShowingAd` it
    // goes to 1 and back to 0.
    if (currentState == GameState::Paused)
        Time().timeScale = 1;
    if (currentState == GameState::ShowingChoices)
        availableChoices.clear();
    switch (newState) {
    case GameState::Playing: Time().timeScale = 1; break;
    case GameState::ShowingChoices: UpdateAvailableChoices(); break;
    case GameState::Paused:
    case GameState::ShowingAd: Time().timeScale = 0; break;
    case GameState::MainMenu:
    case GameState::Loading: break;
    }
    currentState = newState;
}

void GameStateManager::SetCurrentVideoNode(std::shared_ptr<const VideoNode> node) {
    currentVideoNode = std::move(node);
    UpdateAvailableChoices();
}

void GameStateManager::UpdateAvailableChoices() {
    availableChoices.clear();
    if (!currentVideoNode)
        return;
    DataManager* data = DataManager::Instance();
    VariableManager* variables = VariableManager::Instance();
    // The next ids need not all be choice nodes; ids without one are skipped, as are choices whose
    // conditions fail. The list holds copies, in the node's order.
    for (const std::string& nextId : currentVideoNode->nextNodeIds)
        if (const ChoiceNode* choice = data ? data->GetChoiceNode(nextId) : nullptr;
            choice && choice->CheckConditions(variables))
            availableChoices.push_back(*choice);
}

void GameStateManager::MakeChoice(const ChoiceNode* choice) {
    if (!choice)
        return;
    // Effects come before the state change, which empties the choice list when choices were
    // showing.
    choice->ApplyEffects(VariableManager::Instance());
    SetGameState(GameState::Playing);
}

}  // namespace Reelplot
