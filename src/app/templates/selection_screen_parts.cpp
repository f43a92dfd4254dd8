/*
 * Supplies the pieces from which the selection screens and their cards are put together. The
 * screen's part is a clipped video backdrop under a shade, a top bar with home button, title and
 * progress ring, a horizontal card row, and a band for the selected name. The card's part is a
 * clickable face, a 16:9 cover and three lines of text. The functions build and place objects and
 * return references to what changes later; pictures, videos, progress and most visibility are left
 * to the caller. Later siblings draw over earlier ones, so the backdrop has to be added before the
 * rest of the screen.
 */
#include "app/templates/selection_screen_parts.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot::SelectionScreenParts {

using namespace TemplateParts;

namespace {

constexpr Color Shade{0.02f, 0.02f, 0.04f, 0.55f};
constexpr float RingSide = 140;

}  // namespace

// Spans the parent's width less `margin` on each side, with its top edge `top` below the parent's.
// A `top` of 42 and a height of 56 cover 42 to 98, so bands can be stacked by adding up heights
// and gaps.
void PlaceBand(GameObject& object, float top, float height, float margin) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    rect.SetSizeDelta({-2 * margin, height});
}

CardFace AddCardFace(GameObject& card) {
    Image& image = card.AddComponent<Image>();
    if (const SpriteRef sprite = BuiltInResources::LoadSprite("UI/Menus/CardFrame")) {
        // The borders are set on a copy, so the loaded sprite stays as it is for its other users.
        // Slicing by 32 on each side keeps the frame's corners undistorted at any card size. If
        // the sprite does not load, the image stays plain and the button still works.
        Sprite sliced = *sprite;
        sliced.borders = {32, 32, 32, 32};
        image.SetSprite(sliced);
        image.SetType(Image::Type::Sliced);
    }
    Button& button = card.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    Selectable::ColorBlock colors = button.Colors();
    // A white tint leaves the picture's colours as they are, so a card whose button is disabled
    // does not look faded.
    colors.disabled = {1, 1, 1, 1};
    button.SetColors(colors);
    return {image, button};
}

Backdrop AddBackdrop(GameObject& root) {
    GameObject& container = Stretched("Backdrop", root);
    // Clips a video drawn larger than the screen to the container's rectangle.
    container.AddComponent<RectMask2D>();
    container.AddComponent<Image>().SetColor(Theme::background);
    RawImage& display = Stretched("Video", container).AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    // On the root rather than in the container, so hiding the container does not deactivate the
    // player's object.
    VideoPlayer& player = root.AddComponent<VideoPlayer>();
    // A sibling made after the container, so it darkens the video and leaves alone what is added
    // to the root later.
    Image& shade = Stretched("Shade", root).AddComponent<Image>();
    shade.SetColor(Shade);
    shade.SetRaycastTarget(false);
    return {container, display, player};
}

GameObject& AddTopBar(GameObject& root) {
    GameObject& bar = Child("TopBar", root);
    PlaceBand(bar, 0, 200, 0);
    return bar;
}

Button& AddHomeButton(GameObject& bar, std::string_view icon, const std::string& label) {
    GameObject& home = Child("HomeButton", bar);
    Place(home, {0, 1}, {0, 1}, {64, -48}, {Theme::tapTarget, Theme::tapTarget});
    Panel& disc = AddPanel(home, Theme::panel, Theme::tapTarget / 2);
    Button& button = home.AddComponent<Button>();
    button.SetTargetGraphic(&disc);
    GameObject& glyph = Child("Icon", home);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    AddIcon(glyph, icon).SetColor(Theme::textPrimary);
    GameObject& caption = Child("Label", home);
    // The label's top is tied to the button's bottom edge, so it hangs 6 units below the disc. It
    // is 160 wide and centred, whatever the disc's width.
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -6}, {160, 36});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText(label);
    return button;
}

