#include "app/templates/menu_templates.h"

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
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "menus/automatic_adsorption_controller.h"
#include "menus/chapter_card_controller.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "ui/common/built_in_resources.h"

#include <string>

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float TileWidth = 520;
constexpr float TileHeight = 640;
constexpr float TilePadding = 18;
constexpr float CoverHeight = (TileWidth - 2 * TilePadding) * 9 / 16;
constexpr float RowHeight = 700;
constexpr Color Shade{0.02f, 0.02f, 0.04f, 0.55f};
/// How far the selection frame stands out around the tile.
constexpr float SelectionOutset = 6;
/// How far the page arrows sit from the screen's sides.
constexpr float PageButtonInset = 96;

/// Shows the accent frame around a tile while it holds the chapter that the selection screen has selected. The
/// screen's selection decides, not the tile's own mark: a late highlight may still mark a tile that the return from a
/// story has since moved away from.
class SelectedTileMark : public Component {
public:
    Handle<ChapterItemController> tile;
    Handle<GameObject> frame;

    void LateUpdate() override {
        if (frame)
            frame->SetActive(IsShownSelected());
    }

private:
    bool IsShownSelected() const {
        const ChapterData* shown = tile ? tile->GetChapterData() : nullptr;
        const ChapterSelectController* screen = GetComponentInParent<ChapterSelectController>(true);
        if (!shown || !screen)
            return false;
        const std::optional<std::string> selected = screen->GetCurrentSelectedChapterId();
        return selected && *selected == shown->chapterId;
    }
};

/// Stretched over the parent's width at the top, with margins, `height` high, `top` below the parent's top.
void PlaceBand(GameObject& object, float top, float height, float margin) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    rect.SetSizeDelta({-2 * margin, height});
}

Image& AddTintedIcon(GameObject& object, std::string_view path, const Color& color = Theme::textPrimary) {
    Image& image = AddIcon(object, path);
    image.SetColor(color);
    return image;
}

/// A rounded card face that can be tinted: an image of a sliced rounded square.
Image& AddCardFace(GameObject& object, const Color& color) {
    Image& image = object.AddComponent<Image>();
    if (const SpriteRef sprite = BuiltInResources::LoadSprite("UI/Menus/CardFrame")) {
        Sprite sliced = *sprite;
        sliced.borders = {32, 32, 32, 32};
        image.SetSprite(sliced);
        image.SetType(Image::Type::Sliced);
    }
    image.SetColor(color);
    return image;
}

/// A round icon button on a translucent disc.
Button& IconButton(GameObject& parent, const std::string& name, std::string_view icon, const std::string& label) {
    GameObject& object = Child(name, parent);
    AddPanel(object, Theme::panel, Theme::tapTarget / 2);
    Button& button = object.AddComponent<Button>();
    GameObject& glyph = Child("Icon", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    AddTintedIcon(glyph, icon);
    // Read by the screen, which names the home button by the mode it is in.
    GameObject& caption = Child("Label", object);
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -6}, {160, 36});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText(label);
    return button;
}

/// A round arrow at one end of the chapter row, turning the page; `degrees` turns the upward arrow.
Button& PageButton(GameObject& root, const std::string& name, float degrees, Vector2 position, Vector2 anchor) {
    GameObject& object = Child(name, root);
    Place(object, anchor, {0.5f, 0.5f}, position, {Theme::tapTarget, Theme::tapTarget});
    Panel& disc = AddPanel(object, Theme::panel, Theme::tapTarget / 2);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&disc);
    GameObject& arrow = Child("Icon", object);
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {48, 48}).SetRotation(degrees);
    AddTintedIcon(arrow, "UI/Common/ArrowUp");
    return button;
}

// The screen's parts.

void BuildBackdrop(GameObject& root, ChapterSelectController& screen) {
    GameObject& container = Child("Backdrop", root);
    container.Transform().Stretch();
    container.AddComponent<RectMask2D>();
    container.AddComponent<Image>().SetColor(Theme::background);
    GameObject& video = Child("Video", container);
    video.Transform().Stretch();
    RawImage& display = video.AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    VideoPlayer& player = root.AddComponent<VideoPlayer>();
    player.SetLooping(true);
    screen.backgroundVideoContainer = container;
    screen.backgroundVideoDisplay = display;
    screen.backgroundVideoPlayer = player;

    GameObject& shade = Child("Shade", root);
    shade.Transform().Stretch();
    Image& dim = shade.AddComponent<Image>();
    dim.SetColor(Shade);
    dim.SetRaycastTarget(false);
}

