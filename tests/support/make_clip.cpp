#include "support/make_clip.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace Reelplot::Testing {

std::string RunTool(const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[65536];
        ssize_t count = 0;
        while ((count = read(output[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(count));
    }
    close(output[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} failed", fmt::join(arguments, " ")));
    return text;
}

std::string MakeClip(const TempFolder& folder, const ClipOptions& options) {
    const std::string path = folder / options.name;
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error"};
    const bool picture = !options.videoCodec.empty();
    const bool sound = !options.audioCodec.empty();
    if (picture)
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i",
                          fmt::format("testsrc2=size={}x{}:rate={}:duration={}", options.width, options.height,
                                      options.rate, options.seconds)});
    if (sound)
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i",
                          fmt::format("sine=frequency=440:sample_rate={}:duration={}", options.sampleRate,
                                      options.audioSeconds < 0 ? options.seconds : options.audioSeconds)});
    if (picture)
        arguments.insert(arguments.end(), {"-c:v", options.videoCodec, "-pix_fmt", options.pixelFormat});
    if (sound)
        arguments.insert(arguments.end(),
                         {"-c:a", options.audioCodec, "-ac", std::to_string(options.channels), "-ar",
                          std::to_string(options.sampleRate)});
    arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
    arguments.push_back(path);
    RunTool(arguments);
    return path;
}

std::string ReferenceLuma(const std::string& path, int frame, int width, int height) {
    // 4:2:0 keeps the luma as decoded; a grey output would stretch it to full range.
    const std::string picture = RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path, "-vf",
                    fmt::format("select=eq(n\\,{})", frame), "-fps_mode", "passthrough", "-frames:v", "1", "-f",
                    "rawvideo", "-pix_fmt", "yuv420p", "-"});
    return picture.substr(0, static_cast<size_t>(width) * static_cast<size_t>(height));
}

}  // namespace Reelplot::Testing
