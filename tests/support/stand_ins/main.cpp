// Both stand-in services on fixed loopback ports, to play the game's online features by hand: the comment service,
// seeded with a few comments, and the AI dialog service. Runs until interrupted.

#include "engine/json/json.h"
#include "support/stand_in_ai_service.h"
#include "support/stand_in_danmaku_service.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace Reelplot;

/// `{"node id": [comment, ...], ...}` into the comment service. Returns the error, empty on success.
std::string Seed(Testing::StandInDanmakuService& service, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot read " + path;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(text);
    if (!parsed.Ok() || !parsed.value.is_object())
        return path + " is no object of comment lists" + (parsed.Ok() ? "" : ": " + parsed.error);
    for (const auto& [node, comments] : parsed.value.items()) {
        if (!comments.is_array())
            return path + ": the comments of \"" + node + "\" are no list";
        for (const Engine::Json& comment : comments) {
            Engine::Json stored = comment;
            stored["video_node_id"] = node;
            service.AddComment(node, std::move(stored));
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The stand-in comment and AI dialog services, on loopback ports, until interrupted."};
    int danmakuPort = 5000;
    int aiPort = 5001;
    std::string seedFile;
    app.add_option("--danmaku-port", danmakuPort, "Port of the comment service")->capture_default_str();
    app.add_option("--ai-port", aiPort, "Port of the AI dialog service")->capture_default_str();
    app.add_option("--seed", seedFile, "Comments to start with: {\"node id\": [comment, ...]}");
    CLI11_PARSE(app, argc, argv);

    // Blocked before the services start their threads, so that only the wait below takes the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        Testing::StandInDanmakuService danmaku(danmakuPort);
        Testing::StandInAiService ai(aiPort);
        if (!seedFile.empty()) {
            if (const std::string error = Seed(danmaku, seedFile); !error.empty()) {
                std::fprintf(stderr, "reelplot-stand-ins: %s\n", error.c_str());
                return 1;
            }
        }
        // What the player sends shows here, so that one can see it reached the service, and only once.
        danmaku.OnCommentSent([](const Engine::Json& comment) {
            std::printf("comment received: %s\n", Engine::WriteJson(comment).c_str());
            std::fflush(stdout);
        });
        // The comments a fetch carried to the game; the many empty polls stay quiet.
        danmaku.OnCommentsFetched([](const std::string& videoNodeId, std::size_t count) {
            if (count == 0)
                return;
            std::printf("comments fetched: %zu of \"%s\"\n", count, videoNodeId.c_str());
            std::fflush(stdout);
        });
        std::printf("comment service on %s, AI dialog service on %s\n", danmaku.BaseUrl().c_str(),
                    ai.BaseUrl().c_str());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "reelplot-stand-ins: %s\n", error.what());
        return 1;
    }
    return 0;
}
