// What a real window shows after Present, read back from the X server: the frame exactly as drawn, the right way up and
// in its own colours, also when the last drawing of the frame was clipped. SDL's video driver is chosen once a
// process, and other tests may already have started the headless one, so the test runs itself again in a process of
// its own.

#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot {
namespace {

using namespace Engine;
using namespace Testing;

constexpr const char* childMarker = "REELPLOT_PRESENT_CHILD";
constexpr int width = 160, height = 120;

bool CommandExists(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

/// The whole X screen as the server holds it; the window covers it exactly.
std::optional<PixelBuffer> CaptureScreen(const VirtualDisplay& display, const TempFolder& folder) {
    const std::string path = folder.Path() + "/screen.png";
    const std::string command = "DISPLAY=" + display.Name() + " import -window root '" + path + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    return DecodeImage(std::as_bytes(std::span(bytes)));
}

/// The first pixel whose colour differs, as "x,y", or empty when the pictures agree.
std::string FirstDifference(const PixelBuffer& shown, const PixelBuffer& drawn) {
    if (shown.width != drawn.width || shown.height != drawn.height)
        return "size " + std::to_string(shown.width) + "x" + std::to_string(shown.height);
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                if (shown.At(x, y)[channel] != drawn.At(x, y)[channel])
                    return std::to_string(x) + "," + std::to_string(y);
    return {};
}

void PresentInRealWindow() {
    VirtualDisplay display(width, height);
    ASSERT_TRUE(display.IsReady()) << "Xvfb did not start";
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    TempFolder folder;
    EngineRun run;
    Window window(WindowSettings{"present", width, height, false});
    ASSERT_FALSE(window.IsHeadless());
    ASSERT_EQ(window.Width(), width);

    // A different colour in each quarter shows a picture turned over or with its channels swapped; the clipped square
    // last of all leaves the clip on in the driver as the frame is shown.
    Renderer& graphics = window.Graphics();
    const auto drawFrame = [&graphics] {
        graphics.BeginFrame();
        graphics.DrawQuad(Quad::FromRect({0, 0, 80, 60}), Color{1, 0, 0, 1});
        graphics.DrawQuad(Quad::FromRect({80, 0, 80, 60}), Color{0, 1, 0, 1});
        graphics.DrawQuad(Quad::FromRect({0, 60, 80, 60}), Color{0, 0, 1, 1});
        graphics.DrawQuad(Quad::FromRect({80, 60, 80, 60}), Color{1, 1, 1, 0.5f});
        graphics.PushClip({10, 10, 20, 20});
        graphics.DrawQuad(Quad::FromRect({0, 0, 40, 40}), Color{1, 1, 0, 1});
        graphics.PopClip();
        graphics.EndFrame();
    };
    drawFrame();
    const PixelBuffer drawn = window.Screenshot();

    // The window may not be on the screen yet for the first frames shown. Each frame is drawn anew, as the game
    // draws one before each present: a window's back buffer may be gone once shown.
    std::string difference = "nothing read";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (bool first = true; !difference.empty() && std::chrono::steady_clock::now() < deadline; first = false) {
        if (!first)
            drawFrame();
        window.Present();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (const std::optional<PixelBuffer> shown = CaptureScreen(display, folder))
            difference = FirstDifference(*shown, drawn);
    }
    EXPECT_EQ(difference, "") << "the window differs from the screen's picture first at this pixel";
}

TEST(RenderWindowPresent, RealWindowShowsTheScreenAsDrawn) {
    if (!CommandExists("Xvfb") || !CommandExists("import"))
        GTEST_SKIP() << "needs Xvfb and ImageMagick's import";
    if (std::getenv(childMarker)) {
        PresentInRealWindow();
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The X driver's input-method support goes through D-Bus, which keeps a buffer to the end of the process; that
    // is the library's, not ours.
    TempFolder folder;
    const std::string suppressions = folder.Write("leaks.supp", "leak:libdbus-1.so\n");
    const std::string command = "LSAN_OPTIONS=suppressions=" + suppressions + " " + childMarker + "=1 '" + self +
                                "' --gtest_filter=RenderWindowPresent.RealWindowShowsTheScreenAsDrawn";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in a window of its own failed";
}

}  // namespace
}  // namespace Reelplot
