/*
 * Builds the battle-pass page and the template for the cards in its list. The page builder places
 * a hidden page under the shop's top bar, then adds its own top bar, the experience header and the
 * scrolling list, filling in the page component's references on the way. The card template does
 * the same for a card's component: texts, reward, state marks, buttons and animations. No cards
 * are made here; the page gets the template and the parent to put them under. The back button is
 * the one control whose click is connected here.
 */
#include "app/templates/battle_pass_templates.h"
#include "app/templates/shop_item_templates.h"
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "shop/battle_pass_item_view.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_item_view.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

// The constants below split the card's 1000 units into columns from left to right: level badge,
// reward, texts, and a right column of 300 for the buttons and state marks.
constexpr Vector2 CardSize{BattlePassCardWidth, BattlePassCardHeight};
constexpr Vector2 ActionSize{300, Theme::tapTarget};
constexpr float HeaderHeight = 200;
/// Where the header's texts and bar begin.
constexpr float HeaderTextLeft = Theme::spacingLarge;
constexpr float TrackHeight = 14;
constexpr Color CardFill{1, 1, 1, 0.06f};
constexpr Color PageBackground{0.03f, 0.03f, 0.05f, 1};
constexpr Color Track{1, 1, 1, 0.14f};
/// The reward's shop card beside the level, at this scale of its 300 x 440.
constexpr float RewardScale = 0.45f;
constexpr float RewardLeft = 190;
/// Where the texts start, right of the reward.
constexpr float TextLeft = RewardLeft + ShopItemCardWidth * RewardScale + Theme::spacing;
// What is left between the reward and the right column: 1000 - (190 + 135 + spacing) - 300 - 2 *
// spacing = 375 - 3 * spacing. The texts therefore end one spacing before the buttons begin.
// Widening the reward or the buttons narrows the texts by as much.
constexpr float TextWidth = BattlePassCardWidth - TextLeft - ActionSize.x - 2 * Theme::spacing;

// The one anchor also serves as the pivot, so a position is the offset of the label's own corner
// or edge from the same point of its parent. With {0, 1}, a y of -20 puts the label's top 20 below
// the parent's top.
Text& Label(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, float type,
            const Color& color, TextAnchor alignment, bool bold = false) {
    GameObject& object = Child(name, parent);
    Place(object, anchor, anchor, position, size);
    return AddText(object, type, color, alignment, bold);
}

// Buttons made here share one rectangle in the card's bottom right corner, so two of them shown
// together would lie on top of each other.
Button& ActionButton(GameObject& card, const std::string& name, const std::string& label, Widgets::ButtonStyle style) {
    Button& button = Widgets::MakeButton(card, name, label, style);
    Place(button.Object(), {1, 0}, {1, 0}, {-Theme::spacing, Theme::spacing}, ActionSize);
    return button;
}

/// "Highlight" breathes the card once; "Complete" pops it.
void AddCardAnimations(GameObject& card, BattlePassItemView& view) {
    Animator& animator = card.AddComponent<Animator>();
    // The actions reach the card through the animator they are given and capture nothing, so the
    // same code serves whichever card plays it.
    animator.SetAction("Highlight", [](Animator& self) {
        RectTransform& rect = self.Transform();
        // Starts from the rest scale, in case another action was cut off midway. The breath lasts
        // 0.25 + 0.25 = 0.5 seconds and ends at 1 again.
        rect.SetLocalScale({1, 1});
        return MakeSequence().Append(ScaleLocal(rect, {1.03f, 1.03f}, 0.25f)).Append(ScaleLocal(rect, {1, 1}, 0.25f));
    });
    animator.SetAction("Complete", [](Animator& self) {
        RectTransform& rect = self.Transform();
        // The card jumps to 1.08 at once and the tween brings it back. OutBack runs a little past
        // its target, so the card dips just below 1 before it settles.
        rect.SetLocalScale({1.08f, 1.08f});
        return ScaleLocal(rect, {1, 1}, 0.35f).SetEase(Ease::OutBack);
    });
    view.ItemAnimator = animator;
}