void BuildTopBar(GameObject& root, ChapterSelectController& screen) {
    GameObject& bar = Child("TopBar", root);
    PlaceBand(bar, 0, 200, 0);

    screen.homeButton = IconButton(bar, "HomeButton", "UI/Menus/Back", "主页");
    Place(screen.homeButton->Object(), {0, 1}, {0, 1}, {64, -48}, {Theme::tapTarget, Theme::tapTarget});

    GameObject& title = Child("Title", bar);
    Place(title, {0, 1}, {0, 1}, {188, -40}, {900, 72});
    AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText("选择章节");
    GameObject& subtitle = Child("Subtitle", bar);
    Place(subtitle, {0, 1}, {0, 1}, {190, -114}, {900, 40});
    AddText(subtitle, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft)
        .SetText("轻触章节开始或继续故事");

    // The progress ring mirrors the title's margin from the left edge.
    GameObject& progress = Child("Progress", bar);
    Place(progress, {1, 1}, {1, 1}, {-188, -32}, {320, 132});
    GameObject& track = Child("Track", progress);
    Place(track, {1, 0.5f}, {1, 0.5f}, {0, 0}, {140, 140});
    AddTintedIcon(track, "UI/Menus/Ring", {1, 1, 1, 0.16f});
    GameObject& ring = Child("Ring", progress);
    Place(ring, {1, 0.5f}, {1, 0.5f}, {0, 0}, {140, 140});
    Image& fill = AddTintedIcon(ring, "UI/Menus/Ring", Theme::accent);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillOrigin(FillOrigin::Top);
    fill.SetFillAmount(0);
    screen.progressCircle = fill;
    GameObject& percent = Child("Percent", ring);
    percent.Transform().Stretch();
    screen.progressText = AddText(percent, 46, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    GameObject& caption = Child("Caption", progress);
    Place(caption, {0, 0.5f}, {0, 0.5f}, {0, 0}, {180, 50});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight).SetText("总进度");
}

void BuildChapterRow(GameObject& root, ChapterSelectController& screen) {
    GameObject& view = Child("ChapterScroll", root);
    RectTransform& viewRect = view.Transform();
    viewRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    viewRect.SetPivot({0.5f, 0.5f});
    viewRect.SetAnchoredPosition({0, -10});
    viewRect.SetSizeDelta({0, RowHeight});
    const ScrollView parts = AddScrollView(view, "Chapters", true);
    ScrollRect& scroll = parts.scroll;
    RectTransform& contentRect = parts.content;
    contentRect.SetAnchors({0, 0}, {0, 1});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, 0});
    // Pages as wide as the viewport, with no gaps: page i of n lies at i / (n - 1).
    AddRow(contentRect.Object(), 0, TextAnchor::MiddleLeft).SetPadding({0, 0, 0, 0});
    screen.scrollRect = scroll;
    screen.chapterContainer = contentRect;
    screen.containerMask = parts.mask;

    AutomaticAdsorptionController& carousel = view.AddComponent<AutomaticAdsorptionController>();
    carousel.chapterSelector = screen;
    carousel.scrollRect = scroll;
    carousel.content = contentRect;
    carousel.LastPageButton = PageButton(root, "LastPageButton", 90, {PageButtonInset, -10}, {0, 0.5f});
    carousel.NextPageButton = PageButton(root, "NextPageButton", -90, {-PageButtonInset, -10}, {1, 0.5f});
}

/// The carousel's decoration, dimmed while the row moves: the selected chapter's name.
void DecorateCarousel(GameObject& root) {
    GameObject* row = root.FindChild("ChapterScroll");
    GameObject* band = root.FindChild("Selection");
    if (AutomaticAdsorptionController* carousel = row ? row->GetComponent<AutomaticAdsorptionController>() : nullptr)
        carousel->DecorateUI = band;
}

