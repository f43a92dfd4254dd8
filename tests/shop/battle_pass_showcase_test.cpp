/*
 * Drives a row of showcase cards over a running shop and checks which pass item each card gets,
 * which cards stay visible and what count the title gives. SetUp starts the shop from the pass
 * document; a test may unlock items first, because ShowRow builds, fills and activates the row and
 * lets a second pass before returning it. Items and Shown then read the cards in sceneItems order,
 * so entry n of both lists describes the same card.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "shop/battle_pass_container.h"
#include "shop/shop_item_view.h"
#include "shop_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

/// Three pass items needing 1, 3 and 5 ads, listed out of that order, and a shop item that is not in the pass.
constexpr std::string_view Pass = R"({"categories": [{"id": "pass", "name": "战令", "items": [
    {"id": "b5", "name": "Five", "isBattlePassItem": true, "requiredAdCount": 5},
    {"id": "b1", "name": "One", "isBattlePassItem": true, "requiredAdCount": 1},
    {"id": "b3", "name": "Three", "isBattlePassItem": true, "requiredAdCount": 3},
    {"id": "tea", "name": "茶", "price": 5}]}]})";

class BattlePassShowcaseTest : public ShopRun {
protected:
    void SetUp() override { StartShop(Pass); }

    // The row stays inactive while its cards, names and title are attached, so the container first
    // becomes active with all of them in place.
    BattlePassContainer& ShowRow(int cardCount, std::vector<std::string> excludeNames = {}) {
        GameObject& row = GameObject::Create("Showcase", &canvas->Object());
        row.SetActive(false);
        std::vector<Handle<ShopItemView>> cards;
        for (int index = 0; index < cardCount; ++index) {
            GameObject& card = GameObject::Create("Card", &row);
            card.Transform().SetAnchoredPosition({index * 200.0f, 0});
            cards.emplace_back(&card.AddComponent<ShopItemView>());
        }
        BattlePassContainer& container = row.AddComponent<BattlePassContainer>();
        container.sceneItems = cards;
        container.excludeNames = std::move(excludeNames);
        container.battlePassLevelText = GameObject::Create("Title", &row).AddComponent<Text>();
        row.SetActive(true);
        // Gives the pop-in time to end; scale and height are compared with their resting values
        // afterwards.
        run->Seconds(1);
        return container;
    }

    // A card without an item adds an empty id instead of being skipped, which keeps positions
    // comparable with Shown.
    static std::vector<std::string> Items(const BattlePassContainer& container) {
        std::vector<std::string> ids;
        for (const Handle<ShopItemView>& card : container.sceneItems)
            ids.push_back(card->ItemId());
        return ids;
    }

    static std::vector<bool> Shown(const BattlePassContainer& container) {
        std::vector<bool> shown;
        for (const Handle<ShopItemView>& card : container.sceneItems)
            shown.push_back(card->Object().ActiveSelf());
        return shown;
    }
};

TEST_F(BattlePassShowcaseTest, OnlyCardsWithAnItemPopInAndCount) {
    // Four cards meet three pass items: b5 gets a card although it is locked, tea gets none, and
    // the fourth card is left hidden. The title therefore counts filled cards against pass items,
    // 3/3, not unlocked ones, which would be 2.
    shop->UnlockBattlePassItem("b1");
    shop->UnlockBattlePassItem("b3");
    BattlePassContainer& row = ShowRow(4);
    // The furthest item unlocked leads, the others follow by the ads they need.
    EXPECT_THAT(Items(row), testing::ElementsAre("b3", "b1", "b5", ""));
    EXPECT_THAT(Shown(row), testing::ElementsAre(true, true, true, false));
    EXPECT_EQ(row.battlePassLevelText->GetText(), "战令(3/3)");
    for (const Handle<ShopItemView>& card : row.sceneItems) {
        EXPECT_EQ(card->Transform().LocalScale().x, 1.0f) << "back at rest after its pop-in";
        EXPECT_EQ(card->Transform().AnchoredPosition().y, 0.0f);
    }

    // Shown again, the same cards come back, and still only those.
    row.Object().SetActive(false);
    // A second activation must not add to the first count, so the title has to read 3/3 again.
    row.Object().SetActive(true);
    run->Seconds(1);
    EXPECT_THAT(Shown(row), testing::ElementsAre(true, true, true, false));
    EXPECT_EQ(row.battlePassLevelText->GetText(), "战令(3/3)");
}

TEST_F(BattlePassShowcaseTest, AnExcludedNameInOtherLetterCaseIsLeftOutButStillCountsInThePass) {
    // "five" matches "Five", leaving two items for three cards. The total stays 3, hence 2/3.
    BattlePassContainer& row = ShowRow(3, {"five"});
    EXPECT_THAT(Items(row), testing::ElementsAre("b1", "b3", ""));
    EXPECT_THAT(Shown(row), testing::ElementsAre(true, true, false));
    EXPECT_EQ(row.battlePassLevelText->GetText(), "战令(2/3)");
}

}  // namespace
}  // namespace Reelplot::Testing
