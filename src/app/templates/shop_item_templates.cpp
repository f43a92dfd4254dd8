/*
 * Builds the shop's item card, the two kinds of page for its media strip and a full-screen item
 * display, each as a name paired with a function that fills a given root. The card's function adds
 * its view first and passes it through the builders for the background, the face and the two
 * details, which create objects and store them in the view's fields. Siblings are drawn in the
 * order they are created, so the order of the calls matters. Parts that stand for alternative
 * states share one place, and the view has to show the right one.
 */
#include "app/templates/shop_item_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "shop/image_card_view.h"
#include "shop/item_display_view.h"
#include "shop/shop_item_view.h"
#include "shop/video_card_view.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float Margin = 12;
// 300 - 2 * 12 = 276, shared by the picture, the texts and the purchase button so that their edges
// line up.
constexpr float FaceWidth = ShopItemCardWidth - 2 * Margin;
constexpr float PictureHeight = 172;
/// The opened detail: wider than the card and as tall, so that it covers the card it grows with.
constexpr Vector2 DetailSize{560, ShopItemCardHeight};
/// Inside the detail, under its title row.
constexpr Vector2 MediaSize{536, 348};
// Smaller than the 536 x 348 media area: a page in the middle leaves 49 units above and below and
// 48 at each side, and the strip's arrows fit into the right one.
constexpr Vector2 PageSize{440, 250};
/// The detail grows with the card, at least by half as much again: its controls still meet a tap target.
constexpr float DetailButtonHeight = 68;
constexpr float DetailText = 18;
constexpr float DetailCaption = 15;
/// Opaque enough that the card face under the detail does not show through.
constexpr Color DetailFill{0.07f, 0.07f, 0.10f, 0.98f};
constexpr Color Tag{0, 0, 0, 0.62f};

// Anchor and pivot are fractions of the parent and of the label itself. As y grows upwards, a
// label hung from a top edge takes a negative y. No string is set here; the caller keeps the
// returned component for that.
Text& Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size,
            float fontSize, const Color& color, TextAnchor alignment, bool bold = false) {
    GameObject& object = Child(name, parent);
    Place(object, anchor, pivot, position, size);
    return AddText(object, fontSize, color, alignment, bold);
}

/// A small rounded tag with a word on it, over the picture.
GameObject& PictureTag(GameObject& parent, const std::string& name, const std::string& word, Vector2 anchor,
                       Vector2 pivot, Vector2 position, const Color& fill, const Color& color) {
    GameObject& tag = Child(name, parent);
    Place(tag, anchor, pivot, position, {96, 34});
    AddPanel(tag, fill, 17, 0);
    GameObject& label = Stretched("Label", tag);
    AddText(label, 20, color, TextAnchor::MiddleCenter, true).SetText(word);
    return tag;
}

// Makes a themed button, then overrides its place and size, the font size of its label and its
// corner radius. The radius becomes half the height, 34 for a button 68 high, which gives fully
// round ends. If the button has no Text or no Panel, that step is skipped.
Button& SmallButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 anchor,
                    Vector2 pivot, Vector2 position, Vector2 size, Widgets::ButtonStyle style, float fontSize) {
    Button& button = Widgets::MakeButton(parent, name, label, style);
    Place(button.Object(), anchor, pivot, position, size);
    if (Text* text = button.Object().GetComponentInChildren<Text>(true))
        text->SetFontSize(fontSize);
    if (Panel* face = button.Object().GetComponent<Panel>()) {
        // The style is changed as a copy and set back, so that everything but the radius stays as
        // the widget's style chose it.
        PanelStyle look = face->Style();
        look.radius = size.y / 2;
        face->SetStyle(look);
    }
    return button;
}

// ---- the face ----

