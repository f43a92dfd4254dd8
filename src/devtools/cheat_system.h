#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "story/variable_types.h"

#include <string>
#include <vector>

namespace Reelplot {

class ChapterManager;
class VariableManager;

/// A chapter's lock state and progress as the cheat forces them.
struct ChapterSetting {
    std::string chapterId;
    std::string chapterName;
    bool isLocked = false;
    bool setProgress = false;
    float progress = 0;
};

/// A variable's value as the cheat forces it; `variableType` picks the value field.
struct VariableSetting {
    std::string variableName;
    VariableType variableType = VariableType::Boolean;
    bool setValue = false;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// The developer cheat: forces chapter lock states and progress and variable values shortly after the game starts,
/// and can unlock every chapter for good. Nothing in the game calls it; a developer drives it from the debug console
/// (its operations, and `set CheatSystem.<field>` for its settings and one-shot switches). It outlives scene loads.
class CheatSystem : public Component {
public:
    bool applyOnStart = true;
    /// Seconds before each apply attempt; 1 once the automatic apply starts.
    float applyDelay = 0.5f;
    bool enableDebugMode = false;
    int defaultUnlockChapters = 3;
    std::vector<ChapterSetting> chapterSettings;
    std::vector<VariableSetting> variableSettings;
    // One-shot switches, acted on when the settings change; each clears itself.
    bool unlockAllChapters = false;
    bool lockAllChapters = false;
    bool completeAllChapters = false;
    /// After the next successful apply, unlock every chapter and save; clears itself.
    bool persistentUnlock = false;
    Handle<ChapterManager> chapterManager;
    Handle<VariableManager> variableManager;

    void Awake() override;
    void Start() override;

    void InitializeManagers();
    Routine DelayedApplySettings();
    void ApplyDebugModeSettings();
    void UpdateChapterList();
    void ApplyAllSettings();
    void ApplyChapterSettings();
    void ApplyVariableSettings();
    void PermanentUnlockChapters();
    void HandleBatchOperations();
    /// The settings changed while the game runs.
    void OnSettingsChanged();

    // By hand.
    void ManualApplySettings();
    void RefreshChapterSettings() { UpdateChapterList(); }
    void AddVariableSetting() { variableSettings.emplace_back(); }
    void ResetAllChapters();

private:
    void RegisterCommands();
    /// One apply attempt's work once the managers and chapters are there; false when it cannot run yet.
    bool TryApplyOnce();
};

}  // namespace Reelplot
