/*
 * Drives the lock-cracking game over a hand-built screen, first as part of story playback and then
 * alone. HackTest wires the real handlers around a chapter with two generated clips, starts a
 * node, waits in simulated time for a condition, and judges the outcome by which node plays next
 * and by the variable "trust". HackGameTest talks to the screen directly and gathers reported
 * results in a list. Both get their screen from BuildScreen. Settings go through static calls on
 * HackUIConfigModel, so a setting given to one game carries over to the next unless it is given
 * again.
 */
#include "engine/media/audio_source.h"
#include "engine/media/media_services.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "main_road_handlers.h"
#include "player/hack/hack_ui_config_model.h"
#include "player/hack/hack_ui_manager.h"
#include "player/hack/pointer_controller.h"
#include "player/hack/progress_bar_controller.h"
#include "player/hack/slide_rail_controller.h"
#include "player/handlers/hack_handler.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"
#include "ui/common/count_down_controller.h"
#include "ui/common/custom_fill_range.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Reelplot::Testing {
namespace {

// "a" plays two seconds and offers two games early: "crack" (one critical tap wins, two misses lose) and, on "c",
// "slow" (a bar that never fills by itself). "b" is another clip, and "pick" an early choice that leads to it.
// "c" and the choice "go" on "e" lead to the late game "late"; "d" leads only to the early game "crack".
constexpr std::string_view Chapter = R"({
  "startNodeId": "a",
  "variables": [{"name": "trust", "type": 1, "defaultValue": "0"}],
  "videoNodes": [
    {"nodeId": "a", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["crack", "pick", "after"]},
    {"nodeId": "after", "videoClipPath": "Clips/short.mp4"},
    {"nodeId": "b", "videoClipPath": "Clips/short.mp4"},
    {"nodeId": "won", "videoClipPath": "Clips/short.mp4"},
    {"nodeId": "lost", "videoClipPath": "Clips/short.mp4"},
    {"nodeId": "c", "videoClipPath": "Clips/short.mp4", "nextNodeIds": ["late"]},
    {"nodeId": "d", "videoClipPath": "Clips/short.mp4", "nextNodeIds": ["crack"]},
    {"nodeId": "e", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["go"]}
  ],
  "choiceNodes": [{"nodeId": "pick", "choiceText": "离开", "showEarly": true, "nextNodeIds": ["b"]},
                  {"nodeId": "go", "choiceText": "撬锁", "showEarly": true, "nextNodeIds": ["late"]}],
  "hackNodes": [
    {"nodeId": "crack", "nextNodeIds": ["won", "lost"],
     "effects": [{"variableName": "trust", "operation": 0, "value": "1"}],
     "criticalStartAngle": 80, "criticalEndAngle": 100, "successStartAngle": 60, "successEndAngle": 120,
     "pointerRotationSpeed": 240, "slideRailDisplayWaitingTime": 0.1, "slideRailDisplayDuration": 30,
     "slideRailClickClose": false, "progressBarInitialFill": 15, "fillRatePerSecond": 0,
     "criticalAddValue": 100, "failSubtractValue": 10},
    {"nodeId": "late", "showEarly": false, "nextNodeIds": ["won", "lost"], "slideRailDisplayWaitingTime": 30,
     "progressBarInitialFill": 15, "fillRatePerSecond": 0}
  ]
})";