void BuildPicture(GameObject& face, ShopItemView& card) {
    GameObject& frame = Child("PictureFrame", face);
    Place(frame, {0.5f, 1}, {0.5f, 1}, {0, -Margin}, {FaceWidth, PictureHeight});
    AddPanel(frame, {1, 1, 1, 0.06f}, Theme::buttonRadius - 6, 0);
    frame.AddComponent<RectMask2D>();
    GameObject& icon = Child("Icon", frame);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {FaceWidth, PictureHeight});
    Image& image = icon.AddComponent<Image>();
    // The icon keeps its proportions within 276 x 172, so a square one is drawn 172 x 172 in the
    // middle. With the raycast off, it does not take presses meant for the face.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    card.iconImage = image;

    card.cardPackIcon =
        PictureTag(frame, "CardPack", "卡包", {0, 1}, {0, 1}, {8, -8}, Theme::accent, Theme::textOnAccent);
    card.soldOutLabel =
        PictureTag(frame, "ConditionsUnmet", "未满足", {0, 0}, {0, 0}, {8, 8}, Theme::danger, Theme::textPrimary);

    // The lock and the check mark further down occupy the same 40 x 40 corner and both start
    // active, so the view has to choose which one is seen.
    GameObject& locked = Child("Locked", frame);
    Place(locked, {1, 1}, {1, 1}, {-8, -8}, {40, 40});
    AddPanel(locked, Tag, 20, 0);
    GameObject& lockIcon = Stretched("Icon", locked);
    // On a stretched child the size is relative to the parent: 40 - 14 gives a 26-unit icon with 7
    // units around it.
    lockIcon.Transform().SetSizeDelta({-14, -14});
    AddIcon(lockIcon, "UI/Menus/Lock");
    card.lockedOverlay = locked;

    GameObject& unlocked = Child("Unlocked", frame);
    Place(unlocked, {1, 1}, {1, 1}, {-8, -8}, {40, 40});
    AddIcon(unlocked, "UI/Common/Check").SetColor(Theme::accent);
    card.unlockedOverlay = unlocked;
}

// Moves `top` down the face as it goes: it starts at -12 - 172 - 6 = -190 for the name, then -230
// for the description and -288 for the price row, which ends at -328. That leaves 112 of the
// card's 440 units for the actions at the bottom, so any height added here is taken from them.
void BuildTexts(GameObject& face, ShopItemView& card) {
    float top = -Margin - PictureHeight - 6;
    card.nameText = Label(face, "Name", {0.5f, 1}, {0.5f, 1}, {0, top}, {FaceWidth, 40}, 28, Theme::textPrimary,
                          TextAnchor::MiddleLeft, true);
    top -= 40;
    Text& description = Label(face, "Description", {0.5f, 1}, {0.5f, 1}, {0, top}, {FaceWidth, 56}, 20,
                              Theme::textSecondary, TextAnchor::UpperLeft);
    // Lines past the 56 units are cut off; they would otherwise run into the price row, which
    // starts 2 units below.
    description.SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    card.descriptionText = description;
    top -= 58;

    GameObject& price = Child("Price", face);
    Place(price, {0.5f, 1}, {0.5f, 1}, {0, top}, {FaceWidth, 40});
    GameObject& coin = Child("Coin", price);
    Place(coin, {0, 0.5f}, {0, 0.5f}, {0, 0}, {34, 34});
    AddIcon(coin, "UI/Economy/Coin");
    card.priceText = Label(price, "Amount", {0, 0.5f}, {0, 0.5f}, {42, 0}, {100, 40}, 28, Theme::accent,
                           TextAnchor::MiddleLeft, true);
    // A repeatable item's count and stock share the price's row, on the right.
    card.remainingCountText = Label(price, "Stock", {1, 0.5f}, {1, 0.5f}, {0, 0}, {70, 40}, 20, Theme::textSecondary,
                                    TextAnchor::MiddleRight);
    // Its right edge is 76 units in from the row's right, 6 clear of the 70-unit stock label, so
    // the two can be shown together.
    card.countText = Label(price, "Count", {1, 0.5f}, {1, 0.5f}, {-76, 0}, {70, 40}, 20, Theme::textPrimary,
                           TextAnchor::MiddleRight, true);
}

