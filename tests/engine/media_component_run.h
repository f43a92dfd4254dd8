#pragma once

#include "engine/media/media_services.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Reelplot::Testing {

/// A stepped run with the media services hooked in, ended after each test, and a folder for clips.
class MediaComponents : public ::testing::Test {
protected:
    MediaComponents() { Engine::StartMediaServices(); }

    /// A player of the clip at `path` on an object of its own.
    static Engine::VideoPlayer& AddPlayer(const std::string& path, const std::string& name = "Player") {
        auto& player = Engine::GameObject::Create(name).AddComponent<Engine::VideoPlayer>();
        player.SetClip(Engine::VideoClip::FromFile(path));
        return player;
    }

    /// Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int frames = 0;
        while (frames < limit && !done()) {
            run.Frames(1);
            ++frames;
        }
        return frames;
    }

    EngineRun run;
    TempFolder folder;
};

/// What a player said, in order, with whether it was playing as it said it.
struct PlayerLog {
    enum class Kind { Prepared, Started, LoopPoint, Frame, Error };
    struct Entry {
        Kind kind;
        std::int64_t frame = 0;
        bool playing = false;
    };
    std::vector<Entry> entries;
    std::vector<std::string> errors;

    explicit PlayerLog(Engine::VideoPlayer& player) {
        player.prepareCompleted.Add(nullptr, [this](Engine::VideoPlayer& from) { Add(Kind::Prepared, from); });
        player.started.Add(nullptr, [this](Engine::VideoPlayer& from) { Add(Kind::Started, from); });
        player.loopPointReached.Add(nullptr, [this](Engine::VideoPlayer& from) { Add(Kind::LoopPoint, from); });
        player.frameReady.Add(nullptr,
                              [this](Engine::VideoPlayer& from, std::int64_t frame) { Add(Kind::Frame, from, frame); });
        player.errorReceived.Add(nullptr, [this](Engine::VideoPlayer& from, const std::string& message) {
            Add(Kind::Error, from);
            errors.push_back(message);
        });
    }

    void Add(Kind kind, const Engine::VideoPlayer& from, std::int64_t frame = 0) {
        entries.push_back({kind, frame, from.IsPlaying()});
    }
    int Count(Kind kind) const {
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [kind](const Entry& entry) { return entry.kind == kind; }));
    }
    std::vector<std::int64_t> Frames() const {
        std::vector<std::int64_t> frames;
        for (const Entry& entry : entries)
            if (entry.kind == Kind::Frame)
                frames.push_back(entry.frame);
        return frames;
    }
};

}  // namespace Reelplot::Testing
