/*
 * Exercises the bridge between the game and the ad network, from the player's consent through
 * loading, showing and releasing each kind of ad. A load is requested on the bridge, answered in a
 * later frame and kept in a field of the bridge; a show then sends its notices to a listener as
 * the clock is stepped. PlaceStartedBridge gives a bridge whose network is ready, while
 * PlaceBridge leaves the start to the consent rules. EndAs chooses how ads end, and UntilShown and
 * UntilEnded step the run up to those moments.
 */
#include "ad_bridge_run.h"
#include "ads/csj_md_ad_position_id.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"

#include <functional>
#include <optional>

namespace Reelplot::Testing {

namespace {

/// Writes down every notice of one rewarded video.
struct RewardNotices : RewardAdInteractionListener {
    std::vector<std::string> notices;
    void OnAdShow() override { notices.push_back("show"); }
    void OnAdVideoBarClick() override { notices.push_back("click"); }
    void OnAdClose() override { notices.push_back("close"); }
    void OnVideoComplete() override { notices.push_back("complete"); }
    void OnVideoSkip() override { notices.push_back("skip"); }
    void OnVideoError() override { notices.push_back("error"); }
    // Tells a granted reward from a refused one by the word it records, and keeps the extra text
    // for the test that reads the reward's name and amount. The amount passed as a number is not
    // recorded.
    void OnRewardArrived(bool valid, int, const std::string& extraInfo) override {
        notices.push_back(valid ? "reward" : "invalid");
        info = extraInfo;
    }
    std::string info;
};

// The same record for full-screen videos, which have no reward notice and a skip notice under
// another name.
struct FullScreenNotices : FullScreenVideoAdInteractionListener {
    std::vector<std::string> notices;
    void OnAdShow() override { notices.push_back("show"); }
    void OnAdVideoBarClick() override { notices.push_back("click"); }
    void OnAdClose() override { notices.push_back("close"); }
    void OnVideoComplete() override { notices.push_back("complete"); }
    void OnSkippedVideo() override { notices.push_back("skip"); }
};

/// A network that counts how often it is started, to see the bridge start it once.
struct CountingNetwork : AdSdk {
    int inits = 0;
    int starts = 0;
    AdSdkConfiguration configuration;
    void Init(const AdSdkConfiguration& given) override {
        ++inits;
        configuration = given;
    }
    // Counts the call and drops the callback, so the bridge gets no answer from this network; what
    // is tested is how often it asks.
    void Start(AdSdkStartCallback) override { ++starts; }
    // Ready from the first start on, without any delay.
    bool IsSdkReady() const override { return starts > 0; }
    // This load and the ones below are left unanswered, as the consent test looks at nothing but
    // the start.
    void LoadRewardVideoAd(const AdSlot&, std::shared_ptr<RewardVideoAdLoadListener>) override {}
    void LoadFullScreenVideoAd(const AdSlot&, std::shared_ptr<FullScreenVideoAdLoadListener>) override {}
    void LoadSplashAd(const AdSlot&, std::shared_ptr<SplashAdLoadListener>, int) override {}
    void LoadFeedAd(const AdSlot&, FeedAdFormat, std::shared_ptr<FeedAdLoadListener>) override {}
    void Step(double) override {}
};

}  // namespace

// ---- Consent ----

using ExampleConsentTest = AdBridgeRun;

TEST_F(ExampleConsentTest, StartsTheNetworkOnlyOnceTheConsentIsAnnouncedAndThenOnce) {
    auto counting = std::make_unique<CountingNetwork>();
    // The reference is taken before ownership passes to the bridge's side below, so the counters
    // can still be read afterwards.
    CountingNetwork& network = *counting;
    ReplaceAdSdk(std::move(counting));
    PlaceBridge();
    run->Seconds(2);
    // Two seconds with neither stored consent nor test mode must not start the network by
    // themselves.
    EXPECT_EQ(network.starts, 0);

    PrivacyConsent::Agreed().Raise();
    // Initialising and starting both happen inside the announcement, with no frame in between.
    EXPECT_EQ(network.inits, 1);
    EXPECT_EQ(network.starts, 1);
    EXPECT_EQ(network.configuration.appId, CSJMDAdPositionId::APP_ID());
    EXPECT_EQ(network.configuration.appName, "APP测试媒体");
    EXPECT_TRUE(network.configuration.useMediation);
    EXPECT_EQ(network.configuration.mediationConfig.userInfo.customInfos.at("customKey"), "customValue");
    EXPECT_DOUBLE_EQ(network.configuration.privacyConfig.latitude, 39.4);

    // A destroyed bridge no longer listens.
    Destroy(&bridge->Object());
    // The frame lets the destruction take effect before consent is announced again.
    run->Frames(1);
    PrivacyConsent::Agreed().Raise();
    EXPECT_EQ(network.starts, 1);
}

TEST_F(ExampleConsentTest, StoredConsentOrTestModeStartsAtOnceAndAnythingElseWaits) {
    struct Case {
        std::optional<int> stored;
        bool testMode;
        bool starts;
    };
    // Of the stored values, 1 alone counts as consent; 2, 0 and no value at all leave the network
    // waiting. The last case has nothing stored and starts because of test mode.
    for (const Case& c : {Case{std::nullopt, false, false}, Case{1, false, true}, Case{2, false, false},
                          Case{0, false, false}, Case{std::nullopt, true, true}}) {
        // Every case gets its own run, so that a network started for one case is not found running
        // by the next.
        StartRun();
        if (c.stored)
            StorageManager::SetInt(PrivacyConsent::agreedKey, *c.stored);
        PlaceBridge(c.testMode);
        run->Seconds(1);
        // The message prints -1 for a case with nothing stored, which tells it from the stored 0.
        EXPECT_EQ(ads->Network().WasStarted(), c.starts) << c.stored.value_or(-1) << " " << c.testMode;
        EXPECT_EQ(AdNetwork().IsSdkReady(), c.starts);
    }
}

// ---- Rewarded videos ----

using ExampleRewardTest = AdBridgeRun;

TEST_F(ExampleRewardTest, LoadsIntoItsSlotWithTheRewardedSlotIdAndKeepsOne) {
    Example& example = PlaceStartedBridge();
    example.LoadRewardAd();
    EXPECT_FALSE(example.rewardAd) << "a load is answered in a later frame";
    run->Seconds(0.5f);
    // An assertion that stops the test here, because the next lines read the ad through this
    // pointer.
    ASSERT_TRUE(example.rewardAd);
    EXPECT_EQ(example.rewardAd->CodeId(), CSJMDAdPositionId::CSJ_REWARD_V_ID());
    // The latest request the network received, which shows what the bridge asked for and not just
    // what came back.
    const AdSlot& request = ads->Network().Requests().back();
    EXPECT_EQ(request.userId, "user123");
    EXPECT_EQ(request.rewardName, "银币");
    EXPECT_EQ(request.rewardAmount, 777);

    // A second load releases the first ad.
    std::shared_ptr<RewardVideoAd> first = example.rewardAd;
    // Loads with a different position id but into the same field, so the ad held there has to make
    // room.
    example.LoadMediationRewardAd();
    // Checked before any frame has run: the old ad is released when the new load is requested, not
    // when it is answered.
    EXPECT_TRUE(first->IsDisposed());
    run->Seconds(0.5f);
    ASSERT_TRUE(example.rewardAd);
    EXPECT_EQ(example.rewardAd->CodeId(), CSJMDAdPositionId::M_REWARD_VIDEO_V_ID());
}

TEST_F(ExampleRewardTest, EachOutcomeEndsTheShowWithItsNotices) {
    struct Case {
        AdOutcome outcome;
        std::vector<std::string> notices;
    };
    // A reward arrives before the close and after the video is complete. Skipping or closing
    // brings no reward, and an error ends the show without a close notice.
    for (const Case& c : {Case{AdOutcome::Reward, {"show", "complete", "reward", "close"}},
                          Case{AdOutcome::Skip, {"show", "skip", "close"}}, Case{AdOutcome::Close, {"show", "close"}},
                          Case{AdOutcome::Error, {"show", "error"}}}) {
        // A new run for each outcome keeps notices, focus and loaded ads of the previous one out
        // of the comparison.
        StartRun();
        Example& example = PlaceStartedBridge();
        ads->EndAs(c.outcome);
        example.LoadRewardAd();
        run->Seconds(0.5f);
        ASSERT_TRUE(example.rewardAd);
        auto notices = std::make_shared<RewardNotices>();
        example.rewardAd->SetRewardAdInteractionListener(notices);
        example.rewardAd->ShowRewardVideoAd();
        // Notices come with later frames, so a caller can finish its own work after the show call
        // before the listener is entered.
        EXPECT_TRUE(notices->notices.empty()) << "nothing is told inside the show";
        ASSERT_TRUE(ads->UntilShown());
        EXPECT_FALSE(Application::HasFocus()) << "the ad takes the window's focus";
        ASSERT_TRUE(ads->UntilEnded(3));
        EXPECT_EQ(notices->notices, c.notices) << AdOutcomeName(c.outcome);
        // The focus must come back after every outcome, also after an error, where no close notice
        // is sent.
        EXPECT_TRUE(Application::HasFocus());
    }
}

TEST_F(ExampleRewardTest, TheRewardNamesWhatTheRequestAskedFor) {
    Example& example = PlaceStartedBridge();
    ads->EndAs(AdOutcome::Reward);
    example.LoadRewardAd();
    run->Seconds(0.5f);
    auto notices = std::make_shared<RewardNotices>();
    example.rewardAd->SetRewardAdInteractionListener(notices);
    example.rewardAd->ShowRewardVideoAd();
    ads->UntilEnded(3);
    // The name and amount set in the request, 银币 and 777, come back in the extra text of the
    // reward notice.
    EXPECT_NE(notices->info.find("银币"), std::string::npos);
    EXPECT_NE(notices->info.find("777"), std::string::npos);
}

TEST_F(ExampleRewardTest, NoFillLeavesTheSlotEmptyAndIsOnlyReported) {
    Example& example = PlaceStartedBridge();
    ads->EndAs(AdOutcome::NoFill);
    example.LoadRewardAd();
    run->Seconds(1);
    EXPECT_FALSE(example.rewardAd);
    // The one failed load leaves two log lines with this text; the bridge has nothing else to show
    // for it but the empty field.
    EXPECT_EQ(Logged("激励视频加载失败"), 2);
}

TEST_F(ExampleRewardTest, FromNoFillOnAnAdLoadedBeforeCannotBeShown) {
    Example& example = PlaceStartedBridge();
    example.LoadRewardAd();
    run->Seconds(0.5f);
    ASSERT_TRUE(example.rewardAd);
    // Set after the load succeeded, so the ad in the field is valid and it is the show itself that
    // fails, by an exception and with nothing on screen.
    ads->EndAs(AdOutcome::NoFill);
    EXPECT_THROW(example.rewardAd->ShowRewardVideoAd(), AdShowError);
    EXPECT_FALSE(ads->IsAdOnScreen());
}

TEST_F(ExampleRewardTest, BeforeTheNetworkIsReadyALoadFails) {
    // Neither consent nor test mode is given, so the network has not been started when the load is
    // requested.
    Example& example = PlaceBridge();
    example.LoadRewardAd();
    run->Seconds(1);
    EXPECT_FALSE(example.rewardAd);
    EXPECT_GE(Logged("广告网络尚未启动"), 1);
}

// A silent ad counts down and leaves at its time like any other, but tells nothing of it: the player is not left
// before a placeholder that only the close button takes away. Disposed before its time, it leaves at once, as quietly.
TEST_F(ExampleRewardTest, ASilentAdLeavesAtItsTimeOrWhenDisposedWithoutANotice) {
    Example& example = PlaceStartedBridge();
    // Both passes use the same bridge: the first lets the ad run out, the second disposes of it
    // while it is on screen.
    for (const bool disposed : {false, true}) {
        SCOPED_TRACE(disposed ? "disposed" : "at its time");
        ads->EndAs(AdOutcome::Silent, 3);
        example.LoadRewardAd();
        run->Seconds(0.5f);
        ASSERT_TRUE(example.rewardAd);
        auto notices = std::make_shared<RewardNotices>();
        example.rewardAd->SetRewardAdInteractionListener(notices);
        example.rewardAd->ShowRewardVideoAd();
        ASSERT_TRUE(ads->UntilShown());
        // Two of the ad's three seconds, so it must still be up and holding the focus.
        run->Seconds(2);
        EXPECT_TRUE(ads->IsAdOnScreen()) << "still counting down";
        EXPECT_FALSE(Application::HasFocus());

        if (disposed) {
            example.DisposeAds();
            EXPECT_FALSE(example.rewardAd);
            // No frame has run since DisposeAds, so the ad has to leave the screen within that
            // call.
            EXPECT_FALSE(ads->IsAdOnScreen());
        } else {
            // About one second is left of the three, and 1.5 s give it room to end.
            EXPECT_TRUE(ads->UntilEnded(1.5f));
        }
        // Gives a late notice time to arrive before the list is compared; "show" must remain the
        // single entry.
        run->Seconds(1);
        EXPECT_EQ(notices->notices, std::vector<std::string>{"show"});
        EXPECT_TRUE(Application::HasFocus());
        // Empties the field for the next pass. In the disposed pass it is empty already, so a
        // repeated call must do no harm.
        example.DisposeAds();
    }
}

TEST_F(ExampleRewardTest, ThePlaceholderCoversEveryCanvasAndItsButtonsEndTheAd) {
    Example& example = PlaceStartedBridge();
    // A game canvas with a very high order, so the ad's layer has something to be measured
    // against.
    GameObject::Create("GameCanvas").AddComponent<Canvas>().SetSortOrder(32700);
    example.LoadRewardAd();
    run->Seconds(0.5f);
    auto notices = std::make_shared<RewardNotices>();
    example.rewardAd->SetRewardAdInteractionListener(notices);
    example.rewardAd->ShowRewardVideoAd();
    ads->UntilShown();
    GameObject* layer = GameObject::Find("AdStandInCanvas");
    ASSERT_TRUE(layer);
    // The search also finds the ad's own canvas, which is why an equal order is accepted.
    for (const Canvas* canvas : FindObjectsOfType<Canvas>())
        EXPECT_LE(canvas->SortOrder(), layer->GetComponent<Canvas>()->SortOrder());

    // The player skips after two of the five seconds a normal run counts down.
    run->Seconds(2);
    EXPECT_TRUE(ads->IsAdOnScreen());
    // A click is noted but does not end the ad; the skip after it does.
    ads->Network().ClickShownAd();
    ads->Network().SkipShownAd();
    run->Frames(2);
    // The skip is followed by the close, with neither a complete notice nor a reward in the list.
    EXPECT_EQ(notices->notices, (std::vector<std::string>{"show", "click", "skip", "close"}));
    EXPECT_FALSE(GameObject::Find("AdStandInCanvas"));
}

TEST_F(ExampleRewardTest, ThePlaceholderTakesTheTapsAndKeysThatTheGameWouldGet) {
    Example& example = PlaceStartedBridge();
    GameObject& canvas = GameObject::Create("GameCanvas");
    canvas.AddComponent<Canvas>().SetSortOrder(32700);
    // Without a raycaster the tap would not reach the button, and the test would pass for the
    // wrong reason once the ad is up.
    canvas.AddComponent<GraphicRaycaster>();
    GameObject& game = GameObject::Create("GameButton", &canvas);
    // Stretched over the whole canvas so that the tap, at 0.3 and 0.6 of the screen, lands on it.
    game.Transform().Stretch();
    game.AddComponent<Image>();
    int taps = 0;
    game.AddComponent<Button>().onClick.Add(nullptr, [&taps] { ++taps; });
    // What the game's own code reads as the player taps and presses a key (the dialogue's tap to go on, the back
    // key), beside its buttons.
    struct Read {
        bool pointerDown = false;
        bool escape = false;
        std::string typed;
    };
    // Taps and presses a key, then reports what game code would read. The reading is done after
    // the first frame, since the key and pointer presses hold for that frame; the release follows
    // in a second frame and completes the button's click.
    const auto tap = [this] {
        Read read;
        const Vector2 at = InputInjection::FromScreenFraction({0.3f, 0.6f});
        InputInjection::PointerMove(at);
        InputInjection::PointerDown(at);
        InputInjection::KeyPress(Key::Escape);
        InputInjection::Text("a");
        run->Frames(1);
        read.pointerDown = Input::GetPointerDown(0) || Input::AnyKeyDown();
        read.escape = Input::GetKeyDown(Key::Escape);
        read.typed = Input::TextThisFrame();
        InputInjection::PointerUp(at);
        run->Frames(1);
        return read;
    };
    // A first tap with no ad up proves that the probe works: one click counted, and the pointer,
    // key and text all read.
    Read read = tap();
    ASSERT_EQ(taps, 1);
    EXPECT_TRUE(read.pointerDown && read.escape && read.typed == "a");

    example.LoadRewardAd();
    run->Seconds(0.5f);
    example.rewardAd->ShowRewardVideoAd();
    ads->UntilShown();
    read = tap();
    // The count is still 1, so the click was kept from the button, and the checks below show that
    // direct reads of the input get nothing either.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(read.pointerDown);
    EXPECT_FALSE(read.escape);
    EXPECT_EQ(read.typed, "");

    // A normal ad counts down five seconds, so six are enough for it to leave.
    ads->UntilEnded(6);
    read = tap();
    // The tap reaches the game again, which raises the count from 1 to 2.
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(read.pointerDown && read.escape && read.typed == "a");
}

TEST_F(ExampleRewardTest, AnAdIsShownOnceAndTheSampleShowReleasesItAtTheEnd) {
    Example& example = PlaceStartedBridge();
    ads->EndAs(AdOutcome::Reward);
    // Nothing is loaded yet, so the sample show logs a line and returns.
    example.ShowRewardAd();
    EXPECT_EQ(Logged("激励视频未加载"), 1);

    example.LoadRewardAd();
    run->Seconds(0.5f);
    // A second owner, so the ad can still be asked about its state after the bridge has let go of
    // it.
    std::shared_ptr<RewardVideoAd> ad = example.rewardAd;
    example.ShowRewardAd();
    ads->UntilEnded(3);
    EXPECT_FALSE(example.rewardAd) << "released as it closed";
    EXPECT_TRUE(ad->IsDisposed());
    // An ad already shown and released refuses another show with an exception.
    EXPECT_THROW(ad->ShowRewardVideoAd(), AdShowError);
}

// ---- Full-screen videos ----

using ExampleFullScreenTest = AdBridgeRun;

TEST_F(ExampleFullScreenTest, LoadsShowsAndFailsItsShowWhenShowsFail) {
    Example& example = PlaceStartedBridge();
    // Set again below for the second half, which needs a show that fails.
    ads->EndAs(AdOutcome::Reward);
    example.LoadFullScreenVideoAd();
    run->Seconds(0.5f);
    ASSERT_TRUE(example.fullScreenVideoAd);
    EXPECT_EQ(example.fullScreenVideoAd->CodeId(), CSJMDAdPositionId::CSJ_ExpressFullScreen_V_ID());
    auto notices = std::make_shared<FullScreenNotices>();
    example.fullScreenVideoAd->SetFullScreenVideoAdInteractionListener(notices);
    example.fullScreenVideoAd->ShowFullScreenVideoAd();
    ads->UntilEnded(3);
    EXPECT_EQ(notices->notices, (std::vector<std::string>{"show", "complete", "close"}));

    // Here this outcome makes the show call itself throw. A rewarded video with the same outcome
    // goes on screen first and then reports the error to its listener.
    ads->EndAs(AdOutcome::Error);
    example.LoadFullScreenVideoAd();
    run->Seconds(0.5f);
    ASSERT_TRUE(example.fullScreenVideoAd);
    EXPECT_THROW(example.fullScreenVideoAd->ShowFullScreenVideoAd(), AdShowError);
    EXPECT_FALSE(ads->IsAdOnScreen());

    // The sample show catches it and lets the ad go.
    example.ShowFullScreenVideoAd();
    // The direct show above left the failing ad in its field; the bridge's own show must empty it.
    EXPECT_FALSE(example.fullScreenVideoAd);
    EXPECT_EQ(Logged("播放全屏视频失败"), 1);
}

TEST_F(ExampleFullScreenTest, OneAdOnScreenAtATime) {
    Example& example = PlaceStartedBridge();
    ads->EndAs(AdOutcome::Reward);
    example.LoadFullScreenVideoAd();
    // The two loads are outstanding together and go into separate fields, so one does not release
    // the other.
    example.LoadRewardAd();
    run->Seconds(0.5f);
    example.rewardAd->ShowRewardVideoAd();
    // Refused at once, although no frame has run since the first show: the screen counts as taken
    // from the call on, not from the show notice.
    EXPECT_THROW(example.fullScreenVideoAd->ShowFullScreenVideoAd(), AdShowError);
    // The refusal must not use the ad up, unlike a show that went through.
    EXPECT_FALSE(example.fullScreenVideoAd->IsUsed()) << "a refused show leaves the ad for later";
}

}  // namespace Reelplot::Testing

