#include "playthrough/random_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <iostream>
#include <utility>

namespace Reelplot::Testing {

using Engine::Json;

namespace {

/// Local time of the first start, the same as the playthroughs'.
constexpr std::tm firstStart = {.tm_sec = 0, .tm_min = 0, .tm_hour = 10, .tm_mday = 5, .tm_mon = 2, .tm_year = 126};

constexpr std::size_t historyLength = 30;

int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

/// The game frames a command lets pass, as the driver steps them.
int FramesOf(const Json& command) {
    const std::string name = command["do"].get<std::string>();
    if (name == "wait")
        return command["frames"].get<int>();
    if (name == "tap" || name == "key")
        return 2;
    if (name == "drag")
        return std::max(2, FramesFor(command["seconds"].get<double>())) + 2;
    if (name == "type" || name == "focus")
        return 1;
    return 0;
}

/// Whether a tap on the button would do something: it can be used, and nothing such as a modal's backdrop lies over it.
bool Usable(const Json& button) {
    return button["enabled"] == true && button["reachable"] == true;
}

}  // namespace

bool ShowsSomethingAlive(const Json& state) {
    if (state["video"].is_object() && state["video"]["playing"] == true)
        return true;
    if (!state["sounds"].empty())
        return true;
    const Json& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(), Usable);
}

RandomPlayer::RandomPlayer(Options options) : options(std::move(options)), random(this->options.seed) {
    // Small screens, as drawing in software under the sanitizers dominates a frame, of each shape the game's layout
    // must hold at: 16:9 twice as often, 20:9, 4:3 and portrait.
    static constexpr std::array sizes = {"320x180", "320x180", "400x180", "240x180", "180x320"};
    screenSize = sizes[Below(sizes.size())];
    std::tm start = firstStart;
    wallClock = static_cast<double>(timegm(&start));
}

RandomPlayer::Figures RandomPlayer::Run() {
    Start();
    while (figures.actions < options.actions && figures.fault.empty()) {
        const Json action = NextAction();
        ++figures.actions;
        history.push_back(std::to_string(figures.actions) + ": " + action.dump());
        if (options.trace)
            std::cerr << "[random player] " << history.back() << "\n";
        if (history.size() > historyLength)
            history.pop_front();
        if (Play(action) || Restart())
            Look();
    }
    if (game && figures.fault.empty()) {
        game->Send({{"do", "quit"}});
        if (const int code = game->End(); code != 0)
            Fail("the game ended with code " + std::to_string(code) + " at its quit");
    }
    return figures;
}

void RandomPlayer::Start() {
    std::vector<std::string> arguments{"--data",        options.data, "--now",
                                       WallClockText(), "--seed",     std::to_string(options.seed % 1000000),
                                       "--size",        screenSize};
    if (!options.content.empty())
        arguments.insert(arguments.end(), {"--content", options.content});
    game = std::make_unique<DriveProcess>(options.program, arguments);
    quietSeconds = 0;
    actionSeconds = 0;
    lastScreen.clear();
    // How ads end and whether the device is online are the world's, not the game's: they hold across a restart.
    if (!online)
        game->Send({{"do", "network"}, {"on", false}});
    if (!adOutcome.empty())
        game->Send({{"do", "ads"}, {"outcome", adOutcome}});
    game->Send({{"do", "wait"}, {"frames", 1}});
    Look();
}

Json RandomPlayer::NextAction() {
    const std::uint64_t roll = Below(1000);
    if (roll < 200)
        return TapTowardsTheStory();
    if (roll < 480)
        return TapOnButton();
    if (roll < 580)
        return TapAnywhere();
    if (roll < 640)
        return Drag();
    if (roll < 730)
        return Key();
    if (roll < 880)
        return Wait();
    if (roll < 900)
        return Text();
    if (roll < 930)
        return FocusLossAndReturn();
    if (roll < 955) {
        online = !online;
        return Json::array({{{"do", "network"}, {"on", online}}});
    }
    if (roll < 975)
        return ClockJump();
    if (roll < 998)
        return AdOutcome();
    return Json::array({{{"do", "quit"}}});
}

