#pragma once

#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/open_log_and_local_config.h"
#include "foundation/port.h"
#include "story/variable_manager.h"
#include "story/variable_ports.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The chapter list as the chapter manager would give it.
class FakeChapters : public Component, public StoryChapterSource {
public:
    std::optional<std::string> CurrentChapterId() override { return current; }
    std::vector<std::string> ChapterIds() override { return chapters; }

    std::optional<std::string> current;
    std::vector<std::string> chapters;
};

/// One change event as a handler received it.
struct Change {
    std::string name;
    VariableValue oldValue;
    VariableValue newValue;
    std::optional<VariableEffectOperation> operation;
    std::optional<bool> shop;
};

/// A variable store on a persistent manager object, with the chapter list connected, over a store in a fresh data
/// folder, logging every tag, and a configuration manager that reads the built-in documents of the content folder.
/// `Restart` ends the run and starts another on the same folders, as a player reopening the game.
class VariableFixture : public ::testing::Test {
protected:
    VariableFixture() { Start(); }

    void Start() {
        run.reset();
        run = std::make_unique<EngineRun>(
            LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data"});
        StartEngineServices();
        engineLog.clear();
        logged.clear();
        SetEngineLogOutput([this](LogKind kind, std::string_view line) {
            if (kind == LogKind::Info)
                return;
            // The log manager's own lines come coloured; the rest went straight to the engine's log.
            (line.starts_with("<color") ? logged : engineLog).emplace_back(line);
        });
        GameObject& managers = GameObject::Create("Managers");
        PlaceOpenLog(managers);
        chapters = &managers.AddComponent<FakeChapters>();
        chapters->current = "ch1";
        chapters->chapters = {"ch1"};
        Port<StoryChapterSource>::Connect(*chapters);
        {
            ConstructionScope scope;
            config = &managers.AddComponent<ConfigManager>();
            config->forceUseLocalConfig = true;
            config->preloadConfigFiles = false;
        }
        store = &managers.AddComponent<VariableManager>();
        changes.clear();
        store->OnVariableChanged.Add(nullptr, [this](std::string name, VariableValue oldValue, VariableValue newValue,
                                                     std::optional<VariableEffectOperation> operation,
                                                     std::optional<bool> shop) {
            changes.push_back({std::move(name), std::move(oldValue), std::move(newValue), operation, shop});
        });
    }

    void Restart() { Start(); }

    /// A built-in resource; the run lists them at its first look-up, so a test writes them and then restarts.
    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    /// Whether a warning or error of the log manager holds the text.
    bool Logged(std::string_view part) const {
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    static VariableData Define(std::string name, VariableType type, VariablePersistenceType layer,
                               std::string defaultValue = "", std::string minValue = "", std::string maxValue = "") {
        VariableData definition;
        definition.name = std::move(name);
        definition.type = type;
        definition.persistenceType = layer;
        definition.defaultValue = std::move(defaultValue);
        definition.minValue = std::move(minValue);
        definition.maxValue = std::move(maxValue);
        return definition;
    }

    static VariableEffect Effect(std::string name, VariableEffectOperation operation, std::string value) {
        VariableEffect effect;
        effect.variableName = std::move(name);
        effect.operation = operation;
        effect.value = std::move(value);
        return effect;
    }

    static VariableCondition Condition(std::string name, VariableOperation operation, std::string value) {
        VariableCondition condition;
        condition.variableName = std::move(name);
        condition.operation = operation;
        condition.value = std::move(value);
        return condition;
    }

    /// The value's text, "null" for nothing: equality of texts is what the story itself compares.
    std::string Read(const std::string& name) { return store->GetVariable(name).TextOrNull(); }

    TempFolder folder;
    std::vector<Change> changes;
    /// The warnings and errors written straight to the engine's log.
    std::vector<std::string> engineLog;
    /// The warnings and errors of the log manager.
    std::vector<std::string> logged;
    FakeChapters* chapters = nullptr;
    ConfigManager* config = nullptr;
    VariableManager* store = nullptr;
    // Last, so that the run ends before what its handlers write into.
    std::unique_ptr<EngineRun> run;
};

}  // namespace Reelplot::Testing