// Builds three alternatives for the bottom of the face: the purchase button, the owned label on
// exactly the same rectangle, and the ad counter with its bar. Only the button starts active. The
// view has to hide it before it shows one of the others, or they overlap.
void BuildActions(GameObject& face, ShopItemView& card) {
    const Vector2 size{FaceWidth, Theme::tapTarget};
    Button& purchase = SmallButton(face, "PurchaseButton", "购买", {0.5f, 0}, {0.5f, 0}, {0, 10}, size,
                                   Widgets::ButtonStyle::Primary, 28);
    card.purchaseButton = purchase;

    GameObject& owned = Child("Purchased", face);
    Place(owned, {0.5f, 0}, {0.5f, 0}, {0, 10}, size);
    AddPanel(owned, {1, 1, 1, 0.08f}, Theme::tapTarget / 2, Theme::borderWidth);
    Text& ownedText = AddText(Stretched("Label", owned), 28, Theme::textSecondary, TextAnchor::MiddleCenter, true);
    ownedText.SetText("已拥有");
    card.purchasedLabel = owned;
    owned.SetActive(false);

    // The battle pass counts ads where other items have their price and button.
    Text& ads = Label(face, "AdProgress", {0.5f, 0}, {0.5f, 0}, {0, 56}, {FaceWidth, 34}, 22, Theme::textSecondary,
                      TextAnchor::MiddleCenter);
    card.requiredAdCountText = ads;
    GameObject& bar = Child("AdProgressBar", face);
    Place(bar, {0.5f, 0}, {0.5f, 0}, {0, 30}, {FaceWidth, 14});
    AddPanel(bar, {1, 1, 1, 0.12f}, 7, 0);
    GameObject& fill = Child("Fill", bar);
    fill.Transform().Stretch();
    AddPanel(fill, Theme::accent, 7, 0);
    // The slider serves as a plain progress bar: it sizes the fill by its value, takes no input
    // because it is not interactable, and gets its first value without telling any listener.
    Slider& slider = bar.AddComponent<Slider>();
    slider.SetFillRect(&fill.Transform());
    slider.SetInteractable(false);
    slider.SetValueWithoutNotify(0);
    card.progressBar = slider;
    ads.Object().SetActive(false);
    bar.SetActive(false);
}

// The whole face is one button that opens the card, with the face's panel as its graphic; the
// purchase button on it is a target of its own. The builders share the face's height by fixed
// numbers, the picture and texts counting from the top and the actions from the bottom.
GameObject& BuildFace(GameObject& root, ShopItemView& card) {
    GameObject& face = Stretched("Face", root);
    Panel& look = AddPanel(face, Theme::panel);
    Button& expand = face.AddComponent<Button>();
    expand.SetTargetGraphic(&look);
    card.expandButton = expand;
    card.cardFace = face;
    BuildPicture(face, card);
    BuildTexts(face, card);
    BuildActions(face, card);

    GameObject& dot = Child("RedDot", face);
    // With its centre 10 units in from the corner, the 26-unit dot sticks out 3 units past the
    // face's top and right edges. It is a child of the face and not of the masked picture frame,
    // which would clip it.
    Place(dot, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {26, 26});
    AddPanel(dot, Theme::danger, 13, Theme::borderWidth);
    card.redDot = dot;

    // Under the picture: the name, the price and the button, which a toast should leave readable.
    GameObject& readable = Child("Readable", face);
    // The height is 440 - 12 - 172 = 256 units up from the card's bottom. The object draws nothing
    // and only marks the area.
    Place(readable, {0.5f, 0}, {0.5f, 0}, {0, 0}, {FaceWidth, ShopItemCardHeight - Margin - PictureHeight});
    readable.AddComponent<ToastKeepOut>();
    return face;
}

// ---- the detail ----

GameObject& DetailPanel(GameObject& root, const std::string& name) {
    GameObject& panel = Child(name, root);
    // Centred on the card, the 560-unit panel reaches 130 units past each side of the 300-unit
    // face.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, DetailSize);
    AddPanel(panel, DetailFill, 20, Theme::borderWidth);
    panel.AddComponent<ToastKeepOut>();
    // Both details are built along with the card and stay closed until the view activates one.
    panel.SetActive(false);
    return panel;
}

