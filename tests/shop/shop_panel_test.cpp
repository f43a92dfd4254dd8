/*
 * Drives the shop panel from opening to closing and checks what it shows: category zones with
 * their item previews, the category page, the red dots and the tip for an empty shop. Both
 * fixtures start a panel over a JSON document, open the shop and step two frames before reading
 * the zones. The first fixture starts the panel in its constructor without opening it, so a test
 * can change items before the zones are first drawn. Later changes reach a zone through gold, a
 * purchase, closing the page or a direct refresh.
 */
#include "panel_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The variable 好感 stays at its default 0 in these tests, so the key's condition of at least 3
// fails throughout.
constexpr std::string_view Variables = R"([
    {"name": "好感", "type": 1, "persistenceType": 1, "defaultValue": "0"}])";

/// Two shop categories and one of the battle pass only.
constexpr std::string_view TwoCategories = R"({"categories": [
    {"id": "lane", "name": "巷口", "items": [
        {"id": "tea", "name": "茶", "price": 10},
        {"id": "candy", "name": "糖", "price": 5},
        {"id": "photo", "name": "照片", "price": 5},
        {"id": "key", "name": "钥匙", "price": 15, "purchaseConditions": [
            {"type": "variable_greater_equal", "key": "好感", "intValue": 3}]},
        {"id": "memory", "name": "记忆", "price": 20}]},
    {"id": "ayao", "name": "阿遥", "items": [
        {"id": "charm", "name": "挂坠", "price": 10},
        {"id": "wick", "name": "灯芯", "price": 15}]},
    {"id": "pass", "name": "战令", "items": [
        {"id": "bp", "name": "金币", "isBattlePassItem": true, "bpExp": 10}]}]})";

class ShopPanelTest : public PanelRun {
protected:
    ShopPanelTest() { StartPanel(TwoCategories, Variables); }

    void Open() {
        controller->OpenShop();
        run->Frames(2);
    }
};

TEST_F(ShopPanelTest, OpeningPausesTheStoryAndClosingResumesItAfterTheDelay) {
    // Raised beforehand, so that the check after opening sees the dot go from active to inactive
    // rather than never having been on.
    redDots->TriggerEvent(std::string(ShopManager::PurchasableGoodsRedDot));
    controller->CloseShop();  // Not open yet: nothing to close.
    Open();
    EXPECT_TRUE(controller->IsOpen());
    EXPECT_EQ(story->pauses, 1);
    EXPECT_TRUE(Shown(controller->shopPanel.Get()));
    EXPECT_TRUE(Shown(&bar->Object()));
    // The bar must be the last child of its parent: with five children, its index is 4.
    EXPECT_EQ(bar->Object().SiblingIndex(), bar->Object().Parent()->ChildCount() - 1);
    EXPECT_FALSE(redDots->IsEventActive(std::string(ShopManager::PurchasableGoodsRedDot)));
    EXPECT_EQ(Zones().size(), 2u);  // The battle pass's category has no zone.

    controller->OpenShop();  // Already open.
    run->Frames(1);
    EXPECT_EQ(story->pauses, 1);

    renderer->homeButton->onClick.Raise();
    controller->CloseShop();  // A second request while closing changes nothing.
    // Together with the 0.2 seconds stepped below, this brackets the delay: after 0.4 seconds the
    // panel is still shown and the story paused, after 0.6 both have changed.
    run->Seconds(0.4f);
    EXPECT_TRUE(Shown(controller->shopPanel.Get()));
    EXPECT_EQ(story->resumes, 0);
    run->Seconds(0.2f);
    EXPECT_FALSE(controller->IsOpen());
    EXPECT_FALSE(Shown(controller->shopPanel.Get()));
    EXPECT_FALSE(Shown(&bar->Object()));
    EXPECT_EQ(story->resumes, 1);
}

TEST_F(ShopPanelTest, AStoryResumedWhileTheShopWasOpenIsNotResumedAgainOnClose) {
    Open();
    // This direct call is the one resume counted at the end; closing must notice that the story
    // already runs and add none.
    story->ResumeStory();
    controller->CloseShop();
    run->Seconds(1);
    EXPECT_EQ(story->resumes, 1);
}

TEST_F(ShopPanelTest, ZonesShowUnlockedItemsFirstAndHideTheCardsTheyDoNotFill) {
    // Unlocked in the reverse of document order, to show that the preview keeps document order
    // among unlocked items: photo, then memory, then tea as the first locked one. Candy and key
    // find no card, yet itemsInCategory still lists all five in their original order.
    Item("memory").isVideoUnlocked = true;
    Item("photo").isVideoUnlocked = true;
    Open();
    const std::vector<ShopZoneDisplay*> zones = Zones();
    ASSERT_EQ(zones.size(), 2u);
    EXPECT_THAT(Previews(*zones[0]), ElementsAre("photo", "memory", "tea"));
    EXPECT_THAT(zones[0]->itemsInCategory, ElementsAre("tea", "candy", "photo", "key", "memory"));
    EXPECT_THAT(Previews(*zones[1]), ElementsAre("charm", "wick"));
    EXPECT_EQ(zones[1]->titleName->GetText(), "阿遥");
}

