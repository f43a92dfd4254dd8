/*
 * Carries out JSON commands against the real game and reports what a player would see, hear or
 * find saved. Handle looks up the command's "do" name in Commands::table, runs the function found
 * there and merges its result into the reply. Commands that need the game call Driver::Game, which
 * starts it on first use, so commands that only touch saved data, the clock or the network can
 * prepare things beforehand. Time moves only through Driver::Frames, and input is injected between
 * frames. A command fails by throwing, and Handle turns the exception into an error answer.
 */
#include "support/drive/driver.h"

#include "app/game_host.h"
#include "app/scene_settings.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/base/run_state.h"
#include "engine/input/input.h"
#include "engine/input/key.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/text/number_format.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace Reelplot::Testing {

using namespace Engine;

namespace {

/// A command that cannot be carried out; its text is the answer's error.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A key that is present with the value null passes, which the store command needs in order to
// delete an entry. The result refers into the command and lives no longer than it does.
const Json& Required(const Json& command, const char* key) {
    const auto value = command.find(key);
    if (value == command.end())
        throw CommandError(std::string("missing \"") + key + "\"");
    return *value;
}

std::string RequiredText(const Json& command, const char* key) {
    const Json& value = Required(command, key);
    if (!value.is_string())
        throw CommandError(std::string("\"") + key + "\" must be a string");
    return value.get<std::string>();
}

// For example, [0.5, 0.5] is the middle of the screen and [0, 0] its top left corner.
Vector2 Fraction(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw CommandError("a point is [x, y], fractions of the screen from its top left");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Counts 60 frames to the second and rounds up, so 0.5 s is 30 frames and 0.51 s (30.6) is 31. The
// small subtraction keeps a product that lands just above a whole number, through floating-point
// error, from costing an extra frame.
int FramesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds * 60 - 1e-6));
}

/// The screen point, in the input's pixels, at the middle of what the command names.
Vector2 TargetOf(const Json& command) {
    // "at" wins over "text", and "text" over "name", when a command carries several. A point is
    // used as given, with no check that anything is there.
    if (command.contains("at"))
        return InputInjection::FromScreenFraction(Fraction(command["at"]));
    GameObject* target = nullptr;
    std::string wanted;
    if (command.contains("text")) {
        wanted = RequiredText(command, "text");
        target = UiQuery::FindVisibleText(wanted);
    } else if (command.contains("name")) {
        wanted = RequiredText(command, "name");
        target = UiQuery::FindVisibleByName(wanted);
    } else {
        throw CommandError("tap wants \"text\", \"name\" or \"at\"");
    }
    if (!target)
        throw CommandError("nothing visible to tap: " + wanted);
    // Both the visible area and injected input are in screen pixels from the bottom left.
    return UiQuery::VisibleArea(*target).Center();
}

// An unknown key gives null, and a known one keeps its kind, so a stored integer comes back as a
// JSON integer.
Json StoredValue(const std::string& key) {
    const std::optional<Preferences::Value> value = Preferences::Find(key);
    if (!value)
        return nullptr;
    return std::visit([](const auto& held) { return Json(held); }, *value);
}

// The integer test must come before the general number test, which integers pass as well: 5 is
// saved as an int, 5.0 as a float. Null deletes the key, and arrays and objects are refused.
void Store(const std::string& key, const Json& value) {
    if (value.is_null())
        Preferences::DeleteKey(key);
    else if (value.is_boolean())
        Preferences::SetBool(key, value.get<bool>());
    else if (value.is_number_integer())
        Preferences::SetInt(key, value.get<int>());
    else if (value.is_number())
        Preferences::SetFloat(key, value.get<float>());
    else if (value.is_string())
        Preferences::SetString(key, value.get<std::string>());
    else
        throw CommandError("a stored value is a number, a boolean, a string or null");
}

// Keeps the value's own type instead of its printed text, so a true variable answers true and not
// "True".
Json VariableJson(const VariableValue& value) {
    if (value.IsBool())
        return value.AsBool();
    if (value.IsInt())
        return value.AsInt();
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsText())
        return value.AsText();
    return nullptr;
}