// Puts the toggle at the panel's top right, level with the title: it starts at 560 - 12 - 112 =
// 436, 16 units after the title's end at 20 + 400 = 420. The view receives the sprites for both
// loop states besides the icon that shows one of them, so it can switch without loading anything.
void BuildLoopToggle(GameObject& panel, ShopItemView& card) {
    Button& toggle = SmallButton(panel, "LoopToggle", "", {1, 1}, {1, 1}, {-12, -8}, {112, DetailButtonHeight},
                                 Widgets::ButtonStyle::Secondary, DetailCaption);
    // Counts on the label being the button's first child and on it carrying the Text. It is moved
    // to units 40 to 100 of the button's 112, so that the icon at 14 to 40 fits beside it without
    // overlap.
    GameObject& label = toggle.Object().Child(0);
    Place(label, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {60, DetailButtonHeight});
    card.loopToggleText = label.GetComponent<Text>();
    GameObject& icon = Child("Icon", toggle.Object());
    Place(icon, {0, 0.5f}, {0, 0.5f}, {14, 0}, {26, 26});
    card.loopToggleIcon = AddIcon(icon, "UI/Shop/LoopOn");
    card.loopOnIcon = BuiltInResources::LoadSprite("UI/Shop/LoopOn");
    card.loopOffIcon = BuiltInResources::LoadSprite("UI/Shop/LoopOnce");
    card.loopToggleButton = toggle;
    toggle.Object().SetActive(false);
}

// Builds a vertical pager: the mask clips the pages to the strip, the content holds them and the
// scroll rect turns a drag into movement of the content. The arrows are created after the content,
// so they are drawn over the pages.
void BuildMediaStrip(GameObject& area, ShopItemView& card) {
    GameObject& strip = Stretched("MediaStrip", area);
    strip.AddComponent<RectMask2D>();
    // A hit area over the whole strip, so that a drag anywhere on it pages.
    Image& catcher = strip.AddComponent<Image>();
    catcher.SetColor({0, 0, 0, 0});
    GameObject& content = Stretched("Content", strip);
    ScrollRect& scroll = strip.AddComponent<ScrollRect>();
    scroll.SetContent(&content.Transform());
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    // The pages lay themselves out around the middle of the strip: a drag only picks the page for the middle, and
    // the strip has no edge to spring back from.
    scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
    // Without inertia the content stops moving when the drag ends, so no leftover speed carries it
    // past the page that was picked.
    scroll.SetInertia(false);
    card.detailMediaScrollView = scroll;
    card.detailMediaContent = content.Transform();
    // The first entry spells out std::tuple because the list takes its element type from it; the
    // second is then converted from plain braces.
    for (const auto& [name, path, anchor, y] :
         {std::tuple{"Up", "UI/Common/ArrowUp", Vector2{1, 1}, -8.0f}, {"Down", "UI/Common/ArrowDown", {1, 0}, 8.0f}}) {
        GameObject& arrow = Child(name, strip);
        // The anchor's y is also the pivot's y, so the up arrow hangs from the strip's top edge
        // and the down arrow stands on its bottom edge, each 8 units inside.
        Place(arrow, anchor, {1, anchor.y}, {-6, y}, {30, 30});
        AddIcon(arrow, path).SetColor(Theme::textSecondary);
    }
    strip.SetActive(false);
}

// The picture and the video fill the same rectangle and both start hidden, so the view activates
// the one that fits the reward. The picture keeps its proportions, and one that is not shaped like
// 536 x 348 leaves empty bands.
void BuildRewardMedia(GameObject& area, ShopItemView& card) {
    GameObject& picture = Child("Picture", area);
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, MediaSize);
    Image& image = picture.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    card.detailImage = image;
    picture.SetActive(false);

    GameObject& video = Child("Video", area);
    Place(video, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, MediaSize);
    RawImage& surface = video.AddComponent<RawImage>();
    surface.SetRaycastTarget(false);
    card.detailVideoImage = surface;
    card.detailVideo = video.AddComponent<VideoPlayer>();
    video.SetActive(false);
}

