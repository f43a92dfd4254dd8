/*
 * Checks the hint for remaining rewarded ads against a running ad manager, once with a daily limit
 * and once without. Each test calls `Place` first, which sets `hint` and `container`.
 */
#include "ad_manager_run.h"
#include "ads/ad_count_hint_ui.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The hub's hint over a manager with the given daily limit; hidden until the day's count changes.
class AdCountHint : public AdManagerRun {
protected:
    void Place(int dailyLimit) {
        // The limit goes in through the start settings, ahead of the hint's creation.
        Start({.settings = [dailyLimit](AdManager& ads) { ads.maxDailyRewardAdCount = dailyLimit; }});
        run->Seconds(2);
        GameObject& root = GameObject::Create("AdCountHint");
        hint = &root.AddComponent<AdCountHintUI>();
        // The container is a child, so it can be inactive while the hint's own object stays
        // active.
        container = &GameObject::Create("Container", &root);
        hint->hintContainer = container;
        hint->hintText = &GameObject::Create("Text", container).AddComponent<Text>();
        run->Frames(3);
    }

    bool Shown() const { return container->ActiveSelf(); }

    AdCountHintUI* hint = nullptr;
    GameObject* container = nullptr;
};

TEST_F(AdCountHint, AWatchedAdShowsHowManyAreLeftToday) {
    Place(5);
    ASSERT_TRUE(hint->IsInitialized());
    // Shows that the later appearance comes from the ad: a limit of 5 less one watched leaves 4.
    EXPECT_FALSE(Shown());
    manager->ShowRewardAd();
    run->Seconds(5);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(hint->hintText->GetText(), "今日仅剩4次广告机会");
}

TEST_F(AdCountHint, WithoutADailyLimitItStaysHidden) {
    Place(0);
    manager->ShowRewardAd();
    run->Seconds(5);
    // Asks for a refresh outright, so staying hidden does not merely mean that no refresh took
    // place.
    hint->RefreshDisplay();
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace Reelplot::Testing
