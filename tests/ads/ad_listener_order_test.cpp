/*
 * Feeds the ad listeners fixed sequences of network notices and compares everything the manager
 * then raises, toasts included, with an exact journal. No bridge is started, so the tests call the
 * listeners directly. In the two reward tests each table row gets a new listener, which Check
 * drives through Send; the interstitial test makes its calls itself, since Send takes only reward
 * listeners.
 */
#include "ad_manager_run.h"
#include "ads/ad_interaction_listeners.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAreArray;

/// The notices the network may send, in any order and more than once.
enum class Notice { Show, Reward, Invalid, Skip, Close, Error };

struct Case {
    std::string name;
    // Value given to the manager's allowSkipAndGetReward before the notices are sent.
    bool skipsPay;
    std::vector<Notice> notices;
    std::vector<std::string> journal;
};

class AdListenerOrder : public AdManagerRun {
protected:
    void SetUp() override { Start({.withBridge = false}); }

    static void Send(RewardAdInteractionListener& listener, Notice notice) {
        switch (notice) {
        case Notice::Show: listener.OnAdShow(); return;
        // The first argument alone separates a valid reward from an invalid one; the other two are
        // the same for both notices.
        case Notice::Reward: listener.OnRewardArrived(true, 0, "{}"); return;
        case Notice::Invalid: listener.OnRewardArrived(false, 0, "{}"); return;
        case Notice::Skip: listener.OnVideoSkip(); return;
        case Notice::Close: listener.OnAdClose(); return;
        case Notice::Error: listener.OnVideoError(); return;
        }
    }

    void Check(RewardAdInteractionListener& listener, const Case& expected) {
        SCOPED_TRACE(expected.name);
        // The callers build the listener before this line runs, so the listener has to read the
        // setting when a notice arrives. A copy taken in its constructor would hold the previous
        // case's value.
        manager->allowSkipAndGetReward = expected.skipsPay;
        journal.clear();
        for (Notice notice : expected.notices)
            Send(listener, notice);
        // The match covers order and length, so a repeated notice that raised one more event would
        // fail here.
        EXPECT_THAT(Take(), ElementsAreArray(expected.journal));
    }
};

TEST_F(AdListenerOrder, ARewardedVideoPaysOnceAndClosesOnceWhateverTheNetworkSends) {
    // One payout is these three events in this order; only the first differs between the two
    // reward listeners.
    const std::vector<std::string> paid{"onRewardedVideo", "onRewardGranted", "onAdSuccess"};
    // In "watched", five notices give six entries: the show, the three of the payout and the two
    // closes. The second Reward and the second Close add nothing. Once a skip has been refused, a
    // later Reward no longer pays either.
    const std::vector<Case> cases{
        {"watched",
         true,
         {Notice::Show, Notice::Reward, Notice::Close, Notice::Reward, Notice::Close},
         {"onAdShow", paid[0], paid[1], paid[2], "onRewardVideoClose", "onAdClose"}},
        {"skipped, skips pay",
         true,
         {Notice::Show, Notice::Skip, Notice::Close},
         {"onAdShow", "toast 广告已跳过，获得奖励！", paid[0], paid[1], paid[2], "onRewardVideoClose", "onAdClose"}},
        {"skipped, skips do not pay",
         false,
         {Notice::Show, Notice::Skip, Notice::Reward, Notice::Close},
         {"onAdShow", "toast 广告观看不完整，无法获得奖励", "onAdError 广告被跳过，无法获得奖励", "onRewardVideoClose",
          "onAdClose"}},
        {"an invalid reward, then closed",
         false,
         {Notice::Show, Notice::Invalid, Notice::Close},
         {"onAdShow", "toast 广告没有完整观看，无法获得奖励", "onAdError 广告奖励无效，无法获得奖励",
          "toast 广告未完整观看，未获得奖励", "onAdError 广告提前关闭，未获得奖励", "onRewardVideoClose", "onAdClose"}},
        {"closed early, the reward after the close",
         true,
         {Notice::Show, Notice::Close, Notice::Reward, Notice::Skip},
         {"onAdShow", "toast 广告未完整观看，未获得奖励", "onAdError 广告提前关闭，未获得奖励", "onRewardVideoClose",
          "onAdClose"}},
        {"a video error",
         true,
         {Notice::Show, Notice::Error, Notice::Close},
         {"onAdShow", "onAdError 激励视频播放出错", "onRewardVideoClose", "onAdClose"}},
    };
    for (const Case& expected : cases) {
        // The manager is shared by all cases while the listener is new, so a payout in one case
        // must not hold back the payout in the next.
        CustomRewardAdInteractionListener listener(*manager);
        Check(listener, expected);
    }
}

TEST_F(AdListenerOrder, ASkippableVideoPaysOnASkipAndTellsAnEarlyCloseOnlyByItsClose) {
    const std::vector<std::string> paid{"onSkipableRewardVideo", "onRewardGranted", "onAdSuccess"};
    // The first row turns the skip setting off and still expects the payout. An early close gives
    // just the two close events here, where the rewarded listener adds a toast and an error before
    // them.
    const std::vector<Case> cases{
        {"skipped, though skips do not pay elsewhere",
         false,
         {Notice::Show, Notice::Skip, Notice::Close},
         {"onAdShow", "toast 广告已跳过，获得奖励！", paid[0], paid[1], paid[2], "onSkipableRewardVideoClose",
          "onAdClose"}},
        {"an invalid reward, then closed",
         true,
         {Notice::Show, Notice::Invalid, Notice::Close},
         {"onAdShow", "toast 广告没有完整观看，无法获得奖励", "onSkipableRewardVideoClose", "onAdClose"}},
        {"closed, the reward after the close",
         true,
         {Notice::Show, Notice::Close, Notice::Reward},
         {"onAdShow", "onSkipableRewardVideoClose", "onAdClose"}},
    };
    for (const Case& expected : cases) {
        CustomSkipableRewardAdInteractionListener listener(*manager);
        Check(listener, expected);
    }
}

TEST_F(AdListenerOrder, AnInterstitialSucceedsBeforeItsClosesWhenSkippedAndAfterThemWhenClosed) {
    struct Played {
        std::string name;
        bool skipped;
        std::vector<std::string> journal;
    };
    const std::vector<Played> cases{
        {"closed", false, {"onAdShow", "onInterstitialAdShow", "onInterstitialAdClose", "onAdClose", "onAdSuccess"}},
        {"skipped, then closed",
         true,
         {"onAdShow", "onInterstitialAdShow", "onAdSuccess", "onInterstitialAdClose", "onAdClose"}},
    };
    for (const Played& expected : cases) {
        SCOPED_TRACE(expected.name);
        CustomInterstitialAdInteractionListener listener(*manager);
        journal.clear();
        listener.OnAdShow();
        // Completion leaves no entry of its own in either journal.
        listener.OnVideoComplete();
        if (expected.skipped)
            listener.OnSkippedVideo();
        listener.OnAdClose();
        // This late skip is sent in both cases and must add nothing: the success was already told,
        // by the close in the first case and by the earlier skip in the second.
        listener.OnSkippedVideo();
        EXPECT_THAT(Take(), ElementsAreArray(expected.journal));
    }
}

}  // namespace
}  // namespace Reelplot::Testing
