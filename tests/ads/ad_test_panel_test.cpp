/*
 * Drives the developer's ad panel by pressing its button and reading its status line as an ad
 * plays. Place builds the manager, lets it load a rewarded ad and wires up the panel, so it must
 * come first in each test. The panel's own references decide whether it works at all: with one
 * left out, a press must do nothing.
 */
#include "ad_manager_run.h"
#include "ads/ad_test_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The developer's ad panel, its two buttons and its status line, over a manager whose rewarded ad is loaded.
class AdTestPanel : public AdManagerRun {
protected:
    void Place(bool withStatusPanel = true) {
        Start();
        run->Seconds(2);
        GameObject& root = GameObject::Create("AdTestPanel");
        // Kept inactive while the references are set, so that the panel does not start up and
        // check them before they are there.
        root.SetActive(false);
        panel = &root.AddComponent<AdTestUI>();
        panel->splashAdButton = &GameObject::Create("Splash", &root).AddComponent<Button>();
        panel->rewardAdButton = &GameObject::Create("Reward", &root).AddComponent<Button>();
        status = &GameObject::Create("Status", &root);
        panel->statusText = &GameObject::Create("Text", status).AddComponent<Text>();
        // The status object exists either way; leaving out just this reference gives the
        // missing-reference case.
        if (withStatusPanel)
            panel->statusPanel = status;
        root.SetActive(true);
        run->Frames(2);
    }

    // Gives the text the player would see, or "hidden" when the status object is switched off,
    // whatever text it still holds.
    std::string Status() const { return status->ActiveSelf() ? panel->statusText->GetText() : "hidden"; }

    AdTestUI* panel = nullptr;
    GameObject* status = nullptr;
};

TEST_F(AdTestPanel, TheRewardedButtonPlaysTheLoadedAdAndTellsHowItEnded) {
    Place();
    EXPECT_EQ(Status(), "hidden");
    AdsEnd(Engine::AdOutcome::Reward);
    panel->rewardAdButton->Press();
    run->Frames(2);
    EXPECT_EQ(Status(), "激励视频加载完成，开始播放...");
    EXPECT_TRUE(Network().IsShowingAd());
    // Long enough for the ad to end and its closing message to appear; after another 2.5 s the
    // message has gone too.
    run->Seconds(1.5f);
    EXPECT_EQ(Status(), "激励视频已关闭");
    run->Seconds(2.5f);
    EXPECT_EQ(Status(), "hidden");
}

TEST_F(AdTestPanel, WithAMissingReferenceItDoesNothing) {
    Place(false);
    EXPECT_TRUE(Logged("[AdTestUI] 请确保所有UI引用都已设置"));
    panel->rewardAdButton->Press();
    run->Frames(2);
    // The manager has a rewarded ad loaded, so it is the panel's missing reference that keeps the
    // ad from playing.
    EXPECT_FALSE(Network().IsShowingAd());
}

}  // namespace
}  // namespace Reelplot::Testing