// Lays out a picture at the left, a column of texts beside it and two buttons at the bottom. The
// heights are fixed: the effects text ends 118 + 140 = 258 units down and the buttons begin at 348
// - 68 = 280, so a taller text has only 22 units to grow into.
void BuildRepeatable(GameObject& area, ShopItemView& card) {
    GameObject& container = Stretched("Repeatable", area);
    GameObject& pictureBox = Child("PictureBox", container);
    Place(pictureBox, {0, 1}, {0, 1}, {0, 0}, {200, 200});
    AddPanel(pictureBox, {1, 1, 1, 0.06f}, 16, 0);
    GameObject& picture = Child("Picture", pictureBox);
    Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 180});
    Image& image = picture.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    card.detailItemImage = image;

    // The detail's title names the item; the column beside the picture tells the rest.
    const float left = 216;
    // 536 - 216 = 320, where 216 is the 200-unit picture box and a gap of 16. The count and the
    // stock split this width into halves of 160.
    const float width = MediaSize.x - left;
    card.detailDescriptionText = Label(container, "Description", {0, 1}, {0, 1}, {left, 0}, {width, 50}, DetailCaption,
                                       Theme::textSecondary, TextAnchor::UpperLeft);
    card.detailPriceText = Label(container, "Price", {0, 1}, {0, 1}, {left, -52}, {width, 28}, DetailText,
                                 Theme::accent, TextAnchor::MiddleLeft, true);
    card.detailCountText = Label(container, "Count", {0, 1}, {0, 1}, {left, -84}, {width / 2, 26}, DetailText,
                                 Theme::textPrimary, TextAnchor::MiddleLeft, true);
    card.detailRemainingCountText = Label(container, "Stock", {0, 1}, {0, 1}, {left + width / 2, -84}, {width / 2, 26},
                                          DetailText, Theme::textSecondary, TextAnchor::MiddleLeft);
    card.detailEffectText = Label(container, "Effects", {0, 1}, {0, 1}, {left, -118}, {width, 140}, DetailCaption,
                                  Theme::textSecondary, TextAnchor::UpperLeft);

    const Vector2 buttonSize{160, DetailButtonHeight};
    // The two buttons stand on either side of the centre line: pivot x 1 with an offset of -8
    // here, and pivot x 0 with 8 for the next one, leave 16 units between them.
    card.detailPurchaseButton = SmallButton(container, "PurchaseButton", "购买", {0.5f, 0}, {1, 0}, {-8, 0}, buttonSize,
                                            Widgets::ButtonStyle::Primary, DetailText);
    card.detailUseButton = SmallButton(container, "UseButton", "使用", {0.5f, 0}, {0, 0}, {8, 0}, buttonSize,
                                       Widgets::ButtonStyle::Secondary, DetailText);
    card.detailContainer = container;
    container.SetActive(false);
}

// The strip, the single picture or video and the repeatable layout all go into one area and start
// hidden, as do the title and the loop toggle. Activating the panel alone therefore shows an empty
// frame; the view also has to activate the content that suits the item.
void BuildDetail(GameObject& root, ShopItemView& card) {
    GameObject& panel = DetailPanel(root, "DetailPanel");
    card.detailPanel = panel;
    Text& title = Label(panel, "Title", {0, 1}, {0, 1}, {20, -8}, {DetailSize.x - 160, DetailButtonHeight}, 24,
                        Theme::textPrimary, TextAnchor::MiddleLeft, true);
    title.Object().SetActive(false);
    card.detailTitleText = title;
    BuildLoopToggle(panel, card);

    GameObject& area = Child("Media", panel);
    // The area ends 12 + 348 = 360 units above the panel's bottom, which leaves 80 at the top. The
    // title row needs 8 + 68 = 76 of them.
    Place(area, {0.5f, 0}, {0.5f, 0}, {0, 12}, MediaSize);
    BuildMediaStrip(area, card);
    BuildRewardMedia(area, card);
    BuildRepeatable(area, card);
}