Json LiveFigures() {
    // Glyph pages are counted apart: they grow with the glyphs shown and stay, while any other texture left behind
    // is a leak.
    return {{"objects", SceneObjects::ObjectCount()},
            {"textures", LiveTextureCount() - LiveGlyphPageCount()},
            {"glyphPages", LiveGlyphPageCount()},
            {"routines", RoutineScheduler::Count()},
            {"decoders", LiveVideoDecoderCount()}};
}

/// The clips sounding now, by the names they were loaded as, source by source in the scene's order. A source faded
/// to silence or muted plays on unheard, and is left out.
Json PlayingSounds() {
    Json sounds = Json::array();
    for (const AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->EffectiveVolume() > 0)
            for (const std::shared_ptr<const AudioClip>& clip : source->PlayingClips())
                sounds.push_back(clip->Name());
    return sounds;
}

/// How often the device has vibrated in this run, and for how long the last time; the last is null before any.
Json Vibrations() {
    const std::optional<Device::Vibration> last = Device::LastVibration();
    return {{"count", Device::VibrationCount()}, {"lastMilliseconds", last ? Json(last->milliseconds) : Json(nullptr)}};
}

/// The story player, active or not; none before the game scene is up.
StoryPlayer* Player() {
    return FindObjectOfType<StoryPlayer>(true);
}

// Empty when there is no player yet, so a caller can compare node ids from the first frame on.
std::string CurrentNode() {
    StoryPlayer* player = Player();
    return player ? player->GetCurrentNodeId() : std::string();
}

/// The clip on the in-play screen, or null when none is loaded.
Json VideoState() {
    // Each link may be absent, from player to view to video, and the first missing one makes the
    // whole answer null.
    StoryPlayer* player = Player();
    StoryPlayerView* view = player ? player->view.Get() : nullptr;
    VideoPlayer* video = view ? view->GetVideoPlayer() : nullptr;
    if (!video)
        return nullptr;
    return {{"playing", video->IsPlaying()}, {"time", video->Time()}, {"speed", video->PlaybackSpeed()}};
}

Json StoryState() {
    StoryPlayer* player = Player();
    return {{"chapter", player ? player->GetCurrentChapterId() : std::string()},
            {"node", CurrentNode()},
            {"paused", player && player->IsPaused()},
            {"video", VideoState()}};
}

Json UiState() {
    Json buttons = Json::array();
    for (const VisibleButton& button : UiQuery::VisibleButtons())
        buttons.push_back({{"name", button.name},
                           {"text", button.text},
                           {"enabled", button.interactable},
                           {"at", {button.at.x, button.at.y}},
                           {"reachable", button.reachable}});
    return {{"texts", UiQuery::VisibleTexts()}, {"buttons", std::move(buttons)}};
}

}  // namespace

// Each function takes the driver and the whole command, and returns the fields to add to the
// reply. Returning {} gives a null Json, meaning nothing to add, which Handle replaces with an
// empty object. Being nested in Driver, the functions can reach its host, trail and other state
// directly.
struct Driver::Commands {
    using Run = Json (*)(Driver&, const Json&);
    struct Entry {
        std::string_view name;
        Run run;
    };

    // "frames" wins over "seconds" when both are given. Even a wait of zero starts the game,
    // because Frames calls Game before it counts.
    static Json Wait(Driver& driver, const Json& command) {
        if (command.contains("frames"))
            driver.Frames(Required(command, "frames").get<int>());
        else
            driver.Frames(FramesFor(Required(command, "seconds").get<double>()));
        return {};
    }

    static Json Until(Driver& driver, const Json& command) {
        const double seconds = command.value("seconds", 30.0);
        std::function<bool()> holds;
        std::string wanted;
        if (command.contains("node")) {
            const std::string node = RequiredText(command, "node");
            // The condition copies the text it looks for, because node is gone by the time the
            // loop below calls it.
            holds = [node] { return CurrentNode() == node; };
            wanted = "node \"" + node + "\"";
        } else if (command.contains("text")) {
            const std::string text = RequiredText(command, "text");
            holds = [text] { return UiQuery::FindVisibleText(text) != nullptr; };
            wanted = "visible text \"" + text + "\"";
        } else {
            throw CommandError("until wants \"node\" or \"text\"");
        }
        // Starts the game before the first check, so that the searches have a scene to look in.
        driver.Game();
        // The check comes before each frame, so a condition that already holds returns without
        // moving the game on. For 1 s the loop makes up to 61 passes, 0 to 60.
        for (int frame = 0; frame <= FramesFor(seconds); ++frame) {
            if (holds())
                return {};
            driver.Frames(1);
        }
        throw CommandError("no " + wanted + " within " + FormatFloat(static_cast<float>(seconds)) + " s");
    }

