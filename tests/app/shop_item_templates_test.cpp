/*
 * Builds real shop cards from their template on a headless screen and checks their faces, opened
 * details, paging and purchases at four screen shapes. The fixture writes pictures and clips to a
 * temporary content folder, starts the engine on it and hands the shop manager two categories; the
 * grid shows the first, and single slots show items of the second. Tests press buttons or inject
 * pointer input, let frames or seconds pass, and then measure, since layout and animation advance
 * with the run. Measurements come either in canvas units or in raw screen pixels, and the two must
 * not be mixed.
 */
#include "app/templates/shop_item_templates.h"
#include "app/templates/template_parts.h"
#include "app/widgets/widgets.h"
#include "economy/currency_manager.h"
#include "engine/base/launch_options.h"
#include "engine/input/input.h"
#include "engine/media/media_services.h"
#include "engine/media/video_player.h"
#include "engine/platform/engine_services.h"
#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "foundation/log_config.h"
#include "foundation/log_manager.h"
#include "shop/shop_data.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "shop/video_card_view.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

namespace Reelplot::Testing {
namespace {

/// A picture of soft diagonal bands, as a product shot would fill the card.
PixelBuffer Shot(int width, int height, Color from, Color to) {
    PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Runs from 0 at the first pixel to just under 1 at the last; in a 400 by 400 picture,
            // pixel (200, 200) gets 0.5. The band depends on x - y alone, so it stays constant
            // along one diagonal and ripples across it.
            const float t = static_cast<float>(x + y) / static_cast<float>(width + height);
            const float band = 0.08f * std::sin(static_cast<float>(x - y) * 0.08f);
            pixels.SetColor(x, y,
                            {from.r + (to.r - from.r) * t + band, from.g + (to.g - from.g) * t + band,
                             from.b + (to.b - from.b) * t + band, 1});
        }
    return pixels;
}

// Declared ahead because the fixture's Picture needs it for file names.
std::string ScreenName(Vector2 size);

ShopItem Item(std::string id, std::string name, int price, std::string description) {
    ShopItem item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.price = price;
    item.description = std::move(description);
    // The id doubles as the picture's name: "tea" gives "Shop/tea", which matches the tea.png that
    // WriteMedia saves. Items such as film and lamp replace the path with another item's picture.
    item.iconPath = "Shop/" + item.id;
    return item;
}

/// The shop's cards in a list on a headless screen of the given size, over a dusk backdrop, with the game's skin,
/// real pictures and clips.
class ShopItemTemplatesTest : public ::testing::TestWithParam<Vector2> {
protected:
    ShopItemTemplatesTest() {
        // The members are already built when this body runs, so the engine run exists before the
        // services, the window and the canvas are set up on it.
        StartEngineServices();
        StartMediaServices();
        LogManager& logs = GameObject::Create("Logs").AddComponent<LogManager>();
        logs.SetConfigLoggingEnabled(true);
        logs.logConfig->EnableAllTags();
        const int width = static_cast<int>(GetParam().x);
        const int height = static_cast<int>(GetParam().y);
        window =
            std::make_unique<Window>(WindowSettings{.title = "", .width = width, .height = height, .headless = true});
        SetScreenSize(width, height);
        canvas = &Widgets::MakeCanvas("Overlay", 0);
        AddBackdrop(*canvas);
        shop = ShopManager::Instance();
        // The catalogue must come first, as Grid lays out the front category. The extras are
        // reached by id through Slotted.
        shop->SetCategories({Catalogue(), Extras()});
        run.Frames(2);
    }

    /// The pictures and clips, there before the run starts, as a game's content is.
    static bool WriteMedia(const TempFolder& folder) {
        const std::string resources = folder / "content/resources/Shop/";
        std::filesystem::create_directories(resources);
        EXPECT_TRUE(SavePng(Shot(400, 400, {0.55f, 0.32f, 0.18f, 1}, {0.95f, 0.78f, 0.45f, 1}), resources + "tea.png"));
        EXPECT_TRUE(SavePng(Shot(320, 400, {0.85f, 0.82f, 0.74f, 1}, {0.55f, 0.42f, 0.3f, 1}), resources + "bun.png"));
        EXPECT_TRUE(SavePng(Shot(480, 270, {0.7f, 0.2f, 0.35f, 1}, {0.95f, 0.6f, 0.5f, 1}), resources + "gift.png"));
        EXPECT_TRUE(SavePng(Shot(480, 270, {0.2f, 0.3f, 0.6f, 1}, {0.5f, 0.75f, 0.9f, 1}), resources + "pack.png"));
        EXPECT_TRUE(SavePng(Shot(480, 270, {0.3f, 0.5f, 0.35f, 1}, {0.8f, 0.9f, 0.6f, 1}), resources + "page.png"));
        MakeClip(folder, {.name = "content/resources/Shop/film.mp4", .seconds = 2, .width = 320, .height = 180});
        MakeClip(folder, {.name = "content/resources/Shop/scene.mp4", .seconds = 2, .width = 320, .height = 180});
        return true;
    }

