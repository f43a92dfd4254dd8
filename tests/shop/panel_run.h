/*
 * Wires up a small but working shop panel: a controller on the root, a renderer that draws zones
 * from a template, and a category page with a grid and tiers. StartPanel is the entry point; it
 * starts the shop, connects a counted story, builds the panel and runs one frame, and the pointers
 * at the end of the class are null before that. Tests then act on the shop or the variables and
 * read the drawn result as lists of zones and item ids.
 */
#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/port.h"
#include "progress/counted_story.h"
#include "shop/categories_renderer.h"
#include "shop/shop_category_view.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_view.h"
#include "shop/shop_tier_view.h"
#include "shop/shop_view.h"
#include "shop/shop_zone_display.h"
#include "shop_run.h"

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The shop's run with a panel of the least the shop's screens need: zones of three preview cards, the category
/// page with its grid and its tiers, the tip, the currency bar, and a counted story connected as the running one.
class PanelRun : public ShopRun {
protected:
    static constexpr int PreviewCards = 3;

    /// The panel has come up (its start included) when this returns.
    void StartPanel(std::string_view shopDataJson, std::string_view variablesJson = {}) {
        StartShop(shopDataJson, variablesJson);
        story = &GameObject::Create("Story").AddComponent<CountedStory>();
        // Connected before the panel exists, so the running story can already be found when the
        // panel's components start in the frame below.
        Port<RunningStory>::Connect(*story);
        BuildPanel();
        run->Frames(1);
    }

    void BuildPanel() {
        // Lives until the function returns, so the whole panel is put together inside one scope.
        // This matters because components are added first and get their references afterwards, the
        // controller last of all.
        ConstructionScope scope;
        GameObject& root = GameObject::Create("ShopRoot", &canvas->Object());
        GameObject& panel = GameObject::Create("ShopPanel", &root);
        renderer = &panel.AddComponent<CategoriesRenderer>();
        renderer->categoriesContainer = GameObject::Create("Zones", &panel).Transform();
        renderer->categoriesTemplate = ZoneTemplate();
        renderer->homeButton = GameObject::Create("Home", &panel).AddComponent<Button>();
        renderer->NoItemTip = GameObject::Create("Tip", &panel).AddComponent<Text>();
        page = &BuildPage(panel);
        renderer->categoryDetailPage = page->Object();
        // A sibling of the panel under the root, so switching off the panel alone leaves the bar
        // as it is.
        bar = &GameObject::Create("Bar", &root).Transform();
        // Sits on the root and not on the panel it controls, so it stays active while the panel is
        // closed.
        controller = &root.AddComponent<ShopController>();
        controller->category = renderer;
        controller->shopPanel = panel;
        controller->shopCurrencyBar = bar;
    }

    // The card is bare: no texts, buttons or detail are set on it. Panel tests can therefore read
    // its item id and whether it is active, but not a face; CardRun builds that.
    static ObjectTemplate CardTemplate() {
        return {"Card", [](GameObject& root) { root.AddComponent<ShopItemView>(); }};
    }

    static ObjectTemplate ZoneTemplate() {
        return {"Zone", [](GameObject& root) {
                    ShopZoneDisplay& zone = root.AddComponent<ShopZoneDisplay>();
                    zone.titleName = GameObject::Create("Title", &root).AddComponent<Text>();
                    zone.openShopButton = GameObject::Create("Open", &root).AddComponent<Button>();
                    GameObject& dot = GameObject::Create("RedDot", &root);
                    dot.SetActive(false);
                    zone.redDot = dot;
                    // The preview cards are part of the zone from the start, so a zone with fewer
                    // items to preview has cards left over, which Previews leaves out when they
                    // are inactive.
                    for (int slot = 0; slot < PreviewCards; ++slot)
                        zone.itemViews.emplace_back(Instantiate(CardTemplate(), &root).GetComponent<ShopItemView>());
                }};
    }