// Shares only the panel frame with the open detail. It has its own icon and texts, so the view
// must fill these fields separately, and a new line in one detail does not appear in the other.
void BuildLockedDetail(GameObject& root, ShopItemView& card) {
    GameObject& panel = DetailPanel(root, "LockedDetailPanel");
    card.lockedDetailPanel = panel;

    GameObject& box = Child("IconBox", panel);
    Place(box, {0, 1}, {0, 1}, {20, -20}, {200, 200});
    AddPanel(box, {1, 1, 1, 0.06f}, 16, 0);
    GameObject& icon = Child("Icon", box);
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 180});
    Image& image = icon.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    card.lockedIconImage = image;
    // Stretched over the box after the icon, so that it darkens the picture. The lock is its
    // child, and hiding the mask hides both. Its radius of 16 matches the box's corners.
    GameObject& mask = Stretched("Mask", box);
    AddPanel(mask, {0, 0, 0, 0.55f}, 16, 0);
    GameObject& lock = Child("Lock", mask);
    Place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    AddIcon(lock, "UI/Menus/Lock");
    card.lockedMask = mask;

    const float left = 236;
    // 560 - 236 - 20 = 304: the column starts 16 units right of the icon box, which ends at 220,
    // and keeps the same 20-unit margin at the panel's right.
    const float width = DetailSize.x - left - 20;
    card.lockedNameText = Label(panel, "Name", {0, 1}, {0, 1}, {left, -20}, {width, 34}, 24, Theme::textPrimary,
                                TextAnchor::MiddleLeft, true);
    card.lockedDescriptionText = Label(panel, "Description", {0, 1}, {0, 1}, {left, -58}, {width, 72}, DetailCaption,
                                       Theme::textSecondary, TextAnchor::UpperLeft);
    card.lockedPriceText = Label(panel, "Price", {0, 1}, {0, 1}, {left, -134}, {width, 28}, DetailText, Theme::accent,
                                 TextAnchor::MiddleLeft, true);
    card.lockedAdCountText = Label(panel, "Ads", {0, 1}, {0, 1}, {left, -166}, {width, 26}, DetailText,
                                   Theme::textSecondary, TextAnchor::MiddleLeft);
    // Runs across the panel under the icon box. It starts 236 units down and ends at 346, just
    // above the button, whose top is at 440 - 20 - 68 = 352.
    card.lockedEffectText = Label(panel, "Effects", {0, 1}, {0, 1}, {20, -236}, {DetailSize.x - 40, 110}, DetailCaption,
                                  Theme::textSecondary, TextAnchor::UpperLeft);

    // A battle-pass reward is won on the battle-pass page: its locked detail offers no button of its own.
    const Vector2 buttonSize{220, DetailButtonHeight};
    card.lockedPurchaseButton = SmallButton(panel, "PurchaseButton", "购买", {0.5f, 0}, {0.5f, 0}, {0, 20}, buttonSize,
                                            Widgets::ButtonStyle::Primary, DetailText);
}

/// Behind the opened card, far past every edge of the screen however the card is placed.
void BuildDarkBackground(GameObject& root, ShopItemView& card) {
    GameObject& background = Child("DarkBackground", root);
    Place(background, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12000, 12000});
    Image& shade = background.AddComponent<Image>();
    // Starts fully transparent, so activating the object darkens nothing until the view raises the
    // alpha. The image takes presses all the same, which keeps them from the things behind the
    // opened card.
    shade.SetColor({0, 0, 0, 0});
    // With no transition the button leaves the shade's colour alone when it is pressed, so only
    // the view decides how dark it is.
    background.AddComponent<Button>().SetTransition(Selectable::Transition::None);
    card.blackBackground = background;
    background.SetActive(false);
}

// ---- media pages ----

Text& PageNumber(GameObject& page) {
    // The function returns the label and not the badge, so a page's view can set the number
    // directly. Both page templates call it last, which puts the badge over the picture or the
    // video.
    GameObject& badge = Child("PageNumber", page);
    Place(badge, {1, 1}, {1, 1}, {-10, -10}, {72, 32});
    AddPanel(badge, Tag, 16, 0);
    Text& number = AddText(Stretched("Label", badge), 18, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    badge.SetActive(true);
    return number;
}

// Turns the template's own root into the frame instead of adding a child, so moving the root moves
// the whole page. Both kinds of page go through here and therefore have the same size, anchors and
// pivot, which a layout of mixed pages can count on.
GameObject& PageFrame(GameObject& root) {
    RectTransform& rect = root.Transform();
    // Pages are laid out around the middle of the strip.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(PageSize);
    AddPanel(root, Theme::background, 14, Theme::borderWidth);
    // Clips what the page holds to its rectangle; the mask cuts straight edges and does not follow
    // the frame's rounded corners.
    root.AddComponent<RectMask2D>();
    return root;
}

}  // namespace

// The view has to be added before the parts are built, because each builder writes the objects it
// creates into the view's fields.
ObjectTemplate ShopItemCardTemplate() {
    return {"ShopItemCard", [](GameObject& root) {
                root.Transform().SetSizeDelta({ShopItemCardWidth, ShopItemCardHeight});
                ShopItemView& card = root.AddComponent<ShopItemView>();
                // The card carries the templates for its pages and no pages: the strip's content
                // is empty when the card has just been built.
                card.imageCardTemplate = ShopImageCardTemplate();
                card.videoCardTemplate = ShopVideoCardTemplate();
                // Drawn in this order: the dark background under the face, the panels over it.
                BuildDarkBackground(root, card);
                BuildFace(root, card);
                BuildDetail(root, card);
                BuildLockedDetail(root, card);
            }};
}

