/*
 * Covers the pictures and videos of the shop: fitting a picture into its box, icons fetched over
 * HTTP, the strip of pages in a card pack and the display of a video reward. Fixtures write their
 * media below the run's folder, or serve them from a loopback server, before the cards start,
 * because the catalogue refers to them by path or address. Loading, scrolling and fading spread
 * over frames, so tests step the run before they look.
 */
#include "card_run.h"
#include "engine/media/media_services.h"
#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "engine/ui/canvas_group.h"
#include "shop/item_display_view.h"
#include "support/loopback_server.h"
#include "support/make_clip.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// ---- fitting a picture ----

class PictureFitTest : public CardRun {
protected:
    PictureFitTest() {
        std::filesystem::create_directories(folder / "content/resources/Shop");
        // Items name this file "Shop/wide": relative to the resources folder and without the
        // extension.
        EXPECT_TRUE(SavePng(PixelBuffer(1600, 900), folder / "content/resources/Shop/wide.png"));
        StartCards(OneCategory(R"({"id": "tea", "name": "茶"})"));
        window = std::make_unique<Window>(WindowSettings{.title = "", .width = 1920, .height = 1080, .headless = true});
    }

    // Releases the window before the CardRun base is destroyed.
    ~PictureFitTest() override { window.reset(); }

    /// An image in a parent of that size, showing a picture of that size.
    Image& Picture(Vector2 parentSize, int width, int height) {
        GameObject& parent = GameObject::Create("Box", &canvas->Object());
        parent.Transform().SetSizeDelta(parentSize);
        Image& image = GameObject::Create("Picture", &parent).AddComponent<Image>();
        image.SetSprite(Sprite::FromPixels(PixelBuffer(width, height)));
        // Starts off centre, so the later check for (0, 0) proves that fitting also centres the
        // picture.
        image.Object().Transform().SetAnchoredPosition({30, 40});
        return image;
    }

    std::unique_ptr<Window> window;
};

TEST_F(PictureFitTest, APictureFillsItsParentsWidthOrHeightKeepingItsShape) {
    struct Case {
        Vector2 parent;
        int width, height;
        float scale;
        Vector2 size;
    };
    // The side that decides gets the box's size times the scale, and the other follows the
    // picture's shape: 400 × 0.95 = 380 wide, then 380 × 900 / 1600 = 213.75 high. In the 1 × 1000
    // case the height is 285 and the width would be 0.285, so it is raised to 10 and the shape
    // gives way.
    const std::vector<Case> cases = {
        {{400, 200}, 100, 100, 0.95f, {190, 190}},       // narrower than its box: the height decides
        {{400, 300}, 1600, 900, 0.95f, {380, 213.75f}},  // wider: the width decides
        {{0, 0}, 100, 100, 0.95f, {285, 285}},           // a box without size counts as 400 x 300
        {{400, 300}, 1, 1000, 0.95f, {10, 285}},         // never thinner than 10
        {{300, 300}, 200, 100, 1.0f, {300, 150}},
    };
    for (const Case& fit : cases) {
        Image& image = Picture(fit.parent, fit.width, fit.height);
        ShopItemView::AdjustImageToSpriteAspect(&image, fit.scale, true);
        const RectTransform& rect = image.Object().Transform();
        EXPECT_NEAR(rect.SizeDelta().x, fit.size.x, 0.01f) << fit.width << "x" << fit.height;
        EXPECT_NEAR(rect.SizeDelta().y, fit.size.y, 0.01f) << fit.width << "x" << fit.height;
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(0, 0));
    }
}