/// The lock-cracking screen laid out as the scene does: the panel first, holding the countdown, the dial (face,
/// critical band, success band, needle) and the bar (title, then a track whose second child fills); then the button.
HackUIManager& BuildScreen() {
    ConstructionScope scope;
    GameObject& root = GameObject::Create("HackUI");
    GameObject& panel = GameObject::Create("Panel", &root);
    GameObject& countdown = GameObject::Create("CountDown", &panel);
    countdown.AddComponent<Text>();
    countdown.AddComponent<CountDownController>();
    GameObject& dial = GameObject::Create("Dial", &panel);
    GameObject::Create("Face", &dial);
    // The order of this list sets the order of the dial's children, so "Critical" has to stay
    // first. Each range gets its CustomFillRange after its Start and End images exist.
    for (const char* band : {"Critical", "Success"}) {
        GameObject& range = GameObject::Create(band, &dial);
        GameObject& start = GameObject::Create("Start", &range);
        start.AddComponent<Image>();
        start.AddComponent<Mask>();
        GameObject::Create("End", &start).AddComponent<Image>();
        range.AddComponent<CustomFillRange>();
    }
    GameObject& needle = GameObject::Create("Needle", &dial);
    needle.AddComponent<Image>();
    needle.AddComponent<PointerController>();
    dial.AddComponent<SlideRailController>();
    GameObject& bar = GameObject::Create("Bar", &panel);
    GameObject::Create("Title", &bar).AddComponent<Text>();
    GameObject& track = GameObject::Create("Track", &bar);
    GameObject::Create("Back", &track).AddComponent<Image>();
    GameObject::Create("Fill", &track).AddComponent<Image>();
    bar.AddComponent<ProgressBarController>();
    GameObject::Create("Tap", &root).AddComponent<Button>();
    return root.AddComponent<HackUIManager>();
}

/// The hack handler over real clips, video playback, node processing, routing and node playback, with the screen.
class HackTest : public VariableFixture {
protected:
    // The clips and the chapter list are on disk before Restart and StartMediaServices run, and
    // the scene objects are created after both.
    HackTest() {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        MakeClip(folder, {.name = "content/resources/Clips/short.mp4", .seconds = 0.5f});
        WriteResource("GameProduceFiles/Configs/ChapterList.json", R"({"chapters": [{"chapterId": "ch1"}]})");
        Restart();
        StartMediaServices();

        // The story comes straight from the constant rather than from a chapter file. Initializing
        // the store from it gives "trust" its default "0", the value that tests later read as
        // proof that no effects ran.
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        store->InitializeVariables(story->variables);
        player = MakeIdleStoryPlayer();
        GameObject& stage = GameObject::Create("Stage");
        view = BuildClipStage(stage);
        handlers = WireMainRoadHandlers(stage, player, view, story);

        screen = &BuildScreen();
        // The handler needs the story, view, player and screen, so it comes last. The same
        // instance then goes to the player, to routing and to video playback, because each of them
        // holds its own reference to it.
        hacks = &stage.AddComponent<HackHandler>();
        hacks->Initialize(story, view, player, screen);
        player->hackHandler = hacks;
        handlers.routing->hackHandler = hacks;
        handlers.video->hackHandler = hacks;
    }

    // Starts a node directly, without routing. The current node is set by hand first, since
    // Playing compares it as well as the last node that the video handler played.
    void Play(const std::string& nodeId) {
        player->currentNodeId = nodeId;
        handlers.video->PlayVideoNode(FindNodeRef<VideoNode>(story, nodeId));
    }

    // The qualified call is needed: inside the class the plain name finds this member, which hides
    // the free function with the extra run argument.
    bool Within(float seconds, const std::function<bool()>& done) { return Testing::Within(*run, seconds, done); }

    // Stricter than checking lastPlayedNodeId alone, as the view must still be playing. A
    // half-second clip that has run out no longer counts, so tests that look later read
    // lastPlayedNodeId instead.
    bool Playing(const std::string& nodeId) const {
        return player->currentNodeId == nodeId && handlers.video->lastPlayedNodeId == nodeId && view->IsPlaying();
    }

    float NeedleAngle() const { return screen->slideRailController->GetCurrentPointerAngleMapped(); }

    // The button is part of the condition because it stops being interactable after a tap while
    // the screen stays open.
    bool DialUp() const {
        return screen->IsHackOpen() && screen->slideRailController->Object().ActiveSelf() &&
               screen->clickButton->Interactable();
    }

    /// Taps once the swinging needle stands where `aim` holds.
    void TapWhen(const std::function<bool(float)>& aim) {
        // The needle keeps moving, so the press follows the check with no time run in between. A
        // failed ASSERT returns from this helper only: the tap is skipped, but the calling test
        // goes on.
        ASSERT_TRUE(Within(2, [&] { return DialUp() && aim(NeedleAngle()); }));
        screen->clickButton->Press();
    }

    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    MainRoadHandlers handlers;
    HackUIManager* screen = nullptr;
    HackHandler* hacks = nullptr;
};

