#pragma once

#include "economy/currency_manager.h"
#include "economy/economy_services.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "story/variable_manager.h"
#include "story/variable_ports.h"
#include "support/engine_run.h"
#include "support/func_config.h"
#include "support/temp_folder.h"
#include "ui/common/toast.h"
#include "ui/common/toast_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot::Testing {

/// Keeps what a toast said once it is gone.
class ToastRecord : public Component {
public:
    Handle<Text> text;
    std::shared_ptr<std::string> said = std::make_shared<std::string>();

    void LateUpdate() override { Keep(); }
    void OnDestroy() override { Keep(); }

private:
    void Keep() {
        if (text)
            *said = text->GetText();
    }
};

/// One stepped run of the game's economy for each test: a fresh data folder, the function document as a built-in
/// copy read by an offline configuration manager, the variable store with "coin" connected to the currency
/// manager, a canvas and a toast manager whose messages are kept. The log lines are kept too.
class CurrencyRun : public ::testing::Test {
public:
    using FuncEntry = Testing::FuncEntry;

protected:
    CurrencyRun() { Start(); }
    ~CurrencyRun() override { run.reset(); }

    /// Ends the current run and starts another on the same folders, as a player reopening the game; `extra` are
    /// function entries after the eleven positional ones.
    void Start(const std::vector<FuncEntry>& extra = {}, std::string startTime = "2026-03-05T14:03:07") {
        run.reset();
        WriteFuncConfig(extra);
        LaunchOptions options;
        options.dataFolder = folder / "data";
        options.contentFolder = folder / "content";
        options.startTime = std::move(startTime);
        run = std::make_unique<EngineRun>(std::move(options));
        StartEngineServices();
        lines.clear();
        const EconomyServices placed = PlaceEconomyServices(lines, [this](GameObject& root, Text& text) {
            ToastRecord& record = root.AddComponent<ToastRecord>();
            record.text = &text;
            toasts.push_back({&text, record.said});
        });
        variables = placed.variables;
        canvas = placed.canvas;
        GameGlobalConfig::Initialize();
        toasts.clear();
        currency = CurrencyManager::Instance();
        Port<GoldOwner>::Connect(*currency);
        run->Frames(1);
        lines.clear();
    }

    /// Every toast shown since the run started, in order.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> messages;
        for (const auto& [text, said] : toasts)
            messages.push_back(text ? text->GetText() : *said);
        return messages;
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::vector<std::string> lines;
    std::vector<std::pair<Handle<Text>, std::shared_ptr<std::string>>> toasts;
    VariableManager* variables = nullptr;
    Canvas* canvas = nullptr;
    CurrencyManager* currency = nullptr;

private:
    void WriteFuncConfig(const std::vector<FuncEntry>& extra) const {
        std::vector<FuncEntry> entries = PositionalFuncEntries();
        entries.insert(entries.end(), {{"直接进入游戏", {"否"}}, {"打字音效", {"否"}}, {"按钮音效", {"否"}}});
        entries.insert(entries.end(), extra.begin(), extra.end());
        WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", FuncConfigDocument(entries));
    }
};

}  // namespace Reelplot::Testing
