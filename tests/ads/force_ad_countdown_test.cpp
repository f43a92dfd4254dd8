#include "ads/force_ad_countdown_ui.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace Reelplot::Testing {
namespace {

// The countdown stays out of sight and out of the way until the last ten seconds, then fades in and counts the
// whole seconds left; more time left again fades it out.
TEST(ForceAdCountdown, ShowsOnlyForTheLastSecondsBeforeTheReward) {
    TempFolder folder;
    EngineRun run(LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data"});
    StartEngineServices();
    GameObject& root = GameObject::Create("Countdown");
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    ForceAdCountdownUI& countdown = root.AddComponent<ForceAdCountdownUI>();
    countdown.countdownText = &GameObject::Create("Text", &root).AddComponent<Text>();
    Image& bar = GameObject::Create("Bar", &root).AddComponent<Image>();
    countdown.progressBar = &bar;
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.BlocksRaycasts());

    countdown.UpdateCountdown(5, 20);
    run.Seconds(1);
    EXPECT_FALSE(countdown.IsShowing());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);

    countdown.UpdateCountdown(12.2f, 20);
    EXPECT_TRUE(countdown.IsShowing());
    EXPECT_EQ(countdown.countdownText->GetText(), "奖励将在 8 秒后发放");
    run.Seconds(1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.BlocksRaycasts());
    countdown.UpdateCountdown(17, 20);
    EXPECT_EQ(countdown.countdownText->GetText(), "奖励将在 3 秒后发放");
    EXPECT_GT(bar.FillAmount(), 0);

    countdown.UpdateCountdown(0, 20);
    run.Seconds(1);
    EXPECT_FALSE(countdown.IsShowing());
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.BlocksRaycasts());
}

}  // namespace
}  // namespace Reelplot::Testing