void BuildSelectedName(GameObject& root, ChapterSelectController& screen) {
    GameObject& band = Child("Selection", root);
    RectTransform& rect = band.Transform();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 40});
    // Narrow enough to leave the entry row its place beside the band on a 16:9 screen.
    rect.SetSizeDelta({640, 96});
    band.AddComponent<Panel>().SetStyle({48, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    GameObject& name = Child("SelectedChapter", band);
    name.Transform().Stretch();
    screen.selectedChapterText = AddText(name, Theme::headingSize, Theme::accent, TextAnchor::MiddleCenter, true);
    screen.selectedChapterText->SetText("请选择章节");
}

// The tile's parts.

void BuildCover(GameObject& root, ChapterItemController& tile) {
    GameObject& frame = Child("Cover", root);
    PlaceBand(frame, TilePadding, CoverHeight, TilePadding);
    frame.AddComponent<RectMask2D>();
    frame.AddComponent<Image>().SetColor({0, 0, 0, 0.6f});

    GameObject& thumbnail = Child("Thumbnail", frame);
    thumbnail.Transform().Stretch();
    Image& image = thumbnail.AddComponent<Image>();
    image.SetRaycastTarget(false);
    tile.chapterImage = image;

    GameObject& videoContainer = Child("Preview", frame);
    videoContainer.Transform().Stretch();
    GameObject& video = Child("Video", videoContainer);
    video.Transform().Stretch();
    RawImage& display = video.AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    tile.videoContainer = videoContainer;
    tile.videoDisplay = display;
    tile.videoPlayer = root.AddComponent<VideoPlayer>();

    GameObject& lock = Child("Lock", frame);
    lock.Transform().Stretch();
    Image& veil = lock.AddComponent<Image>();
    veil.SetColor({0, 0, 0, 0.5f});
    veil.SetRaycastTarget(false);
    GameObject& disc = Child("Disc", lock);
    Place(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {132, 132});
    disc.AddComponent<Panel>().SetStyle({66, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    GameObject& icon = Child("Icon", disc);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {64, 64});
    AddTintedIcon(icon, "UI/Menus/Lock");
    GameObject& hint = Child("Hint", lock);
    Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 18}, {440, 40});
    AddText(hint, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("完成前一章后解锁");
    tile.lockIcon = lock;
}

void BuildTexts(GameObject& root, ChapterItemController& tile) {
    const float top = TilePadding + CoverHeight + 22;
    GameObject& number = Child("Number", root);
    PlaceBand(number, top, 38, 34);
    tile.chapterNumber = AddText(number, Theme::captionSize, Theme::accent, TextAnchor::MiddleLeft, true);
    GameObject& title = Child("Title", root);
    PlaceBand(title, top + 42, 56, 34);
    tile.chapterTitle = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", root);
    PlaceBand(description, top + 108, 130, 34);
    Text& text = AddText(description, 28, Theme::textSecondary, TextAnchor::UpperLeft);
    text.SetLineSpacing(1.15f);
    tile.chapterDescription = text;
}

void BuildAdOffer(GameObject& root, ChapterItemController& tile) {
    GameObject& mask = Child("AdMask", root);
    PlaceBand(mask, TilePadding, CoverHeight, TilePadding);
    Image& veil = mask.AddComponent<Image>();
    veil.SetColor({0, 0, 0, 0.45f});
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
    Place(track, {0, 0.5f}, {0, 0.5f}, {0, 0}, {220, 10});
    track.AddComponent<Panel>().SetStyle({5, {1, 1, 1, 0.18f}, 0, Theme::panelBorder});
    GameObject& fill = Child("Fill", track);
    fill.Transform().Stretch();
    Image& bar = fill.AddComponent<Image>();
    bar.SetColor(Theme::accent);
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Left);
    bar.SetFillAmount(0);
    bar.SetRaycastTarget(false);
    GameObject& seconds = Child("Seconds", countdown);
    Place(seconds, {1, 0.5f}, {1, 0.5f}, {0, 0}, {70, 44});
    tile.autoUnlockCountdownText = AddText(seconds, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleRight);
    tile.autoUnlockProgressFill = bar;
    tile.autoUnlockContainer = countdown;
    countdown.SetActive(false);
}

void BuildSelectionFrame(GameObject& root, ChapterItemController& tile) {
    GameObject& frame = Child("SelectedFrame", root);
    RectTransform& rect = frame.Transform();
    rect.Stretch();
    rect.SetSizeDelta({2 * SelectionOutset, 2 * SelectionOutset});
    Panel& outline = frame.AddComponent<Panel>();
    outline.SetStyle({32 + SelectionOutset, {0, 0, 0, 0}, 4, Theme::accent});
    outline.SetRaycastTarget(false);
    frame.SetActive(false);
    SelectedTileMark& mark = root.AddComponent<SelectedTileMark>();
    mark.tile = tile;
    mark.frame = frame;
}

}  // namespace

ObjectTemplate ChapterSelectScreenTemplate() {
    return {"ChapterSelect", [](GameObject& root) {
                root.Transform().Stretch();
                ChapterSelectController& screen = root.AddComponent<ChapterSelectController>();
                BuildBackdrop(root, screen);
                BuildChapterRow(root, screen);
                BuildTopBar(root, screen);
                BuildSelectedName(root, screen);
                DecorateCarousel(root);
                screen.audioSource = root.AddComponent<AudioSource>();
                screen.audioSource->SetPlayOnAwake(false);
                screen.chapterItemTemplate = ChapterItemTemplate();
            }};
}

ObjectTemplate ChapterItemTemplate() {
    return {"ChapterItem", [](GameObject& root) {
                // A page of the carousel, as wide as its viewport, with the card in its middle.
                root.Transform().SetSizeDelta({TileWidth, TileHeight});
                root.AddComponent<ChapterCardController>();
                GameObject& card = Child("ChapterCard", root);
                Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {TileWidth, TileHeight});
                // The face is dark in itself: the tile tints it grey while locked.
                Image& face = AddCardFace(card, {1, 1, 1, 1});
                Button& button = card.AddComponent<Button>();
                button.SetTargetGraphic(&face);
                Selectable::ColorBlock colors = button.Colors();
                colors.disabled = {1, 1, 1, 1};
                button.SetColors(colors);
                ChapterItemController& tile = root.AddComponent<ChapterItemController>();
                tile.background = face;
                tile.chapterButton = button;
                BuildCover(card, tile);
                BuildTexts(card, tile);
                BuildAdOffer(card, tile);
                BuildSelectionFrame(card, tile);
            }};
}

}  // namespace Reelplot