TEST_F(ShopPanelTest, AZoneOpensThePageWithItsCategoryAndClosingThePageRefreshesTheZone) {
    Open();
    ShopZoneDisplay& zone = *Zones()[1];
    zone.openShopButton->onClick.Raise();
    EXPECT_TRUE(Shown(&page->Object()));
    EXPECT_EQ(page->title->GetText(), "阿遥");
    EXPECT_EQ(page->themeCategory, "阿遥");
    EXPECT_THAT(PageCards(), ElementsAre("charm", "wick"));

    // Opened again: the close button does not collect a second refresh.
    zone.openShopButton->onClick.Raise();
    // Changed while the page is open, so only the refresh on closing can move wick ahead of charm
    // in the zone.
    Item("wick").isVideoUnlocked = true;
    page->CloseButton()->onClick.Raise();
    EXPECT_FALSE(Shown(&page->Object()));
    EXPECT_THAT(Previews(zone), ElementsAre("wick", "charm"));
    EXPECT_EQ(page->CloseButton()->onClick.Count(), 2);
}

TEST_F(ShopPanelTest, TheZoneRedDotFollowsTheGoldAndTheConditions) {
    Open();
    ShopZoneDisplay& ayao = *Zones()[1];
    EXPECT_FALSE(ayao.redDot->ActiveSelf());
    // Exactly the charm's price. The dot must light from the change of gold alone, as no refresh
    // is called here.
    currency->SetCurrency(10);
    EXPECT_TRUE(ayao.redDot->ActiveSelf());
    std::string reason;
    ASSERT_TRUE(shop->PurchaseItem("charm", reason));
    EXPECT_FALSE(ayao.redDot->ActiveSelf());  // What is left costs more than the 0 gold left.

    ShopZoneDisplay& lane = *Zones()[0];
    // Pays for the key exactly, so once the cheaper items are gone only its condition keeps the
    // dot off. Memory costs 20 and is out of reach anyway.
    currency->SetCurrency(15);
    EXPECT_TRUE(lane.redDot->ActiveSelf());
    for (const char* id : {"tea", "candy", "photo", "memory"})
        Item(id).isPurchased = true;
    // The flags above are written directly instead of through a purchase, so the zone has to be
    // told to look again.
    lane.UpdateCategoryRedDot();
    EXPECT_FALSE(lane.redDot->ActiveSelf());  // Only the key is left, and its condition fails.
}

/// A panel over a document that each test gives.
class ShopPanelDocumentTest : public PanelRun {
protected:
    void OpenOver(std::string_view document) {
        StartPanel(document);
        controller->OpenShop();
        run->Frames(2);
    }
};

TEST_F(ShopPanelDocumentTest, AnEmptyShopShowsTheTip) {
    OpenOver(R"({"categories": []})");
    EXPECT_TRUE(Zones().empty());
    EXPECT_TRUE(renderer->NoItemTip->Object().ActiveSelf());
    EXPECT_EQ(renderer->NoItemTip->GetText(), "目前暂无商品，敬请期待！");
}

TEST_F(ShopPanelDocumentTest, AShopOfBattlePassItemsOnlyShowsNeitherZonesNorTheTip) {
    // The category exists but yields no zone, so the absence of zones alone must not bring up the
    // tip.
    OpenOver(R"({"categories": [{"id": "p", "name": "战令", "items": [{"id": "bp", "isBattlePassItem": true}]}]})");
    EXPECT_TRUE(Zones().empty());
    EXPECT_FALSE(renderer->NoItemTip->Object().ActiveSelf());
}

/// Categories whose names repeat, or name another category's id: each zone shows and sells its own.
TEST_F(ShopPanelDocumentTest, AZoneStaysWithTheCategoryItWasDrawnFor) {
    // The first category's name is the second's id, and the last two share a name. A zone that
    // looked its category up by name could show or sell another's goods.
    OpenOver(R"({"categories": [
        {"id": "a", "name": "b", "items": [{"id": "x", "name": "甲", "price": 1}]},
        {"id": "b", "name": "同名", "items": [{"id": "y", "name": "乙", "price": 1}]},
        {"id": "c", "name": "同名", "items": [{"id": "z", "name": "丙", "price": 1}]}]})");
    const std::vector<ShopZoneDisplay*> zones = Zones();
    ASSERT_EQ(zones.size(), 3u);
    const std::vector<std::vector<std::string>> expected{{"x"}, {"y"}, {"z"}};
    for (std::size_t index = 0; index < zones.size(); ++index) {
        EXPECT_EQ(Previews(*zones[index]), expected[index]) << index;
        zones[index]->openShopButton->onClick.Raise();
        EXPECT_EQ(PageCards(), expected[index]) << index;
        // Refreshed after its page was opened, to show that neither step binds the zone to another
        // category.
        zones[index]->RefreshDisplay();
        EXPECT_EQ(Previews(*zones[index]), expected[index]) << index;
    }
}

}  // namespace
}  // namespace Reelplot::Testing