Json RandomPlayer::TapTowardsTheStory() {
    // The sample's way in, from the title to a chapter, and what a story offers to go on. Chapter one, in the first
    // collection, is the one open to a new player: its ways weigh three times as much as the others, which lead to
    // locked chapters, and a chapter selection that does not show it is left for one that does.
    static constexpr std::array ways = {"开始游戏", "同意", "知道了", "雨巷与黄伞", "末班车", "雨巷来信", "黄伞"};
    static constexpr std::array openWays = {"雨巷与黄伞", "雨巷来信"};
    std::vector<std::pair<Json, double>> offered;
    bool chapterOneShows = false;
    for (const Json& text : state["texts"]) {
        const std::string shown = text.get<std::string>();
        if (std::find(ways.begin(), ways.end(), shown) == ways.end())
            continue;
        const bool open = std::find(openWays.begin(), openWays.end(), shown) != openWays.end();
        chapterOneShows = chapterOneShows || shown == "雨巷来信";
        offered.emplace_back(Json{{"do", "tap"}, {"text", text}}, open ? 3.0 : 1.0);
    }
    for (const Json& button : state["buttons"]) {
        const std::string name = button["name"].get<std::string>();
        if (Usable(button) && (name.starts_with("ChoiceButton_") || name.starts_with("CardOption_")))
            offered.emplace_back(Json{{"do", "tap"}, {"at", button["at"]}}, 3.0);
    }
    const bool onTheSelection =
        std::find(state["texts"].begin(), state["texts"].end(), Json("选择章节")) != state["texts"].end();
    if (onTheSelection && !chapterOneShows)
        for (const Json& button : state["buttons"])
            if (Usable(button) && (button["name"] == "LastPageButton" || button["name"] == "HomeButton"))
                offered.emplace_back(Json{{"do", "tap"}, {"at", button["at"]}}, 2.0);
    // Inside the story with nothing to choose yet, the way on is to let the clip play.
    const bool storyPlays =
        !state["node"].get<std::string>().empty() && state["video"].is_object() && state["video"]["playing"] == true;
    if (offered.empty())
        return storyPlays ? Wait() : TapOnButton();
    double total = 0;
    for (const auto& way : offered)
        total += way.second;
    double pick = Between(0, total);
    for (const auto& [way, weight] : offered) {
        pick -= weight;
        if (pick <= 0)
            return Json::array({way});
    }
    return Json::array({offered.back().first});
}

Json RandomPlayer::TapOnButton() {
    // Buttons tapped less often so far are likelier, so that the player finds its way past the first screens.
    std::vector<std::pair<Json, double>> enabled;
    double total = 0;
    for (const Json& button : state["buttons"])
        if (Usable(button)) {
            const double weight = 1.0 / (1 + taps[button["name"].get<std::string>() + button["text"].dump()]);
            enabled.emplace_back(button, weight);
            total += weight;
        }
    if (enabled.empty())
        return TapAnywhere();
    double pick = Between(0, total);
    for (const auto& [button, weight] : enabled) {
        pick -= weight;
        if (pick <= 0 || &button == &enabled.back().first) {
            ++taps[button["name"].get<std::string>() + button["text"].dump()];
            return Json::array({{{"do", "tap"}, {"at", button["at"]}}});
        }
    }
    return TapAnywhere();
}

Json RandomPlayer::TapAnywhere() {
    return Json::array({{{"do", "tap"}, {"at", {Between(0, 1), Between(0, 1)}}}});
}

Json RandomPlayer::Drag() {
    // From a flick to a slow drag: a longer one only adds frames of the same moves.
    const Json from = {Between(0, 1), Between(0, 1)};
    const Json to = {Between(0, 1), Between(0, 1)};
    return Json::array({{{"do", "drag"}, {"from", from}, {"to", to}, {"seconds", Between(0.05, 0.5)}}});
}

Json RandomPlayer::Key() {
    static constexpr std::array keys = {"Escape",    "Escape", "Escape", "Tab",      "Tab",   "Return", "Return",
                                        "F9",        "F9",     "Space",  "Left",     "Right", "Up",     "Down",
                                        "Backspace", "Delete", "PageUp", "PageDown", "Home",  "End",    "F1",
                                        "F12",       "A",      "Z",      "1"};
    return Json::array({{{"do", "key"}, {"key", keys[Below(keys.size())]}}});
}

