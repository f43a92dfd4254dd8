#pragma once

#include "economy/currency_manager.h"
#include "economy/economy_services.h"
#include "economy/inventory_manager.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "story/variable_manager.h"
#include "story/variable_ports.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "ui/common/toast.h"
#include "ui/common/toast_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// One stepped run for each test, with a window (tiles draw their own mask): a fresh data folder, an offline
/// configuration manager, the variable store with "coin" connected to the currency manager, a canvas and a toast
/// manager whose messages are kept. Log lines are kept too.
class InventoryRun : public ::testing::Test {
protected:
    InventoryRun() { Start(); }

    ~InventoryRun() override {
        // Textures go with the objects that hold them, while their window is still open.
        Application::TearDown();
        run.reset();
        window.reset();
    }

    void Start() {
        run.reset();
        window.reset();
        LaunchOptions options;
        options.dataFolder = folder / "data";
        options.contentFolder = folder / "content";
        run = std::make_unique<EngineRun>(std::move(options));
        StartEngineServices();
        window = std::make_unique<Window>();
        lines.clear();
        const EconomyServices placed =
            PlaceEconomyServices(lines, [this](GameObject&, Text& text) { toasts.push_back(&text); });
        variables = placed.variables;
        canvas = placed.canvas;
        toasts.clear();
        currency = CurrencyManager::Instance();
        Port<GoldOwner>::Connect(*currency);
    }

    /// An Integer accumulative inventory item starting at `count`.
    static VariableData Item(std::string name, int count = 0) {
        VariableData definition;
        definition.name = std::move(name);
        definition.type = VariableType::Integer;
        definition.persistenceType = VariablePersistenceType::Accumulative;
        definition.defaultValue = std::to_string(count);
        definition.minValue = "0";
        definition.maxValue = "999";
        definition.isInventoryItem = true;
        return definition;
    }

    static VariableData Sellable(VariableData definition, int price) {
        definition.canSell = true;
        definition.sellPrice = price;
        return definition;
    }

    /// Usable: each use adds `amount` to `target`.
    static VariableData Usable(VariableData definition, const std::string& target, const std::string& amount) {
        definition.canUse = true;
        definition.useEffect = Add(target, amount);
        return definition;
    }

    static VariableEffect Add(std::string name, std::string amount) {
        VariableEffect effect;
        effect.variableName = std::move(name);
        effect.operation = VariableEffectOperation::Add;
        effect.value = std::move(amount);
        return effect;
    }

    static VariableEffect Effect(std::string name, VariableEffectOperation operation, std::string value) {
        VariableEffect effect = Add(std::move(name), std::move(value));
        effect.operation = operation;
        return effect;
    }

    /// The store's definitions, and an inventory manager that has had its first frame.
    InventoryManager& WithItems(const std::vector<VariableData>& definitions) {
        variables->InitializeVariables(definitions);
        InventoryManager& inventory = *InventoryManager::Instance();
        run->Frames(1);
        return inventory;
    }

    std::string Read(const std::string& name) { return variables->GetVariable(name).TextOrNull(); }

    std::vector<std::string> Toasts() const {
        std::vector<std::string> messages;
        for (const Handle<Text>& text : toasts)
            messages.push_back(text ? text->GetText() : std::string("?"));
        return messages;
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::unique_ptr<Window> window;
    std::vector<std::string> lines;
    std::vector<Handle<Text>> toasts;
    VariableManager* variables = nullptr;
    Canvas* canvas = nullptr;
    CurrencyManager* currency = nullptr;
};

}  // namespace Reelplot::Testing
