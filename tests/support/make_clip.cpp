/*
 * Makes small test clips by running the ffmpeg tool, and gets reference pictures back through the
 * same tool. MakeClip turns its options into one argument list and gives it to RunTool; when a
 * rotation is set, Turn then patches the finished file in place. ReferenceLuma has the tool write
 * raw video to standard output, which RunTool collects as bytes. RunTool throws unless the tool
 * exits with status 0, so both callers go on only after a successful run.
 */
#include "support/make_clip.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace Reelplot::Testing {

std::string RunTool(const std::vector<std::string>& arguments) {
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("cannot make a pipe");
    // The child applies these in the order added. Only standard output reaches the pipe; messages
    // on standard error are dropped, so they cannot mix with the returned bytes.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The pointers borrow from `arguments`, which outlives the spawn. The list must end with a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to close before the loop below: read reports the end only once no
    // write end is open, so the loop would otherwise never finish.
    close(output[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[65536];
        ssize_t count = 0;
        // Reads to the end before waiting for the child. A child with more output than the pipe
        // holds blocks until someone reads, so waiting first could hang both.
        while ((count = read(output[0], buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(count));
    }
    close(output[0]);
    int status = 0;
    // The order of the tests matters: `child` names a process only if the spawn succeeded. A child
    // ended by a signal fails WIFEXITED and counts as a failure too.
    if (spawned != 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} failed", fmt::join(arguments, " ")));
    return text;
}

namespace {

// Writes the display matrix of the first track's header, as cameras that record turned do.
void Turn(const std::string& path, int rotation) {
    std::string bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    const size_t header = bytes.find("tkhd");
    if (header == std::string::npos)
        throw std::runtime_error(path + " has no track header to turn");
    // `header` is at the box's type, so the version byte follows at +4. Version 0 has 44 bytes
    // from the type to the matrix; version 1 stores two times and the duration in 64 bits instead
    // of 32, which adds 12 and gives 56.
    const size_t matrix = header + (bytes[header + 4] == 1 ? 56 : 44);
    // a, b, u, c, d, v, x, y, w as 16.16 (2.30 for u, v, w), as written for a turn of 90, 180 or 270 degrees.
    const std::int32_t one = 0x10000;
    std::array<std::int32_t, 9> values{};
    if (rotation == 90)
        values = {0, one, 0, -one, 0, 0, 0, 0, 0x40000000};
    else if (rotation == 180)
        values = {-one, 0, 0, 0, -one, 0, 0, 0, 0x40000000};
    else if (rotation == 270)
        values = {0, -one, 0, one, 0, 0, 0, 0, 0x40000000};
    else
        throw std::runtime_error("a turn is 90, 180 or 270 degrees");
    // Writes each number big-endian over the old one, so the file keeps its length and the offsets
    // in it stay valid. For example, -0x10000 becomes 0xFFFF0000 and is written as FF FF 00 00.
    for (size_t i = 0; i < values.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(values[i]);
        for (int byte = 0; byte < 4; ++byte)
            bytes[matrix + i * 4 + static_cast<size_t>(byte)] = static_cast<char>((value >> (24 - 8 * byte)) & 0xff);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

std::string MakeClip(const TempFolder& folder, const ClipOptions& options) {
    std::string path = folder / options.name;
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error"};
    const bool picture = !options.videoCodec.empty();
    const bool sound = !options.audioCodec.empty();
    // The busier pattern rounds its size down to even numbers; the plainer one keeps an odd size.
    const bool odd = options.width % 2 != 0 || options.height % 2 != 0;
    if (picture)
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i",
                          fmt::format("{}=size={}x{}:rate={}:duration={}", odd ? "testsrc" : "testsrc2", options.width,
                                      options.height, options.rate, options.seconds)});
    if (sound)
        arguments.insert(arguments.end(),
                         {"-f", "lavfi", "-i",
                          fmt::format("sine=frequency=440:sample_rate={}:duration={}", options.sampleRate,
                                      options.audioSeconds < 0 ? options.seconds : options.audioSeconds)});
    // The tool applies options to the next file named, so the encoder options must follow all the
    // inputs. `extra` comes after them, just before the output path.
    if (picture)
        arguments.insert(arguments.end(), {"-c:v", options.videoCodec, "-pix_fmt", options.pixelFormat});
    if (sound)
        arguments.insert(arguments.end(), {"-c:a", options.audioCodec, "-ac", std::to_string(options.channels), "-ar",
                                           std::to_string(options.sampleRate)});
    arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
    arguments.push_back(path);
    RunTool(arguments);
    if (options.rotation != 0)
        Turn(path, options.rotation);
    return path;
}

// The comma in the filter is escaped because a bare one would separate two filters. Passthrough
// keeps the tool from repeating pictures to fill the gap that the skipped ones leave.
std::string ReferenceLuma(const std::string& path, int frame, int width, int height) {
    // 4:2:0 keeps the luma as decoded; a grey output would stretch it to full range.
    const std::string picture =
        RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", path, "-vf", fmt::format("select=eq(n\\,{})", frame),
                 "-fps_mode", "passthrough", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    // The luma plane comes first in yuv420p: at 160 x 120 the picture has 28800 bytes, of which
    // the first 19200 are luma. Shorter output is returned as it is, so a caller should check the
    // size.
    return picture.substr(0, static_cast<size_t>(width) * static_cast<size_t>(height));
}

}  // namespace Reelplot::Testing