namespace Reelplot::Testing {

// ---- Splash ads ----

using ExampleSplashTest = AdBridgeRun;

TEST_F(ExampleSplashTest, LoadAndShowPutsTheSplashOnScreenAndReleasesItAtTheClose) {
    Example& example = PlaceStartedBridge();
    ads->EndAs(AdOutcome::Reward);
    example.LoadAndShowSplashAd();
    EXPECT_EQ(Logged("ExampleSplashAd.LoadAndShowSplashAd开始加载开屏广告"), 1);
    ASSERT_TRUE(ads->UntilShown());
    // The field must hold the splash while it is on screen; the bridge fills it as part of the
    // combined load and show.
    ASSERT_TRUE(example.splashAd);
    EXPECT_EQ(example.splashAd->CodeId(), CSJMDAdPositionId::CSJ_SPLASH_V_ID());
    const AdSlot& request = ads->Network().Requests().back();
    // Both optional parts are tested before the fallback is read on the next line.
    ASSERT_TRUE(request.mediation && request.mediation->splashFallback);
    EXPECT_EQ(request.mediation->splashFallback->adnName, "pangle");
    // The requested width follows the device's display instead of being a fixed size.
    EXPECT_EQ(request.imageWidth, Device::Display().width);

    // No release is called for here; the close of the splash is what empties the field.
    ASSERT_TRUE(ads->UntilEnded(3));
    EXPECT_FALSE(example.splashAd);
}

TEST_F(ExampleSplashTest, ALoadOrRenderFailureLeavesNoSplash) {
    // The two outcomes fail at different steps: NoFill when the splash is loaded, Error when it is
    // rendered. Each has its own log text, and both must leave the field and the screen empty.
    for (AdOutcome outcome : {AdOutcome::NoFill, AdOutcome::Error}) {
        StartRun();
        Example& example = PlaceStartedBridge();
        ads->EndAs(outcome);
        example.LoadAndShowSplashAd();
        run->Seconds(1);
        EXPECT_FALSE(example.splashAd);
        EXPECT_FALSE(ads->IsAdOnScreen());
        EXPECT_EQ(Logged(outcome == AdOutcome::NoFill ? "开屏广告加载失败" : "开屏广告渲染失败"), 1);
    }
}

TEST_F(ExampleSplashTest, TheTwoStepSplashShowsOnlyWhatItLoaded) {
    Example& example = PlaceStartedBridge();
    // Asked for too early, the show logs a line and neither loads an ad nor remembers the request.
    example.ShowSplashAd();
    EXPECT_EQ(Logged("[AdManager] 开屏广告未加载，无法显示"), 1);
    example.LoadSplashAd();
    run->Seconds(0.5f);
    // In the two-step form the loaded splash waits in its field until it is shown, where the
    // combined form goes straight on to the screen.
    ASSERT_TRUE(example.splashAd);
    EXPECT_FALSE(ads->IsAdOnScreen()) << "loaded, not yet shown";
    example.ShowSplashAd();
    ASSERT_TRUE(ads->UntilShown());
    ASSERT_TRUE(ads->UntilEnded(6));
    EXPECT_FALSE(example.splashAd);
}

}  // namespace Reelplot::Testing

