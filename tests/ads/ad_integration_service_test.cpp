#include "ad_manager_run.h"
#include "ads/ad_integration_service.h"
#include "engine/scene/time.h"
#include "foundation/game_global_config_state.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/video_node.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;

/// The kinds of story gate that wait for an ad, each asked for through the service as its handler asks.
enum class Gate { Choice, Card, DeadPoint, Tip, SpeedUnlock };

std::string GateName(Gate gate) {
    switch (gate) {
    case Gate::Choice: return "choice";
    case Gate::Card: return "card";
    case Gate::DeadPoint: return "dead point";
    case Gate::Tip: return "tip";
    case Gate::SpeedUnlock: return "speed unlock";
    }
    return "?";
}

/// What one request was answered: its own callbacks, and the seconds until the first of them.
struct Answer {
    int succeeded = 0;
    int failed = 0;
    float secondsToOutcome = -1;

    int Calls() const { return succeeded + failed; }
};

class StoryAdService : public AdManagerRun {
protected:
    void SetUp() override {
        Start();
        run->Seconds(2);  // A rewarded and an interstitial ad are loaded.
        service = &GameObject::Create("StoryPlayer").AddComponent<AdIntegrationService>();
        journal.clear();
    }

    /// Asks for the gate's ad; the returned record fills in as the request's callbacks come.
    std::shared_ptr<Answer> Ask(Gate gate, DeathAdType deathKind = DeathAdType::Rewarded) {
        auto heard = std::make_shared<Answer>();
        const float asked = Time().unscaledTime;
        auto mark = [this, heard, asked](bool success) {
            ++(success ? heard->succeeded : heard->failed);
            if (heard->secondsToOutcome < 0)
                heard->secondsToOutcome = Time().unscaledTime - asked;
        };
        const auto onSuccess = [mark] { mark(true); };
        const auto onFailed = [mark] { mark(false); };
        switch (gate) {
        case Gate::Choice: {
            auto choice = std::make_shared<ChoiceNode>();
            choice->nodeId = "ask";
            choice->requireAd = true;
            choice->adType = "Rewarded";
            service->PlayChoiceAd(choice, "after", onSuccess, onFailed);
            break;
        }
        case Gate::Card: {
            auto card = std::make_shared<CardNode>();
            card->nodeId = "card";
            card->requireAd = true;
            service->PlayChoiceAd(card, "after", onSuccess, onFailed);
            break;
        }
        case Gate::DeadPoint: service->PlayDeathAd(deathKind, onSuccess); break;
        case Gate::Tip: service->PlayTipAd("rewarded", onSuccess, onFailed); break;
        case Gate::SpeedUnlock: service->PlaySpeedUnlockAd(onSuccess, onFailed); break;
        }
        return heard;
    }

    /// Steps until the request heard its outcome, at most `seconds`, then lets the ad's own notices finish.
    void UntilAnswered(const Answer& heard, float seconds = 40) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && heard.Calls() == 0; ++frame)
            run->Frames(1);
        run->Seconds(1.5f);
        // What the player does with an ad that never ends: the stand-in's close button.
        if (Network().IsShowingAd())
            Network().CloseShownAd();
        run->Seconds(3);
    }

    AdIntegrationService* service = nullptr;
};

struct GateOutcome {
    Gate gate;
    AdOutcome outcome;
    bool succeeds;
    /// Every closed splash pays 3 gold of its own, whoever asked for it.
    int gold;
    /// The outcome comes by this time at the latest.
    float withinSeconds;
    DeathAdType deathKind = DeathAdType::Rewarded;
};