void AddTitle(GameObject& bar, const std::string& title, const std::string& subtitle) {
    GameObject& heading = Child("Title", bar);
    Place(heading, {0, 1}, {0, 1}, {188, -40}, {900, 72});
    AddText(heading, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText(title);
    GameObject& line = Child("Subtitle", bar);
    Place(line, {0, 1}, {0, 1}, {190, -114}, {900, 40});
    AddText(line, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft).SetText(subtitle);
}

// Two copies of the same ring picture lie exactly on each other: the faint one shows the whole
// way, the accent one the part done. Both take 140 units at the area's right, which leaves 180 of
// its 320 free for a caption.
ProgressRing AddProgressRing(GameObject& bar) {
    // The ring mirrors the title's margin from the left edge.
    GameObject& area = Child("Progress", bar);
    Place(area, {1, 1}, {1, 1}, {-188, -32}, {320, 132});
    GameObject& track = Child("Track", area);
    Place(track, {1, 0.5f}, {1, 0.5f}, {0, 0}, {RingSide, RingSide});
    AddIcon(track, "UI/Menus/Ring").SetColor({1, 1, 1, 0.16f});
    GameObject& ring = Child("Ring", area);
    Place(ring, {1, 0.5f}, {1, 0.5f}, {0, 0}, {RingSide, RingSide});
    Image& fill = AddIcon(ring, "UI/Menus/Ring");
    fill.SetColor(Theme::accent);
    // The fill runs round the centre from the top, by a share from 0 to 1: 0.25 shows a quarter of
    // the ring. It starts at 0, so nothing is shown as done until the caller sets the share.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillOrigin(FillOrigin::Top);
    fill.SetFillAmount(0);
    return {area, ring, fill};
}

// Makes a full-width strip of the given height, centred 10 units below the middle of the screen,
// and returns the scroll view with its content.
ScrollView AddCardRow(GameObject& root, const std::string& name, const std::string& contentName, float height) {
    GameObject& view = Child(name, root);
    RectTransform& viewRect = view.Transform();
    viewRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    viewRect.SetPivot({0.5f, 0.5f});
    viewRect.SetAnchoredPosition({0, -10});
    viewRect.SetSizeDelta({0, height});
    const ScrollView parts = AddScrollView(view, contentName, true);
    // The content takes the view's height and starts with no width at the left edge. With the
    // pivot on the left, widening it extends it to the right only.
    parts.content.SetAnchors({0, 0}, {0, 1});
    parts.content.SetPivot({0, 0.5f});
    parts.content.SetSizeDelta({0, 0});
    return parts;
}

Text& AddSelectedName(GameObject& root, const std::string& textName) {
    GameObject& band = Child("Selection", root);
    // Narrow enough to leave the entry row its place beside the band on a 16:9 screen.
    Place(band, {0.5f, 0}, {0.5f, 0}, {0, 40}, {640, 96});
    // A radius of 48 is half the band's height, which makes its ends round. On a 1920-wide canvas
    // the band lies from 640 to 1280.
    band.AddComponent<Panel>().SetStyle({48, Theme::panel, Theme::borderWidth, Theme::panelBorder});
    return AddText(Stretched(textName, band), Theme::headingSize, Theme::accent, TextAnchor::MiddleCenter, true);
}

// Stacks the cover's layers in drawing order: the picture, the video preview over it, and the lock
// over both. Preview and lock are both left active, so the caller has to set which of them shows.
Cover AddCover(GameObject& card, const std::string& imageName, float cardWidth, float padding) {
    GameObject& frame = Child("Cover", card);
    // The height follows from `cardWidth`, while the width follows the card itself, so the
    // argument must be the card's real width for the frame to be 16:9. A card of 352 with a
    // padding of 16 gives 320 x 180.
    PlaceBand(frame, padding, (cardWidth - 2 * padding) * 9 / 16, padding);
    frame.AddComponent<RectMask2D>();
    frame.AddComponent<Image>().SetColor({0, 0, 0, 0.6f});

    Image& image = Stretched(imageName, frame).AddComponent<Image>();
    image.SetRaycastTarget(false);

    GameObject& preview = Stretched("Preview", frame);
    RawImage& display = Stretched("Video", preview).AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    // Placed on the card, so the player's object stays active when `preview` is switched off.
    VideoPlayer& player = card.AddComponent<VideoPlayer>();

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
    return {frame, image, preview, display, player, lock};
}

// Stacks three bands from `top` down: the number takes 38 units, the title starts at 42 and ends
// at 98, and the description starts at 108. The card therefore needs 108 plus `descriptionHeight`
// below `top`. The texts are left empty, and are returned in that order.
Texts AddTexts(GameObject& card, float top, float descriptionHeight) {
    GameObject& number = Child("Number", card);
    PlaceBand(number, top, 38, 34);
    Text& place = AddText(number, Theme::captionSize, Theme::accent, TextAnchor::MiddleLeft, true);
    GameObject& title = Child("Title", card);
    PlaceBand(title, top + 42, 56, 34);
    Text& name = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", card);
    PlaceBand(description, top + 108, descriptionHeight, 34);
    Text& text = AddText(description, 28, Theme::textSecondary, TextAnchor::UpperLeft);
    text.SetLineSpacing(1.15f);
    return {place, name, text};
}

}  // namespace Reelplot::SelectionScreenParts
