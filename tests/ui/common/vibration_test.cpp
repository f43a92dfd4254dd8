/*
 * Checks which strength and duration reach the device, by reading back the last vibration it
 * recorded. Button vibrations follow the settings unless the caller gives an intensity, and
 * explicit ones skip the settings; both are brought within limits first. Intensity is a percentage
 * that becomes a whole step of 255, with the fraction dropped.
 */
#include "engine/platform/device.h"
#include "ui/common/vibration_manager.h"
#include "ui_common_run.h"

#include <optional>

namespace Reelplot::Testing {
namespace {

using VibrationTest = UiCommonRun;

// An empty intensity or duration stands for an argument the caller leaves out.
struct Case {
    std::optional<int> intensity;
    std::optional<int> duration;
    /// Nothing when no vibration follows.
    std::optional<int> milliseconds;
    float strength = 0;
};

TEST_F(VibrationTest, ButtonVibrationOffVibratesOnlyForAChoiceOfItsOwn) {
    // An intensity that is absent, zero or negative gives no vibration. 80 becomes 204 of 255, 1
    // becomes 2 (from 2.55) and 50 becomes 127 (from 127.5), while 250 is cut to 100. A duration
    // that is absent, zero or negative becomes 100 ms, and 2000 is cut to 500.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt},
        {0, 300, std::nullopt},
        {-5, 300, std::nullopt},
        {80, std::nullopt, 100, 204 / 255.0f},
        {250, 2000, 500, 1},
        {1, 0, 100, 2 / 255.0f},
        {50, -20, 100, 127 / 255.0f},
    };
    for (const Case& test : cases) {
        StartRun();
        VibrationManager::Instance()->TriggerButtonVibration(test.intensity, test.duration);
        const std::optional<Device::Vibration> vibration = Device::LastVibration();
        // In a failure message, -99 marks the row without an intensity.
        ASSERT_EQ(vibration.has_value(), test.milliseconds.has_value()) << test.intensity.value_or(-99);
        if (vibration) {
            EXPECT_EQ(vibration->milliseconds, *test.milliseconds);
            EXPECT_FLOAT_EQ(vibration->intensity, test.strength);
        }
    }
}

TEST_F(VibrationTest, ButtonVibrationOnUsesTheSettingsWithinLimits) {
    // 700 ms is cut to 500, and 30 percent of 255 is 76.5, which becomes 76.
    UseFuncConfig({{"按钮震动", {"是", "30", "700"}}});
    VibrationManager& manager = *VibrationManager::Instance();
    manager.TriggerButtonVibration();
    ASSERT_TRUE(Device::LastVibration());
    EXPECT_EQ(Device::LastVibration()->milliseconds, 500);
    EXPECT_FLOAT_EQ(Device::LastVibration()->intensity, 76 / 255.0f);
    EXPECT_EQ(Logged("[Vibration] Android vibrate duration=500ms intensity=30"), 1);
    EXPECT_TRUE(manager.Object().IsPersistent());
}

TEST_F(VibrationTest, AnExplicitVibrationIgnoresTheSettings) {
    VibrationManager& manager = *VibrationManager::Instance();
    // Unlike on a button, zeros still vibrate here: they are raised to 50 ms and 1 percent, which
    // is step 2.
    manager.TriggerVibration(0, 0);
    EXPECT_EQ(Device::LastVibration()->milliseconds, 50);
    EXPECT_FLOAT_EQ(Device::LastVibration()->intensity, 2 / 255.0f);
    manager.TriggerVibration(100, 120);
    EXPECT_EQ(Device::LastVibration()->milliseconds, 120);
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_EQ(Logged("[Vibration] Android vibrate duration=120ms intensity=100"), 1);

    // A second manager removes itself together with its object.
    GameObject::Create("Second").AddComponent<VibrationManager>();
    run->Frames(1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