    // One item for each state a card can be in: plain and locked, repeatable and partly bought,
    // sold for an ad, an unlocked video, and a card pack already owned.
    static ShopCategory Catalogue() {
        ShopCategory category;
        category.id = "c";
        category.name = "道具";
        ShopItem tea = Item("tea", "桂花乌龙", 30, "清香回甘，好感度提升");
        tea.effects = {{.variableName = "好感", .value = "2", .operation = VariableEffectOperation::Add}};
        ShopItem bun = Item("bun", "豆沙包", 10, "热乎乎的点心，可多次购买");
        bun.isRepeatablePurchase = true;
        bun.maxPurchaseCount = 5;
        // Stays below the limit of 5, so the purchase test can still buy one more.
        bun.count = 2;
        bun.effects = {{.variableName = "体力", .value = "1", .operation = VariableEffectOperation::Add},
                       {.variableName = "饥饿", .value = "1", .operation = VariableEffectOperation::Subtract}};
        ShopItem gift = Item("gift", "星光礼盒", 20, "看完广告即可购买");
        gift.requireAd = true;
        gift.adType = "rewarded";
        ShopItem film = Item("film", "独家花絮", 0, "幕后花絮视频");
        film.iconPath = "Shop/gift";
        film.isVideoReward = true;
        film.videoContentPath = "Shop/film";
        film.isVideoUnlocked = true;
        ShopItem pack = Item("pack", "回忆卡包", 0, "三张回忆卡牌");
        pack.isCardPack = true;
        pack.price = 40;
        pack.isPurchased = true;
        pack.isVideoUnlocked = true;
        // Three pictures and then two clips make five pages; the paging test relies on pages 3 and
        // 4, counted from 0, being the videos.
        pack.cardItems = {{.cardId = "a", .imagePaths = {"Shop/page", "Shop/pack", "Shop/gift"}},
                          {.cardId = "b", .videoPaths = {"Shop/scene", "Shop/film"}}};
        category.items = {tea, bun, gift, film, pack};
        return category;
    }

    /// Items still to buy that the grid leaves out: a card pack and a plain item.
    static ShopCategory Extras() {
        ShopCategory category;
        category.id = "x";
        category.name = "珍藏";
        ShopItem rain = Item("rain", "雨夜卡包", 15, "雨夜里的两段回忆");
        rain.isCardPack = true;
        rain.cardItems = {{.cardId = "a", .imagePaths = {"Shop/page", "Shop/pack"}}};
        ShopItem lamp = Item("lamp", "守夜灯", 12, "提在手里的一盏小灯");
        lamp.iconPath = "Shop/gift";
        category.items = {rain, lamp};
        return category;
    }

    /// A card of its own in a slot at the bottom of the screen, scaled as the slot says.
    ShopItemView& Slotted(const std::string& id, float scale, float x) {
        GameObject& slot = GameObject::Create("Slot_" + id, canvas);
        // The same x serves as anchor and pivot, so 0 sets the slot against the left edge and 1
        // against the right, without reaching past either.
        TemplateParts::Place(slot, {x, 0}, {x, 0}, {0, 20}, {ShopItemCardWidth, ShopItemCardHeight});
        slot.Transform().SetLocalScale({scale, scale});
        ShopItemView& card = *Instantiate(ShopItemCardTemplate(), &slot).GetComponent<ShopItemView>();
        card.Initialize(*shop->FindItemById(id), nullptr);
        return card;
    }

