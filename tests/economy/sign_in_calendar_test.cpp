/*
 * Takes the sign-in calendar through restarts, clock changes and rewritten templates, and checks
 * day states, paid rewards and stored keys. Each test writes a template before StartAt, because
 * the start is what turns it into the player's copy, and then acts through Tap or the manager.
 * Claims are held in StorageManager keys that outlive a restart, while the copy on disk may lag
 * behind them.
 */
#include "economy/time_manager.h"
#include "sign_in_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using State = ReceivedState;

class SignInCalendarTest : public SignInRun {};

TEST_F(SignInCalendarTest, AFirstRunOffersDayOneOpensThePanelAndPausesTheStory) {
    WriteTemplate(Calendar());
    StartAt(5, 10);
    EXPECT_TRUE(Files::Exists(CopyPath()));
    // The default of -1 tells a counter stored as 0 from a key that was never written.
    EXPECT_EQ(StorageManager::GetInt(SignInSystemManager::SignInTimesKey, -1), 0);
    EXPECT_TRUE(StorageManager::GetBool(SignInSystemManager::IsUseKey));
    EXPECT_THAT(States(), ElementsAre(State::WAITINGHAVE, State::NOHAVED, State::NOHAVED, State::NOHAVED,
                                      State::NOHAVED, State::NOHAVED, State::NOHAVED));
    EXPECT_TRUE(signIn->signInPanel->ActiveSelf());
    // The panel opened by itself at the start, so the pause must come with it and end when
    // ClosePanel runs below.
    EXPECT_TRUE(story->paused);
    EXPECT_TRUE(signIn->SignInButtonTip->ActiveSelf());
    EXPECT_EQ(TextOf(signIn->signInButtonText), "签到");
    EXPECT_EQ(TextOf(Day(3).Object().GetComponent<SignInDayView>()->titleDay), "第三天");
    EXPECT_EQ(TextOf(Day(1).Object().GetComponent<SignInDayView>()->receivedState), "待领取");
    EXPECT_THAT(TextOf(signIn->signInDescription), HasSubstr("【好感】*1"));
    EXPECT_EQ(TextOf(signIn->propDescription), "【好感】：心动");

    signIn->ClosePanel();
    EXPECT_FALSE(story->paused);
}

