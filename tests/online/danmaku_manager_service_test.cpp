#include "danmaku_display_run.h"
#include "engine/json/json.h"
#include "support/stand_in_danmaku_service.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Reelplot::Testing {
namespace {

using Engine::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The display with the comment client against the stand-in service.
class DanmakuFetchTest : public DanmakuDisplayRun {
protected:
    // The client's single poll at the start gets two frames to pass before a test names a node, so
    // that it does not mix with the fetches under test.
    void StartWithService() {
        Start(service.BaseUrl());
        run->Frames(2);
    }

    // The timestamp is in seconds of the clip. The user matters where a spam rule counts comments
    // per user.
    void Stored(const std::string& node, const std::string& id, const std::string& content, float timestamp,
                const std::string& user = "u2") {
        service.AddComment(node, Json{{"id", id},
                                      {"video_node_id", node},
                                      {"content", content},
                                      {"timestamp", timestamp},
                                      {"user_id", user},
                                      {"user_name", "观众"},
                                      {"type", "Scroll"},
                                      {"color", "White"}});
    }

    /// Steps until the clip reaches `seconds`, noting every comment object that came on screen.
    void WatchUntil(float seconds) {
        // The frame limit makes a clip that stands still fail a test instead of hanging it.
        // Nothing is stepped when the clip is already at the time asked for, so a test rewinds it
        // first to watch again.
        for (int frame = 0; frame < 900 && player->Time() < seconds; ++frame) {
            run->Frames(1);
            for (int index = 0; index < display->ActiveDanmakuCount(); ++index)
                seen[display->ActiveDanmakuAt(index).content].insert(display->ActiveDanmakuObjectAt(index));
        }
    }

    int TimesShown(const std::string& content) const {
        const auto found = seen.find(content);
        return found == seen.end() ? 0 : static_cast<int>(found->second.size());
    }

    StandInDanmakuService service;
    // Objects by content: a comment that stays for many frames counts once, while the same content
    // on a second object counts twice.
    std::map<std::string, std::set<GameObject*>> seen;
};

TEST_F(DanmakuFetchTest, FetchedCommentsAppearAtTheirClipTimeOnceAndOnTheirOwnNodeOnly) {
    Stored("A", "a1", "第一条", 1);
    Stored("A", "a3", "第三秒", 3);
    Stored("B", "b1", "另一段", 1);
    StartWithService();
    display->SetCurrentVideoNode("A");
    Play();
    WatchUntil(0.9f);
    EXPECT_THAT(OnScreen(), IsEmpty());
    WatchUntil(1.1f);
    EXPECT_THAT(OnScreen(), ElementsAre("第一条"));
    WatchUntil(3.1f);
    // Crossing 1920 units at 240 a second takes at least 8 seconds, so the comment of second 1 is
    // still there when the one of second 3 arrives.
    EXPECT_THAT(OnScreen(), ElementsAre("第一条", "第三秒"));
    WatchUntil(9);
    EXPECT_EQ(TimesShown("第一条"), 1);
    EXPECT_EQ(TimesShown("第三秒"), 1);
    EXPECT_EQ(TimesShown("另一段"), 0);

    // The next clip is this one again from its start; what was on screen goes on crossing.
    display->SetCurrentVideoNode("B");
    player->SetTime(0);
    WatchUntil(2);
    // These are totals since the start of the test: A's first comment stays at 1 although the clip
    // passes second 1 again, because B is the current node now.
    EXPECT_EQ(TimesShown("另一段"), 1);
    EXPECT_EQ(TimesShown("第一条"), 1);
    EXPECT_EQ(TimesShown("第三秒"), 1);
}

// The fetch of the clip that started is answered after the story has moved on to the next node.
TEST_F(DanmakuFetchTest, AnAnswerThatComesLateStaysWithTheNodeItWasAskedFor) {
    Stored("A", "a1", "甲的弹幕", 0.5f);
    StartWithService();
    display->SetCurrentVideoNode("A");
    run->Frames(2);
    // Empties what naming the node may have fetched, so that the comment found below must come
    // from the fetch made as the clip starts.
    display->GetDanmakusForVideoNode("A").clear();
    Play();
    // No frame is stepped between Play() and this switch, so the answer is taken in when the node
    // has already changed.
    display->SetCurrentVideoNode("B");
    run->Frames(2);
    EXPECT_THAT(display->GetDanmakusForVideoNode("B"), IsEmpty());
    const std::vector<DanmakuData>& stored = display->GetDanmakusForVideoNode("A");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].content, "甲的弹幕");
    EXPECT_FALSE(stored[0].hasBeenDisplayed);
    // The clip passes the comment's time of 0.5 while B is current, and the comment must not show.
    WatchUntil(2);
    EXPECT_EQ(TimesShown("甲的弹幕"), 0);
}