    static Json Tap(Driver& driver, const Json& command) {
        driver.Game();
        // The target is looked up after the game has started and before the pointer moves, so the
        // point fits the screen as it stands now.
        const Vector2 point = TargetOf(command);
        InputInjection::PointerMove(point);
        InputInjection::PointerDown(point);
        // The press and the release each get a frame of their own; sent together, the game would
        // get no frame between them in which the pointer is down.
        driver.Frames(1);
        InputInjection::PointerUp(point);
        driver.Frames(1);
        return {};
    }

    static Json Drag(Driver& driver, const Json& command) {
        driver.Game();
        const Vector2 from = InputInjection::FromScreenFraction(Fraction(Required(command, "from")));
        const Vector2 to = InputInjection::FromScreenFraction(Fraction(Required(command, "to")));
        // At least two moves are made, however short the drag. The default 0.3 s gives 18.
        const int steps = std::max(2, FramesFor(command.value("seconds", 0.3)));
        InputInjection::PointerMove(from);
        InputInjection::PointerDown(from);
        driver.Frames(1);
        for (int step = 1; step <= steps; ++step) {
            // Step counts from 1, so the first move already leaves the start and the last, at 18 /
            // 18 = 1, lands on the end point before the release there.
            InputInjection::PointerMove(Vector2::Lerp(from, to, static_cast<float>(step) / steps));
            driver.Frames(1);
        }
        InputInjection::PointerUp(to);
        driver.Frames(1);
        return {};
    }

    static Json PressKey(Driver& driver, const Json& command) {
        const std::string name = RequiredText(command, "key");
        // The name is checked before Game is called, so a misspelled key does not start the game.
        const Key key = KeyFromName(name);
        if (key == Key::Unknown)
            throw CommandError("no key named " + name);
        driver.Game();
        InputInjection::KeyDown(key);
        driver.Frames(1);
        InputInjection::KeyUp(key);
        driver.Frames(1);
        return {};
    }

    static Json Type(Driver& driver, const Json& command) {
        driver.Game();
        InputInjection::Text(RequiredText(command, "text"));
        driver.Frames(1);
        return {};
    }

    static Json Focus(Driver& driver, const Json& command) {
        driver.Game();
        InputInjection::Focus(command.value("on", true));
        driver.Frames(1);
        return {};
    }

    static Json Network(Driver&, const Json& command) {
        // Sets the device state without starting the game, so a run can begin offline.
        Device::SetReachable(command.value("on", true));
        return {};
    }

    static Json Ads(Driver& driver, const Json& command) {
        const std::string name = command.value("outcome", std::string("reward"));
        const std::optional<AdOutcome> outcome = ParseAdOutcome(name);
        if (!outcome)
            throw CommandError("not an ad outcome: " + name);
        // The outcome is kept in the driver as well as applied: if the game is not up yet, Game
        // applies it after starting the host.
        driver.adOutcome = outcome;
        if (driver.host)
            driver.ApplyAdOutcome();
        return {};
    }

    static Json SetClock(Driver&, const Json& command) {
        const std::string text = RequiredText(command, "to");
        const std::optional<WallTime> time = ParseLocalTime(text);
        if (!time)
            throw CommandError("not a local time: " + text);
        SetWallClock(*time);
        return {};
    }

    static Json Stored(Driver&, const Json& command) { return {{"value", StoredValue(RequiredText(command, "key"))}}; }

    // Reading can have an effect, since GetVariable stores a chapter default the first time it is
    // read.
    static Json Variable(Driver& driver, const Json& command) {
        const std::string name = RequiredText(command, "name");
        driver.Game();
        VariableManager* variables = VariableManager::Instance();
        if (!variables)
            throw CommandError("no variable store in this scene");
        return {{"value", VariableJson(variables->GetVariable(name))}};
    }

