#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

class MemoryManager;

/// A button elsewhere in the game that opens the memory panel through the memory manager, usable only once a
/// memory is unlocked (when `disableWhenNoMemories`).
class MemoryButton : public Component {
public:
    bool disableWhenNoMemories = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateButtonState();
    void OnMemoryButtonClicked();

private:
    void HandleMemoryUnlocked(std::string chapterId, std::string memoryId);

    Handle<Engine::Button> button;
    Handle<MemoryManager> memoryManager;
};

/// Opens and closes the memory panel through the memory manager, from a button of the scene or from code.
class MemoryUIIntegration : public Component {
public:
    Handle<Engine::Button> openMemoryButton;

    void Start() override;
    void OnDestroy() override;

    void OnOpenMemoryButtonClicked();
    void ShowMemoryUIFromCode();
    void CloseMemoryUI();
};

}  // namespace Reelplot
