// A random player: plays the game through its driver with taps, drags, keys, focus and network changes, clock jumps
// and ad outcomes drawn from a seed, and checks after every action that the game still runs and is never stuck.

#pragma once

#include "engine/json/json.h"
#include "support/drive_process.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace Reelplot::Testing {

/// Whether the driver's `state` shows something playing or sounding, or a button that a tap would reach and use.
bool ShowsSomethingAlive(const Engine::Json& state);

class RandomPlayer {
public:
    struct Options {
        /// The driver program and the folder of the run's saved data, which outlives the game's restarts.
        std::string program;
        std::string data;
        /// Other content than the driver's sample, or empty.
        std::string content;
        std::uint64_t seed = 1;
        int actions = 1000;
        /// Game seconds with nothing playing and nothing to tap after which the game counts as stuck.
        double quietLimit = 5;
        /// Each action and the screen after it on the standard error.
        bool trace = false;
    };

    /// What a run did, and the fault that ended it, empty when none did.
    struct Figures {
        int actions = 0;
        double gameSeconds = 0;
        int restarts = 0;
        /// Commands the driver answered with an error while the game ran on.
        int refused = 0;
        std::set<std::string> nodes;
        std::string fault;
    };

    explicit RandomPlayer(Options options);

    /// Plays all the actions, or up to the first fault; a fault's text holds the seed and the last actions.
    Figures Run();

private:
    void Start();
    /// One action, the commands of one thing a player does, drawn from the seed given what the screen showed after
    /// the last one.
    Engine::Json NextAction();
    /// Sends the action's commands and counts the game time they take; false once the game is gone.
    bool Play(const Engine::Json& action);
    /// The game is gone: a clean quit starts it again, anything else is a fault.
    bool Restart();
    /// Reads the screen after an action and counts how long it has shown nothing alive.
    void Look();
    void Fail(const std::string& what);

    /// A tap on what leads into the sample's story or on through it, when the screen offers that.
    Engine::Json TapTowardsTheStory();
    Engine::Json TapOnButton();
    Engine::Json TapAnywhere();
    Engine::Json Drag();
    Engine::Json Key();
    Engine::Json Wait();
    Engine::Json Text();
    Engine::Json FocusLossAndReturn();
    Engine::Json ClockJump();
    Engine::Json AdOutcome();

    std::uint64_t Below(std::uint64_t bound) { return random() % bound; }
    double Between(double low, double high) {
        return low + (high - low) * static_cast<double>(random() >> 11) * 0x1.0p-53;
    }
    std::string WallClockText() const;

    Options options;
    /// Exactly specified by the standard, unlike its distributions, so a seed plays the same run everywhere.
    std::mt19937_64 random;
    std::unique_ptr<DriveProcess> game;
    Figures figures;
    /// The screen after the last action.
    Engine::Json state;
    std::string lastScreen;
    double quietSeconds = 0;
    /// The game time the last action took.
    double actionSeconds = 0;
    bool online = true;
    /// How ads end, as last set; empty for the game's own default.
    std::string adOutcome;
    /// The game's wall clock, in seconds of local time since 1970: frames move it as they pass, jumps set it.
    double wallClock = 0;
    /// The last actions, numbered, for the report of a fault.
    std::deque<std::string> history;
    /// How often each button, by its name and text, was tapped.
    std::map<std::string, int> taps;
    std::string screenSize;
};

}  // namespace Reelplot::Testing