// The bar starts at 15 and has a fill rate of 0, so it cannot win by itself. The critical tap adds
// 100, and 15 + 100 passes the full 100 at once.
TEST_F(HackTest, ACriticalTapWinsAndPlaysTheSuccessNodeWithTheNodesEffects) {
    int criticals = 0;
    screen->onClickCritical.AddBound(nullptr, [&] { ++criticals; });
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return screen->IsHackOpen(); })) << "the early game opens with its clip";
    EXPECT_TRUE(hacks->DisplayedHackNodes().contains("crack"));

    // The aim of 85 to 95 leaves five degrees to spare on each side of the critical band, 80 to
    // 100.
    TapWhen([](float angle) { return angle > 85 && angle < 95; });
    EXPECT_EQ(criticals, 1);
    ASSERT_TRUE(Within(1, [&] { return Playing("won"); })) << "a win interrupts the clip";
    EXPECT_FALSE(screen->IsHackOpen());
    EXPECT_EQ(Read("trust"), "1");
}

// Each miss subtracts 10 from a bar that starts at 15: the first leaves 5 and the game goes on,
// the second takes it to the bottom and loses. Both aims stay at least ten degrees clear of the
// success band.
TEST_F(HackTest, TwoMissesEmptyTheBarAndPlayTheFailNodeWithoutEffects) {
    int misses = 0;
    screen->onClickFail.AddBound(nullptr, [&] { ++misses; });
    Play("a");
    // The needle swings on after each tap; outside 60..120 it misses.
    TapWhen([](float angle) { return angle > 10 && angle < 50; });
    // Shows that the first tap has been taken. Without this wait, DialUp in the next call could
    // still be true from before that tap.
    ASSERT_TRUE(Within(1, [&] { return !screen->clickButton->Interactable(); }));
    TapWhen([](float angle) { return angle > 130 && angle < 170; });
    EXPECT_EQ(misses, 2);
    ASSERT_TRUE(Within(1, [&] { return Playing("lost"); }));
    EXPECT_EQ(Read("trust"), "0");
}

// Nobody taps and the bar does not fill, so the game is still undecided when the two-second clip
// ends. That leaves "after", the one successor that is neither a game nor a choice.
TEST_F(HackTest, TheEndOfTheClipClosesAnOpenGameSilentlyAndItsOwnSuccessorsFollow) {
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return screen->IsHackOpen(); }));
    ASSERT_TRUE(Within(4, [&] { return Playing("after"); }));
    EXPECT_TRUE(Within(0.5f, [&] { return !screen->IsHackOpen(); }));
    // Gives a stray result time to show itself. The half-second clip of "after" has ended by then,
    // which is why the check reads lastPlayedNodeId and not Playing.
    run->Seconds(1);
    EXPECT_EQ(handlers.video->lastPlayedNodeId, "after") << "neither result plays";
    EXPECT_EQ(Read("trust"), "0");
}

/// Leaving the clip's node any other way closes the game too, with no result to pull the story back.
TEST_F(HackTest, LeavingTheNodeEarlyClosesTheGameWithoutAResult) {
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"a jump", [this] { player->JumpToNode("b", true, false); }},
        {"an early choice taken",
         [this] {
             // The ASSERT below leaves only this lambda when it fails, and the loop that called it
             // carries on.
             Button* pick = view->choicesContainer->Object().GetComponentInChildren<Button>();
             ASSERT_NE(pick, nullptr);
             pick->Press();
         }},
        {"the node ended", [this] { player->NodeEnded().Raise("a"); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        Play("a");
        // Waits for the choice button as well as the game, since one of the ways presses that
        // button. Leaving before the game is open would prove nothing.
        ASSERT_TRUE(Within(1, [&] {
            return screen->IsHackOpen() && !view->choicesContainer->Object().GetComponentsInChildren<Button>().empty();
        }));
        leave();
        ASSERT_TRUE(Within(1, [&] { return !screen->IsHackOpen(); }));
        // A tap that would have won, had the game still listened.
        screen->progressBarController->AddFillAmount(100);
        // That no result comes can be shown only by letting time pass. With the bar at 15, the
        // added 100 would have been enough to win and play "won" within this second.
        run->Seconds(1);
        EXPECT_NE(handlers.video->lastPlayedNodeId, "won");
        EXPECT_NE(handlers.video->lastPlayedNodeId, "lost");
        EXPECT_EQ(Read("trust"), "0");
        // The next round plays "a" again on the same objects. Buttons left over from this round
        // would satisfy the wait above before the new choice is offered.
        view->ClearChoices("test");
        handlers.choices->displayedChoiceNodes.clear();
    }
}