    static void AddBackdrop(GameObject& parent) {
        GameObject& backdrop = GameObject::Create("Backdrop", &parent);
        backdrop.Transform().Stretch();
        Image& image = backdrop.AddComponent<Image>();
        image.SetSprite(Sprite::FromPixels(Shot(64, 36, {0.16f, 0.12f, 0.22f, 1}, {0.38f, 0.22f, 0.2f, 1})));
        // The backdrop stretches over the whole canvas and is there for looks, so it must not
        // catch pointer input.
        image.SetRaycastTarget(false);
    }

    /// The cards of every item in a grid of as many columns as the screen holds.
    void Grid() {
        GameObject& page = Widgets::MakePanel(*canvas, "Page");
        page.Transform().SetSizeDelta({-80, -80});
        grid = &GameObject::Create("Grid", &page);
        grid->Transform().Stretch();
        grid->Transform().SetSizeDelta({-48, -48});
        GridLayoutGroup& layout = grid->AddComponent<GridLayoutGroup>();
        layout.SetCellSize({ShopItemCardWidth, ShopItemCardHeight});
        layout.SetSpacing({32, 32});
        layout.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // The 128 is what the page (80) and the grid inside it (48) take off the canvas width.
        const float width = canvas->Transform().Rect().width - 128;
        // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing by
        // cell plus gap. With cells 300 wide and 960 to fill, 992 / 332 gives 2 columns, which
        // need 632. The clamp keeps at least one column and no more than the catalogue's five
        // items.
        layout.SetConstraintCount(std::clamp(static_cast<int>((width + 32) / (ShopItemCardWidth + 32)), 1, 5));
        for (const ShopItem& item : shop->categories.front().items) {
            ShopItemView& card = *Instantiate(ShopItemCardTemplate(), grid).GetComponent<ShopItemView>();
            card.Initialize(item, nullptr);
            cards.push_back(&card);
        }
        run.Frames(3);
    }

    ShopItemView& Card(const std::string& id) {
        // The id must belong to a card that Grid made: the search result is dereferenced directly,
        // and cards from Slotted are not in this list.
        return **std::ranges::find_if(cards, [&id](ShopItemView* card) { return card->ItemId() == id; });
    }

    void Open(ShopItemView& card) {
        card.expandButton->Press();
        // Leaves time for the opening to finish, so that callers measure the detail at rest.
        run.Seconds(1.2f);
    }

    void Picture(const std::string& name) {
        // The screen is rendered first so that the screenshot holds the current state. The shape's
        // name in the file name keeps the four runs from overwriting each other.
        ASSERT_TRUE(UiScreen::RenderScreen());
        KeepPicture(window->Screenshot(), name + "_" + ScreenName(GetParam()));
    }

    /// Its area on screen, in canvas units.
    Rect Area(const GameObject& object) const {
        // The visible area comes in pixels; dividing by the canvas scale makes one limit hold at
        // every screen size. At a scale of 1.5, a button 132 pixels high measures 88.
        const Rect area = UiQuery::VisibleArea(object);
        const float scale = canvas->GetComponent<Canvas>()->ScaleFactor();
        return {area.x / scale, area.y / scale, area.width / scale, area.height / scale};
    }

    // This name hides the engine's own Screen inside the fixture, which is why PartsOffScreen
    // spells out the namespace.
    Rect Screen() const { return Area(*canvas); }

    /// The drawn parts of an opened card (its dark background aside) that reach past an edge of the screen. What a
    /// mask inside the card clips away counts as not drawn; the screen's own edge clips nothing here.
    static std::vector<std::string> PartsOffScreen(const ShopItemView& card) {
        // Kept in raw pixels, unlike Screen(), because Bounds below returns unscaled screen
        // corners.
        const Rect screen{0, 0, static_cast<float>(Engine::Screen().width),
                          static_cast<float>(Engine::Screen().height)};
        std::vector<std::string> off;
        // The lambda takes itself as an argument so that it can recurse. The clip is passed by
        // value, so a mask narrows its own subtree and leaves its siblings alone.
        const auto walk = [&](const auto& self, const GameObject& object, std::optional<Rect> clip) -> void {
            // Returning here drops the whole subtree, not just this object.
            if (!object.ActiveInHierarchy() || &object == card.blackBackground.Get())
                return;
            Rect bounds = Bounds(object.Transform());
            if (clip)
                bounds = Clipped(bounds, *clip);
            // Fully transparent graphics and slivers of up to half a pixel don't count as drawn.
            const Graphic* graphic = object.GetComponent<Graphic>();
            if (graphic && graphic->IsEnabled() && graphic->DrawnColor().a > 0 && bounds.width > 0.5f &&
                bounds.height > 0.5f && !Inside(bounds, screen))
                off.push_back(object.Name());
            // Set after the object's own check, so a mask limits its children and not itself. The
            // bounds were already cut by the outer clip, so nested masks narrow to their
            // intersection.
            if (object.GetComponent<RectMask2D>())
                clip = bounds;
            for (int index = 0; index < object.ChildCount(); ++index)
                self(self, object.Child(index), clip);
        };
        walk(walk, card.Object(), std::nullopt);
        return off;
    }