ObjectTemplate ShopImageCardTemplate() {
    return {"ShopImagePage", [](GameObject& root) {
                PageFrame(root);
                ImageCardView& page = root.AddComponent<ImageCardView>();
                GameObject& picture = Stretched("Picture", root);
                Image& image = picture.AddComponent<Image>();
                image.SetPreserveAspect(true);
                image.SetRaycastTarget(false);
                page.image = image;
                page.pageNumberText = PageNumber(root);
            }};
}

// Differs from the picture page in its surface and in the play mark at the top left. The player
// waits for an explicit start, and FitInside shows the whole frame of a clip instead of cropping
// it to the page.
ObjectTemplate ShopVideoCardTemplate() {
    return {"ShopVideoPage", [](GameObject& root) {
                PageFrame(root);
                VideoCardView& page = root.AddComponent<VideoCardView>();
                GameObject& surface = Stretched("Video", root);
                RawImage& picture = surface.AddComponent<RawImage>();
                picture.SetRaycastTarget(false);
                page.rawImage = picture;
                VideoPlayer& player = surface.AddComponent<VideoPlayer>();
                player.SetPlayOnAwake(false);
                player.SetAspectMode(VideoAspectMode::FitInside);
                page.videoPlayer = player;
                GameObject& mark = Child("VideoMark", root);
                Place(mark, {0, 1}, {0, 1}, {10, -10}, {32, 32});
                AddIcon(mark, "UI/Menus/Play").SetColor(Theme::textSecondary);
                page.pageNumberText = PageNumber(root);
            }};
}

// Stacks the layers in the frame in the order video, cover, lock and loading icon, so that each
// one covers those before it while it is visible. The canvas group on the root lets the view fade
// them all together.
ObjectTemplate ItemDisplayTemplate() {
    return {"ItemDisplay", [](GameObject& root) {
                root.Transform().Stretch();
                ItemDisplayView& display = root.AddComponent<ItemDisplayView>();
                AddPanel(root, Theme::scrim, 0, 0);
                display.canvasGroup = root.AddComponent<CanvasGroup>();

                GameObject& frame = Child("Frame", root);
                Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1120, 720});
                AddPanel(frame, Theme::panel);
                GameObject& video = Child("Video", frame);
                // 1040 x 585 is 16:9. Raised by 20 units, the video leaves 47.5 units of the
                // 720-unit frame above it and 87.5 below.
                Place(video, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1040, 585});
                display.videoRawImage = video.AddComponent<RawImage>();
                VideoPlayer& player = video.AddComponent<VideoPlayer>();
                player.SetPlayOnAwake(false);
                player.SetAspectMode(VideoAspectMode::FitInside);
                display.videoPlayer = player;

                GameObject& cover = Child("Cover", frame);
                Place(cover, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1040, 585});
                Image& coverImage = cover.AddComponent<Image>();
                coverImage.SetPreserveAspect(true);
                coverImage.SetRaycastTarget(false);
                // White with zero alpha: the cover lies over the video on the same rectangle and
                // stays invisible until its alpha is raised, with the sprite's own colours
                // unchanged.
                coverImage.SetColor({1, 1, 1, 0});
                display.coverImage = coverImage;

                GameObject& locked = Stretched("Locked", frame);
                AddPanel(locked, {0, 0, 0, 0.6f});
                GameObject& lock = Child("Lock", locked);
                Place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {96, 96});
                AddIcon(lock, "UI/Menus/Lock");
                display.remainingAdsText =
                    Label(locked, "RemainingAds", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {800, 60}, Theme::bodySize,
                          Theme::textPrimary, TextAnchor::MiddleCenter, true);
                display.lockedOverlay = locked;

                GameObject& loading = Child("Loading", frame);
                Place(loading, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {72, 72});
                AddIcon(loading, "UI/Common/Loading");
                display.loadingIndicator = loading;

                Button& close = Widgets::MakeButton(frame, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
                // Hangs below the frame, not inside it: the pivot is the button's bottom edge, so
                // moving it down by its own height and one gap puts its top edge exactly one gap
                // under the frame.
                Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, -Theme::tapTarget - Theme::spacing},
                      {240, Theme::tapTarget});
                display.closeButton = close;
            }};
}

}  // namespace Reelplot
