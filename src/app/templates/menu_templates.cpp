/*
 * Builds the chapter selection screen and the chapter tiles as two templates. The screen template
 * adds ChapterSelectController first and passes it through helpers that create the backdrop, the
 * chapter row and the top bar and store their parts in it. It also receives the tile template, so
 * tiles are created later, not here. A tile follows the same pattern with ChapterItemController,
 * and a small component on its card asks the screen above it which chapter is selected to show or
 * hide the frame.
 */
#include "app/templates/menu_templates.h"

#include "app/templates/selection_screen_parts.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menus/automatic_adsorption_controller.h"
#include "menus/chapter_card_controller.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"

#include <string>

namespace Reelplot {

namespace {

using namespace TemplateParts;
using namespace SelectionScreenParts;

constexpr float TileWidth = 520;
constexpr float TileHeight = 640;
// The inset of the cover inside the tile, on both sides and at the top.
constexpr float TilePadding = 18;
// Keeps the cover at 16:9 within the padding: (520 - 36) * 9 / 16 = 272.25.
constexpr float CoverHeight = (TileWidth - 2 * TilePadding) * 9 / 16;
// 60 more than the tile, so a centred tile has 30 above and below, enough for the selection
// frame's outset of 6.
constexpr float RowHeight = 700;
/// How far the selection frame stands out around the tile.
constexpr float SelectionOutset = 6;
/// How far the page arrows sit from the screen's sides.
constexpr float PageButtonInset = 96;

/// Shows the accent frame around a tile while it holds the chapter that the selection screen has selected. The
/// screen's selection decides, not the tile's own mark: a late highlight may still mark a tile that the return from a
/// story has since moved away from.
class SelectedTileMark : public Component {
public:
    // Both handles are filled after the component is added, and both are tested before use.
    Handle<ChapterItemController> tile;
    Handle<GameObject> frame;

    // Evaluated afresh every frame, after the ordinary updates, so the frame follows the selection
    // without an event.
    void LateUpdate() override {
        if (frame)
            frame->SetActive(IsShownSelected());
    }

private:
    // False when the tile has no chapter data yet or stands outside a selection screen, so a tile
    // shows no frame until both exist.
    bool IsShownSelected() const {
        const ChapterData* shown = tile ? tile->GetChapterData() : nullptr;
        const ChapterSelectController* screen = GetComponentInParent<ChapterSelectController>(true);
        if (!shown || !screen)
            return false;
        const std::optional<std::string> selected = screen->GetCurrentSelectedChapterId();
        // The first test covers the case where nothing is selected, as an empty optional must not
        // be dereferenced.
        return selected && *selected == shown->chapterId;
    }
};

Image& AddTintedIcon(GameObject& object, std::string_view path, const Color& color = Theme::textPrimary) {
    Image& image = AddIcon(object, path);
    image.SetColor(color);
    return image;
}

/// A round arrow at one end of the chapter row, turning the page; `degrees` turns the upward arrow.
Button& PageButton(GameObject& root, const std::string& name, float degrees, Vector2 position, Vector2 anchor) {
    GameObject& object = Child(name, root);
    // The pivot is the centre, so `position` moves the disc's middle away from the anchor; on the
    // right side it has to be negative to stay on screen.
    Place(object, anchor, {0.5f, 0.5f}, position, {Theme::tapTarget, Theme::tapTarget});
    Panel& disc = AddPanel(object, Theme::panel, Theme::tapTarget / 2);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&disc);
    GameObject& arrow = Child("Icon", object);
    // Positive degrees turn counterclockwise: 90 makes the upward arrow point left, -90 right.
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48}).SetRotation(degrees);
    AddTintedIcon(arrow, "UI/Common/ArrowUp");
    return button;
}

// The screen's parts.

void BuildBackdrop(GameObject& root, ChapterSelectController& screen) {
    // The controller gets the container, the display and the player, and chooses the clip itself;
    // looping is the one playback setting made here.
    const Backdrop backdrop = AddBackdrop(root);
    backdrop.player.SetLooping(true);
    screen.backgroundVideoContainer = backdrop.container;
    screen.backgroundVideoDisplay = backdrop.display;
    screen.backgroundVideoPlayer = backdrop.player;
}

