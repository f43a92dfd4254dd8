/*
 * Runs the device layer through whole launches, checking which links open, what lasts on disk and
 * what starts afresh. The tests build on PlatformRun, whose plain StartRun() ends the current run
 * and begins another on the same data folder. A value that survives such a restart was stored, and
 * one that resets belonged to the run.
 */
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "platform_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

class PlatformDevice : public PlatformRun {
protected:
    // The base constructor has already started a run, and this replaces it with a stepped one. A
    // later StartRun() with default options does not set stepped again.
    PlatformDevice() {
        LaunchOptions options;
        options.stepped = true;
        StartRun(options);
    }
};

TEST_F(PlatformDevice, OpensOnlyWebLinks) {
    struct Case {
        std::string_view url;
        bool opened;
    };
    // The view with an explicit length keeps the zero character and what follows it, 20 + 1 + 4 =
    // 25 characters, where a plain literal would end at the zero. The links that open stand first,
    // so each refusal is compared with a link already recorded.
    const Case cases[] = {
        {"https://example.com/privacy?lang=zh#top", true},
        {"HTTP://example.com", true},
        {"https://user@[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@/", false},
        {"https://:443/", false},
        {"httpsx://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string_view("https://example.com/\0evil", 25), false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.url));
        EXPECT_EQ(Device::OpenLink(c.url), c.opened);
        EXPECT_EQ(Device::LastOpenedLink() == std::string(c.url), c.opened);
    }
}

TEST_F(PlatformDevice, KeepsOneDeviceIdAcrossRuns) {
    const std::string id = Device::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Device::DeviceId(), id);
    StartRun();
    EXPECT_EQ(Device::DeviceId(), id);

    // Another player's data folder has another id; a damaged file gives a new one that lasts.
    LaunchOptions other;
    other.dataFolder = folder / "other";
    StartRun(other);
    EXPECT_NE(Device::DeviceId(), id);
    ASSERT_TRUE(Files::WriteText(folder / "data/device_id", "\n\n"));
    // Returns from the other data folder to the first one, where the id file now holds only blank
    // lines.
    StartRun();
    const std::string remade = Device::DeviceId();
    EXPECT_NE(remade, id);
    StartRun();
    EXPECT_EQ(Device::DeviceId(), remade);
}

TEST_F(PlatformDevice, RecordsVibrationsWithinTheirRanges) {
    EXPECT_EQ(Device::VibrationCount(), 0);
    EXPECT_FALSE(Device::LastVibration().has_value());
    Device::Vibrate(40, 0.5f);
    Device::Vibrate(-10, 3);
    EXPECT_EQ(Device::VibrationCount(), 2);
    // The -10 milliseconds are raised to 0 and the intensity 3 is lowered to 1, and the call still
    // counts.
    EXPECT_EQ(Device::LastVibration()->milliseconds, 0);
    EXPECT_EQ(Device::LastVibration()->intensity, 1);
    StartRun();
    EXPECT_EQ(Device::VibrationCount(), 0);
}

TEST_F(PlatformDevice, WithoutAWindowSystemKeepsItsOwnStateFromTheLaunchOptions) {
    EXPECT_TRUE(Device::IsReachable());
    Device::SetReachable(false);
    EXPECT_FALSE(Device::IsReachable());

    Device::SetClipboardText("邀请码 ABC");
    EXPECT_EQ(Device::ClipboardText(), "邀请码 ABC");

    LaunchOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    options.development = true;
    StartRun(options);
    // The false set above went with the run it was set in.
    EXPECT_TRUE(Device::IsReachable());
    EXPECT_EQ(Device::Display().width, 1920);
    EXPECT_EQ(Device::Display().height, 1080);
    Device::SetDisplaySize(800, 600);
    EXPECT_EQ(Device::Display().width, 800);
    EXPECT_TRUE(Device::IsDevelopmentBuild());
    EXPECT_EQ(Device::PlatformName(), "Android");
    EXPECT_FALSE(Device::SystemVersion().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
