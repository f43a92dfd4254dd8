// The showcase in a real X window under Xvfb, over a real H.264 clip with sound, played with real X events sent by
// xdotool: a click on a button, a list scrolled by dragging, and typing into a field. SDL's video driver is chosen once
// a process, and other tests may already have started the headless one, so the test runs itself again in a process of
// its own.

#include "engine/media/media_services.h"
#include "engine/render/window.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"
#include "support/virtual_display.h"
#include "ui_scene.h"
#include "ui_showcase.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace Reelplot {
namespace {

using namespace Testing;
using Clock = std::chrono::steady_clock;

constexpr const char* childMarker = "REELPLOT_REAL_WINDOW_CHILD";
constexpr const char* windowTitle = "Reelplot real window test";

bool CommandExists(const char* name) {
    return std::system((std::string("command -v ") + name + " > /dev/null 2>&1").c_str()) == 0;
}

/// Runs xdotool on the display; true when it succeeded.
bool XdoTool(const std::string& display, const std::string& arguments) {
    return std::system(("DISPLAY=" + display + " xdotool " + arguments + " > /dev/null 2>&1").c_str()) == 0;
}

/// Runs frames, with real time between them for X events to arrive, until `done` holds or five seconds pass.
bool FramesUntil(EngineRun& run, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        run.Frames(1);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

/// How many pixels of a square in the middle of the screen differ clearly between two pictures of it.
int ChangedMiddlePixels(const PixelBuffer& before, const PixelBuffer& after) {
    const int left = before.width / 2 - 60;
    const int top = before.height / 2 - 60;
    int changed = 0;
    for (int y = top; y < top + 120; ++y)
        for (int x = left; x < left + 120; ++x)
            for (int channel = 0; channel < 3; ++channel)
                if (std::abs(before.At(x, y)[channel] - after.At(x, y)[channel]) > 24) {
                    ++changed;
                    break;
                }
    return changed;
}

/// A point of the screen as window coordinates for xdotool, from the centre of a visible thing.
std::string WindowPoint(Vector2 screen) {
    const ScreenSize size = Screen();
    return std::to_string(static_cast<int>(screen.x)) + " " +
           std::to_string(static_cast<int>(static_cast<float>(size.height) - screen.y));
}

Vector2 CenterOf(const GameObject& object) {
    return UiQuery::VisibleArea(object).Center();
}

void PlayInRealWindow() {
    VirtualDisplay display(1280, 720);
    ASSERT_TRUE(display.IsReady()) << display.Failure();
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    TempFolder clips;
    const std::string clip = MakeClip(clips, {.seconds = 2, .width = 320, .height = 180});
    EngineRun run;
    StartMediaServices();
    WindowSettings settings;
    settings.title = windowTitle;
    settings.width = 1280;
    settings.height = 720;
    Window window(settings);
    ASSERT_FALSE(window.IsHeadless());
    GameObject& canvas = MakeCanvas();
    canvas.AddComponent<CanvasScaler>();
    Showcase showcase = BuildShowcase(canvas);
    showcase.start->onClick.Add(nullptr, [&showcase] { ++showcase.clicks; });
    VideoPlayer& video = PlayBehindShowcase(showcase, clip, 320, 180);
    UiScreen::AttachWindow(window);
    const std::string id = "$(DISPLAY=" + display.Name() + " xdotool search --name '" + windowTitle + "' | head -1)";
    ASSERT_TRUE(
        FramesUntil(run, [&] { return XdoTool(display.Name(), "search --name '" + std::string(windowTitle) + "'"); }));

    // A click through a real X event.
    const std::string start = WindowPoint(CenterOf(showcase.start->Object()));
    ASSERT_TRUE(XdoTool(display.Name(), "mousemove --window " + id + " " + start + " click 1"));
    EXPECT_TRUE(FramesUntil(run, [&] { return showcase.clicks == 1; }));

    // A drag on a choice scrolls the list, and the choice is not clicked.
    int choiceClicks = 0;
    Button* choice = showcase.listContent->Object().Child(2).GetComponent<Button>();
    choice->onClick.Add(nullptr, [&choiceClicks] { ++choiceClicks; });
    const Vector2 from = CenterOf(choice->Object());
    std::string drag = "mousemove --window " + id + " " + WindowPoint(from) + " mousedown 1";
    for (int step = 1; step <= 8; ++step)
        drag += " sleep 0.03 mousemove --window " + id + " " + WindowPoint(from + Vector2{0, 25.0f * step});
    drag += " sleep 0.05 mouseup 1";
    ASSERT_TRUE(XdoTool(display.Name(), drag));
    EXPECT_TRUE(FramesUntil(run, [&] { return showcase.listContent->AnchoredPosition().y > 150; }));
    EXPECT_EQ(choiceClicks, 0);

    // Typing into the field.
    const std::string field = WindowPoint(CenterOf(showcase.field->Object()));
    ASSERT_TRUE(XdoTool(display.Name(), "mousemove --window " + id + " " + field + " click 1"));
    ASSERT_TRUE(FramesUntil(run, [&] { return showcase.field->IsFocused(); }));
    ASSERT_TRUE(XdoTool(display.Name(), "type --delay 30 'Lin Yu'"));
    EXPECT_TRUE(FramesUntil(run, [&] { return showcase.field->GetText() == "Lin Yu"; })) << showcase.field->GetText();
    ASSERT_TRUE(XdoTool(display.Name(), "key BackSpace BackSpace"));
    EXPECT_TRUE(FramesUntil(run, [&] { return showcase.field->GetText() == "Lin "; })) << showcase.field->GetText();

    // The picture behind it all moves on: a later screenshot differs where only the video shows.
    ASSERT_TRUE(FramesUntil(run, [&] { return video.IsPlaying() && video.Frame() > 2; }));
    const PixelBuffer earlier = window.Screenshot();
    const std::int64_t earlierFrame = video.Frame();
    ASSERT_TRUE(FramesUntil(run, [&] { return video.Frame() >= earlierFrame + 15; }));
    run.Frames(2);
    const PixelBuffer later = window.Screenshot();
    EXPECT_GT(ChangedMiddlePixels(earlier, later), 500) << "frames " << earlierFrame << " and " << video.Frame();
    KeepPicture(earlier, "ui_real_window_video_earlier");
    KeepPicture(later, "ui_real_window");
}

TEST(UiRealWindow, RealXEventsClickScrollAndType) {
    if (!CommandExists("Xvfb") || !CommandExists("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    if (std::getenv(childMarker)) {
        PlayInRealWindow();
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The X driver's input-method support goes through D-Bus, which keeps a buffer to the end of the process; that
    // is the library's, not ours.
    TempFolder folder;
    const std::string suppressions = folder.Write("leaks.supp", "leak:libdbus-1.so\n");
    const std::string command = "LSAN_OPTIONS=suppressions=" + suppressions + " " + childMarker + "=1 '" + self +
                                "' --gtest_filter=UiRealWindow.RealXEventsClickScrollAndType";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in a window of its own failed";
}

}  // namespace
}  // namespace Reelplot