namespace Reelplot::Testing {

// ---- Banners and feeds ----

using ExampleFeedTest = AdBridgeRun;

TEST_F(ExampleFeedTest, EachEntryLoadsItsFormatIntoItsFieldAndDisposingEmptiesThemAll) {
    using Slot = std::shared_ptr<FeedAd> Example::*;
    // Pointers to members tie each load method to the field it must fill, so one loop can check
    // all five pairs. A load that wrote into another entry's field would show up as a wrong format
    // or id.
    struct Case {
        void (Example::*load)();
        Slot field;
        FeedAdFormat format;
        std::string codeId;
    };
    Example& example = PlaceStartedBridge();
    const std::vector<Case> cases{
        {&Example::LoadNativeBannerAd, &Example::bannerAd, FeedAdFormat::NativeBanner,
         CSJMDAdPositionId::CSJ_NATIVE_BANNER_ID()},
        {&Example::LoadMediationBannerAd, &Example::mExpressBannerAd, FeedAdFormat::ExpressBanner,
         CSJMDAdPositionId::M_BANNER_ID()},
        {&Example::LoadExpressFeedAd, &Example::mExpressFeedad, FeedAdFormat::ExpressFeed,
         CSJMDAdPositionId::CSJ_NATIVE_EXPRESS_ID()},
        {&Example::LoadMediationFeedAd, &Example::feedAd, FeedAdFormat::NativeFeed,
         CSJMDAdPositionId::M_NATIVE_NORMAL_ID()},
        {&Example::LoadMediationDrawFeedAd, &Example::drawFeedAd, FeedAdFormat::DrawFeed,
         CSJMDAdPositionId::M_DRAW_ID()},
    };
    // All loads are requested before a frame runs, so they are outstanding together and each
    // answer has to find its own field.
    for (const Case& c : cases)
        (example.*c.load)();
    example.LoadRewardAd();
    example.LoadFullScreenVideoAd();
    run->Seconds(0.5f);
    // These copies keep the ads alive after the bridge drops its own pointers, so that their
    // disposal can still be checked.
    std::vector<std::shared_ptr<LoadedAd>> loaded{example.rewardAd, example.fullScreenVideoAd};
    for (const Case& c : cases) {
        const std::shared_ptr<FeedAd>& ad = example.*c.field;
        ASSERT_TRUE(ad) << c.codeId;
        EXPECT_EQ(ad->Format(), c.format);
        EXPECT_EQ(ad->CodeId(), c.codeId);
        loaded.push_back(ad);
    }

    example.DisposeAds();
    for (const std::shared_ptr<LoadedAd>& ad : loaded)
        EXPECT_TRUE(ad->IsDisposed());
    for (const Case& c : cases)
        EXPECT_FALSE(example.*c.field);
    // No splash was loaded in this test; its field is included to show that disposing with an
    // empty field is fine.
    EXPECT_FALSE(example.rewardAd || example.fullScreenVideoAd || example.splashAd);
}

TEST_F(ExampleFeedTest, AShownFeedIsReleasedWhenThePlayerDismissesIt) {
    Example& example = PlaceStartedBridge();
    // Fills the same field as the mediation banner load in the table above, so the two share one
    // place.
    example.LoadExpressBannerAd();
    run->Seconds(0.5f);
    ASSERT_TRUE(example.mExpressBannerAd);
    example.ShowExpressBannerAd();
    ASSERT_TRUE(ads->UntilShown());
    // Plays the player's part in dismissing the feed; the two frames after it let the bridge hear
    // of it and release the ad.
    ads->Network().CloseShownAd();
    run->Frames(2);
    EXPECT_FALSE(example.mExpressBannerAd);
    EXPECT_EQ(Logged("[Example] 信息流广告展示"), 1);
}

}  // namespace Reelplot::Testing