void BuildCardTexts(GameObject& card, BattlePassItemView& view) {
    GameObject& badge = Child("Level", card);
    // The corner radius of 75 is half of 150, which makes the badge a circle. Resize one and the
    // other must follow.
    Place(badge, {0, 0.5f}, {0, 0.5f}, {Theme::spacing, 0}, {150, 150});
    AddPanel(badge, {0, 0, 0, 0.35f}, 75, Theme::borderWidth).SetRaycastTarget(false);
    GameObject& level = Stretched("Text", badge);
    view.LevelText = AddText(level, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
    // Measured from the card's top, the name takes 20 to 72 and the description 74 to 144. The
    // bottom row is measured from the card's lower edge, 16 to 60, which is 160 to 204 from the
    // top of a 220-high card, so 16 units stay free between them.
    view.ItemNameText = Label(card, "Name", {0, 1}, {TextLeft, -20}, {TextWidth, 52}, Theme::headingSize,
                              Theme::textPrimary, TextAnchor::MiddleLeft, true);
    // A long name shrinks, down to size 24, to stay within the text column.
    view.ItemNameText->SetBestFit(true, 24, Theme::headingSize);
    view.ItemDescText = Label(card, "Description", {0, 1}, {TextLeft, -74}, {TextWidth, 70}, Theme::captionSize,
                              Theme::textSecondary, TextAnchor::UpperLeft);
    view.RequiredExpText = Label(card, "Required", {0, 0}, {TextLeft, 16}, {150, 44}, Theme::bodySize, Theme::accent,
                                 TextAnchor::MiddleLeft, true);
    // Starts 160 in, 10 past the end of the 150-wide required figure, and gives up the same 160 in
    // width so that it still ends with the text column.
    view.ExpProgressText = Label(card, "Progress", {0, 0}, {TextLeft + 160, 16}, {TextWidth - 160, 44},
                                 Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft);
}

/// The reward's own shop card; a tap on it opens the reward's details.
void BuildCardReward(GameObject& card, BattlePassItemView& view) {
    GameObject& slot = Child("Reward", card);
    Place(slot, {0, 0.5f}, {0, 0.5f}, {RewardLeft, 0}, {ShopItemCardWidth, ShopItemCardHeight});
    // The slot keeps the shop card's full size and is scaled as a whole, so the card's inner
    // layout needs no second version. The pivot on the left edge keeps that edge at 190 while the
    // slot shrinks to 135 x 198, which leaves 11 above and below in the 220-high card.
    slot.Transform().SetLocalScale({RewardScale, RewardScale});
    view.ShopItemView = Instantiate(ShopItemCardTemplate(), &slot).GetComponent<ShopItemView>();
    // Over the card, so that the reward is viewed rather than bought from here: the pass grants it.
    GameObject& viewArea = Stretched("View", slot);
    // The button needs a graphic to be hit. This one is too faint to see, and as a later sibling
    // of the shop card it lies in front of it.
    Image& catcher = viewArea.AddComponent<Image>();
    catcher.SetColor({0, 0, 0, 0.001f});
    view.ViewButton = viewArea.AddComponent<Button>();
}

void BuildCardStates(GameObject& card, BattlePassItemView& view) {
    GameObject& locked = Child("Locked", card);
    // Sits in the top right corner, apart from the action buttons at the bottom, while the done
    // mark below is centred in that same right column.
    Place(locked, {1, 1}, {1, 1}, {-Theme::spacing, -Theme::spacing}, {ActionSize.x, 44});
    GameObject& lockIcon = Child("Icon", locked);
    // The caption takes the last 110 units on the right, so the icon's right edge at 120 leaves a
    // gap of 10.
    Place(lockIcon, {1, 0.5f}, {1, 0.5f}, {-120, 0}, {36, 36});
    AddIcon(lockIcon, "UI/Menus/Lock").SetColor(Theme::textSecondary);
    Label(locked, "Text", {1, 0.5f}, {0, 0}, {110, 44}, Theme::captionSize, Theme::textSecondary,
          TextAnchor::MiddleRight)
        .SetText("未解锁");
    view.LockedGroup = locked;

    GameObject& done = Child("Done", card);
    Place(done, {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, ActionSize);
    GameObject& tick = Child("Icon", done);
    Place(tick, {0, 0.5f}, {0, 0.5f}, {60, 0}, {48, 48});
    AddIcon(tick, "UI/Common/Check").SetColor(Theme::accent);
    Label(done, "Text", {0, 0.5f}, {124, 0}, {170, 60}, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft, true)
        .SetText("已获得");
    view.UnlockedGroup = done;
}

void BuildCardActions(GameObject& card, BattlePassItemView& view) {
    view.ClaimButton = ActionButton(card, "Claim", "领取", Widgets::ButtonStyle::Primary);
    GameObject& dot = Child("RedDot", card);
    // Centred 6 units inside the claim button's top right corner; with a radius of 12 it sticks
    // out 6 past both edges. It is a child of the card and not of the button, so hiding the button
    // does not hide the dot.
    Place(dot, {1, 0}, {0.5f, 0.5f}, {-Theme::spacing - 6, Theme::spacing + ActionSize.y - 6}, {24, 24});
    AddPanel(dot, Theme::danger, 12, 0).SetRaycastTarget(false);
    view.RedDot = dot;

    Button& early = ActionButton(card, "EarlyClaim", "看广告领取", Widgets::ButtonStyle::Secondary);
    // The badge fills 22 to 66 on the button's left, so the label moves 22 to the right to stay
    // balanced beside it. A button without a child of this name keeps its layout.
    if (GameObject* label = early.Object().FindChild("Label"))
        label->Transform().SetAnchoredPosition({22, 0});
    GameObject& badge = Child("AdBadge", early.Object());
    Place(badge, {0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44});
    AddIcon(badge, "UI/Common/AdBadge");
    view.EarlyClaimButton = early;
    Text& skip = Label(card, "SkipHint", {1, 0}, {-Theme::spacing, Theme::spacing + ActionSize.y + 4},
                       {ActionSize.x, 36}, Theme::captionSize, Theme::accent, TextAnchor::MiddleCenter);
    skip.SetText("可跳过广告");
    skip.Transform().SetPivot({1, 0});
    // The view gets the object and not the text, as the wording is fixed here.
    view.SkipAdHint = skip.Object();
}

/// Over the shop's top bar, as the category page is: the page's one 返回 stands where the shop's does, beside its
/// title, and covers the shop's own 返回 and 战令. It reaches from the page's top to the screen's.
void BuildTopBar(GameObject& page, BattlePassPage& view, float topInset, float height) {
    GameObject& bar = Child("TopBar", page);
    RectTransform& rect = bar.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    // With the pivot on its lower edge and no offset, the bar stands on the page's top edge and
    // rises above the page's own rectangle. A mask on the page would cut it off.
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, height});
    bar.AddComponent<Image>().SetColor(PageBackground);
    Button& back = Widgets::MakeButton(bar, "Back", "返回", Widgets::ButtonStyle::Secondary);
    // Centred in the `topInset` band and not in the bar, which reaches 1.5 spacings further down.
    // The title uses the same height, so the two line up.
    Place(back.Object(), {0, 1}, {0, 0.5f}, {ShopEdgeMargin, -topInset / 2}, {200, Theme::tapTarget});
    back.onClick.Add(&view, &BattlePassPage::Close);
    GameObject& title = Child("Title", bar);
    Place(title, {0.5f, 1}, {0.5f, 0.5f}, {0, -topInset / 2}, {360, 72});
    AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("战令");
}

