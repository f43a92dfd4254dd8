/*
 * Connects scene buttons to the memory manager's panel. MemoryButton keeps the manager it found in
 * Awake and recomputes whether its button can be used, while MemoryUIIntegration asks for the
 * manager at each call. Click listeners stay until OnDestroy, but the unlock listener is held only
 * between OnEnable and OnDisable.
 */
#include "menus/memory_button.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "progress/memory_manager.h"

namespace Reelplot {

// ---- MemoryButton ----

void MemoryButton::Awake() {
    button = GetComponent<Button>();
    if (Button* own = button.Get())
        own->onClick.Add(this, &MemoryButton::OnMemoryButtonClicked);
    memoryManager = MemoryManager::Instance();
}

void MemoryButton::OnEnable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.Add(this, &MemoryButton::HandleMemoryUnlocked);
    // Unlocks raised while the component was disabled were not heard, so the state is computed
    // afresh.
    UpdateButtonState();
}

void MemoryButton::Start() {
    // Checks again in case the unlocked memories changed since OnEnable.
    UpdateButtonState();
}

void MemoryButton::OnDisable() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->OnMemoryUnlocked.RemoveAllOf(this);
}

void MemoryButton::OnDestroy() {
    if (Button* own = button.Get())
        own->onClick.RemoveAllOf(this);
}

void MemoryButton::HandleMemoryUnlocked(std::string /*chapterId*/, std::string /*memoryId*/) {
    UpdateButtonState();
}

void MemoryButton::UpdateButtonState() {
    Button* own = button.Get();
    MemoryManager* manager = memoryManager.Get();
    // With the option off, or the button or manager missing, the button keeps the state it has.
    // Otherwise an empty list disables it and the first unlocked memory enables it.
    if (disableWhenNoMemories && own && manager)
        own->SetInteractable(!manager->GetUnlockedMemories().empty());
}

void MemoryButton::OnMemoryButtonClicked() {
    if (MemoryManager* manager = memoryManager.Get())
        manager->ShowMemoryUI();
    else
        Engine::LogWarning("无法找到MemoryManager实例，无法显示回忆界面");
}

// ---- MemoryUIIntegration ----

void MemoryUIIntegration::Start() {
    if (Button* open = openMemoryButton.Get())
        open->onClick.Add(this, &MemoryUIIntegration::OnOpenMemoryButtonClicked);
}

void MemoryUIIntegration::OnDestroy() {
    if (Button* open = openMemoryButton.Get())
        open->onClick.RemoveAllOf(this);
}

void MemoryUIIntegration::OnOpenMemoryButtonClicked() {
    if (MemoryManager* manager = MemoryManager::Instance())
        manager->ShowMemoryUI();
    else
        Engine::LogError("MemoryManager实例不存在，无法显示回忆UI");
}

void MemoryUIIntegration::ShowMemoryUIFromCode() {
    if (MemoryManager* manager = MemoryManager::Instance())
        manager->ShowMemoryUI();
}

void MemoryUIIntegration::CloseMemoryUI() {
    if (MemoryManager* manager = MemoryManager::Instance())
        manager->HideMemoryUI();
}

}  // namespace Reelplot