TEST_F(SignInCalendarTest, AClaimCountsOnceSurvivesAKillAndTheNextDayComesAtFour) {
    WriteTemplate(Calendar());
    StartAt(5, 22);
    Tap(1);
    // The second tap finds day 1 already claimed: the total stays at 1 and the shop has seen a
    // single effect.
    Tap(1);
    EXPECT_EQ(Read("好感度"), "1");
    EXPECT_EQ(shop->applied.size(), 1u);
    EXPECT_TRUE(Logged("奖励领取成功！获得：好感度 +1"));
    EXPECT_EQ(StateOf(1), State::HAVED);
    EXPECT_FALSE(signIn->SignInButtonTip->ActiveSelf());

    // Killed: nothing written at quit. The keys hold the claim.
    StartAt(5, 23);
    EXPECT_EQ(StateOf(1), State::HAVED);
    EXPECT_EQ(StateOf(2), State::NOHAVED);
    // It is still the game day of the first claim, so this tap on day 2 pays nothing and the total
    // stays at 1.
    Tap(2);
    EXPECT_EQ(Read("好感度"), "1");

    // The day turns at four, not at midnight. Two seconds from 03:59:50 end before the turn, so
    // day 2 must still be closed; the next step starts one second after it.
    SetClock(2026, 3, 6, 3, 59, 50);
    Seconds(2);
    EXPECT_EQ(StateOf(2), State::NOHAVED);
    SetClock(2026, 3, 6, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(StateOf(2), State::WAITINGHAVE);
    EXPECT_TRUE(signIn->SignInButtonTip->ActiveSelf());
    Tap(2);
    // Day 2 pays 2 on top of the 1 from day 1.
    EXPECT_EQ(Read("好感度"), "3");
}

TEST_F(SignInCalendarTest, TheLastDayCompletesTheCalendarForGood) {
    WriteTemplate(Calendar(2, R"("startDisPlay": true)"));
    // The number of day objects matches the two days of the template, so the second claim is the
    // last one.
    StartAt(5, 10, true, 2);
    Tap(1);
    // Turns the day by a direct call, so day 2 can be claimed without moving the clock.
    signIn->UpdateDaily();
    Tap(2);
    EXPECT_THAT(States(), Each(State::HAVED));
    EXPECT_EQ(TextOf(signIn->signInDescription), "已全部领取完毕");
    EXPECT_EQ(TextOf(signIn->propDescription), "");

    // Later mornings turn the day, but there is no day left to offer.
    StartAt(7, 10, true, 2);
    EXPECT_THAT(States(), Each(State::HAVED));
    EXPECT_FALSE(signIn->SignInButtonTip->ActiveSelf());
    EXPECT_EQ(TextOf(signIn->signInDescription), "已全部领取完毕");
}

TEST_F(SignInCalendarTest, ATemplateWithOtherDaysReplacesThePlayersCopyButTheCountersStay) {
    WriteTemplate(Calendar());
    StartAt(5, 10);
    Tap(1);
    // Writes the copy with the first template's settings, which the next start is expected to
    // keep.
    signIn->WriteOutData();

    // A colour or the opening switch alone is not the calendar: the copy stays.
    WriteTemplate(Calendar(7, R"("startDisPlay": false, "DescriptionColor": "#00ff00")"));
    StartAt(6, 10);
    // The copy still holds the true of the first template and not the false just written to the
    // new one.
    EXPECT_THAT(*Files::ReadText(CopyPath()), HasSubstr(R"("startDisPlay": true)"));

    std::string changed = Calendar();
    // Counts equal day numbers, so this text is found at day 5. The 14 is the length of the text
    // searched for; it must change together with that text, or the replacement damages the
    // document.
    changed.replace(changed.find(R"("propCount": 5)"), 14, R"("propCount": 50)");
    WriteTemplate(changed);
    StartAt(6, 11);
    EXPECT_EQ(Day(5).GetCurrentData()->PropCount(), 50);
    EXPECT_EQ(StateOf(1), State::HAVED);
    // One claim was counted on the 5th and the clock now stands on the 6th, so the kept counters
    // offer day 2 of the new calendar.
    EXPECT_EQ(StateOf(2), State::WAITINGHAVE);
}

TEST_F(SignInCalendarTest, AReloadedDocumentKeepsTheClaimsOfTheStore) {
    WriteTemplate(Calendar());
    StartAt(5, 10);
    Tap(1);
    // The copy was written before the claim; a reload must not take its counters back.
    config->OnConfigFileLoaded.Raise("SignInSystemConfig");
    EXPECT_EQ(StateOf(1), State::HAVED);
    EXPECT_EQ(StorageManager::GetInt(SignInSystemManager::SignInTimesKey), 1);
    EXPECT_TRUE(StorageManager::GetBool(SignInSystemManager::IsSignInTodayKey));
    // A reload that had reset the counters would pay day 1 again here and bring the total to 2.
    Tap(1);
    EXPECT_EQ(Read("好感度"), "1");
}

TEST_F(SignInCalendarTest, ABrokenDocumentSwitchesSignInOffForThatRunOnly) {
    // Seven days are announced but none is listed, which makes the document unusable even though
    // isUse is true.
    WriteTemplate(R"({"isUse": true, "totalTimes": 7, "days": []})");
    StartAt(5, 10);
    EXPECT_FALSE(signIn->signInSystem->ActiveSelf());
    // The broken document leaves no switch in the store, so the good template at the next start
    // can turn sign-in on.
    EXPECT_FALSE(StorageManager::HasKey(SignInSystemManager::IsUseKey));

    WriteTemplate(Calendar());
    StartAt(6, 10);
    EXPECT_TRUE(signIn->signInSystem->ActiveSelf());
    EXPECT_TRUE(StorageManager::GetBool(SignInSystemManager::IsUseKey));

    // A stored switch does not bring a broken calendar back.
    WriteTemplate(R"({"isUse": true, "totalTimes": 7, "days": []})");
    StartAt(7, 10);
    EXPECT_FALSE(signIn->signInSystem->ActiveSelf());
    EXPECT_TRUE(StorageManager::GetBool(SignInSystemManager::IsUseKey));
}

TEST_F(SignInCalendarTest, ADocumentThatBreaksWhileRunningSwitchesSignInOffForThatRunOnly) {
    WriteTemplate(Calendar(7, R"("startDisPlay": false)"));
    StartAt(5, 10);
    // The text ends inside the days array, so it cannot be parsed.
    WriteTemplate("{\"isUse\": true, \"days\": [");
    config->OnConfigFileLoaded.Raise("SignInSystemConfig");
    // With sign-in off, opening the panel must not pause the story, and writing out must not store
    // the temporary off state over the player's switch.
    signIn->OpenPanel();
    EXPECT_FALSE(story->paused);
    signIn->WriteOutData();
    EXPECT_TRUE(StorageManager::GetBool(SignInSystemManager::IsUseKey));

    WriteTemplate(Calendar(7, R"("startDisPlay": false)"));
    StartAt(6, 10);
    signIn->OpenPanel();
    EXPECT_TRUE(story->paused);
}

TEST_F(SignInCalendarTest, WithoutTheShopAClaimFailsAndIsNotCounted) {
    WriteTemplate(Calendar());
    StartAt(5, 10, false);
    // Starting with withShop false only skips the connection; clearing the port makes sure that
    // the claim finds no applier.
    Port<ShopEffectApplier>::Disconnect();
    Tap(1);
    EXPECT_TRUE(Logged("领取失败，失败原因：商店系统未初始化"));
    EXPECT_EQ(StorageManager::GetInt(SignInSystemManager::SignInTimesKey), 0);
    // Turning the day exposes a claim that was counted by mistake: day 1 would then no longer be
    // the one on offer.
    signIn->UpdateDaily();
    EXPECT_EQ(StateOf(1), State::WAITINGHAVE);
}

}  // namespace
}  // namespace Reelplot::Testing

namespace Reelplot::Testing {
namespace {

TEST_F(SignInCalendarTest, AnAdClaimWithoutAnAdToShowSaysSoAndKeepsTheDay) {
    WriteTemplate(Calendar(7, R"("startDisPlay": true, "isAdSign": true)"));
    StartAt(5, 10);
    // The tap asks for an ad first. With none to show, the day stays on offer and the counter
    // stays at 0, so the player can try again.
    Tap(1);
    EXPECT_TRUE(Logged("广告正在加载中，请稍候再试"));
    EXPECT_EQ(StateOf(1), State::WAITINGHAVE);
    EXPECT_EQ(StorageManager::GetInt(SignInSystemManager::SignInTimesKey), 0);
}

}  // namespace
}  // namespace Reelplot::Testing

namespace Reelplot::Testing {
namespace {

TEST_F(SignInCalendarTest, ClosingThePanelResumesOnlyThePauseItMade) {
    WriteTemplate(Calendar(7, R"("startDisPlay": false)"));
    StartAt(5, 10);
    story->paused = true;  // held by another screen
    // A node starts while the panel is closed and the story is held elsewhere; the manager must
    // not lift a pause it did not make.
    story->nodeStarted.Raise();
    EXPECT_TRUE(story->paused);

    story->paused = false;
    signIn->OpenPanel();
    EXPECT_TRUE(story->paused);
    signIn->ClosePanel();
    EXPECT_FALSE(story->paused);
}

}  // namespace
}  // namespace Reelplot::Testing
