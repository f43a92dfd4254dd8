/*
 * Checks the comment display without a client or service: comments are handed straight to
 * HandleDanmakuReceived or typed through AddDanmakuToScreen, and the tests read back what is on
 * screen, where it sits and what is kept per node. A comment for the current node shows at once
 * while the clip plays, whereas one that arrives during a pause is stored and waits for the clip.
 * Tests that show comments therefore name the node and start the clip first. Places are in units
 * of the 1920 wide container, not in pixels of the 1280 wide screen.
 */
#include "danmaku_display_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DanmakuManagerTest : public DanmakuDisplayRun {
protected:
    /// The display follows node "n1" with the clip playing.
    void StartPlaying() {
        Start();
        // The frame lets the display start before a node is named.
        run->Frames(1);
        display->SetCurrentVideoNode("n1");
        Play();
    }
};

TEST_F(DanmakuManagerTest, EachKindTakesItsPlaceAndSwitchedOffKindsStayAway) {
    StartPlaying();
    const float width = container->Rect().width;
    const float height = container->Rect().height;
    ASSERT_EQ(width, 1920);
    struct Case {
        std::string type;
        /// Where x sits for a width w, and y for a height h; NaN for a drawn lane.
        std::function<Vector2(float w, float h)> place;
    };
    const float lane = std::numeric_limits<float>::quiet_NaN();
    // Places are those of the comment's centre. A scrolling comment starts just outside the
    // container: with a width of 200, Scroll begins at -100 and Reverse at 2020. The number 7 is
    // placed like Special, an unknown name like Scroll.
    const std::vector<Case> cases = {
        {"Scroll",
         [lane](float w, float) {
             return Vector2{-w / 2, lane};
         }},
        {"Reverse",
         [width, lane](float w, float) {
             return Vector2{width + w / 2, lane};
         }},
        {"Top",
         [width, height](float, float h) {
             return Vector2{width / 2, height - h - 10};
         }},
        {"Bottom",
         [width](float, float h) {
             return Vector2{width / 2, h + 10};
         }},
        {"Special",
         [width](float, float) {
             return Vector2{width / 2, 0};
         }},
        {"7",
         [width](float, float) {
             return Vector2{width / 2, 0};
         }},
        {"sideways",
         [lane](float w, float) {
             return Vector2{-w / 2, lane};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        display->ClearAllDanmakus();
        // Shows within the call, so no frame is stepped before the place is read and a scrolling
        // comment has not moved yet.
        display->HandleDanmakuReceived(Comment("一条弹幕", "n1", 0, c.type));
        ASSERT_EQ(display->ActiveDanmakuCount(), 1);
        const Vector2 size = display->ActiveDanmakuObjectAt(0)->Transform().SizeDelta();
        const Vector2 expected = c.place(size.x, size.y);
        const Vector2 at = PlaceOf(0);
        EXPECT_NEAR(at.x, expected.x, 0.01f);
        if (std::isnan(expected.y)) {
            // A drawn lane keeps the comment's height plus 10 from both edges: with a height of 40
            // in a container of 1080, y lies between 50 and 1030.
            EXPECT_GE(at.y, size.y + 10 - 0.01f);
            EXPECT_LE(at.y, height - size.y - 10 + 0.01f);
        } else {
            EXPECT_NEAR(at.y, expected.y, 0.01f);
        }
    }

    display->ClearAllDanmakus();
    display->enableTopDanmaku = false;
    display->enableBottomDanmaku = false;
    display->enableScrollDanmaku = false;
    for (const char* type : {"Top", "Bottom", "Scroll", "Reverse", "sideways"})
        display->HandleDanmakuReceived(Comment(type, "n1", 0, type));
    display->HandleDanmakuReceived(Comment("special", "n1", 0, "Special"));
    // The scroll switch also stops Reverse and the unknown name, since both scroll; Special still
    // shows with the three switches off.
    EXPECT_THAT(OnScreen(), ElementsAre("special"));
}

TEST_F(DanmakuManagerTest, FiftyAtMostWithTheOldestGoingFirstEvenForASwitchedOffKind) {
    StartPlaying();
    display->enableTopDanmaku = false;
    // No frame is stepped in this test after the clip starts, so only the limit can take a comment
    // away. The one after these fifty pushes out 0, which leaves 1 in front.
    for (int index = 0; index < 50; ++index)
        display->HandleDanmakuReceived(Comment(std::to_string(index), "n1", 0, "Bottom"));
    display->HandleDanmakuReceived(Comment("51", "n1", 0, "Bottom"));
    EXPECT_EQ(display->ActiveDanmakuCount(), 50);
    EXPECT_EQ(OnScreen().front(), "1");
    display->HandleDanmakuReceived(Comment("hidden top", "n1", 0, "Top"));
    // Room is made before the kind is looked at: 1 leaves for a comment that then does not show,
    // so 49 remain.
    EXPECT_EQ(display->ActiveDanmakuCount(), 49);
    EXPECT_EQ(OnScreen().front(), "2");
}

// The screen is 1280 pixels wide and the container 1920 units: a comment lives on until it has left the container.
TEST_F(DanmakuManagerTest, ScrollingCommentsLeaveOnceOffTheContainerAndPinnedOnesStay) {
    StartPlaying();
    display->HandleDanmakuReceived(Comment("向右", "n1", 0, "Scroll"));
    display->HandleDanmakuReceived(Comment("向左", "n1", 0, "Reverse"));
    display->HandleDanmakuReceived(Comment("置顶", "n1", 0, "Top"));
    const float width = display->ActiveDanmakuObjectAt(0)->Transform().SizeDelta().x;
    const float reverseWidth = display->ActiveDanmakuObjectAt(1)->Transform().SizeDelta().x;
    // 240 units a second: past the screen's pixel width, still well inside the container.
    run->Seconds(6);
    ASSERT_THAT(OnScreen(), ElementsAre("向右", "向左", "置顶"));
    // Six seconds at 240 make 1440 units, counted from half a width left of the container: with a
    // width of 200 the centre is at 1340.
    EXPECT_GT(PlaceOf(0).x, 1280);
    // A scrolling comment goes once its centre is half a width past the right edge, a way of 1920
    // plus its width. A Reverse one goes at a whole width past the left edge, hence the factor
    // 1.5. With widths of 240 that takes 9 and 9.5 seconds.
    const float scrollGone = (1920 + width) / 240;
    const float reverseGone = (1920 + reverseWidth * 1.5f) / 240;
    // Stops 0.1 seconds before the first of the two leaves, and the next step ends 0.1 seconds
    // after the second. With widths of 240 that is 8.9 and 9.6 seconds in all.
    run->Seconds(std::min(scrollGone, reverseGone) - 6 - 0.1f);
    EXPECT_EQ(display->ActiveDanmakuCount(), 3);
    run->Seconds(std::max(scrollGone, reverseGone) - std::min(scrollGone, reverseGone) + 0.2f);
    EXPECT_THAT(OnScreen(), ElementsAre("置顶"));
    EXPECT_THAT(display->ActiveDanmakuObjectAt(0)->Transform().AnchoredPosition().x, 0);
}

TEST_F(DanmakuManagerTest, StoredCommentsShowAtTheirClipTimeOnceAndOnlyOnTheirNode) {
    StartPlaying();
    // Far enough in for now - 3 to be a time within the clip.
    PlayUntil(3.5f);
    player->Pause();
    const float now = player->Time();
    // Arrived while the clip is paused: stored with their own times.
    for (const DanmakuData& danmaku : {Comment("错过", "n1", now - 3), Comment("刚过", "n1", now - 1.5f),
                                       Comment("稍后", "n1", now + 1.5f), Comment("别处", "n2", now + 1)})
        display->HandleDanmakuReceived(danmaku);
    EXPECT_THAT(OnScreen(), IsEmpty());
    player->Play();
    run->Frames(2);
    // Playing on catches up a little way back: the comment from 1.5 seconds ago still shows, the
    // one from 3 seconds ago is passed over.
    EXPECT_THAT(OnScreen(), ElementsAre("刚过"));
    // The two steps end just before and just after the stored time of now + 1.5, which shows that
    // the comment comes neither early nor late.
    PlayUntil(now + 1.4f);
    EXPECT_THAT(OnScreen(), ElementsAre("刚过"));
    PlayUntil(now + 1.6f);
    EXPECT_THAT(OnScreen(), ElementsAre("刚过", "稍后"));
    // With the screen emptied, a comment shown a second time would stand out.
    display->ClearAllDanmakus();
    PlayUntil(now + 3);
    EXPECT_THAT(OnScreen(), IsEmpty()) << "each shows once";
    EXPECT_EQ(display->GetDanmakusForVideoNode("n2").size(), 1u);
}

TEST_F(DanmakuManagerTest, OwnCommentShowsAtOnceAsWrittenInItsColourWhateverTheFilterSays) {
    StartPlaying();
    DanmakuFilterRule rule;
    rule.name = "禁词";
    // Type and action stay at their defaults, which hold back a comment that contains the pattern,
    // as the comment from someone else below shows.
    rule.pattern = "弹幕";
    rule.isEnabled = true;
    DanmakuFilterManager::Instance()->AddRule(rule);
    display->AddDanmakuToScreen("<color=blue>我的</color>弹幕", DanmakuType::Top, DanmakuColor::Red);
    ASSERT_EQ(display->ActiveDanmakuCount(), 1);
    Text& text = TextOf(0);
    // The tags come out as plain text instead of colouring it; the colour is the one passed in the
    // call.
    EXPECT_EQ(text.VisibleText(), "<color=blue>我的</color>弹幕");
    EXPECT_EQ(text.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_NEAR(PlaceOf(0).x, 960, 0.01f);
    // Shown or not, an own comment also goes into the list of the current node, with type and
    // colour kept as names.
    const std::vector<DanmakuData>& stored = display->GetDanmakusForVideoNode("n1");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].userName, "本地用户");
    EXPECT_TRUE(stored[0].isSelf);
    EXPECT_EQ(stored[0].type, "Top");
    EXPECT_EQ(stored[0].color, "Red");
    // A comment from someone else with the word stays away.
    display->HandleDanmakuReceived(Comment("别人的弹幕"));
    EXPECT_EQ(display->ActiveDanmakuCount(), 1);

    display->AddDanmakuToScreen("", DanmakuType::Scroll, DanmakuColor::White);
    EXPECT_EQ(Logged("【弹幕系统】弹幕内容为空"), 1);
}

TEST_F(DanmakuManagerTest, SwitchedOffDropsWhatArrivesHiddenStillStores) {
    StartPlaying();
    display->HandleDanmakuReceived(Comment("在屏上"));
    display->EnableDanmaku(false);
    EXPECT_THAT(OnScreen(), IsEmpty());
    EXPECT_FALSE(container->Object().ActiveSelf());
    display->HandleDanmakuReceived(Comment("关着时来的"));
    // Still the one from before: a switched-off display does not store what arrives.
    EXPECT_EQ(display->GetDanmakusForVideoNode("n1").size(), 1u);

    display->EnableDanmaku(true);
    display->HandleToggleDanmakuVisibility(false);
    EXPECT_TRUE(display->IsEnabled());
    display->HandleDanmakuReceived(Comment("藏着时来的"));
    EXPECT_THAT(OnScreen(), IsEmpty());
    const std::vector<DanmakuData>& stored = display->GetDanmakusForVideoNode("n1");
    ASSERT_EQ(stored.size(), 2u);
    // Marked as displayed although nothing was on screen, so a hidden comment is not left waiting
    // for its clip time.
    EXPECT_TRUE(stored[1].hasBeenDisplayed);
}

TEST_F(DanmakuManagerTest, ColoursByNameExactlyAsWritten) {
    // The number 7 counts as a colour, spaces around a name are dropped, and case matters. What
    // fits no colour, such as red, 9, -1 or an empty name, becomes white.
    const struct {
        std::string name;
        Color color;
    } cases[] = {
        {"White", {1, 1, 1, 1}},        {"Red", {1, 0, 0, 1}},       {"Yellow", {1, 235.0f / 255, 4.0f / 255, 1}},
        {"Purple", {0.5f, 0, 0.5f, 1}}, {"Orange", {1, 0.5f, 0, 1}}, {"7", {1, 0, 1, 1}},
        {" Cyan ", {0, 1, 1, 1}},       {"red", {1, 1, 1, 1}},       {"9", {1, 1, 1, 1}},
        {"-1", {1, 1, 1, 1}},           {"", {1, 1, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DanmakuManager::GetColorFromString(c.name), c.color) << c.name;
}

TEST_F(DanmakuManagerTest, WithoutAContainerOrTemplateItSaysSoAndShowsNothing) {
    Start();
    // A display made on demand with nothing set in the scene: the canvas receives a container, the missing template
    // is reported.
    Destroy(&display->Object());
    // The old display has to be gone first, because Instance() makes a new one only when there is
    // none.
    run->Frames(1);
    DanmakuManager* made = DanmakuManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Logged("【弹幕系统】未设置弹幕预制体"), 1);
    // The first container was a child of the destroyed display, so the one found here belongs to
    // the new one.
    EXPECT_NE(GameObject::Find("DanmakuContainer"), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