    // Does not start the game, so entries can be prepared first; Game then saves them before it
    // creates the host.
    static Json StoreValue(Driver&, const Json& command) {
        Store(RequiredText(command, "key"), Required(command, "value"));
        return {};
    }

    static Json Shot(Driver& driver, const Json& command) {
        const std::string path = RequiredText(command, "path");
        GameHost& game = driver.Game();
        // Draws the screen without running a frame, so taking a picture does not move the story
        // on.
        UiScreen::RenderScreen();
        if (!game.Window().SaveScreenshot(path))
            throw CommandError("cannot write " + path);
        return {};
    }

    static Json State(Driver& driver, const Json&) {
        driver.Game();
        Json state = StoryState();
        // update overwrites keys that are already there, so the story, the screen and the entries
        // below must keep distinct names.
        state.update(UiState());
        state["trail"] = driver.trail;
        state["sounds"] = PlayingSounds();
        state["vibrations"] = Vibrations();
        state["live"] = LiveFigures();
        return state;
    }

    // Works with or without a running game. Setting quit ends the input loop in main, but only
    // after this command has been answered.
    static Json Quit(Driver& driver, const Json&) {
        if (driver.host) {
            driver.host->Quit();
            driver.host.reset();
        }
        driver.quit = true;
        return {};
    }

    // Handle searches this table by name, so a new command needs its function above and an entry
    // here.
    static constexpr Entry table[] = {
        {"wait", Wait},        {"until", Until},    {"tap", Tap},       {"drag", Drag},
        {"key", PressKey},     {"type", Type},      {"focus", Focus},   {"network", Network},
        {"ads", Ads},          {"clock", SetClock}, {"stored", Stored}, {"variable", Variable},
        {"store", StoreValue}, {"shot", Shot},      {"state", State},   {"quit", Quit},
    };
};

Driver::Driver(LaunchOptions options) : options(std::move(options)) {
    // Saved data may be prepared before the game starts, so the store must know its folder from the first command.
    EndRun();
    // The parameter hides the member of the same name and has been moved from, so this-> is needed
    // here and on the next line. The flag is set before the options are published, so both copies
    // carry it.
    this->options.stepped = true;
    SetLaunchOptions(this->options);
}

// Defined where GameHost is a complete type, which destroying the owned host requires.
Driver::~Driver() = default;

// Starts the game on the first call and returns the same host afterwards. If the scene settings
// cannot be read, it throws with host still empty, so a later command tries again.
GameHost& Driver::Game() {
    if (!host) {
        SceneSettingsResult settings = ReadSceneSettings(options.contentFolder);
        if (!settings.error.empty())
            throw CommandError(settings.error);
        // Writes out what earlier store commands changed before the game is created.
        Preferences::Save();
        host = std::make_unique<GameHost>(options, std::move(settings.settings));
        host->Start();
        ApplyAdOutcome();
        // Every video node announced as played, in order, for the whole run.
        StoryPlayerEventBus::OnVideoNodePlayed().AddBound(
            nullptr, [this](const NodeRef<VideoNode>& node) { trail.push_back(node ? node->nodeId : std::string()); });
    }
    return *host;
}

void Driver::ApplyAdOutcome() {
    if (!adOutcome)
        return;
    if (AdStandIn* network = RunningAdStandIn())
        network->SetOutcome(*adOutcome, 1);
}

// Runs the frames one after another on the caller's thread, so when it returns they are done. A
// count of zero or less runs none.
void Driver::Frames(int count) {
    GameHost& game = Game();
    for (int frame = 0; frame < count; ++frame)
        game.Frame();
}

Json Driver::Handle(const Json& command) {
    try {
        if (!command.is_object())
            throw CommandError("a command is a JSON object");
        const std::string name = RequiredText(command, "do");
        for (const Commands::Entry& entry : Commands::table) {
            if (entry.name == name) {
                Json answer = entry.run(*this, command);
                // update accepts only an object, so the null of a command with nothing to report
                // has to be replaced first.
                if (!answer.is_object())
                    answer = Json::object();
                Json reply = {{"ok", true}};
                reply.update(answer);
                return reply;
            }
        }
        throw CommandError("no command \"" + name + "\"");
    } catch (const std::exception& error) {
        return {{"ok", false}, {"error", error.what()}};
    }
}

}  // namespace Reelplot::Testing
