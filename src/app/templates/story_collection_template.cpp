#include "app/templates/story_collection_templates.h"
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
#include "menus/story_collection_item_controller.h"
#include "menus/story_collection_select_controller.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float CellWidth = 520;
constexpr float CellHeight = 620;
constexpr float CellPadding = 18;
constexpr float CoverHeight = (CellWidth - 2 * CellPadding) * 9 / 16;
constexpr float RowHeight = 680;
constexpr Color Shade{0.02f, 0.02f, 0.04f, 0.55f};

/// Stretched over the parent's width at the top, with margins, `height` high, `top` below the parent's top.
void PlaceBand(GameObject& object, float top, float height, float margin) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    rect.SetSizeDelta({-2 * margin, height});
}

Image& CardFace(GameObject& object) {
    Image& image = object.AddComponent<Image>();
    if (const SpriteRef sprite = BuiltInResources::LoadSprite("UI/Menus/CardFrame")) {
        Sprite sliced = *sprite;
        sliced.borders = {32, 32, 32, 32};
        image.SetSprite(sliced);
        image.SetType(Image::Type::Sliced);
    }
    return image;
}

// The screen.

void BuildBackdrop(GameObject& root, StoryCollectionSelectController& screen) {
    GameObject& container = Stretched("Backdrop", root);
    container.AddComponent<RectMask2D>();
    container.AddComponent<Image>().SetColor(Theme::background);
    GameObject& video = Stretched("Video", container);
    RawImage& display = video.AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    screen.backgroundVideoContainer = container;
    screen.backgroundVideoDisplay = display;
    screen.backgroundVideoPlayer = root.AddComponent<VideoPlayer>();
    Image& shade = Stretched("Shade", root).AddComponent<Image>();
    shade.SetColor(Shade);
    shade.SetRaycastTarget(false);
}

void BuildTopBar(GameObject& root, StoryCollectionSelectController& screen) {
    GameObject& bar = Child("TopBar", root);
    PlaceBand(bar, 0, 200, 0);

    GameObject& home = Child("HomeButton", bar);
    Place(home, {0, 1}, {0, 1}, {64, -48}, {Theme::tapTarget, Theme::tapTarget});
    Panel& disc = AddPanel(home, Theme::panel, Theme::tapTarget / 2);
    Button& homeButton = home.AddComponent<Button>();
    homeButton.SetTargetGraphic(&disc);
    GameObject& icon = Child("Icon", home);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    AddIcon(icon, "UI/Menus/Home").SetColor(Theme::textPrimary);
    GameObject& caption = Child("Label", home);
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -6}, {160, 36});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("主菜单");
    screen.homeButton = homeButton;

    GameObject& title = Child("Title", bar);
    Place(title, {0, 1}, {0, 1}, {188, -40}, {900, 72});
    AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText("故事集");
    GameObject& subtitle = Child("Subtitle", bar);
    Place(subtitle, {0, 1}, {0, 1}, {190, -114}, {900, 40});
    AddText(subtitle, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft)
        .SetText("选择一个故事集，进入它的章节");

    GameObject& progress = Child("Progress", bar);
    Place(progress, {1, 1}, {1, 1}, {-188, -32}, {320, 132});
    GameObject& track = Child("Track", progress);
    Place(track, {1, 0.5f}, {1, 0.5f}, {0, 0}, {140, 140});
    AddIcon(track, "UI/Menus/Ring").SetColor({1, 1, 1, 0.16f});
    GameObject& ring = Child("Ring", progress);
    Place(ring, {1, 0.5f}, {1, 0.5f}, {0, 0}, {140, 140});
    Image& fill = AddIcon(ring, "UI/Menus/Ring");
    fill.SetColor(Theme::accent);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillOrigin(FillOrigin::Top);
    fill.SetFillAmount(0);
    screen.progressCircle = fill;
    GameObject& percent = Child("Percent", progress);
    Place(percent, {0, 0.5f}, {0, 0.5f}, {-10, 0}, {190, 60});
    screen.progressText = AddText(percent, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight, true);
}

void BuildRow(GameObject& root, StoryCollectionSelectController& screen) {
    GameObject& view = Child("CollectionScroll", root);
    RectTransform& viewRect = view.Transform();
    viewRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    viewRect.SetPivot({0.5f, 0.5f});
    viewRect.SetAnchoredPosition({0, -10});
    viewRect.SetSizeDelta({0, RowHeight});
    const ScrollView parts = AddScrollView(view, "Collections", true);
    RectTransform& content = parts.content;
    // From the left edge, under the home button: a row wider than the screen scrolls on from there.
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    AddRow(content.Object(), Theme::spacingLarge + 8, TextAnchor::MiddleLeft).SetPadding({64, 64, 0, 0});
    screen.scrollRect = parts.scroll;
    screen.collectionContainer = content.Object();
    screen.containerMask = parts.mask;
}