/// The experience, its bar and hint, and the watch-ad button, over the list.
void BuildHeader(GameObject& page, BattlePassPage& view) {
    GameObject& header = Child("Header", page);
    Place(header, {0.5f, 1}, {0.5f, 1}, {0, 0}, {CardSize.x, HeaderHeight});
    AddPanel(header, Theme::panel);

    Label(header, "ExpCaption", {0, 1}, {HeaderTextLeft, -30}, {220, 40}, Theme::captionSize, Theme::textSecondary,
          TextAnchor::MiddleLeft)
        .SetText("战令经验");
    view.expTxt = Label(header, "Exp", {0, 1}, {HeaderTextLeft, -70}, {140, 72}, Theme::titleSize, Theme::accent,
                        TextAnchor::MiddleLeft, true);
    // The figure has 140 units before the hint starts at 150, so a large number shrinks, down to
    // size 28, and does not run into the hint.
    view.expTxt->SetBestFit(true, 28, Theme::titleSize);
    view.hintText = Label(header, "Hint", {0, 1}, {HeaderTextLeft + 150, -74}, {310, 64}, Theme::captionSize,
                          Theme::textPrimary, TextAnchor::MiddleLeft);
    view.hintText->SetBestFit(true, 18, Theme::captionSize);

    GameObject& track = Child("Progress", header);
    // The width of 460 matches the row above, where the hint starts at 150 and is 310 wide. The
    // bar spans 162 to 176 from the top of the 200-high header.
    Place(track, {0, 1}, {0, 1}, {HeaderTextLeft, -162}, {460, TrackHeight});
    AddPanel(track, Track, TrackHeight / 2, 0).SetRaycastTarget(false);
    GameObject& fill = Stretched("Fill", track);
    Image& bar = AddAccentFill(fill);
    view.filledImage = bar;

    Button& watch = Widgets::MakeButton(header, "WatchAd", "看广告解锁", Widgets::ButtonStyle::Primary);
    Place(watch.Object(), {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, ActionSize);
    if (GameObject* label = watch.Object().FindChild("Label"))
        label->Transform().SetAnchoredPosition({22, 0});
    GameObject& badge = Child("AdBadge", watch.Object());
    Place(badge, {0, 0.5f}, {0, 0.5f}, {22, 0}, {44, 44});
    AddIcon(badge, "UI/Common/AdBadge");
    view.WatchAdButton = watch;
}

void BuildList(GameObject& page, BattlePassPage& view) {
    GameObject& list = Child("List", page);
    RectTransform& rect = list.Transform();
    // Fixed in width, stretched in height. With the pivot at the top, shifting down by the header
    // and a gap and shrinking by the same amount leaves the list's lower edge exactly on the
    // page's. The extra spacing on both sides gives cards room to grow sideways before the mask
    // cuts them.
    rect.SetAnchors({0.5f, 0}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({CardSize.x + 2 * Theme::spacing, -(HeaderHeight + Theme::spacing)});
    rect.SetAnchoredPosition({0, -(HeaderHeight + Theme::spacing)});
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    GameObject& viewport = Child("Viewport", list);
    viewport.Transform().Stretch();
    // Clear, yet it takes the drags between the cards.
    viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = Child("Cards", viewport);
    RectTransform& contentRect = content.Transform();
    // Pinned to the viewport's top with the pivot there too, so the content grows downwards as
    // cards are added and the first card stays at the top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    VerticalLayoutGroup& layout = content.AddComponent<VerticalLayoutGroup>();
    // Room for a card's pop and breath at the ends of the list.
    layout.SetPadding({0, 0, Theme::spacingSmall, Theme::spacing});
    layout.SetSpacing(Theme::spacing);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    // The group positions the cards and leaves their size alone; the card template sets it.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Sets the scrollable height from the cards: three of them give 3 * 220 + 2 spacings between,
    // plus the padding at both ends.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    scroll.SetViewport(&viewport.Transform());
    scroll.SetContent(&contentRect);
    view.scrollRect = scroll;
    view.ItemParent = content;
}

}  // namespace

ObjectTemplate BattlePassCardTemplate() {
    return {"BattlePassCard", [](GameObject& root) {
                // The size is set on the rectangle and again as the preferred size, so a layout
                // that reads either one gets 1000 x 220. Keep the two equal.
                root.Transform().SetSizeDelta(CardSize);
                LayoutElement& size = root.AddComponent<LayoutElement>();
                size.SetPreferredWidth(CardSize.x);
                size.SetPreferredHeight(CardSize.y);
                // The background takes no pointer hits, so it does not stand in the way of the
                // list's drags.
                AddPanel(root, CardFill, Theme::panelRadius - 8).SetRaycastTarget(false);
                BattlePassItemView& view = root.AddComponent<BattlePassItemView>();
                // Later children are drawn over earlier ones, so this order also settles what lies
                // on top: the action buttons come after the texts, the reward and the state marks.
                BuildCardTexts(root, view);
                BuildCardReward(root, view);
                BuildCardStates(root, view);
                BuildCardActions(root, view);
                AddCardAnimations(root, view);
            }};
}

BattlePassPage& BuildBattlePassPage(GameObject& parent, float topInset) {
    GameObject& page = Child("BattlePassPage", parent);
    // Hidden before anything is added, so the page is never on show half built.
    page.SetActive(false);
    RectTransform& rect = page.Transform();
    rect.Stretch();
    // From a gap under the shop's top bar to just past the screen's bottom.
    const float top = topInset + 1.5f * Theme::spacing;
    // The size and the offset work together about the page's centre. With an inset of 160 and a
    // spacing of 24, the height shrinks by 184 and the centre drops by 104. The top edge is then
    // 104 + 92 = 196 below the parent's top, which equals `top`, and the bottom edge lies 104 - 92
    // = 12 past the parent's. Change either line and `top` must be worked out again, or the top
    // bar no longer ends at the screen's edge.
    rect.SetSizeDelta({0, -(topInset + Theme::spacing)});
    rect.SetAnchoredPosition({0, -(topInset + 2 * Theme::spacing) / 2});
    // It covers the zones under it, and takes the taps meant for them.
    page.AddComponent<Image>().SetColor(PageBackground);
    page.AddComponent<CanvasGroup>();
    BattlePassPage& view = page.AddComponent<BattlePassPage>();
    view.cardTemplate = BattlePassCardTemplate();
    BuildTopBar(page, view, topInset, top);
    BuildHeader(page, view);
    BuildList(page, view);
    return view;
}

}  // namespace Reelplot
