#include "economy/currency_view.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "story_player_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

// Clips are missing, so each node ends at once; the test plays them one by one.
constexpr std::string_view Story = R"({"startNodeId": "plain",
  "videoNodes": [
    {"nodeId": "plain"},
    {"nodeId": "show", "currencyViewMode": 1},
    {"nodeId": "inherit", "currencyViewMode": 0},
    {"nodeId": "hide", "currencyViewMode": 2}]})";

/// The real story player with two bars on its screen: the story's, found by its tag, and another one.
class CurrencyBarVisibilityTest : public StoryPlayerRun {
protected:
    CurrencyBarVisibilityTest() {
        WriteTwoChapters(Story, Story);
        StartGame();
        storyBar = &Bar("StoryBar", "StoryCurrencyView");
        otherBar = &Bar("ShopBar", "");
        EnterFromSelection("c1");
        run->Seconds(1);
    }

    CurrencyView& Bar(const std::string& name, const std::string& tag) {
        GameObject& object = GameObject::Create(name, &view->Object());
        object.SetActive(false);
        object.SetTag(tag);
        CurrencyView& bar = object.AddComponent<CurrencyView>();
        bar.currencyText = &GameObject::Create("Amount", &object).AddComponent<Text>();
        object.SetActive(true);
        return bar;
    }

    void Play(const std::string& nodeId) {
        story->PlayNode(nodeId, true);
        run->Frames(2);
    }

    static bool Shown(const CurrencyView& bar) {
        const CanvasGroup::Effect effect = CanvasGroup::EffectOn(bar.Object());
        return bar.Object().ActiveInHierarchy() && effect.alpha == 1 && effect.interactable;
    }

    CurrencyView* storyBar = nullptr;
    CurrencyView* otherBar = nullptr;
};

TEST_F(CurrencyBarVisibilityTest, EachVideoNodeShowsCollapsesOrKeepsTheStoryBar) {
    Play("plain");  // No setting collapses it.
    EXPECT_TRUE(storyBar->Object().ActiveSelf());
    EXPECT_FALSE(Shown(*storyBar));
    EXPECT_TRUE(storyBar->IsStoryCurrencyBarCollapsed());

    Play("show");  // Only the story's bar stays on the screen.
    EXPECT_TRUE(Shown(*storyBar));
    EXPECT_FALSE(otherBar->Object().ActiveSelf());

    Play("inherit");
    EXPECT_TRUE(Shown(*storyBar));
    Play("hide");
    EXPECT_FALSE(Shown(*storyBar));
    Play("show");
    Play("inherit");
    EXPECT_TRUE(Shown(*storyBar));

    story->ClearCurrentStory();  // A cleared story leaves it collapsed.
    EXPECT_TRUE(storyBar->IsStoryCurrencyBarCollapsed());
}

TEST_F(CurrencyBarVisibilityTest, ABarSwitchedOffIsSwitchedOnToBeCollapsed) {
    storyBar->Object().SetActive(false);
    Play("hide");
    EXPECT_TRUE(storyBar->Object().ActiveSelf());
    EXPECT_TRUE(storyBar->IsStoryCurrencyBarCollapsed());
    EXPECT_FALSE(Shown(*storyBar));
}

}  // namespace
}  // namespace Reelplot::Testing