TEST_F(PictureFitTest, APicturePageFitsItsPictureAFrameLaterAndNumbersItself) {
    GameObject& page = GameObject::Create("Page", &canvas->Object());
    page.Transform().SetSizeDelta({400, 300});
    ImageCardView& view = page.AddComponent<ImageCardView>();
    view.pageNumberText = GameObject::Create("Number", &page).AddComponent<Text>();
    // Not assigned to the view, which must find the image among its children; the assertion on
    // view.image checks that.
    GameObject::Create("Picture", &page).AddComponent<Image>();
    view.SetImage("Shop/wide");
    view.SetPageNumber(2, 5);
    // The fit waits for a later frame, so sizes read right after SetImage would be too early.
    run->Frames(2);
    ASSERT_TRUE(view.image);
    // The same result as the 1600 × 900 case above, so the page fits its picture at a scale of
    // 0.95.
    EXPECT_NEAR(view.image->Object().Transform().SizeDelta().x, 380, 0.01f);
    EXPECT_NEAR(view.image->Object().Transform().SizeDelta().y, 213.75f, 0.01f);
    EXPECT_EQ(view.pageNumberText->GetText(), "2/5");
}

// ---- an icon on the web ----

class WebIconTest : public CardRun {
protected:
    WebIconTest() {
        std::filesystem::create_directories(folder / "web");
        EXPECT_TRUE(SavePng(PixelBuffer(64, 32), folder / "web/icon.png"));
        // Opened as binary so that the served body has the file's bytes unchanged.
        std::ifstream file(folder / "web/icon.png", std::ios::binary);
        server.Serve("GET", "/icon.png",
                     {.body = std::string(std::istreambuf_iterator<char>(file), {}), .contentType = "image/png"});
        // Answers normally but with a web page. Nothing is served for gone.png, so the two ways to
        // fail are both there.
        server.Serve("GET", "/odd.png", {.body = "<html>维护中</html>", .contentType = "text/html"});
        // The server's addresses are written into the document, so it has to be running before the
        // cards start.
        StartCards(OneCategory(R"({"id": "tea", "name": "茶", "iconPath": ")" + server.Url("/icon.png") +
                               R"("}, {"id": "gone", "name": "无", "iconPath": ")" + server.Url("/gone.png") +
                               R"("}, {"id": "odd", "name": "怪", "iconPath": ")" + server.Url("/odd.png") + R"("})"));
        window = std::make_unique<Window>(WindowSettings{.title = "", .width = 1920, .height = 1080, .headless = true});
    }

    ~WebIconTest() override { window.reset(); }

    /// Until the request is answered, in frames of the stepped run.
    void Answered(const ShopItemView& card) {
        // The answer arrives in real time while the run is stepped, so the number of frames is not
        // known beforehand. The limit of 600 keeps a lost answer from hanging the test.
        for (int frame = 0; frame < 600 && !card.iconImage->GetSprite(); ++frame)
            run->Frames(1);
    }

    LoopbackServer server;
    std::unique_ptr<Window> window;
};

TEST_F(WebIconTest, AnIconThatNoLoaderFindsIsDownloaded) {
    ShopItemView& card = Card("tea");
    // The card gets its image only now, so UpdateView is called by hand to load the icon.
    card.iconImage = GameObject::Create("Icon", &card.Object()).AddComponent<Image>();
    card.UpdateView();
    Answered(card);
    ASSERT_TRUE(card.iconImage->GetSprite());
    // The size of the served picture, which shows that the downloaded bytes were decoded.
    EXPECT_EQ(card.iconImage->GetSprite().Size(), Vector2(64, 32));
    EXPECT_EQ(Logged("[ShopItemView] 无法同步加载商品图标，尝试异步: " + server.Url("/icon.png")), 1);
}

TEST_F(WebIconTest, AFailedOrOddAnswerLeavesTheIconAsItWas) {
    // No such file, and a page that is no picture.
    for (const char* id : {"gone", "odd"}) {
        ShopItemView& card = Card(id);
        card.iconImage = GameObject::Create("Icon", &card.Object()).AddComponent<Image>();
        // An 8 × 8 picture stands in the icon beforehand, so a failed download that cleared or
        // replaced it would be seen.
        card.iconImage->SetSprite(Sprite::FromPixels(PixelBuffer(8, 8)));
        // The log goes on through both rounds of the loop, so each round counts from where it
        // started.
        const int before = Logged("[ShopItemView] 从网络加载图标失败");
        card.UpdateView();
        for (int frame = 0; frame < 600 && Logged("[ShopItemView] 从网络加载图标失败") == before; ++frame)
            run->Frames(1);
        // Gives a second failure message or a late change of the sprite time to appear before the
        // checks.
        run->Frames(5);
        EXPECT_EQ(Logged("[ShopItemView] 从网络加载图标失败"), before + 1) << id;
        EXPECT_EQ(card.iconImage->GetSprite().Size(), Vector2(8, 8)) << id;
    }
}