TEST_F(DanmakuFetchTest, EachFilterRuleDecidesWhatAFetchedCommentShows) {
    struct Case {
        FilterType type;
        std::string pattern;
        FilterAction action;
        std::string content;
        /// On screen once the clip has passed its time; empty for nothing.
        std::string shown;
    };
    // A limit of 4 holds the seven-character text and lets the four-character one through. The
    // second ExactMatch case contains its pattern but has a character more, so it shows.
    const std::vector<Case> cases = {
        {FilterType::Contains, "坏", FilterAction::Block, "好坏参半", ""},
        {FilterType::NotContains, "好", FilterAction::Block, "坏透了", ""},
        {FilterType::StartsWith, "广告", FilterAction::Hide, "广告：买一送一", ""},
        {FilterType::EndsWith, "吧", FilterAction::Block, "来玩吧", ""},
        {FilterType::ExactMatch, "刷屏", FilterAction::Block, "刷屏", ""},
        {FilterType::ExactMatch, "刷屏", FilterAction::Block, "不刷屏", "不刷屏"},
        {FilterType::Regex, "^[0-9]+$", FilterAction::Block, "66666", ""},
        {FilterType::Length, "4", FilterAction::Block, "这一条实在太长", ""},
        {FilterType::Length, "4", FilterAction::Block, "四个字的", "四个字的"},
        {FilterType::Contains, "坏", FilterAction::Replace, "好坏参半", "***"},
        {FilterType::Contains, "坏", FilterAction::Warning, "好坏参半", "好坏参半"},
        {FilterType::Contains, "坏", FilterAction::Log, "好坏参半", "好坏参半"},
    };
    // Each case has a node and a user of its own, F0 with u0 and so on, so that nothing shown or
    // noted for one case touches the next.
    for (std::size_t index = 0; index < cases.size(); ++index)
        Stored("F" + std::to_string(index), "f" + std::to_string(index), cases[index].content, 0.5f,
               "u" + std::to_string(index));
    StartWithService();
    // The clip is made and started once, under a node that has no comments; the cases then rewind
    // it.
    display->SetCurrentVideoNode("warm-up");
    Play();
    DanmakuFilterManager& filter = *DanmakuFilterManager::Instance();
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.content + " / " + c.pattern);
        for (const DanmakuFilterRule& old : filter.GetAllRules())
            filter.DeleteRule(old.id);
        DanmakuFilterRule rule;
        rule.name = "规则";
        rule.type = c.type;
        rule.pattern = c.pattern;
        rule.action = c.action;
        rule.isEnabled = true;
        filter.AddRule(rule);
        display->ClearAllDanmakus();
        // A finished case leaves the clip at 1 second or later, where PlayUntil(1) would return at
        // once. The rewind comes before the node is named, so that the comment at 0.5 still lies
        // ahead when it is fetched.
        player->SetTime(0);
        run->Frames(1);
        display->SetCurrentVideoNode("F" + std::to_string(index));
        PlayUntil(1);
        if (c.shown.empty())
            EXPECT_THAT(OnScreen(), IsEmpty());
        else
            EXPECT_THAT(OnScreen(), ElementsAre(c.shown));
    }
}

TEST_F(DanmakuFetchTest, ASecondCommentOfOneUserWithinTheSpamIntervalIsHeldBack) {
    Stored("A", "s1", "第一句", 0.5f, "u9");
    Stored("A", "s2", "第二句", 0.7f, "u9");
    Stored("A", "s3", "别人说", 0.8f, "u8");
    StartWithService();
    DanmakuFilterRule rule;
    rule.name = "刷屏";
    rule.type = FilterType::SpamInterval;
    rule.pattern = "5";
    rule.isEnabled = true;
    // The rule has to be in place before the node is named, because the comments are fetched from
    // then on. Its action stays at the default, which holds a hit back.
    DanmakuFilterManager::Instance()->AddRule(rule);
    display->SetCurrentVideoNode("A");
    Play();
    WatchUntil(1.5f);
    // The two comments of u9 lie 0.2 seconds apart, inside the interval of 5, while u8 is counted
    // separately.
    EXPECT_THAT(OnScreen(), ElementsAre("第一句", "别人说"));
}

TEST_F(DanmakuFetchTest, OwnCommentIsSentOnceAsWritten) {
    StartWithService();
    display->SetCurrentVideoNode("A");
    Play();
    display->AddDanmakuToScreen("红色的顶部弹幕", DanmakuType::Top, DanmakuColor::Red);
    // Gives the POST time to reach the service.
    run->Frames(2);
    const std::vector<LoopbackRequest> sent = service.Requests("POST", StandInDanmakuService::SendPath);
    ASSERT_EQ(sent.size(), 1u);
    const Json body = Json::parse(sent[0].body);
    EXPECT_EQ(body["content"], "红色的顶部弹幕");
    EXPECT_EQ(body["video_node_id"], "A");
    EXPECT_EQ(body["type"], "Top");
    EXPECT_EQ(body["color"], "Red");
    EXPECT_EQ(body["user_name"], "本地用户");
    EXPECT_EQ(body["isSelf"], true);
    // The client already counts the sent id as processed, so the same comment coming back in a
    // fetch can be told from a new one.
    EXPECT_TRUE(client->processedDanmakuKeys.Contains(body["id"].get<std::string>()));
}

}  // namespace
}  // namespace Reelplot::Testing