/// A late game opens once the clip has ended, from the clip's routing or from a choice whose only child it is; the
/// end of a clip never closes it, and its result plays its node.
TEST_F(HackTest, ALateGameOpensFromTheClipsEndOrAChoiceAndItsResultPlays) {
    // The two ways take different times: "c" has the half-second clip and "e" the two-second one.
    // The three-second wait below covers both.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"the clip's end", [this] { Play("c"); }},
        {"a choice leading only to it",
         [this] {
             Play("e");
             ASSERT_TRUE(Within(
                 1, [&] { return !view->choicesContainer->Object().GetComponentsInChildren<Button>().empty(); }));
             view->choicesContainer->Object().GetComponentInChildren<Button>()->Press();
         }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        open();
        ASSERT_TRUE(Within(3, [&] { return screen->IsHackOpen(); }));
        // Unlike "crack", which is in this set once its clip has started, a late game is open
        // without being in it.
        EXPECT_FALSE(hacks->DisplayedHackNodes().contains("late"));
        // The rail waits 30 seconds and the bar stays at 15, so the game cannot decide itself
        // during this second. If it closes, something else closed it.
        run->Seconds(1);
        ASSERT_TRUE(screen->IsHackOpen()) << "no clip end closes a late game";
        screen->progressBarController->AddFillAmount(100);
        ASSERT_TRUE(Within(1, [&] { return Playing("won"); }));
        // Needed before the second round, whose wait for an open screen would otherwise pass on
        // the game from the first.
        ASSERT_TRUE(Within(1, [&] { return !screen->IsHackOpen(); }));
    }
}

/// An early game that is the clip's only successor closes with the clip and opens afresh, as the clip's routing
/// runs it: the story goes on through the game's result rather than stopping on the ended clip.
TEST_F(HackTest, AnEarlyGameThatIsTheOnlySuccessorOpensAfreshAfterTheClip) {
    Play("d");
    ASSERT_TRUE(Within(1, [&] { return screen->IsHackOpen() && Playing("d"); }));
    run->Seconds(0.2f);
    // A running countdown only falls, so a later reading above this one means that the game was
    // started again. A check of IsHackOpen could not tell the second opening from the first.
    const float duringClip = screen->CountdownRemaining();
    ASSERT_TRUE(Within(3, [&] { return screen->CountdownRemaining() > duringClip; })) << "the countdown starts over";
    run->Seconds(0.5f);
    ASSERT_TRUE(screen->IsHackOpen());
    screen->progressBarController->AddFillAmount(100);
    ASSERT_TRUE(Within(1, [&] { return Playing("won"); }));
    EXPECT_EQ(Read("trust"), "1");
}

TEST_F(HackTest, ANodeWithoutSuccessorsOpensNoGame) {
    // The front entry is "crack". The handler was initialized with this same shared story, so the
    // change reaches it although it is made after the wiring.
    story->hackNodes.front().nextNodeIds.clear();
    Play("a");
    run->Seconds(0.5f);
    EXPECT_FALSE(screen->IsHackOpen());
    EXPECT_TRUE(hacks->DisplayedHackNodes().contains("crack")) << "counted as displayed before its checks";
}

// ---- The game on its own ----

class HackGameTest : public VariableFixture {
protected:
    HackGameTest() { screen = &BuildScreen(); }

    // Applies the settings, then opens the game and sets the result events in the callback given
    // to StartHack. The list is not cleared here, so a test that starts two games sees both
    // results in order.
    void Start(HackUIConfigData settings) {
        screen->SetHackData(settings);
        screen->StartHack([this] {
            screen->SetOnHackSuccessEvent([this] { results.push_back("won"); });
            screen->SetOnHackFailEvent([this] { results.push_back("lost"); });
        });
    }