// ---- a card pack's videos ----

class CardPackTest : public CardRun {
protected:
    CardPackTest() {
        std::filesystem::create_directories(folder / "content/resources/Shop");
        // Paths in the catalogue such as "Shop/a" stand for these clips, again without extension.
        for (const char* name : {"a", "b", "c"})
            MakeClip(folder, {.name = std::string("content/resources/Shop/") + name + ".mp4", .seconds = 2});
        StartCards(OneCategory(R"(
            {"id": "pack", "name": "卡包", "price": 5, "isCardPack": true, "cardItems": [
                {"cardId": "one", "imagePaths": ["Shop/p1", "", "Shop/p2"]},
                {"cardId": "two", "videoPaths": ["Shop/a", "Shop/b", "Shop/c"]}]},
            {"id": "empty", "name": "空卡包", "price": 5, "isCardPack": true, "cardItems": [{"cardId": "none"}]},
            {"id": "film", "name": "花絮", "isVideoReward": true, "videoContentPath": "Shop/a"})"));
        StartMediaServices();
        currency->SetCurrency(100);
        std::string reason;
        // Bought in advance, so both packs open on the unlocked detail with its strip of pages.
        shop->PurchaseItem("pack", reason);
        shop->PurchaseItem("empty", reason);
    }

    void Open(ShopItemView& card) {
        card.expandButton->Press();
        run->Seconds(1);
    }
};

TEST_F(CardPackTest, PagesAreNumberedPerListAndOnlyTheMiddlePagesVideoPlays) {
    ShopItemView& pack = Card("pack");
    Open(pack);
    // Numbering starts again at 1 with the second card: pages 0 and 1 are pictures, pages 2 to 4
    // videos.
    EXPECT_THAT(PageNumbers(pack), ElementsAre("1/3", "2/3", "1/3", "2/3", "3/3")) << "an empty path makes no page";
    // One entry for each of the three video pages, in the order of the strip.
    EXPECT_THAT(PagesPlaying(pack), ElementsAre(false, false, false)) << "a picture is in the middle";

    // A drag up by two pages brings the first video to the middle.
    const RectTransform& strip = pack.detailMediaScrollView->Transform();
    RectTransform& content = *pack.detailMediaContent.Get();
    // Indexes into the whole strip, pictures included: page 2 is the first video and page 3 the
    // second.
    for (const int page : {2, 3}) {
        const RectTransform& shown = pack.MediaCards()[page]->Transform();
        // Screen pixels for one unit of the content, measured rather than assumed, because the
        // opened card is enlarged and the strip with it.
        const float pixelsPerUnit = content.ToScreen({0, 1}).y - content.ToScreen({0, 0}).y;
        const float middle = strip.ToScreen(strip.Rect().Center()).y;
        // The distance on screen is turned back into content units: a page 200 pixels below the
        // middle at 2 pixels per unit moves up by 100.
        content.SetAnchoredPosition(content.AnchoredPosition() +
                                    Vector2{0, (middle - shown.ToScreen({0, 0}).y) / pixelsPerUnit});
        // Lets the strip settle, so that the page on show reaches its size and its video starts.
        run->Seconds(1);
        EXPECT_NEAR(shown.ToScreen({0, 0}).y, middle, 1) << page;
        EXPECT_NEAR(shown.LocalScale().x, 1.1f, 1e-4f) << "the page on show is larger";
        // Moving on to page 3 must also stop the video of page 2.
        EXPECT_THAT(PagesPlaying(pack), ElementsAre(page == 2, page == 3, false)) << page;
    }

    // Looping off reaches every page; closing stops them all and takes the pages away.
    pack.loopToggleButton->Press();
    EXPECT_EQ(Said(pack.loopToggleText), "单次");
    for (const Handle<GameObject>& page : pack.MediaCards())
        if (VideoCardView* video = page->GetComponent<VideoCardView>()) {
            EXPECT_FALSE(video->videoPlayer->IsLooping());
        }
    pack.blackBackground->GetComponent<Button>()->Press();
    run->Seconds(1);
    EXPECT_TRUE(pack.MediaCards().empty());
    EXPECT_FALSE(pack.IsVideoLooping()) << "kept for the next opening";
}

TEST_F(CardPackTest, APackWithoutPagesOpensOnAnEmptyStripThatIgnoresScrolling) {
    ShopItemView& empty = Card("empty");
    Open(empty);
    EXPECT_TRUE(Shown(empty.detailMediaScrollView));
    EXPECT_TRUE(empty.MediaCards().empty());
    // Scrolling looks for the page nearest the middle, and here there is none to find; the card
    // must simply stay open.
    empty.detailMediaContent->SetAnchoredPosition({0, 200});
    run->Frames(2);
    EXPECT_TRUE(empty.IsShowingDetail());
}

TEST_F(CardPackTest, AnUnlockedVideoRewardPlaysItsVideoWithTheLoopSetting) {
    ShopItemView& film = Card("film");
    // Switched off while the card is closed: the setting belongs to the card and is handed to the
    // player on opening.
    film.ToggleVideoLoop();
    Open(film);
    // The film asks for no ads, so it is unlocked from the start and needs no purchase.
    ASSERT_TRUE(film.detailVideo);
    EXPECT_TRUE(film.detailVideo->IsPlaying());
    EXPECT_FALSE(film.detailVideo->IsLooping());
    EXPECT_TRUE(Shown(film.loopToggleButton));
    // While a video is open the switch must reach its player at once.
    film.ToggleVideoLoop();
    EXPECT_TRUE(film.detailVideo->IsLooping());
    film.blackBackground->GetComponent<Button>()->Press();
    run->Seconds(1);
    // Closing must stop the player, or the film would run on behind the list.
    EXPECT_FALSE(film.detailVideo->IsPlaying());
}

// ---- the video-reward display ----

TEST_F(CardPackTest, TheVideoRewardDisplayTellsHowManyAdsAreStillNeeded) {
    // Starts the cards again with a catalogue in which the film needs five ads; the constructor's
    // film needs none.
    StartCards(OneCategory(R"({"id": "film", "name": "花絮", "isVideoReward": true, "requiredAdCount": 5,
                              "videoContentPath": "Shop/a"})"));
    for (int ad = 0; ad < 3; ++ad)
        shop->AddAdCount();
    GameObject& object = GameObject::Create("Display", &canvas->Object());
    // Kept inactive while the component is added and its parts are assigned, so they are all in
    // place when it is first activated.
    object.SetActive(false);
    ItemDisplayView& display = object.AddComponent<ItemDisplayView>();
    display.canvasGroup = object.AddComponent<CanvasGroup>();
    display.lockedOverlay = GameObject::Create("Locked", &object);
    display.remainingAdsText = GameObject::Create("Ads", &object).AddComponent<Text>();
    object.SetActive(true);
    EXPECT_FALSE(object.ActiveSelf()) << "hidden until shown";

    display.Show(Item("film"));
    run->Seconds(0.5f);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(Shown(display.lockedOverlay));
    // Five required less the three counted above.
    EXPECT_EQ(display.remainingAdsText->GetText(), "还需观看 2 次广告");
    EXPECT_FLOAT_EQ(display.canvasGroup->Alpha(), 1);
    display.Hide();
    // The object is switched off after the fade, so it takes time until it is inactive.
    run->Seconds(0.5f);
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
