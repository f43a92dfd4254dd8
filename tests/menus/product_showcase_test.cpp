// The product showcase over a showcase node: which items it shows, how its row scrolls, and when it goes.

#include "engine/render/texture.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "menus/product_showcase_controller.h"
#include "menus/product_showcase_view.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_view.h"
#include "shop/shop_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

// Builds a small shop and a showcase screen by hand. Purchases go through the shop while showcases
// go through the controller, and the tests watch how the two meet in the list of events, the cards
// and the row's position.
class ProductShowcaseTest : public Testing::ShopRun {
protected:
    void SetUp() override {
        // All four items are one-time goods, so a single purchase makes an item owned and takes it
        // out of a showcase that leaves owned items out.
        StartShop(OneCategory(R"({"id": "tea", "name": "姜茶", "price": 10, "isOneTime": true},
                                 {"id": "candy", "name": "姜糖", "price": 5, "isOneTime": true},
                                 {"id": "photo", "name": "老照片", "price": 5, "isOneTime": true},
                                 {"id": "key", "name": "钥匙", "price": 5, "isOneTime": true})"));
        // The four items cost 25 together, so no purchase in these tests fails for want of money.
        currency->SetCurrency(100);
        // The shop's screen, closed: its panel hidden under an active controller.
        GameObject& shopRoot = GameObject::Create("Shop");
        GameObject& shopPanel = GameObject::Create("ShopPanel", &shopRoot);
        ShopController& shopScreen = shopRoot.AddComponent<ShopController>();
        shopScreen.shopPanel = shopPanel;

        // Kept open until SetUp returns, so the view and the controller have their fields filled
        // in while it lasts.
        ConstructionScope scope;
        GameObject& root = GameObject::Create("Showcase");
        root.Transform().SetSizeDelta({1920, 1080});
        view = &root.AddComponent<ProductShowcaseView>();
        GameObject& panel = GameObject::Create("Panel", &root);
        panel.Transform().SetSizeDelta({400, 300});
        GameObject& scroll = GameObject::Create("Scroll", &panel);
        scroll.Transform().SetSizeDelta({300, 300});
        ScrollRect& row = scroll.AddComponent<ScrollRect>();
        row.SetHorizontal(true);
        row.SetVertical(false);
        GameObject& content = GameObject::Create("Content", &scroll);
        RectTransform& contentRect = content.Transform();
        // Anchored and pivoted at the left edge, so the row grows to the right as cards are added
        // and position 0 shows the first card.
        contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
        contentRect.SetPivot({0, 0.5f});
        // The layout leaves the cards' width alone, so each keeps the 200 from its template. The
        // scroll figures in the tests rest on that.
        content.AddComponent<HorizontalLayoutGroup>().SetChildControlWidth(false);
        // Gives the row the summed width of its cards: 600 for three, in a view of 300. Without it
        // there would be no proper distance to scroll.
        content.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
        row.SetViewport(&scroll.Transform());
        row.SetContent(&contentRect);
        GameObject& close = GameObject::Create("Close", &panel);
        view->closeButton = close.AddComponent<Button>();
        view->showcaseContainer = panel;
        view->productScrollView = row;
        view->productContent = contentRect;
        view->shopItemTemplate = {"Card", [](GameObject& card) {
                                      card.Transform().SetSizeDelta({200, 280});
                                      card.AddComponent<ShopItemView>();
                                  }};
        controller = &root.AddComponent<ProductShowcaseController>();
        controller->showcaseView = *view;

        // All three events go into one list, so the tests can check their order among each other
        // as well as their number.
        ProductShowcaseController::OnShowcaseStarted().Add(
            &root, [this](NodeRef<VideoNode> node) { events.push_back("started " + node->nodeId); });
        ProductShowcaseController::OnShowcaseEnded().Add(&root, [this](NodeRef<VideoNode> node) {
            // The node may be null here, and a dash then stands in for its id.
            events.push_back("ended " + (node ? node->nodeId : std::string("-")));
        });
        ProductShowcaseController::OnProductPurchased().Add(
            &root, [this](std::string id) { events.push_back("bought " + id); });
    }

    // Fields not set here keep their defaults. NodeRef gives read-only access, but the node behind
    // it is created non-const, so the tests may change a flag through const_cast.
    static NodeRef<VideoNode> Node(const std::string& id, std::vector<std::string> products) {
        auto node = std::make_shared<VideoNode>();
        node->nodeId = id;
        node->isProductShowcase = true;
        node->showcaseProductIds = std::move(products);
        return node;
    }

    bool PanelShown() const { return view->showcaseContainer->ActiveSelf(); }
    float RowAt() const { return view->productScrollView->HorizontalNormalizedPosition(); }
    std::vector<std::string> CardIds() const {
        std::vector<std::string> ids;
        for (const Handle<ShopItemView>& card : view->ProductItems())
            ids.push_back(card ? card->ItemId() : "<gone>");
        return ids;
    }

    ProductShowcaseView* view = nullptr;
    ProductShowcaseController* controller = nullptr;
    std::vector<std::string> events;
};

TEST_F(ProductShowcaseTest, ShowsTheNodesItemsInOrderLeavingOutOwnedOnesUnlessTheNodeWantsThem) {
    std::string reason;
    ASSERT_TRUE(shop->PurchaseItem("candy", reason));
    struct Case {
        bool onlyUnpurchased;
        bool hideIfAllPurchased;
        std::vector<std::string> products;
        std::vector<std::string> shown;  // Empty: no showcase at all.
    };
    // The first case mixes everything: the order is the node's and not the shop's, the owned candy
    // drops out, and the unknown id is skipped with a log line. The second and fourth differ in
    // one flag, which decides whether a showcase with nothing left is refused or runs empty.
    const std::vector<Case> cases = {
        {true, true, {"photo", "candy", "tea", "nothing"}, {"photo", "tea"}},
        {true, true, {"candy"}, {}},
        {false, true, {"candy", "photo"}, {"candy", "photo"}},
        {true, false, {"candy"}, {}},  // Runs, with no card.
    };
    for (const Case& each : cases) {
        events.clear();
        NodeRef<VideoNode> node = Node("n", each.products);
        auto& edited = const_cast<VideoNode&>(*node);
        edited.showcaseOnlyShowUnpurchased = each.onlyUnpurchased;
        edited.showcaseHideIfAllPurchased = each.hideIfAllPurchased;
        controller->StartShowcase(node);
        run->Frames(1);
        // Empty cards have two meanings here, so the flag is needed too. With only the owned
        // candy, hiding gives false, and not hiding gives true with an empty list of cards.
        const bool runs = !each.shown.empty() || !each.hideIfAllPurchased;
        EXPECT_EQ(controller->IsShowcaseActive(), runs) << each.products.front();
        EXPECT_EQ(events, runs ? std::vector<std::string>{"started n"} : std::vector<std::string>{});
        if (runs) {
            EXPECT_EQ(CardIds(), each.shown);
        }
        // Ends the case before the next starts, so that one is not a replacement of a running
        // showcase. The events are cleared at the top of the loop, so nothing raised here is
        // counted there.
        controller->ForceHideShowcase();
    }
    EXPECT_TRUE(Logged("【带货视图】未找到商品: nothing"));
}

TEST_F(ProductShowcaseTest, TheRowStepsCardByCardToItsRightEndAndBackWhileTheCardsFadeIn) {
    NodeRef<VideoNode> node = Node("n", {"tea", "candy", "photo"});
    // The samples below take 4 x 2.5 = 10 s, so the showcase must not end by its time before then.
    const_cast<VideoNode&>(*node).showcaseDisplayDuration = 30;
    controller->StartShowcase(node);
    run->Frames(1);
    EXPECT_TRUE(PanelShown());
    // After one frame the fade has begun but not finished, while IsVisible already answers true.
    // Visibility therefore means shown, not fully opaque.
    EXPECT_LT(view->showcaseContainer->GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_TRUE(view->IsVisible());
    // Each step takes 2 s and is followed by a pause of 0.5 s. The row of 600 is 300 wider than its view, a card
    // 200: one card, then the rest of the way to its right end, and back to 0.
    std::vector<float> positions;
    // The position is read before the wait, so the samples fall at 0, 2.5, 5 and 7.5 s, each at
    // the end of a pause. One card is 200 of the 300 to scroll, hence 2/3. The next step has just
    // 100 left and stops at 1, and the third returns to 0.
    for (int step = 0; step < 4; ++step) {
        positions.push_back(RowAt());
        run->Seconds(2.5f);
    }
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_NEAR(positions[0], 0, 0.02f);
    EXPECT_NEAR(positions[1], 2.0f / 3, 0.02f);
    EXPECT_NEAR(positions[2], 1, 0.02f);
    EXPECT_NEAR(positions[3], 0, 0.02f);
    EXPECT_FLOAT_EQ(view->showcaseContainer->GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(ProductShowcaseTest, ARowOfTwoCardsMovesAndOneCardOrARowThatFitsItsViewStaysPut) {
    controller->StartShowcase(Node("two", {"tea", "candy"}));
    // Two cards make 400, which is 100 more than the view and less than one card, so the first
    // step already reaches the right end. At 2.2 s that step is over and its pause still runs.
    run->Seconds(2.2f);
    EXPECT_NEAR(RowAt(), 1, 0.02f);
    // Now at 4.7 s: the way back took from 2.5 to 4.5 s, and the row rests at 0 again.
    run->Seconds(2.5f);
    EXPECT_NEAR(RowAt(), 0, 0.02f);

    // Starts while the earlier showcase still runs. A single card of 200 fits the view of 300, so
    // 5 s pass without any movement.
    controller->StartShowcase(Node("one", {"photo"}));
    run->Seconds(5);
    EXPECT_EQ(CardIds(), std::vector<std::string>{"photo"});
    EXPECT_NEAR(RowAt(), 0, 0.02f);

    // Two cards in a view that holds both: there is nothing more to show.
    view->productScrollView->Viewport().SetSizeDelta({450, 300});
    // The row is still 400 wide, but the view is now 450. The number of cards alone does not start
    // the scroll; the row has to be wider than its view.
    controller->StartShowcase(Node("fits", {"tea", "candy"}));
    run->Seconds(5);
    EXPECT_NEAR(RowAt(), 0, 0.02f);
}

TEST_F(ProductShowcaseTest, AShowcaseWhoseRowStaysStillTakesOverAScrollingOnesPanelWithoutItsScroll) {
    controller->StartShowcase(Node("scrolling", {"tea", "candy", "photo"}));
    run->Seconds(1);
    // Half of the 2 s step is done, so there really is a running scroll that the next showcase has
    // to stop.
    ASSERT_GT(RowAt(), 0.1f) << "on its way to the second card";
    NodeRef<VideoNode> still = Node("still", {"tea", "candy", "photo"});
    const_cast<VideoNode&>(*still).showcaseEnableScrollAnimation = false;
    controller->StartShowcase(still);
    // Put back by hand after the takeover. A scroll left over from the first showcase would move
    // the row again within the 5 s below, and the narrow tolerance would show it.
    view->productScrollView->SetHorizontalNormalizedPosition(0);
    run->Seconds(5);
    EXPECT_NEAR(RowAt(), 0, 0.001f);
}

TEST_F(ProductShowcaseTest, BuyingTheLastItemEndsTheShowcaseAndAnItemOfNoShowcaseRaisesNothing) {
    controller->StartShowcase(Node("n", {"tea", "candy"}));
    run->Frames(1);
    std::string reason;
    // Bought while the showcase runs, but not one of its items, so it is missing from the events
    // compared below.
    ASSERT_TRUE(shop->PurchaseItem("key", reason));
    ASSERT_TRUE(shop->PurchaseItem("tea", reason));
    EXPECT_TRUE(controller->IsShowcaseActive()) << "the candy is still for sale";
    ASSERT_TRUE(shop->PurchaseItem("candy", reason));
    // The purchase is reported before the end it causes, so a listener learns what was bought
    // while it still knows of the showcase.
    EXPECT_EQ(events, (std::vector<std::string>{"started n", "bought tea", "bought candy", "ended n"}));
    EXPECT_FALSE(controller->IsShowcaseActive());
    // The showcase counts as ended at once, whereas its panel needs time to fade. The two are
    // therefore checked apart.
    run->Seconds(1);
    EXPECT_FALSE(PanelShown()) << "faded out";
}

TEST_F(ProductShowcaseTest, TheTimeEndsItUnlessTheNodeKeepsItAndTheCloseButtonOnlyHidesThePanel) {
    NodeRef<VideoNode> node = Node("n", {"tea"});
    const_cast<VideoNode&>(*node).showcaseDisplayDuration = 3;
    controller->StartShowcase(node);
    // Still before the 3 s are up. The next wait goes to 4 s, which leaves the fade a full second
    // after the end.
    run->Seconds(2.5f);
    EXPECT_TRUE(PanelShown());
    run->Seconds(1.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"started n", "ended n"}));
    EXPECT_FALSE(PanelShown());

    events.clear();
    // Same node, same 3 s. With this flag off the time no longer ends the showcase, and 12 s is
    // four times its length.
    const_cast<VideoNode&>(*node).showcaseAutoHide = false;
    controller->StartShowcase(node);
    run->Seconds(12);
    EXPECT_TRUE(PanelShown());
    // Hiding the panel raises no event. The end comes from StopShowcase further down, so the list
    // holds one "ended" and not two.
    view->closeButton->Press();
    run->Seconds(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(controller->IsShowcaseActive()) << "the showcase runs on without its panel";
    controller->StopShowcase();
    EXPECT_EQ(events, (std::vector<std::string>{"started n", "ended n"}));
}

TEST_F(ProductShowcaseTest, ANewShowcaseReplacesTheRunningOneAndOneWithNothingToShowTakesItsPanelDown) {
    controller->StartShowcase(Node("first", {"tea"}));
    run->Seconds(1);
    controller->StartShowcase(Node("second", {"candy"}));
    run->Seconds(1);
    // A replaced showcase raises no "ended" event. Listeners that pair starts with ends have to
    // allow for this.
    EXPECT_EQ(events, (std::vector<std::string>{"started first", "started second"}));
    EXPECT_EQ(CardIds(), std::vector<std::string>{"candy"});

    std::string reason;
    // Tea belonged to the replaced showcase and not to the running one. Owning it leaves the next
    // node with nothing to offer.
    ASSERT_TRUE(shop->PurchaseItem("tea", reason));
    events.clear();
    // This request is refused, yet it still ends the candy showcase. The empty event list shows
    // that it does so silently, with neither a start nor an end.
    controller->StartShowcase(Node("owned", {"tea"}));
    run->Seconds(1);
    EXPECT_FALSE(controller->IsShowcaseActive());
    EXPECT_FALSE(PanelShown()) << "the panel of the showcase cut short would cover the nodes after";
    EXPECT_EQ(events, std::vector<std::string>{});
}

TEST_F(ProductShowcaseTest, DisablingTheControllerEndsTheShowcaseWithItsPanelAndNoEvent) {
    controller->StartShowcase(Node("n", {"tea"}));
    run->Seconds(1);
    // No frame passes before the checks, so the panel has to be gone at once and not after a fade.
    controller->Object().SetActive(false);
    EXPECT_FALSE(controller->IsShowcaseActive());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(events, std::vector<std::string>{"started n"});

    controller->Object().SetActive(true);
    std::string reason;
    // The purchase reaches a controller that has been switched on again but has no showcase, and
    // so it must not raise a purchase event.
    ASSERT_TRUE(shop->PurchaseItem("tea", reason));
    EXPECT_EQ(events, std::vector<std::string>{"started n"}) << "listening again once, with nothing running";
}

TEST_F(ProductShowcaseTest, FiftyShowcasesLeaveTheSameObjectsTexturesAndRoutinesAsTheFirst) {
    NodeRef<VideoNode> node = Node("n", {"tea", "candy", "photo"});
    // The second wait lets the fade finish before anything is counted. Otherwise objects and
    // routines on their way out would be taken for leaks.
    const auto showAndStop = [&] {
        controller->StartShowcase(node);
        run->Seconds(0.6f);
        controller->StopShowcase();
        run->Seconds(0.6f);
    };
    // The first showing sets the baseline, because whatever is made once and kept already exists
    // after it.
    showAndStop();
    const int objects = SceneObjects::ObjectCount();
    const int textures = LiveTextureCount();
    const int routines = RoutineScheduler::Count();
    for (int showing = 1; showing < 50; ++showing)
        showAndStop();
    EXPECT_EQ(SceneObjects::ObjectCount(), objects);
    EXPECT_EQ(LiveTextureCount(), textures);
    EXPECT_EQ(RoutineScheduler::Count(), routines);
    // The cards of the last showing stay in the row after the stop. Three, and not 150, shows that
    // each start clears those of the one before.
    EXPECT_EQ(view->productContent->Object().ChildCount(), 3);
}

}  // namespace
}  // namespace Reelplot