    /// Every visible part of the face, which the open detail must cover whole.
    static std::vector<std::string> FacePartsShown(const ShopItemView& card) {
        // Names are collected instead of a flag so that a failed comparison lists the parts that
        // show.
        std::vector<std::string> shown;
        for (const Graphic* graphic : card.cardFace->GetComponentsInChildren<Graphic>())
            if (!IsEmptyArea(UiQuery::VisibleArea(graphic->Object())))
                shown.push_back(graphic->Object().Name());
        return shown;
    }

    static Rect Bounds(const RectTransform& rect) {
        const auto corners = rect.ScreenCorners();
        // Taking the extremes over the corners gives an upright box even when the object is
        // rotated or flipped.
        Vector2 low = corners[0], high = corners[0];
        for (const Vector2& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        return Rect::FromMinMax(low, high);
    }

    static Rect Clipped(const Rect& rect, const Rect& clip) {
        const Vector2 low{std::max(rect.x, clip.x), std::max(rect.y, clip.y)};
        const Vector2 high{std::min(rect.Right(), clip.Right()), std::min(rect.Bottom(), clip.Bottom())};
        // Raising the high corner to the low one keeps sizes from going negative when the boxes
        // don't meet: 0 to 10 clipped by 20 to 30 gives 20 to 20, a width of zero.
        return Rect::FromMinMax(low, {std::max(low.x, high.x), std::max(low.y, high.y)});
    }

    // Written as a negation so that a size that is not a number counts as empty too.
    static bool IsEmptyArea(const Rect& area) { return !(area.width > 0 && area.height > 0); }

    static bool Inside(const Rect& inner, const Rect& outer) {
        // Half a unit of slack absorbs rounding: an edge at -0.4 against 0 passes, one at -0.6
        // does not. Both rectangles must be in the same units.
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.width <= outer.x + outer.width + 0.5f &&
               inner.y + inner.height <= outer.y + outer.height + 0.5f;
    }

    TempFolder folder;
    // The flag exists for its initializer. Members are built in declaration order, so this writes
    // the media once the folder exists and before the run below opens it; moving it down would
    // start the engine on empty content.
    bool mediaWritten = WriteMedia(folder);
    EngineRun run{LaunchOptions{
        .contentFolder = folder / "content", .assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    GameObject* canvas = nullptr;
    GameObject* grid = nullptr;
    ShopManager* shop = nullptr;
    std::vector<ShopItemView*> cards;
};

TEST_P(ShopItemTemplatesTest, CardsInAGridShowTheirFacesAndTapTargets) {
    Grid();
    for (ShopItemView* card : cards) {
        const Rect face = Area(card->Object());
        EXPECT_TRUE(Inside(face, Screen())) << card->ItemId();
        EXPECT_TRUE(Inside(Area(card->nameText->Object()), face)) << card->ItemId();
        if (card->purchaseButton->Object().ActiveInHierarchy()) {
            // Rounded first, so a height of 87.6 left by scaling still meets the minimum of 88.
            EXPECT_GE(std::round(Area(card->purchaseButton->Object()).height), 88) << card->ItemId();
        }
    }
    EXPECT_EQ(Card("gift").purchaseButton->Object().GetComponentInChildren<Text>(true)->GetText(), "购买 (激励视频)");
    Picture("shop_cards");
}

TEST_P(ShopItemTemplatesTest, EachOpenedDetailFitsTheScreenOverTheDarkBackground) {
    Grid();
    struct Case {
        std::string id;
        std::string picture;
    };
    for (const Case& opened : {Case{"tea", "shop_card_locked"}, Case{"bun", "shop_card_repeatable"},
                               Case{"film", "shop_card_video"}, Case{"pack", "shop_card_pack"}}) {
        ShopItemView& card = Card(opened.id);
        Open(card);
        ASSERT_TRUE(card.IsShowingDetail()) << opened.id;
        // Which panel is open depends on the item, so the checks below measure whichever one is
        // active, with the locked panel taking precedence.
        const GameObject& panel =
            card.lockedDetailPanel->ActiveSelf() ? *card.lockedDetailPanel.Get() : *card.detailPanel.Get();
        const Rect shown = Area(panel);
        EXPECT_TRUE(Inside(shown, Screen())) << opened.id;
        EXPECT_LE(shown.width, Screen().width * 0.9f + 1) << opened.id;
        EXPECT_NEAR(shown.x + shown.width / 2, Screen().width / 2, 1) << opened.id << " centred";
        EXPECT_FALSE(card.cardFace->ActiveSelf()) << "the panel covers the face";
        for (const Button* button : panel.GetComponentsInChildren<Button>())
            EXPECT_GE(std::round(Area(button->Object()).height), 88) << opened.id << " " << button->Object().Name();
        const VideoPlayer& video = *card.detailVideo;
        // Decoding runs at its own pace, so the wait is bounded by 600 frames and ends at once for
        // items without a clip.
        for (int frame = 0; frame < 600 && video.Clip() && !video.IsPrepared(); ++frame)
            run.Frames(1);
        run.Frames(10);
        Picture(opened.picture);
        card.blackBackground->GetComponent<Button>()->Press();
        run.Seconds(1);
        EXPECT_FALSE(card.IsShowingDetail());
        // The closed card must hang in the grid again before the next one is opened.
        EXPECT_EQ(card.Object().Parent(), grid);
    }
}

TEST_P(ShopItemTemplatesTest, ACardPackPagesAndPlaysOnlyItsCentredVideo) {
    Grid();
    ShopItemView& pack = Card("pack");
    Open(pack);
    std::vector<std::string> numbers;
    for (const Handle<GameObject>& page : pack.MediaCards())
        numbers.push_back(page->FindChild("PageNumber/Label")->GetComponent<Text>()->GetText());
    EXPECT_EQ(numbers, (std::vector<std::string>{"1/3", "2/3", "3/3", "1/2", "2/2"}));
    // Picture pages have no video view and add no entry, so the list has two values, for pages 3
    // and 4.
    const auto playing = [&pack] {
        std::vector<bool> states;
        for (const Handle<GameObject>& page : pack.MediaCards())
            if (VideoCardView* video = page->GetComponent<VideoCardView>())
                states.push_back(video->IsPlaying());
        return states;
    };
    EXPECT_EQ(playing(), (std::vector<bool>{false, false})) << "a picture page is in the middle";
    Picture("shop_card_pack_first");
    // A finger's drag that brings a page nearest to the middle of the strip settles it there, page after page.
    const RectTransform& strip = pack.detailMediaScrollView->Transform();
    const float middle = strip.ToScreen(strip.Rect().Center()).y;
    for (const int page : {1, 2, 3, 4}) {
        const RectTransform& shown = pack.MediaCards()[page]->Transform();
        // How far the page's centre is from the middle of the strip: with the middle at 540 and
        // the page at 240, the finger drags by +300. It is measured anew for each page, since the
        // previous drag moved them all.
        const float distance = middle - shown.ToScreen({0, 0}).y;
        const Vector2 from{strip.ToScreen(strip.Rect().Center()).x, middle};
        InputInjection::PointerMove(from);
        InputInjection::PointerDown(from);
        run.Frames(1);
        // Quick flicks and a slow, second-long drag alike.
        const int steps = page % 2 == 1 ? 10 : 60;
        for (int step = 1; step <= steps; ++step) {
            InputInjection::PointerMove(from + Vector2{0, distance * static_cast<float>(step) / steps});
            run.Frames(1);
        }
        InputInjection::PointerUp(from + Vector2{0, distance});
        run.Seconds(1);
        // The page must settle on the middle to within a pixel, and a video plays exactly while
        // its own page is there.
        EXPECT_NEAR(shown.ToScreen({0, 0}).y, middle, 1) << page;
        EXPECT_EQ(playing(), (std::vector<bool>{page == 3, page == 4})) << page;
    }
    // Decoding takes its own time: the picture is there once the clip is prepared.
    const VideoPlayer& shown = *pack.MediaCards()[4]->GetComponent<VideoCardView>()->videoPlayer;
    for (int frame = 0; frame < 600 && !shown.IsPrepared(); ++frame)
        run.Frames(1);
    run.Frames(10);
    Picture("shop_card_pack_video");
}

// A purchase from the opened card switches it to the unlocked detail: fitted to the screen as the locked one was, with
// nothing of the card's face left to show through it. Also for a card opened from a scaled-down slot, as the shop's
// zone row and the battle pass hold theirs, which opens as large as any other.
TEST_P(ShopItemTemplatesTest, BuyingFromTheOpenedCardShowsItsUnlockedDetailWholeOnScreen) {
    Grid();
    ShopItemView& pack = Slotted("rain", 1, 0);
    ShopItemView& scaled = Slotted("lamp", 0.55f, 1);
    run.Frames(3);
    // Covers the four purchases below, which cost 30, 10, 15 and 12, or 67 together.
    CurrencyManager::Instance()->SetCurrency(500);
    struct Case {
        ShopItemView* card;
        // Says which panel's button makes the purchase. The repeatable item opens straight on the
        // unlocked detail, so it has no locked width to compare.
        bool fromLockedPanel;
        std::string picture;
    };
    std::optional<float> lockedWidth;
    for (const Case& bought :
         {Case{&Card("tea"), true, "shop_card_bought"}, Case{&Card("bun"), false, "shop_card_repeatable_bought"},
          Case{&pack, true, "shop_card_pack_bought"}, Case{&scaled, true, "shop_card_scaled_bought"}}) {
        ShopItemView& card = *bought.card;
        const std::string id = card.ItemId();
        Open(card);
        ASSERT_TRUE(card.IsShowingDetail()) << id;
        EXPECT_EQ(PartsOffScreen(card), std::vector<std::string>{}) << id << " opened";
        if (bought.fromLockedPanel) {
            const float width = Bounds(card.lockedDetailPanel->Transform()).width;
            // The first locked card has nothing to compare with and passes against its own width;
            // that width then becomes the measure for the later ones, the card from the 0.55 slot
            // included.
            EXPECT_NEAR(width, lockedWidth.value_or(width), 1) << id << " opens as large as the others";
            lockedWidth = lockedWidth.value_or(width);
        }
        (bought.fromLockedPanel ? card.lockedPurchaseButton : card.detailPurchaseButton)->Press();
        run.Seconds(1.5f);
        ASSERT_TRUE(card.IsShowingDetail()) << id;
        // A repeatable item need not become unlocked by a purchase, so either flag will do.
        EXPECT_TRUE(card.Item()->isVideoUnlocked || card.Item()->isRepeatablePurchase) << id;
        EXPECT_TRUE(card.detailPanel->ActiveInHierarchy()) << id;
        EXPECT_FALSE(card.lockedDetailPanel->ActiveInHierarchy()) << id;
        EXPECT_EQ(FacePartsShown(card), std::vector<std::string>{}) << id << " under the unlocked detail";
        EXPECT_EQ(PartsOffScreen(card), std::vector<std::string>{}) << id << " bought";
        EXPECT_TRUE(card.detailTitleText->Object().ActiveInHierarchy()) << id;
        Picture(bought.picture);
        card.blackBackground->GetComponent<Button>()->Press();
        run.Seconds(1);
        EXPECT_FALSE(card.IsShowingDetail()) << id;
        EXPECT_TRUE(card.cardFace->ActiveSelf()) << id << " back in its slot";
    }
}

std::string ScreenName(Vector2 size) {
    // 2400 by 1080 gives 2.22 and 1920 by 1080 gives 1.78, while 1440 by 1080 gives 1.33 and 1080
    // by 1920 gives 0.56. The comparisons are strict, so a ratio of exactly 2 is named 16x9 and a
    // square counts as portrait.
    const float ratio = size.x / size.y;
    return ratio > 2 ? "20x9" : ratio > 1.5f ? "16x9" : ratio > 1 ? "4x3" : "portrait";
}

// The names become part of the test names, so each size must map to a different one, made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ShopItemTemplatesTest,
                         ::testing::Values(Vector2{1920, 1080}, Vector2{2400, 1080}, Vector2{1440, 1080},
                                           Vector2{1080, 1920}),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace Reelplot::Testing