void BuildTopBar(GameObject& root, ChapterSelectController& screen) {
    GameObject& bar = AddTopBar(root);
    // Read by the screen, which names the home button by the mode it is in.
    screen.homeButton = AddHomeButton(bar, "UI/Menus/Back", "主页");
    AddTitle(bar, "选择章节", "轻触章节开始或继续故事");
    // The screen drives the fill and the percent text. The text lies in the ring itself, the
    // caption beside it in the wider area.
    const ProgressRing progress = AddProgressRing(bar);
    screen.progressCircle = progress.fill;
    GameObject& percent = Child("Percent", progress.ring);
    percent.Transform().Stretch();
    screen.progressText = AddText(percent, 46, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    GameObject& caption = Child("Caption", progress.area);
    Place(caption, {0, 0.5f}, {0, 0.5f}, {0, 0}, {180, 50});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight).SetText("总进度");
}

// Creates the scrolling row and the carousel that snaps it to pages. Since the row has neither
// gaps nor padding, positions are evenly spaced: with five pages, page 2 lies at 2 / 4 = 0.5.
// Adding spacing or padding would break that formula.
void BuildChapterRow(GameObject& root, ChapterSelectController& screen) {
    const ScrollView row = AddCardRow(root, "ChapterScroll", "Chapters", RowHeight);
    // Pages as wide as the viewport, with no gaps: page i of n lies at i / (n - 1).
    AddRow(row.content.Object(), 0, TextAnchor::MiddleLeft).SetPadding({0, 0, 0, 0});
    screen.scrollRect = row.scroll;
    screen.chapterContainer = row.content;
    screen.containerMask = row.mask;

    GameObject& view = row.scroll.Object();
    AutomaticAdsorptionController& carousel = view.AddComponent<AutomaticAdsorptionController>();
    carousel.chapterSelector = screen;
    carousel.scrollRect = row.scroll;
    carousel.content = row.content;
    // The arrows belong to the root, not to the scroll view, so they neither move with the pages
    // nor get clipped by its mask.
    carousel.LastPageButton = PageButton(root, "LastPageButton", 90, {PageButtonInset, -10}, {0, 0.5f});
    carousel.NextPageButton = PageButton(root, "NextPageButton", -90, {-PageButtonInset, -10}, {1, 0.5f});
}

/// The carousel's decoration, dimmed while the row moves: the selected chapter's name.
void DecorateCarousel(GameObject& root) {
    // Both lookups go by name, so this has to run after the row and the selection band are made.
    // Without the row or its carousel nothing is set; without the band the carousel gets null.
    GameObject* row = root.FindChild("ChapterScroll");
    GameObject* band = root.FindChild("Selection");
    if (AutomaticAdsorptionController* carousel = row ? row->GetComponent<AutomaticAdsorptionController>() : nullptr)
        carousel->DecorateUI = band;
}

// The tile's parts.

void BuildCover(GameObject& root, ChapterItemController& tile) {
    const Cover cover = AddCover(root, "Thumbnail", TileWidth, TilePadding);
    tile.chapterImage = cover.image;
    tile.videoContainer = cover.preview;
    tile.videoDisplay = cover.display;
    tile.videoPlayer = cover.player;
    // Placed under the lock, so the hint appears and disappears with it without code of its own.
    GameObject& hint = Child("Hint", cover.lock);
    Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 18}, {440, 40});
    AddText(hint, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("完成前一章后解锁");
    tile.lockIcon = cover.lock;
}

// The texts start 22 below the cover: 18 + 272.25 + 22 = 312.25 from the tile's top.
void BuildTexts(GameObject& root, ChapterItemController& tile) {
    const Texts texts = AddTexts(root, TilePadding + CoverHeight + 22, 130);
    tile.chapterNumber = texts.number;
    tile.chapterTitle = texts.title;
    tile.chapterDescription = texts.description;
}

