// What every playthrough of the sample story does: runs the game under its driver, taps, waits, reads the state.

#pragma once

#include "support/drive_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {

using Engine::Json;

class SamplePlaythrough : public ::testing::Test {
protected:
    static constexpr const char* StartTime = "2026-03-05T10:00:00";

    /// A run of the game on the sample story, or on other content, with this test's own saved data, on a screen of
    /// `size` ("720x1280") or the driver's own; its log goes to `logFile` when one is named.
    std::unique_ptr<DriveProcess> Launch(const std::string& content = {}, const std::string& size = {},
                                         const std::string& logFile = {}) {
        // Every start at the same wall-clock time: a start after a slow run would otherwise find the player away
        // for minutes and greet them with the offline stamina.
        std::vector<std::string> arguments{"--data", data.Path(), "--now", StartTime};
        if (!content.empty())
            arguments.insert(arguments.end(), {"--content", content});
        if (!size.empty())
            arguments.insert(arguments.end(), {"--size", size});
        auto game = std::make_unique<DriveProcess>(REELPLOT_DRIVE_PROGRAM, arguments, logFile);
        // The player accepted the privacy policy at an earlier start, so the game opens on its chapters.
        game->Send({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        return game;
    }

    /// A copy of the sample story in this test's folder, changed by `edit` (given the copy's resources folder). A
    /// copy, not links: the game refuses content files that lead out of its content folder.
    std::string CopyOfSample(const std::function<void(const std::filesystem::path&)>& edit) const {
        return CopyOfContent(std::filesystem::path(REELPLOT_DRIVE_PROGRAM).parent_path() / "sample", edit);
    }

    /// The same for any content folder.
    std::string CopyOfContent(const std::filesystem::path& content,
                              const std::function<void(const std::filesystem::path&)>& edit) const {
        namespace fs = std::filesystem;
        const fs::path copy = data / "content";
        fs::remove_all(copy);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
            const fs::path target = copy / fs::relative(entry.path(), content);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::copy_file(entry.path(), target);
        }
        edit(copy / "resources");
        return copy.string();
    }

    static Json Do(DriveProcess& game, Json command) {
        const Json answer = game.Send(command);
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer << WhatShows(game, command, answer);
        return answer;
    }

    /// For a wait or a tap that failed, what the screen showed instead.
    static std::string WhatShows(DriveProcess& game, const Json& command, const Json& answer) {
        if (answer["ok"] == true || (command["do"] != "until" && command["do"] != "tap"))
            return {};
        const Json state = game.Send({{"do", "state"}});
        return "\n  on the screen: node " + state["node"].dump() + ", texts " + state["texts"].dump() + ", buttons " +
               state["buttons"].dump();
    }

    static void Tap(DriveProcess& game, const std::string& text) { Do(game, {{"do", "tap"}, {"text", text}}); }
    static void TapName(DriveProcess& game, const std::string& name) { Do(game, {{"do", "tap"}, {"name", name}}); }
    static void TapAt(DriveProcess& game, double x, double y) { Do(game, {{"do", "tap"}, {"at", {x, y}}}); }
    static void Wait(DriveProcess& game, double seconds) { Do(game, {{"do", "wait"}, {"seconds", seconds}}); }
    static void WaitFrames(DriveProcess& game, int frames) { Do(game, {{"do", "wait"}, {"frames", frames}}); }
    /// The value stored under `key` in the preferences, or null.
    static Json Stored(DriveProcess& game, const std::string& key) {
        return Do(game, {{"do", "stored"}, {"key", key}})["value"];
    }

    static void UntilNode(DriveProcess& game, const std::string& node, double seconds = 40) {
        Do(game, {{"do", "until"}, {"node", node}, {"seconds", seconds}});
    }

    static void UntilText(DriveProcess& game, const std::string& text, double seconds = 40) {
        Do(game, {{"do", "until"}, {"text", text}, {"seconds", seconds}});
    }

    /// The title menu, once the title splash and the second splash, which take every tap while they show, are gone.
    static void UntilMainMenu(DriveProcess& game) {
        UntilText(game, "开始游戏");
        Wait(game, 1);  // The second splash has faded in by then.
        for (int step = 0; step < 60 && Shows(State(game), "正在准备故事"); ++step)
            Wait(game, 0.25);
        Wait(game, 0.5);
    }

    /// The way into the game from a start: 开始游戏 on the title menu, the announcement closed, then `collection`
    /// on the story collections, up to its chapter selection.
    static void UntilSelection(DriveProcess& game, const std::string& collection = FirstCollection) {
        UntilMainMenu(game);
        Tap(game, "开始游戏");
        UntilCollections(game);
        Tap(game, collection);
        UntilText(game, "选择章节");
        // The hub's own notices of a start (the VIP panel's first look) come and go as it first shows.
        Wait(game, 1.5);
    }

    /// The story collections, with the announcement that comes a second after the game scene is up closed.
    static void UntilCollections(DriveProcess& game) {
        UntilText(game, "知道了", 10);
        Tap(game, "知道了");
        UntilText(game, "请选择故事集");
        // The screen builds its cells a second time while their clips load: a tap in those frames finds no cell.
        Wait(game, 0.5);
    }

    /// Turns the chapter carousel's pages until the tile titled `title` is on screen, then taps it.
    static void TapChapter(DriveProcess& game, const std::string& title) {
        for (int page = 0; page < 5 && !TileOnScreen(game, title); ++page) {
            TapName(game, "NextPageButton");
            Wait(game, 0.5);
        }
        Tap(game, title);
    }

    /// Whether a chapter tile with this title is on screen, not only its name in the selection band below the
    /// tiles, which is the last text on the screen.
    static bool TileOnScreen(DriveProcess& game, const std::string& title) {
        const Json state = State(game);
        const Json& texts = state["texts"];
        const auto shown = std::count(texts.begin(), texts.end(), Json(title));
        return shown >= (!texts.empty() && texts.back() == title ? 2 : 1);
    }

    /// The story collection of chapters one and two; chapter three is in "末班车".
    static constexpr const char* FirstCollection = "雨巷与黄伞";
    static constexpr const char* LastTrainCollection = "末班车";

    static Json Variable(DriveProcess& game, const std::string& name) {
        return Do(game, {{"do", "variable"}, {"name", name}})["value"];
    }

    static Json State(DriveProcess& game) { return Do(game, {{"do", "state"}}); }

    /// The driver's live figures once what an opening set going has settled.
    static Json SettledFigures(DriveProcess& game) {
        Wait(game, 2);
        return State(game)["live"];
    }

    /// Runs `openAndClose` 50 times; the live figures after the last time are those after the first.
    static void ExpectNothingLeftBehind(DriveProcess& game, const std::string& what,
                                        const std::function<void()>& openAndClose) {
        openAndClose();
        const Json first = SettledFigures(game);
        for (int time = 1; time < 50; ++time)
            openAndClose();
        EXPECT_EQ(SettledFigures(game), first) << what;
    }

    /// Whether a visible text of `state` contains `part`.
    static bool Shows(const Json& state, const std::string& part) {
        const Json& texts = state["texts"];
        return std::any_of(texts.begin(), texts.end(),
                           [&](const Json& text) { return text.get<std::string>().find(part) != std::string::npos; });
    }

    /// How many visible buttons of `state` have a name that begins with `prefix`.
    static int Buttons(const Json& state, const std::string& prefix) {
        const Json& buttons = state["buttons"];
        return static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [&](const Json& button) {
            return button["name"].get<std::string>().starts_with(prefix);
        }));
    }

    /// The visible button named `name`, or null.
    static Json Button(const Json& state, const std::string& name) {
        for (const Json& button : state["buttons"])
            if (button["name"] == name)
                return button;
        return nullptr;
    }

    /// Waits for a choice and taps it.
    static void Choose(DriveProcess& game, const std::string& choice) {
        UntilText(game, choice);
        Tap(game, choice);
    }

    /// Waits for the card of that node and takes it.
    static void DrawCard(DriveProcess& game, const std::string& card) {
        UntilCard(game, card);
        TapName(game, "CardOption_" + card);
    }

    /// Plays chapter one from the selection to its end: opens the letter at once, goes out, creeps along the wall
    /// through the wind and takes the bridge's card.
    static void PlayChapterOne(DriveProcess& game) {
        UntilSelection(game);
        TapChapter(game, "雨巷来信");
        UntilNode(game, "c1_room_letter");
        Choose(game, "立刻拆开信");
        UntilNode(game, "c1_lamp_loop");
        Choose(game, "提上灯，现在就出门");
        UntilNode(game, "c1_gust");
        Choose(game, "贴着墙根，一步一步挪过去");
        UntilNode(game, "c1_lane_walk");
        DrawCard(game, "c1_card_bridge");
        UntilNode(game, "c1_lane_end");
    }

    /// Chapter two's station: into the waiting room after 阿遥, the stopped clock's card `card`, up to the clock's
    /// loop with its two choices.
    static void ThroughTheStation(DriveProcess& game, const std::string& card) {
        UntilNode(game, "c2_station");
        Choose(game, "跟着阿遥走进候车室");
        UntilNode(game, "c2_clock_wait");
        DrawCard(game, card);
        UntilNode(game, "c2_clock_loop");
    }

    /// Waits until the card of that node is on the screen and has landed.
    static void UntilCard(DriveProcess& game, const std::string& node, double seconds = 20) {
        for (double waited = 0; waited < seconds; waited += 0.25) {
            if (!Button(State(game), "CardOption_" + node).is_null()) {
                Wait(game, 1);
                return;
            }
            Wait(game, 0.25);
        }
        ADD_FAILURE() << "no card " << node << " within " << seconds << " s";
    }

    TempFolder data;
};

}  // namespace Reelplot::Testing