// Every failing outcome at every kind of gate: the story hears of it, within the time-out at worst, and nothing is
// paid that the gate does not pay; then the next ad, watched, pays only the request that asked for it.
TEST_F(StoryAdService, EachOutcomeAtEachGateEndsItsRequestOnceAndTheNextAdPaysOnlyItsOwnCaller) {
    const std::vector<GateOutcome> cases{
        {Gate::Choice, AdOutcome::Reward, true, 5, 5},
        {Gate::Choice, AdOutcome::Close, false, 0, 5},
        {Gate::Choice, AdOutcome::Error, false, 0, 5},
        {Gate::Choice, AdOutcome::NoFill, false, 0, 31},
        {Gate::Choice, AdOutcome::Silent, false, 0, 31},
        {Gate::Card, AdOutcome::Close, false, 0, 5},
        {Gate::Card, AdOutcome::Silent, false, 0, 31},
        {Gate::Tip, AdOutcome::Reward, true, 1, 5},
        {Gate::Tip, AdOutcome::Close, false, 0, 5},
        {Gate::Tip, AdOutcome::Error, false, 0, 5},
        {Gate::Tip, AdOutcome::Silent, false, 0, 31},
        {Gate::SpeedUnlock, AdOutcome::Reward, true, 1, 5},
        {Gate::SpeedUnlock, AdOutcome::Close, false, 0, 5},
        {Gate::SpeedUnlock, AdOutcome::NoFill, false, 0, 31},
        // A dead point always goes on; it pays its own gold only for a watched ad.
        {Gate::DeadPoint, AdOutcome::Reward, true, 2, 5},
        {Gate::DeadPoint, AdOutcome::Close, true, 0, 5},
        {Gate::DeadPoint, AdOutcome::Error, true, 0, 5},
        {Gate::DeadPoint, AdOutcome::Silent, true, 0, 31},
        {Gate::DeadPoint, AdOutcome::Reward, true, 2 + 3, 5, DeathAdType::Splash},
        {Gate::DeadPoint, AdOutcome::NoFill, true, 0, 5, DeathAdType::Splash},
        {Gate::DeadPoint, AdOutcome::Reward, true, 2, 5, DeathAdType::Interstitial},
        {Gate::DeadPoint, AdOutcome::Close, true, 2, 5, DeathAdType::Interstitial},
    };
    for (const GateOutcome& test : cases) {
        SCOPED_TRACE(GateName(test.gate) + " " + std::string(Engine::AdOutcomeName(test.outcome)) + " " +
                     std::to_string(static_cast<int>(test.deathKind)));
        SetUp();
        AdsEnd(test.outcome);
        const int goldBefore = gold->gold;
        const std::shared_ptr<Answer> first = Ask(test.gate, test.deathKind);
        UntilAnswered(*first);
        ASSERT_EQ(first->Calls(), 1);
        EXPECT_EQ(first->succeeded == 1, test.succeeds);
        EXPECT_LE(first->secondsToOutcome, test.withinSeconds);
        EXPECT_FALSE(service->HasPendingRequest());
        EXPECT_EQ(gold->gold - goldBefore, test.gold);

        AdsEnd(AdOutcome::Reward);
        run->Seconds(3);  // The next ad is loaded, and the play interval has passed.
        const int goldBetween = gold->gold;
        // After an ad that never ended the network's ad object is spent: the first request after it may fail.
        std::shared_ptr<Answer> next;
        for (int attempt = 0; attempt < 2 && (!next || next->succeeded == 0); ++attempt) {
            next = Ask(Gate::Tip);
            UntilAnswered(*next);
            EXPECT_EQ(next->Calls(), 1);
        }
        EXPECT_EQ(next->succeeded, 1);
        EXPECT_EQ(gold->gold - goldBetween, 1) << "only the tip's own gold";
        EXPECT_EQ(first->Calls(), 1) << "the earlier request hears nothing more";
    }
}

TEST_F(StoryAdService, AChoiceRequestTellsItsContextAndPaysTheConfiguredGoldOnlyWhenThereIsAny) {
    struct Case {
        std::string adType;
        int configuredGold;
        int paid;
        std::string recordedType;
    };
    for (const Case& test : std::vector<Case>{{"FullScreen", 5, 5, "fullscreen"},
                                              {"skipable_rewarded", 5, 5, "skipable_rewarded"},
                                              {"", 0, 0, "rewarded"}}) {
        SCOPED_TRACE(test.adType);
        SetUp();
        GlobalConfigState().currencyAdRewardAmount = test.configuredGold;
        std::vector<AdContext> told;
        service->OnAdSuccess.Add(nullptr, [&told](AdContext context) { told.push_back(context); });
        auto choice = std::make_shared<ChoiceNode>();
        choice->nodeId = "door";
        choice->adType = test.adType;
        int succeeded = 0;
        service->PlayChoiceAd(
            choice, "hall", [&succeeded] { ++succeeded; }, nullptr);
        run->Seconds(5);
        EXPECT_EQ(succeeded, 1);
        EXPECT_EQ(gold->gold, test.paid);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].NodeId, "door");
        EXPECT_EQ(told[0].TargetNodeId, "hall");
        EXPECT_EQ(told[0].AdType, test.recordedType);
        EXPECT_TRUE(told[0].IsSuccess);
        EXPECT_EQ(told[0].RewardAmount, service->goldReward);
    }
}

TEST_F(StoryAdService, AVideoNodeGoesOnAtOnceWhateverBecomesOfItsAd) {
    AdsEnd(AdOutcome::Close);
    auto video = std::make_shared<VideoNode>();
    video->nodeId = "clip";
    video->adType = "rewarded";
    int succeeded = 0;
    int contexts = 0;
    service->OnAdFailed.Add(nullptr, [&contexts](AdContext) { ++contexts; });
    service->PlayChoiceAd(
        video, "clip", [&succeeded] { ++succeeded; }, nullptr);
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(service->HasPendingRequest());
    run->Seconds(5);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(contexts, 0);
}

TEST_F(StoryAdService, ARequestTimesOutInRealTimeWhileTheGameStandsAndALateRewardPaysNothing) {
    Network().SetOutcome(AdOutcome::Reward, 35);
    Time().timeScale = 0;
    const std::shared_ptr<Answer> tip = Ask(Gate::Tip);
    run->Seconds(29.5f);
    EXPECT_EQ(tip->Calls(), 0);
    run->Seconds(1);
    EXPECT_EQ(tip->failed, 1);
    run->Seconds(10);  // The ad itself pays out after 35 s.
    EXPECT_EQ(tip->Calls(), 1);
    EXPECT_EQ(gold->gold, 0);
}

TEST_F(StoryAdService, ANewRequestDropsThePendingOneWithoutCallingIt) {
    const std::shared_ptr<Answer> first = Ask(Gate::Choice);
    const std::shared_ptr<Answer> second = Ask(Gate::Tip);
    UntilAnswered(*second);
    run->Seconds(5);
    EXPECT_EQ(first->Calls(), 0);
    EXPECT_EQ(second->Calls(), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