    /// Judges a tap with the needle put at `angle` along the dial.
    PointerHitRegion JudgeAt(float angle) {
        // The next line goes through the rail's pointer, so the modules have to be resolved first.
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(screen->slideRailController->EnsureModulesResolved());
        // No time runs between placing the needle and judging it, so the speed of 60 does not move
        // it off the angle under test.
        screen->slideRailController->pointer->SetAndStartPointer(60, angle);
        return screen->GetPointerHitRegion();
    }

    HackUIManager* screen = nullptr;
    std::vector<std::string> results;
};

TEST_F(HackGameTest, TapsAreJudgedByTheBandsBothEndsIncludedWhicheverWayRound) {
    struct Case {
        float critical[2];
        float success[2];
        float angle;
        PointerHitRegion region;
    };
    // Where the bands overlap, critical takes precedence: 60 lies in both 60..120 and 0..180 and
    // counts as Critical. With the success band given as 150 to 30, an angle of 140 is outside the
    // critical band but still between the two ends, so it is a Success.
    const Case cases[] = {
        {{60, 120}, {0, 180}, 60, PointerHitRegion::Critical},  {{60, 120}, {0, 180}, 120, PointerHitRegion::Critical},
        {{60, 120}, {0, 180}, 0, PointerHitRegion::Success},    {{60, 120}, {0, 180}, 180, PointerHitRegion::Success},
        {{120, 60}, {0, 180}, 90, PointerHitRegion::Critical},  {{60, 120}, {30, 150}, 20, PointerHitRegion::Fail},
        {{60, 120}, {150, 30}, 140, PointerHitRegion::Success},
    };
    // One game serves all the cases. Each case changes only the four angles, so judging has to use
    // the settings as they stand at the tap rather than those the game started with.
    Start({});
    for (const Case& c : cases) {
        HackUIConfigModel::ApplyConfig({.CriticalStartAngle = c.critical[0],
                                        .CriticalEndAngle = c.critical[1],
                                        .SuccessStartAngle = c.success[0],
                                        .SuccessEndAngle = c.success[1]});
        EXPECT_EQ(JudgeAt(c.angle), c.region) << "at " << c.angle;
    }
}

TEST_F(HackGameTest, UntouchedDefaultsWinAfterFiveSecondsAndACountdownEndingShortLoses) {
    Start({});
    EXPECT_EQ(screen->countDownController->targetText->GetText(), "100.00 s");
    // At 20 percent a second the bar gains 96 in 4.8 seconds, just short of full. The next half
    // second brings the gain to 106, past the 100 that wins.
    run->Seconds(4.8f);
    EXPECT_TRUE(results.empty());
    run->Seconds(0.5f);
    EXPECT_EQ(results, std::vector<std::string>{"won"}) << "the bar fills at 20 percent a second";

    // In one second at 10 percent a second the bar gains about 10, so the countdown runs out
    // first. The extra 0.3 seconds leave room for the close before the result is read.
    Start({.CountDown = 1.0f, .FillRatePerSecond = 10.0f});
    run->Seconds(1.3f);
    EXPECT_EQ(results, (std::vector<std::string>{"won", "lost"}));
}

TEST_F(HackGameTest, AGameStartedWhileTheLastClosesStaysOpenAndTheOldResultIsDropped) {
    Start({.FillRatePerSecond = 100.0f});
    // Stops while the won game is still closing and has not reported. The next Start therefore
    // lands in the middle of that close, and "won" must never reach the list.
    ASSERT_TRUE(Within(*run, 2, [&] { return screen->IsClosingHack(); }));
    Start({.FillRatePerSecond = 0.0f});
    // The callback of the first call is the one that runs. A second call during the same close
    // adds nothing.
    screen->CloseHack([this] { results.push_back("second close"); });
    screen->CloseHack([this] { results.push_back("ignored"); });
    run->Seconds(0.5f);
    EXPECT_EQ(results, std::vector<std::string>{"second close"});
    EXPECT_FALSE(screen->IsHackOpen());
}

