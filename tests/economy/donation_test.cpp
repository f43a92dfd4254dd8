/*
 * Raises the ad manager's events by hand and checks what the donation manager makes of them: the
 * total, its notices, the toasts, the stored preference and the text of the view. The order in
 * which the two managers come up matters, and two tests bring the donation manager up first to
 * cover its waiting.
 */
#include "ads/ad_manager.h"
#include "currency_run.h"
#include "economy/donation_manager.h"
#include "economy/donation_view.h"
#include "engine/platform/preferences.h"
#include "engine/ui/text.h"
#include "foundation/single_instance.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DonationTest : public CurrencyRun {
protected:
    // Empties the list and adds a new pair of listeners on each call, so a second call in the same
    // run would record every notice twice.
    DonationManager& Manager() {
        DonationManager* donations = DonationManager::Instance();
        heard.clear();
        donations->OnDonationChanged.Add(nullptr, [this](float old, float now, float change) {
            heard.push_back(fmt::format("changed {:.2f} {:.2f} {:.2f}", old, now, change));
        });
        donations->OnDonationAdded.Add(nullptr, [this](float amount, float now) {
            heard.push_back(fmt::format("added {:.2f} {:.2f}", amount, now));
        });
        return *donations;
    }

    std::vector<std::string> heard;
};

TEST_F(DonationTest, EachAdThatPaysAddsItsKindsAmountWithAToast) {
    // The ad manager is fetched first, so the donation manager can subscribe at once; no frame is
    // stepped before the first event.
    AdManager& ads = *AdManager::Instance();
    DonationManager& donations = Manager();
    ads.onRewardedVideo.Raise();
    EXPECT_THAT(heard, ElementsAre("changed 0.00 0.10 0.10", "added 0.10 0.10"));
    // The kinds pay differently: a rewarded video gave 0.10, and the splash adds 0.05 to make
    // 0.15.
    ads.onSplashClose.Raise();
    EXPECT_NEAR(donations.GetTotalDonation(), 0.15f, 1e-6f);
    EXPECT_EQ(donations.GetDonationDisplayText(), "已捐0.15元");
    EXPECT_THAT(Toasts(), ElementsAre("捐献成功，累计捐款0.10元", "捐献成功，累计捐款0.15元"));
    EXPECT_NEAR(Preferences::GetFloat("TotalDonation"), 0.15f, 1e-6f);
}

TEST_F(DonationTest, ASkippableAdCountsOnceAndOneThatFailsOrIsAbandonedCountsNothing) {
    AdManager& ads = *AdManager::Instance();
    DonationManager& donations = Manager();
    // Watched, or skipped (a skip raises the reward too): its reward, then its close.
    ads.onSkipableRewardVideo.Raise();
    ads.onSkipableRewardVideoClose.Raise();
    EXPECT_NEAR(donations.GetTotalDonation(), 0.1f, 1e-6f);
    // Failed to play: the error, then the close the ad manager raises after it.
    ads.onAdError.Raise("无广告填充");
    ads.onSkipableRewardVideoClose.Raise();
    // Closed early without a reward.
    ads.onSkipableRewardVideoClose.Raise();
    // Five events, but one payment and two toasts: a close by itself neither pays nor reports a
    // failure.
    EXPECT_NEAR(donations.GetTotalDonation(), 0.1f, 1e-6f);
    EXPECT_THAT(Toasts(), ElementsAre("捐献成功，累计捐款0.10元", "广告播放失败捐献失败"));
}

TEST_F(DonationTest, TheTotalOutlivesTheRunAndAResetAnnouncesOnlyTheChange) {
    // Stored before Start so that the manager of the new run begins at 1.25.
    Preferences::SetFloat("TotalDonation", 1.25f);
    Start();
    DonationManager& donations = Manager();
    donations.AddDonation(0);
    donations.AddDonation(-1);
    EXPECT_EQ(Logged("[DonationManager] 尝试添加无效的功德值: 0"), 1);
    EXPECT_THAT(heard, IsEmpty());
    // Going back to 0 is announced as a change of -1.25, with no "added" notice.
    donations.ResetDonation();
    EXPECT_THAT(heard, ElementsAre("changed 1.25 0.00 -1.25"));
    EXPECT_EQ(donations.GetTotalDonation(), 0);
}

TEST_F(DonationTest, AManagerMadeBeforeTheAdManagerWaitsForIt) {
    DonationManager& donations = Manager();
    EXPECT_FALSE(donations.IsSubscribedToAdEvents());
    run->Seconds(1);
    AdManager& ads = *AdManager::Instance();
    // The waiting manager needs a frame or so to notice the ad manager and subscribe.
    run->Frames(2);
    EXPECT_TRUE(donations.IsSubscribedToAdEvents());
    ads.onRewardedVideo.Raise();
    EXPECT_NEAR(donations.GetTotalDonation(), 0.1f, 1e-6f);
}

TEST_F(DonationTest, AManagerThatWaitsInVainSaysSo) {
    DonationManager& donations = Manager();
    // Long enough for the wait to run out; the message must then appear exactly once.
    run->Seconds(10.5f);
    EXPECT_FALSE(donations.IsSubscribedToAdEvents());
    EXPECT_EQ(Logged("[DonationManager] 等待AdManager实例超时，无法订阅广告事件"), 1);
}

TEST_F(DonationTest, TheViewShowsTheTotalAndHighlightsAGain) {
    AdManager& ads = *AdManager::Instance();
    GameObject& object = GameObject::Create("Donation", &canvas->Object());
    Text& text = GameObject::Create("Total", &object).AddComponent<Text>();
    DonationView& view = object.AddComponent<DonationView>();
    run->Frames(1);
    // The test never sets donationText, so the view has to find the child text itself.
    EXPECT_EQ(view.donationText.Get(), &text);
    EXPECT_EQ(text.GetText(), "已捐0.00元");
    ads.onRewardedVideo.Raise();
    // The text and colour change within the event, without a frame. The scale follows over time:
    // above 1 at 0.1 seconds, back to 1 by 0.7.
    EXPECT_EQ(text.GetText(), "已捐0.10元");
    EXPECT_EQ(text.GetColor(), view.highlightColor);
    run->Seconds(0.1f);
    EXPECT_GT(object.Transform().LocalScale().x, 1);
    run->Seconds(0.6f);
    EXPECT_EQ(object.Transform().LocalScale().x, 1);
    EXPECT_NE(text.GetColor(), view.highlightColor);
}

}  // namespace
}  // namespace Reelplot::Testing