    static ObjectTemplate TierTemplate() {
        return {"Tier", [](GameObject& root) {
                    ShopTierView& tier = root.AddComponent<ShopTierView>();
                    tier.tierTitleText = GameObject::Create("Title", &root).AddComponent<Text>();
                    tier.tierRangeText = GameObject::Create("Range", &root).AddComponent<Text>();
                    tier.conditionText = GameObject::Create("Condition", &root).AddComponent<Text>();
                    tier.itemsContainer = GameObject::Create("Cards", &root).Transform();
                    GameObject& lock = GameObject::Create("Lock", &root);
                    // Starts off, so a lock found active was switched on by the tier's own logic.
                    lock.SetActive(false);
                    tier.lockMask = lock;
                    tier.shopItemTemplate = CardTemplate();
                }};
    }

    static ObjectTemplate RowTemplate() {
        // Not used by BuildPage. A test that wants paged rows puts it in the page's
        // shopItemTemplate in place of the card.
        return {"Row", [](GameObject& root) {
                    ShopCategoryView& row = root.AddComponent<ShopCategoryView>();
                    row.categoryNameText = GameObject::Create("Title", &root).AddComponent<Text>();
                    row.itemsContainer = GameObject::Create("Cards", &root).Transform();
                    row.shopItemTemplate = CardTemplate();
                }};
    }

    // Gives the page both layouts, a grid for plain cards and a container for tiers, but leaves
    // the theme settings to the test.
    ShopView& BuildPage(GameObject& panel) {
        GameObject& object = GameObject::Create("Page", &panel);
        ShopView& view = object.AddComponent<ShopView>();
        view.shopItemContainer = GameObject::Create("Grid", &object).Transform();
        view.shopItemTemplate = CardTemplate();
        view.themeContainer = GameObject::Create("Tiers", &object).Transform();
        view.tierTemplate = TierTemplate();
        view.SetCloseButton(GameObject::Create("Close", &object).AddComponent<Button>());
        view.title = GameObject::Create("Title", &object).AddComponent<Text>();
        GameObject& empty = GameObject::Create("Empty", &object);
        view.noItemsMessage = empty;
        // The page starts closed; a test that works on it directly has to activate it first.
        object.SetActive(false);
        return view;
    }

    /// The zones of the last drawing.
    std::vector<ShopZoneDisplay*> Zones() const {
        // An object marked for destruction can still be listed after a redraw, so it is skipped;
        // otherwise zones of the previous drawing could be counted too.
        std::vector<ShopZoneDisplay*> zones;
        for (const Handle<GameObject>& object : renderer->categoryObjects)
            if (object && !object->IsMarkedForDestruction())
                zones.push_back(object->GetComponent<ShopZoneDisplay>());
        return zones;
    }

    /// The ids on a zone's preview cards that show, in order.
    static std::vector<std::string> Previews(const ShopZoneDisplay& zone) {
        // Inactive cards are dropped, so the position in the result is not the slot number: with
        // the middle of three cards hidden, the third card's id comes second.
        std::vector<std::string> ids;
        for (const Handle<ShopItemView>& card : zone.itemViews)
            if (card && card->Object().ActiveSelf())
                ids.push_back(card->ItemId());
        return ids;
    }

    /// The ids on the page's cards, in order.
    std::vector<std::string> PageCards() const {
        // Unlike Previews, this does not ask whether a card is active, so hidden cards are listed
        // as well.
        std::vector<std::string> ids;
        for (const Handle<ShopItemView>& card : page->spawnedItems)
            if (card)
                ids.push_back(card->ItemId());
        return ids;
    }

    static bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }

    // Plain pointers into the scene, which owns the objects; they are valid only while those
    // objects exist.
    CountedStory* story = nullptr;
    CategoriesRenderer* renderer = nullptr;
    ShopView* page = nullptr;
    RectTransform* bar = nullptr;
    ShopController* controller = nullptr;
};

}  // namespace Reelplot::Testing
