#include "app/templates/story_player_card_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/wrapping_row.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "player/view/card_option.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// A card is a translucent rounded frame around its picture, with its name in a band at the foot. A locked card
// lays its conditions over the picture in red, on a dark plate that stays opaque while the card fades to half.
constexpr Vector2 CardSize{200, 300};
constexpr float CardRadius = 20;
constexpr Color CardFill{0.08f, 0.08f, 0.11f, 0.78f};
constexpr Color CardBorder{1, 0.8f, 0, 0.5f};
constexpr float PictureInset = 10;
constexpr float TitleBand = 52;
constexpr Color HintFill{0.03f, 0.03f, 0.05f, 0.9f};
// The row: cards sit in the middle of the screen, clear of the column of buttons at its right edge, wider than any
// offer of a few cards on a landscape screen. Where the screen is too narrow for the offer (portrait), the cards break
// into a second line over and under the picture, where the screen has the height for it; more than two lines hold
// makes the lines longer, and they scroll.
constexpr float AreaHeight = 640;
constexpr float AreaMargin = 120;
constexpr float AreaRise = 40;
constexpr int MostLines = 2;
/// What the lines leave of the screen's height: the bars at its top and the buttons at its foot.
constexpr float KeptFree = 400;
/// How far the card mask reaches above and below the row: past the top and bottom of any screen.
constexpr float MaskOverhang = 2000;

void AddPicture(GameObject& card, CardOption& option) {
    GameObject& object = Stretched("CardImage", card);
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -PictureInset});
    rect.SetSizeDelta({-2 * PictureInset, -(TitleBand + PictureInset)});
    Image& image = object.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    image.SetColor({1, 1, 1, 0});
    option.cardImage = &image;
}

void AddTitle(GameObject& card, CardOption& option) {
    GameObject& band = Child("Title", card);
    RectTransform& rect = band.Transform();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({-2 * Theme::spacingSmall, TitleBand});
    Text& text = AddText(band, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    text.SetBestFit(true, 16, Theme::captionSize);
    option.titleText = &text;
}

void AddHint(GameObject& card, CardOption& option) {
    GameObject& hint = Child("HintContainer", card);
    RectTransform& rect = hint.Transform();
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, TitleBand / 2});
    rect.SetSizeDelta({-2 * PictureInset, 150});
    AddPanel(hint, HintFill, Theme::buttonRadius / 2, 0);
    GameObject& label = Stretched("HintText", hint);
    label.Transform().SetSizeDelta({-2 * Theme::spacingSmall, -2 * Theme::spacingSmall});
    Text& text = AddText(label, Theme::captionSize, Theme::danger, TextAnchor::MiddleCenter);
    text.SetBestFit(true, 14, Theme::captionSize);
    option.hintContainer = &hint;
    option.hintText = &text;
}

/// The "广告" badge of an ad-gated card, switched on by the screen.
void AddAdBadge(GameObject& card) {
    GameObject& badge = Child("ADIcon", card);
    Place(badge, {1, 1}, {1, 1}, {-PictureInset, -PictureInset}, {76, 38});
    AddPanel(badge, Theme::accent, 19, 0);
    GameObject& label = Stretched("Label", badge);
    AddText(label, 22, Theme::textOnAccent, TextAnchor::MiddleCenter, true).SetText("广告");
    badge.SetActive(false);
}

ObjectTemplate CardOptionTemplate() {
    return {"CardOption", [](GameObject& root) {
                root.Transform().SetSizeDelta(CardSize);
                root.AddComponent<Panel>().SetStyle({CardRadius, CardFill, Theme::borderWidth, CardBorder});
                Button& button = root.AddComponent<Button>();
                button.SetTransition(Selectable::Transition::ColorTint);
                root.AddComponent<CanvasGroup>();
                CardOption& option = root.AddComponent<CardOption>();
                option.cardButton = &button;
                AddPicture(root, option);
                AddTitle(root, option);
                AddHint(root, option);
                AddAdBadge(root);
            }};
}

}  // namespace

void BuildCardArea(GameObject& root, StoryPlayerView& view) {
    GameObject& area = Child("CardScrollView", root);
    RectTransform& areaRect = area.Transform();
    areaRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    areaRect.SetPivot({0.5f, 0.5f});
    areaRect.SetAnchoredPosition({0, AreaRise});
    areaRect.SetSizeDelta({-2 * AreaMargin, AreaHeight});
    ScrollRect& scroll = area.AddComponent<ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);

    // The mask cuts the row off at its sides only: above and below it reaches past any screen, so that a chosen
    // card, which grows and rises as it goes, is never sliced by an edge in the middle of the picture.
    GameObject& viewport = Stretched("Viewport", area);
    viewport.Transform().SetSizeDelta({0, 2 * MaskOverhang});
    viewport.AddComponent<RectMask2D>();
    // A clear image over the row itself takes the drags between cards, and no tap beyond it.
    GameObject& dragArea = Stretched("DragArea", viewport);
    dragArea.Transform().SetSizeDelta({0, -2 * MaskOverhang});
    dragArea.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});

    GameObject& content = Child("Content", viewport);
    RectTransform& contentRect = content.Transform();
    // Centred: an offer narrower than the row sits in its middle, a wider one scrolls.
    contentRect.SetAnchors({0.5f, 0}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 0.5f});
    contentRect.SetSizeDelta({0, 0});
    WrappingRow& row = content.AddComponent<WrappingRow>();
    row.SetSpacing(Theme::spacingLarge);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    row.SetPadding({Theme::spacingLarge, Theme::spacingLarge, 0, 0});
    row.SetMaxLines(MostLines);
    row.room = &root.Transform();
    row.keepFree = KeptFree;
    content.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);

    scroll.SetViewport(&viewport.Transform());
    scroll.SetContent(&contentRect);
    view.cardScrollView = &scroll;
    view.cardOptionPrefab = CardOptionTemplate();
    area.SetActive(false);
}

}  // namespace Reelplot
