/*
 * Assembles complete shop item cards in code, so that tests can press, open and read them without
 * a scene file. StartCards has to come first: it starts the shop, creates the list that cards are
 * parented to and subscribes the two counters. Card then builds the face and both detail panels,
 * and binds the item only when the references are set. The static helpers read a card back,
 * treating missing parts as hidden or absent instead of failing on them.
 */
#pragma once

#include "economy/currency_show_event_manager.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shop/image_card_view.h"
#include "shop/shop_item_view.h"
#include "shop/video_card_view.h"
#include "shop_run.h"

#include <string>

namespace Reelplot::Testing {

/// The shop's run with item cards of 300 x 440 in a list on a 1920 x 1080 canvas, built with every reference the
/// card knows, and the currency bar's requests counted.
class CardRun : public ShopRun {
protected:
    void StartCards(std::string_view shopDataJson, std::string_view variablesJson = {}) {
        StartShop(shopDataJson, variablesJson);
        SetScreenSize(1920, 1080);
        list = &GameObject::Create("List", &canvas->Object());
        RectTransform& rect = list->Transform();
        // Anchor and pivot both sit at the top left, so the list's corner is 100 right of and 100
        // below the canvas's corner, and card positions can be worked out by hand.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({100, -100});
        rect.SetSizeDelta({1600, 500});
        CurrencyShowEventManager* bar = CurrencyShowEventManager::Instance();
        // These count requests, not the bar's state: two requests to show in a row give 2.
        bar->onShowCurrency.Add(nullptr, [this] { ++barShown; });
        bar->onHideCurrency.Add(nullptr, [this] { ++barHidden; });
    }

    /// A card in the list's slot `slot`, bound to the shop's item of that id.
    ShopItemView& Card(const std::string& id, int slot = 0) {
        // Needs the list from StartCards as its parent.
        GameObject& root = GameObject::Create("Card_" + id, list);
        RectTransform& rect = root.Transform();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        // Slots are 320 apart for cards 300 wide, which leaves a gap of 20. Slot 4 spans 1280 to
        // 1580, so five cards fit the list's width of 1600.
        rect.SetAnchoredPosition({static_cast<float>(slot) * 320.0f, 0});
        rect.SetSizeDelta({300, 440});
        ShopItemView& card = root.AddComponent<ShopItemView>();
        BuildFace(root, card);
        BuildDetail(root, card);
        // Comes last, because binding the item works on the texts, buttons and panels that the two
        // builders have just attached.
        card.Initialize(Item(id), nullptr);
        return card;
    }

    // The marker keeps a reference that is not set apart from a text that is empty.
    static std::string Said(const Handle<Text>& text) { return text ? text->GetText() : "(none)"; }
    // Looks at the whole chain of parents: an active label inside a closed panel does not count as
    // shown.
    static bool Shown(const GameObject* object) { return object && object->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const Handle<T>& part) {
        return part && part->Object().ActiveInHierarchy();
    }
    // Needed beside the template, which calls Object() on the part it holds. As a non-template it
    // is preferred for a handle to a GameObject.
    static bool Shown(const Handle<GameObject>& object) { return Shown(object.Get()); }

    /// The videos of the open detail's pages that play now, by page.
    static std::vector<bool> PagesPlaying(const ShopItemView& card) {
        // Pages without a video view add no entry, so an index counts video pages only. With one
        // picture page followed by two clips, entry 0 is the first clip.
        std::vector<bool> playing;
        for (const Handle<GameObject>& page : card.MediaCards())
            if (VideoCardView* video = page ? page->GetComponent<VideoCardView>() : nullptr)
                playing.push_back(video->IsPlaying());
        return playing;
    }

    static std::vector<std::string> PageNumbers(const ShopItemView& card) {
        // The number is the only Text in either page template below, so the first one found on a
        // page is the right one.
        std::vector<std::string> numbers;
        for (const Handle<GameObject>& page : card.MediaCards())
            if (Text* text = page ? page->GetComponentInChildren<Text>(true) : nullptr)
                numbers.push_back(text->GetText());
        return numbers;
    }

    // Null until StartCards has run; Card depends on it.
    GameObject* list = nullptr;
    int barShown = 0;
    int barHidden = 0;

private:
    static Text& AddText(GameObject& parent, const std::string& name) {
        return GameObject::Create(name, &parent).AddComponent<Text>();
    }

    static Button& AddButton(GameObject& parent, const std::string& name) {
        GameObject& object = GameObject::Create(name, &parent);
        object.Transform().SetSizeDelta({120, 88});
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        AddText(object, "Label");
        return button;
    }

    static GameObject& Mark(GameObject& parent, const std::string& name) { return GameObject::Create(name, &parent); }