// Builds three separate parts: a veil with a badge over the cover, the button at the bottom, and a
// countdown above it. The tile gets a reference to all three and decides when they show.
void BuildAdOffer(GameObject& root, ChapterItemController& tile) {
    GameObject& mask = Child("AdMask", root);
    PlaceBand(mask, TilePadding, CoverHeight, TilePadding);
    Image& veil = mask.AddComponent<Image>();
    veil.SetColor({0, 0, 0, 0.45f});
    // The veil lets taps through to the card's own button.
    veil.SetRaycastTarget(false);
    GameObject& badge = Child("Badge", mask);
    Place(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {108, 72});
    AddTintedIcon(badge, "UI/Common/AdBadge");
    tile.adMask = mask;

    GameObject& button = Child("AdButton", root);
    Place(button, {0.5f, 0}, {0.5f, 0}, {0, 26}, {300, Theme::tapTarget});
    button.AddComponent<Panel>().SetStyle({Theme::tapTarget / 2, Theme::accent, 0, Theme::panelBorder});
    tile.adButton = button.AddComponent<Button>();
    GameObject& label = Child("Label", button);
    label.Transform().Stretch();
    AddText(label, Theme::bodySize, Theme::textOnAccent, TextAnchor::MiddleCenter, true).SetText("看广告解锁");

    GameObject& countdown = Child("AutoUnlock", root);
    Place(countdown, {0.5f, 0}, {0.5f, 0}, {0, 126}, {300, 44});
    GameObject& track = Child("Track", countdown);
    // The 220 track and the 70 wide seconds share the 300 box, leaving 10 between them.
    Place(track, {0, 0.5f}, {0, 0.5f}, {0, 0}, {220, 10});
    track.AddComponent<Panel>().SetStyle({5, {1, 1, 1, 0.18f}, 0, Theme::panelBorder});
    GameObject& fill = Child("Fill", track);
    fill.Transform().Stretch();
    Image& bar = AddAccentFill(fill);
    GameObject& seconds = Child("Seconds", countdown);
    Place(seconds, {1, 0.5f}, {1, 0.5f}, {0, 0}, {70, 44});
    tile.autoUnlockCountdownText = AddText(seconds, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleRight);
    tile.autoUnlockProgressFill = bar;
    tile.autoUnlockContainer = countdown;
    // Hidden at first, unlike the veil and the button, which are left active for the tile to
    // switch.
    countdown.SetActive(false);
}

// Added after the card's other parts, so the outline lies over them.
void BuildSelectionFrame(GameObject& root, ChapterItemController& tile) {
    GameObject& frame = Child("SelectedFrame", root);
    RectTransform& rect = frame.Transform();
    rect.Stretch();
    // On a stretched rect this is extra size, split over both sides: the 520 by 640 card gets a
    // 532 by 652 frame, 6 out all round.
    rect.SetSizeDelta({2 * SelectionOutset, 2 * SelectionOutset});
    Panel& outline = frame.AddComponent<Panel>();
    // Clear inside with an accent border of 4. The radius of 32 + 6 = 38 keeps the curve parallel
    // to a corner of radius 32.
    outline.SetStyle({32 + SelectionOutset, {0, 0, 0, 0}, 4, Theme::accent});
    // The frame covers the whole card and would otherwise take its taps.
    outline.SetRaycastTarget(false);
    frame.SetActive(false);
    // The mark sits on the card, not on the frame: a component on the frame would stop updating as
    // soon as it switched its own object off and could never show it again.
    SelectedTileMark& mark = root.AddComponent<SelectedTileMark>();
    mark.tile = tile;
    mark.frame = frame;
}

}  // namespace

// The controller comes first because the helpers write into it. DecorateCarousel has to follow
// both BuildChapterRow and AddSelectedName, since it searches for finished objects.
ObjectTemplate ChapterSelectScreenTemplate() {
    return {"ChapterSelect", [](GameObject& root) {
                root.Transform().Stretch();
                ChapterSelectController& screen = root.AddComponent<ChapterSelectController>();
                BuildBackdrop(root, screen);
                BuildChapterRow(root, screen);
                BuildTopBar(root, screen);
                screen.selectedChapterText = AddSelectedName(root, "SelectedChapter");
                // Shown until the screen puts a chapter's name here.
                screen.selectedChapterText->SetText("请选择章节");
                DecorateCarousel(root);
                screen.audioSource = root.AddComponent<AudioSource>();
                screen.audioSource->SetPlayOnAwake(false);
                screen.chapterItemTemplate = ChapterItemTemplate();
            }};
}

// The root is a page and the card a child centred in it, so the page can be widened to the
// viewport while the card stays 520 by 640. The controllers live on the page; the visible parts go
// under the card.
ObjectTemplate ChapterItemTemplate() {
    return {"ChapterItem", [](GameObject& root) {
                // A page of the carousel, as wide as its viewport, with the card in its middle.
                root.Transform().SetSizeDelta({TileWidth, TileHeight});
                root.AddComponent<ChapterCardController>();
                GameObject& card = Child("ChapterCard", root);
                Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {TileWidth, TileHeight});
                // The face is dark in itself: the tile tints it grey while locked.
                const CardFace face = AddCardFace(card);
                // Added before the Build helpers, which store their parts in it.
                ChapterItemController& tile = root.AddComponent<ChapterItemController>();
                tile.background = face.image;
                tile.chapterButton = face.button;
                BuildCover(card, tile);
                BuildTexts(card, tile);
                BuildAdOffer(card, tile);
                BuildSelectionFrame(card, tile);
            }};
}

}  // namespace Reelplot