Json RandomPlayer::Wait() {
    // Mostly short; now and then, while a story clip plays, long enough for it to play out. Elsewhere short waits add
    // up to the same game time, with a look at the screen between them.
    const bool clipPlays = state["video"].is_object() && state["video"]["playing"] == true;
    const double seconds = clipPlays && Below(4) == 0 ? Between(2, 8) : Between(0.02, 0.6);
    return Json::array({{{"do", "wait"}, {"frames", FramesFor(seconds)}}});
}

Json RandomPlayer::Text() {
    static constexpr std::array texts = {
        "雨巷",           "a",
        "Hello, 世界",    "",
        "0123456789",     "\xF0\x9F\x8C\xA7 \xE2\x80\x94 ☂",
        "<b>粗</b>{var}", "很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长"};
    return Json::array({{{"do", "type"}, {"text", texts[Below(texts.size())]}}});
}

Json RandomPlayer::FocusLossAndReturn() {
    // Whether the game is away for a frame or for half a second, it has paused and must come back the same way.
    const int away = static_cast<int>(1 + Below(30));
    return Json::array(
        {{{"do", "focus"}, {"on", false}}, {{"do", "wait"}, {"frames", away}}, {{"do", "focus"}, {"on", true}}});
}

Json RandomPlayer::ClockJump() {
    // Forward by a minute to some days, past midnights and refills; now and then back, as a device's clock is set.
    const double seconds = std::exp(Between(std::log(60.0), std::log(4 * 86400.0)));
    wallClock += Below(4) == 0 ? -seconds : seconds;
    return Json::array({{{"do", "clock"}, {"to", WallClockText()}}});
}

Json RandomPlayer::AdOutcome() {
    static constexpr std::array outcomes = {"reward", "reward", "skip", "close", "error", "nofill", "silent"};
    adOutcome = outcomes[Below(outcomes.size())];
    return Json::array({{{"do", "ads"}, {"outcome", adOutcome}}});
}

bool RandomPlayer::Play(const Json& action) {
    actionSeconds = 0;
    for (const Json& command : action) {
        const Json answer = game->Send(command);
        const double seconds = FramesOf(command) / 60.0;
        figures.gameSeconds += seconds;
        actionSeconds += seconds;
        wallClock += seconds;
        if (answer["ok"] != true) {
            if (answer["error"].get<std::string>().starts_with("the program"))
                return false;
            ++figures.refused;
        }
        if (command["do"] == "quit")
            return false;
    }
    return true;
}

bool RandomPlayer::Restart() {
    const int code = game->End();
    game.reset();
    if (code != 0) {
        Fail("the game ended with code " + std::to_string(code) + " (a sanitizer's report or a crash: see its log)");
        return false;
    }
    ++figures.restarts;
    Start();
    return true;
}

void RandomPlayer::Look() {
    state = game->Send({{"do", "state"}});
    if (state["ok"] != true) {
        Restart();
        return;
    }
    if (const std::string node = state["node"].get<std::string>(); !node.empty())
        figures.nodes.insert(node);
    if (options.trace)
        std::cerr << "[random player] node " << state["node"] << ", texts " << state["texts"] << "\n";
    // A screen that changes is animating, even with nothing to tap on it.
    std::string screen = state["texts"].dump() + state["buttons"].dump();
    const bool changed = screen != lastScreen;
    lastScreen = std::move(screen);
    // Offline, the game covers the screen with "等待网络连接..." while what it waits for times out on its own: the
    // player is told to wait, which is no dead end. The count starts again once the device is back online.
    if (ShowsSomethingAlive(state) || changed || !online) {
        quietSeconds = 0;
        return;
    }
    quietSeconds += actionSeconds;
    if (quietSeconds > options.quietLimit)
        Fail("a dead end: nothing plays and nothing can be tapped for " + std::to_string(quietSeconds) +
             " s; the screen: " + state.dump());
}

void RandomPlayer::Fail(const std::string& what) {
    std::string fault = "seed " + std::to_string(options.seed) + ", action " + std::to_string(figures.actions) + ": " +
                        what + "\nthe last actions:\n";
    for (const std::string& action : history)
        fault += "  " + action + "\n";
    figures.fault = std::move(fault);
}

std::string RandomPlayer::WallClockText() const {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(wallClock));
    std::tm local{};
    gmtime_r(&seconds, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &local);
    return text.data();
}

}  // namespace Reelplot::Testing