void BuildSelectedName(GameObject& root, StoryCollectionSelectController& screen) {
    GameObject& band = Child("Selection", root);
    Place(band, {0.5f, 0}, {0.5f, 0}, {0, 40}, {640, 96});
    band.AddComponent<Panel>().SetStyle({48, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    GameObject& name = Stretched("SelectedCollection", band);
    screen.selectedCollectionText = AddText(name, Theme::headingSize, Theme::accent, TextAnchor::MiddleCenter, true);
}

// The cell.

void BuildCover(GameObject& root, StoryCollectionItemController& cell) {
    GameObject& frame = Child("Cover", root);
    PlaceBand(frame, CellPadding, CoverHeight, CellPadding);
    frame.AddComponent<RectMask2D>();
    frame.AddComponent<Image>().SetColor({0, 0, 0, 0.6f});

    GameObject& cover = Stretched("CoverImage", frame);
    Image& image = cover.AddComponent<Image>();
    image.SetColor({0.16f, 0.17f, 0.22f, 1});
    image.SetRaycastTarget(false);
    cell.collectionImage = image;

    GameObject& preview = Stretched("Preview", frame);
    GameObject& video = Stretched("Video", preview);
    RawImage& display = video.AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    cell.videoContainer = preview;
    cell.videoDisplay = display;
    cell.videoPlayer = root.AddComponent<VideoPlayer>();

    GameObject& lock = Stretched("Lock", frame);
    Image& veil = lock.AddComponent<Image>();
    veil.SetColor({0, 0, 0, 0.5f});
    veil.SetRaycastTarget(false);
    GameObject& disc = Child("Disc", lock);
    Place(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {132, 132});
    disc.AddComponent<Panel>().SetStyle({66, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    GameObject& icon = Child("Icon", disc);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {64, 64});
    AddIcon(icon, "UI/Menus/Lock").SetColor(Theme::textPrimary);
    cell.lockIcon = lock;
}

void BuildTexts(GameObject& root, StoryCollectionItemController& cell) {
    const float top = CellPadding + CoverHeight + 22;
    GameObject& number = Child("Number", root);
    PlaceBand(number, top, 38, 34);
    cell.collectionNumber = AddText(number, Theme::captionSize, Theme::accent, TextAnchor::MiddleLeft, true);
    GameObject& title = Child("Title", root);
    PlaceBand(title, top + 42, 56, 34);
    cell.collectionTitle = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", root);
    PlaceBand(description, top + 108, 150, 34);
    Text& text = AddText(description, 28, Theme::textSecondary, TextAnchor::UpperLeft);
    text.SetLineSpacing(1.15f);
    cell.collectionDescription = text;
}

}  // namespace

ObjectTemplate StoryCollectionScreenTemplate() {
    return {"StoryCollectionSelect", [](GameObject& root) {
                root.Transform().Stretch();
                StoryCollectionSelectController& screen = root.AddComponent<StoryCollectionSelectController>();
                BuildBackdrop(root, screen);
                BuildRow(root, screen);
                BuildTopBar(root, screen);
                BuildSelectedName(root, screen);
                AudioSource& music = root.AddComponent<AudioSource>();
                music.SetPlayOnAwake(false);
                music.SetLoop(true);
                screen.backgroundMusicSource = music;
                screen.collectionItemTemplate = StoryCollectionCellTemplate();
            }};
}

ObjectTemplate StoryCollectionCellTemplate() {
    return {"StoryCollectionItem", [](GameObject& root) {
                root.Transform().SetSizeDelta({CellWidth, CellHeight});
                LayoutElement& size = root.AddComponent<LayoutElement>();
                size.SetPreferredWidth(CellWidth);
                size.SetPreferredHeight(CellHeight);
                Image& face = CardFace(root);
                Button& button = root.AddComponent<Button>();
                button.SetTargetGraphic(&face);
                Selectable::ColorBlock colors = button.Colors();
                colors.disabled = {1, 1, 1, 1};  // The cell greys its face itself.
                button.SetColors(colors);
                root.AddComponent<CanvasGroup>();
                StoryCollectionItemController& cell = root.AddComponent<StoryCollectionItemController>();
                cell.background = face;
                cell.collectionButton = button;
                BuildCover(root, cell);
                BuildTexts(root, cell);
            }};
}

}  // namespace Reelplot