TEST_F(HackGameTest, SettingsLeftAbsentKeepTheLastGamesAndAnEmptyTitleIsGiven) {
    HackUIConfigModel::ApplyConfig({.ProgressBarTitle = "破解中", .ClickFailAudioClipPath = "Audio/miss"});
    // Names the countdown alone. The title and sound path are absent here, which is different from
    // being given, so the earlier values stay.
    HackUIConfigModel::ApplyConfig({.CountDown = 12.0f});
    EXPECT_EQ(HackUIConfigModel::ClickFailAudioClipPath(), "Audio/miss");
    EXPECT_EQ(HackUIConfigModel::ProgressBarTitle(), "破解中");
    EXPECT_EQ(HackUIConfigModel::CountDown(), 12);
    HackUIConfigModel::ApplyConfig({.ProgressBarTitle = ""});
    EXPECT_EQ(HackUIConfigModel::ProgressBarTitle(), "");
    // The ends are not swapped on storing. Which way round they lie is dealt with when a tap is
    // judged.
    HackUIConfigModel::ApplyConfig({.CriticalStartAngle = 120.0f, .CriticalEndAngle = 60.0f});
    EXPECT_EQ(HackUIConfigModel::CriticalStartAngle(), 120) << "stored as given";
}

TEST_F(HackGameTest, AGameOpenOrClosingWhenTheStoryGoesEndsThereWithoutAResult) {
    GameObject& story = GameObject::Create("Story");
    // As a child of the story object, the screen goes inactive and active again with it.
    screen->Object().SetParent(&story);
    for (const float fillRate : {0.0f, 100.0f}) {
        Start({.FillRatePerSecond = fillRate});
        // At 100 percent a second the bar is full after one second, so 1.05 seconds catches the
        // game won but not yet reported. At a rate of 0 it is simply still open.
        run->Seconds(1.05f);
        ASSERT_EQ(screen->IsClosingHack(), fillRate > 0) << "at 100 percent a second it is won and closing";
        // No time runs between the two calls, so the screen has to end its game on the switch
        // itself. Reactivating it must neither resume the game nor deliver the pending win.
        story.SetActive(false);
        story.SetActive(true);
        run->Seconds(0.5f);
        EXPECT_FALSE(screen->IsHackOpen()) << fillRate;
        EXPECT_TRUE(results.empty()) << fillRate;
    }
}

/// The close waits out the result's sound, played as a one-shot, and reports once it has ended.
TEST_F(HackGameTest, TheResultComesWhenTheWinningSoundHasEnded) {
    const std::string sounds = "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects";
    std::filesystem::create_directories(folder / ("content/resources/" + sounds));
    MakeClip(folder, {.name = "content/resources/" + sounds + "/win.ogg",
                      .videoCodec = "",
                      .seconds = 0.5f,
                      .audioCodec = "libvorbis"});
    // The sound file exists before the restart, and the screen is then built anew to replace the
    // one from the constructor. The path in the settings has neither the "content/resources/"
    // prefix nor the extension.
    Restart();
    StartMediaServices();
    screen = &BuildScreen();
    Start({.FillRatePerSecond = 100.0f, .HackSuccessAudioClipPath = sounds + "/win"});
    // The bar takes about a second to fill, which is the time the sound has to load. It must be
    // there before the win for the close to have something to wait for.
    ASSERT_TRUE(Within(*run, 2, [&] { return screen->hackSuccessAudioClip != nullptr; })) << "the sound loads";
    ASSERT_TRUE(Within(*run, 2, [&] { return screen->IsClosingHack(); }));
    EXPECT_TRUE(screen->audioSource->IsPlaying());
    EXPECT_NEAR(screen->hackSuccessAudioClip->Length(), 0.5f, 0.05f);
    // 0.3 of the sound's 0.5 seconds have passed, so no result may be in yet. The last 0.2 fit
    // well within the next wait.
    run->Seconds(0.3f);
    EXPECT_TRUE(results.empty()) << "still sounding";
    EXPECT_TRUE(Within(*run, 0.5f, [&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"won"});
}

}  // namespace
}  // namespace Reelplot::Testing
