/*
 * Checks how the category page lays out one category in three ways: as tiers that follow a
 * variable, as a plain grid and as rows of limited length. The fixture activates and initializes
 * the page and sets its theme but draws nothing itself; a change of the theme variable draws the
 * tiers, while the other layouts are requested by direct calls. Results are read back as text, one
 * string per tier row or one title and card count per page row.
 */
#include "panel_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// The theme variable exists from the start with the value 0, so each test sets its own value
// before it looks at the tiers.
constexpr std::string_view Variables = R"([
    {"name": "好感", "type": 1, "persistenceType": 1, "defaultValue": "0"}])";

/// A themed category: a plain item, three on affection (the first on two conditions, placed by the first), one
/// beyond every tier, and a battle-pass item.
constexpr std::string_view Themed = R"({"categories": [{"id": "ayao", "name": "阿遥", "items": [
    {"id": "plain", "name": "伞", "price": 1},
    {"id": "low", "name": "挂坠", "price": 1, "purchaseConditions": [
        {"type": "variable_greater", "key": "好感", "intValue": 10},
        {"type": "variable_greater", "key": "好感", "intValue": 60}]},
    {"id": "mid", "name": "灯芯", "price": 1, "purchaseConditions": [
        {"type": "variable_greater_equal", "key": "好感", "intValue": 5},
        {"type": "variable_greater", "key": "好感", "intValue": 60}]},
    {"id": "far", "name": "回信", "price": 1, "purchaseConditions": [
        {"type": "variable_greater", "key": "好感", "intValue": 300}]},
    {"id": "bp", "name": "金币", "isBattlePassItem": true, "purchaseConditions": [
        {"type": "variable_greater", "key": "好感", "intValue": 20}]}]}]})";

class ShopCategoryPageTest : public PanelRun {
protected:
    ShopCategoryPageTest() {
        StartPanel(Themed, Variables);
        page->Object().SetActive(true);
        page->Initialize([] {});
        page->enableThemeView = true;
        page->themeCategory = "阿遥";
        page->themeValueKey = "好感";
        // Both ends belong to a tier, so neighbours meet without a gap: 49 is in the first and 50
        // in the second. The last one ends at 199, which leaves the item asking for 300 without a
        // tier.
        page->themeTiers = {{"初识", 0, 49}, {"相知", 50, 99}, {"信赖", 100, 199}};
    }

    /// Each tier row's title, range, requirement, lock and card ids.
    std::vector<std::string> Tiers() const {
        // One string holds a whole row, so a single comparison covers text, lock and cards. A
        // locked second tier with one card reads "相知 50-99 需 好感 ≥ 50 锁 mid".
        std::vector<std::string> rows;
        for (const Handle<ShopTierView>& tier : page->spawnedTiers) {
            std::string row = tier->tierTitleText->GetText() + " " + tier->tierRangeText->GetText() + " " +
                              tier->conditionText->GetText() + (tier->lockMask->ActiveSelf() ? " 锁" : " 开");
            for (const Handle<ShopItemView>& card : tier->GetItemViews())
                row += " " + card->ItemId();
            rows.push_back(row);
        }
        return rows;
    }
};

// Setting the variable is all it takes to draw. "low" asks for more than 10 and then more than 60;
// the first puts it in the 0-49 tier. "plain" has no condition and "far" fits no tier, so neither
// appears, and the 100-199 tier, which has no item, gets no row.
TEST_F(ShopCategoryPageTest, TiersFollowTheThemeVariableAndPlaceItemsByTheirFirstCondition) {
    variables->SetVariable("好感", VariableValue(55));
    EXPECT_THAT(Tiers(), ElementsAre("初识 0-49 需 好感 ≥ 0 开 low bp", "相知 50-99 需 好感 ≥ 50 开 mid"));
    EXPECT_THAT(PageCards(), ElementsAre("low", "bp", "mid"));

    // 20 is below 50, so the second tier locks, yet its card stays listed.
    variables->SetVariable("好感", VariableValue(20));
    EXPECT_THAT(Tiers(), ElementsAre("初识 0-49 需 好感 ≥ 0 开 low bp", "相知 50-99 需 好感 ≥ 50 锁 mid"));

    variables->SetVariable("其他", VariableValue(1));  // Another variable leaves the tiers as they are.
    EXPECT_EQ(page->spawnedTiers.size(), 2u);
}

TEST_F(ShopCategoryPageTest, AThemeVariableThatIsNoWholeNumberCountsAsZero) {
    variables->SetVariable("好感", VariableValue(std::string("很多")));
    EXPECT_EQ(page->GetPlayerValue("好感"), 0);
    // At least one message, not exactly one, since the page may also read the variable when the
    // change redraws it.
    EXPECT_GE(Logged("[ShopView] 无法将变量 好感 的值 很多 转换为整数"), 1);
    variables->SetVariable("好感", VariableValue(60.5f));
    EXPECT_EQ(page->GetPlayerValue("好感"), 60);  // Halves go to the even neighbour.
}

TEST_F(ShopCategoryPageTest, ThePlainLayoutListsTheShopItemsAndHidesTheTiers) {
    // Draws the tiers first, so the checks below show that the plain layout really removes them,
    // even with the theme still enabled.
    variables->SetVariable("好感", VariableValue(55));
    page->RenderCategories({*shop->GetCategory("ayao")});
    // The battle pass item is left out here although the tiers include it, and "far" is listed
    // although its condition is not met.
    EXPECT_THAT(PageCards(), ElementsAre("plain", "low", "mid", "far"));
    EXPECT_TRUE(page->spawnedTiers.empty());
    EXPECT_FALSE(page->themeContainer->Object().ActiveSelf());
    EXPECT_FALSE(page->noItemsMessage->ActiveSelf());
    page->RenderCategories({});
    EXPECT_TRUE(page->noItemsMessage->ActiveSelf());
}

TEST_F(ShopCategoryPageTest, RowsCutTheVisibleItemsIntoPagesOfTheRowLength) {
    // Paging creates its rows from this same template field, so it must now yield a row; the
    // helper below relies on a ShopCategoryView being on each one.
    page->shopItemTemplate = RowTemplate();
    const auto rows = [this] {
        std::vector<std::pair<std::string, int>> titled;
        for (const Handle<GameObject>& row : page->spawnedCategories)
            titled.emplace_back(row->GetComponent<ShopCategoryView>()->categoryNameText->GetText(),
                                row->GetComponent<ShopCategoryView>()->GetItemsContainer()->Object().ChildCount());
        return titled;
    };
    // Four visible items in rows of three make 3 + 1. With more than one row, the titles are
    // numbered.
    page->maxItemsPerRow = 3;
    page->RenderCategoryWithPaging(*shop->GetCategory("ayao"));
    EXPECT_THAT(rows(), ElementsAre(Pair("阿遥 (1)", 3), Pair("阿遥 (2)", 1)));
    // Clears the rows of the previous layout, so that the next check sees only its own.
    page->ClearUI();
    // Four items fill one row exactly: no empty second row follows, and the single title has no
    // number.
    page->maxItemsPerRow = 4;
    page->RenderCategoryWithPaging(*shop->GetCategory("ayao"));
    EXPECT_THAT(rows(), ElementsAre(Pair("阿遥", 4)));
    page->ClearUI();
    // No row can hold anything at length 0, so the call has to return without making one.
    page->maxItemsPerRow = 0;
    page->RenderCategoryWithPaging(*shop->GetCategory("ayao"));
    EXPECT_TRUE(rows().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