    static void BuildFace(GameObject& root, ShopItemView& card) {
        GameObject& background = Mark(root, "Dark");
        background.AddComponent<Image>();
        card.blackBackground = background;
        GameObject& face = Mark(root, "Face");
        // The face covers the whole card and carries the expand button, so a press anywhere on it
        // that no inner button takes opens the card.
        face.Transform().Stretch();
        face.AddComponent<Image>();
        card.expandButton = face.AddComponent<Button>();
        card.nameText = AddText(face, "Name");
        card.priceText = AddText(face, "Price");
        card.descriptionText = AddText(face, "Description");
        card.purchaseButton = AddButton(face, "Purchase");
        card.soldOutLabel = Mark(face, "SoldOut");
        card.purchasedLabel = Mark(face, "Purchased");
        // Only this label starts hidden. The other marks are left as created, so whether they show
        // afterwards is up to the card.
        card.purchasedLabel->SetActive(false);
        card.countText = AddText(face, "Count");
        card.remainingCountText = AddText(face, "Stock");
        card.requiredAdCountText = AddText(face, "Ads");
        card.progressBar = Mark(face, "Progress").AddComponent<Slider>();
        card.lockedOverlay = Mark(face, "Locked");
        card.unlockedOverlay = Mark(face, "Unlocked");
        card.cardPackIcon = Mark(face, "Pack");
        card.redDot = Mark(face, "RedDot");
        card.cardFace = face;
    }

    static GameObject& Panel(GameObject& root, const std::string& name) {
        GameObject& panel = Mark(root, name);
        panel.Transform().SetSizeDelta({560, 440});
        return panel;
    }

    // Builds two separate panels under the card's root, the ordinary detail and the locked one.
    // Each has its own name, price, effect and purchase parts, so a test must read the fields of
    // the panel it expects to be open.
    static void BuildDetail(GameObject& root, ShopItemView& card) {
        GameObject& detail = Panel(root, "Detail");
        card.detailPanel = detail;
        card.detailTitleText = AddText(detail, "Title");
        card.loopToggleButton = AddButton(detail, "Loop");
        // The button already has a child called Label from AddButton; the card is given this
        // second text, so the loop state is to be read here.
        card.loopToggleText = AddText(card.loopToggleButton->Object(), "LoopText");
        GameObject& strip = Mark(detail, "Strip");
        // Pages are 440 x 250, so one fits whole in the strip with 90 of its height to spare.
        strip.Transform().SetSizeDelta({536, 340});
        strip.AddComponent<Image>();
        GameObject& content = Mark(strip, "Content");
        content.Transform().Stretch();
        ScrollRect& scroll = strip.AddComponent<ScrollRect>();
        scroll.SetContent(&content.Transform());
        // Leaves vertical movement only. Unrestricted movement without inertia keeps the content
        // where a drag or the card puts it: it is neither pulled back to the edges nor carried on
        // after release.
        scroll.SetHorizontal(false);
        scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll.SetInertia(false);
        card.detailMediaScrollView = scroll;
        card.detailMediaContent = content.Transform();
        card.detailImage = Mark(detail, "Picture").AddComponent<Image>();
        // Picture surface and player share one object here, whereas a video page keeps both on a
        // child of the page.
        GameObject& video = Mark(detail, "Video");
        card.detailVideoImage = video.AddComponent<RawImage>();
        card.detailVideo = video.AddComponent<VideoPlayer>();
        // The builder captures nothing and works only on the page passed to it, so it can still be
        // run for new pages after this function has returned.
        card.imageCardTemplate = {"ImagePage", [](GameObject& page) {
                                      page.Transform().SetSizeDelta({440, 250});
                                      ImageCardView& view = page.AddComponent<ImageCardView>();
                                      view.pageNumberText = AddText(page, "Number");
                                      view.image = Mark(page, "Picture").AddComponent<Image>();
                                  }};
        card.videoCardTemplate = {"VideoPage", [](GameObject& page) {
                                      page.Transform().SetSizeDelta({440, 250});
                                      VideoCardView& view = page.AddComponent<VideoCardView>();
                                      view.pageNumberText = AddText(page, "Number");
                                      // The view is not handed the surface or the player, unlike
                                      // the picture page, where view.image is set.
                                      GameObject& surface = Mark(page, "Video");
                                      surface.AddComponent<RawImage>();
                                      surface.AddComponent<VideoPlayer>();
                                  }};

        // Groups the parts of the ordinary detail under one object, so they can be shown or hidden
        // together, apart from the title and the media.
        GameObject& container = Mark(detail, "Repeatable");
        card.detailContainer = container;
        card.detailNameText = AddText(container, "Name");
        card.detailDescriptionText = AddText(container, "Description");
        card.detailPriceText = AddText(container, "Price");
        card.detailCountText = AddText(container, "Count");
        card.detailRemainingCountText = AddText(container, "Stock");
        card.detailEffectText = AddText(container, "Effects");
        card.detailPurchaseButton = AddButton(container, "Purchase");
        card.detailUseButton = AddButton(container, "Use");
        card.detailItemImage = Mark(container, "Picture").AddComponent<Image>();

        GameObject& locked = Panel(root, "LockedDetail");
        card.lockedDetailPanel = locked;
        card.lockedNameText = AddText(locked, "Name");
        card.lockedDescriptionText = AddText(locked, "Description");
        card.lockedPriceText = AddText(locked, "Price");
        card.lockedEffectText = AddText(locked, "Effects");
        card.lockedAdCountText = AddText(locked, "Ads");
        card.lockedIconImage = Mark(locked, "Icon").AddComponent<Image>();
        card.lockedPurchaseButton = AddButton(locked, "Purchase");
        card.lockedWatchAdButton = AddButton(locked, "WatchAd");
        card.lockedMask = Mark(locked, "Mask");
    }
};

}  // namespace Reelplot::Testing
