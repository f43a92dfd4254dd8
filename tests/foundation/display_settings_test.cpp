/*
 * Checks that frame rate, keep-screen-on and render scale take effect, with a recording component
 * connected to the DisplayControl port in place of the window. Components read their fields as
 * they start, so the first test sets them inside a ConstructionScope. The keep-screen-on request
 * is expected at once, the scale after a frame has run.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/display_control.h"
#include "foundation/display_settings.h"
#include "foundation/port.h"
#include "foundation_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// Stands in for the window: records what it is asked.
class RecordingDisplay : public Component, public DisplayControl {
public:
    void SetKeepScreenOn(bool keepOn) override { keepScreenOn.push_back(keepOn); }
    void SetRenderBufferScale(float scale) override { scales.push_back(scale); }

    std::vector<bool> keepScreenOn;
    std::vector<float> scales;
};

using DisplaySettingsTest = FoundationRun;

TEST_F(DisplaySettingsTest, AppliesTheSceneSettingsOnce) {
    RecordingDisplay& display = GameObject::Create("Display").AddComponent<RecordingDisplay>();
    Port<DisplayControl>::Connect(display);
    {
        // The components start when the scope closes; without it they would start inside
        // AddComponent, before the fields below are set.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Display settings");
        FrameRateManager& frames = object.AddComponent<FrameRateManager>();
        frames.targetFrameRate = 30;
        frames.keepScreenOn = false;
        object.AddComponent<ResolutionScaleManager>().renderScale = 1.5f;
    }
    EXPECT_EQ(Time().targetFrameRate, 30);
    // Matches the whole list, so a repeated request with the same value would fail too.
    EXPECT_THAT(display.keepScreenOn, ElementsAre(false));
    run->Frames(1);
    EXPECT_THAT(display.scales, ElementsAre(1.5f));  // As set in the scene, unclamped.
}

TEST_F(DisplaySettingsTest, ClampsAScaleSetAtRunTime) {
    ResolutionScaleManager& scaling = GameObject::Create("Scale").AddComponent<ResolutionScaleManager>();
    scaling.SetRenderScale(0.05f);
    // The setter keeps the scale within 0.1 to 1, unlike the field above, which passed 1.5
    // through.
    EXPECT_EQ(scaling.GetRenderScale(), 0.1f);
    scaling.SetRenderScale(1.5f);
    EXPECT_EQ(scaling.GetRenderScale(), 1);
    run->Frames(1);  // Without a display connected, nothing is applied and nothing fails.
}

}  // namespace
}  // namespace Reelplot::Testing
