/*
 * Builds the two VIP views: the badge for the resource strip and the full-screen panel with a card
 * for the current level, a card for the next one and the buttons. The builders create the
 * component first and fill its fields with the texts, images, buttons and list parents as these
 * are made. Positions are fixed offsets in canvas units, so the heights in a card depend on each
 * other. Reward rows are handed over as templates, together with the list that is to hold them.
 * BuildVipPanel has to build the buttons before it connects the back key, which needs the close
 * button.
 */
#include "app/templates/vip_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/widgets.h"
#include "economy/vip_panel.h"
#include "economy/vip_progress_ui.h"
#include "economy/vip_reward_item_ui.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;
using VIP::VIPPanel;
using VIP::VIPProgressUI;
using VIP::VIPRewardItemUI;

namespace {

constexpr Vector2 BadgeSize{300, Theme::tapTarget};
// The height is shared out from the top: the title takes 40 to 100, the cards 120 to 600 and the
// buttons 632 to 720. A taller card runs into the buttons unless the window grows too.
constexpr Vector2 WindowSize{1000, 760};
constexpr Vector2 CardSize{450, 480};
constexpr Vector2 RowSize{400, 64};
constexpr float TrackHeight = 14;
constexpr Color Track{1, 1, 1, 0.14f};
constexpr Color CardFill{1, 1, 1, 0.05f};

/// A horizontal bar filling from the left.
Image& AddFillBar(GameObject& track) {
    // The caller places the track; this only dresses it. The track takes no taps, so they reach
    // what lies behind it.
    AddPanel(track, Track, TrackHeight / 2, 0).SetRaycastTarget(false);
    GameObject& fill = Stretched("Fill", track);
    // 2 less on each side, so a rim of the track shows around the fill: 10 of its 14 height.
    fill.Transform().SetSizeDelta({-4, -4});
    Image& bar = AddAccentFill(fill);
    return bar;
}

ObjectTemplate RewardRowTemplate() {
    return {"RewardRow", [](GameObject& root) {
                // The size is given twice: RewardList doesn't control its children's sizes and so
                // uses this one, while the layout element serves a group that does control them.
                root.Transform().SetSizeDelta(RowSize);
                LayoutElement& size = root.AddComponent<LayoutElement>();
                size.SetPreferredWidth(RowSize.x);
                size.SetPreferredHeight(RowSize.y);
                AddPanel(root, CardFill, 16, 0).SetRaycastTarget(false);
                VIPRewardItemUI& item = root.AddComponent<VIPRewardItemUI>();
                GameObject& icon = Child("Icon", root);
                Place(icon, {0, 0.5f}, {0, 0.5f}, {12, 0}, {44, 44});
                item.iconImage = AddIcon(icon, "GameProduceFiles/GameResources/GameIcons/Default");
                item.defaultIcon = BuiltInResources::LoadSprite("GameProduceFiles/GameResources/GameIcons/Default");
                GameObject& text = Child("Text", root);
                // The icon ends at 12 + 44 = 56 and the text starts 16 further on, at 72. Its
                // width of 400 - 84 = 316 ends it 12 before the row's right edge.
                Place(text, {0, 0.5f}, {0, 0.5f}, {72, 0}, {RowSize.x - 84, RowSize.y});
                item.rewardText = AddText(text, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft);
            }};
}

// `top` is the distance down from the card's top edge. The text is 450 - 48 = 402 wide, centred in
// the card and aligned left.
Text& CardText(GameObject& card, const std::string& name, float top, float height, float size, const Color& color,
               bool bold = false) {
    GameObject& object = Child(name, card);
    Place(object, {0.5f, 1}, {0.5f, 1}, {0, -top}, {CardSize.x - 2 * Theme::spacing, height});
    return AddText(object, size, color, TextAnchor::MiddleLeft, bold);
}

RectTransform& RewardList(GameObject& card, float top) {
    GameObject& list = Child("Rewards", card);
    // The list takes what is left below `top`, less 24 at the bottom. From 100 that is 356, room
    // for four rows (4 * 64 + 3 * 12 = 292); from 204 it is 252, room for three (216).
    RectTransform& rect = Place(list, {0.5f, 1}, {0.5f, 1}, {0, -top}, {RowSize.x, CardSize.y - top - Theme::spacing});
    VerticalLayoutGroup& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(Theme::spacingSmall);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    // The rows keep their own 400 by 64; the group only stacks them from the top.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    return rect;
}

GameObject& Card(GameObject& window, const std::string& name, float x) {
    GameObject& card = Child(name, window);
    // `x` is the offset of the card's centre from the window's. The two cards use -237 and 237,
    // which leaves 24 between them and 38 to the window's sides.
    Place(card, {0.5f, 1}, {0.5f, 1}, {x, -120}, CardSize);
    AddPanel(card, CardFill, Theme::panelRadius - 8, 0).SetRaycastTarget(false);
    return card;
}

void BuildCurrentCard(GameObject& window, VIPPanel& panel) {
    GameObject& card = Card(window, "CurrentLevel", -(CardSize.x + Theme::spacing) / 2);
    panel.currentLevelTitle = CardText(card, "Title", Theme::spacing, 56, Theme::headingSize, Theme::accent, true);
    panel.currentRewardListParent = RewardList(card, 100);
    panel.currentRewardItemTemplate = RewardRowTemplate();
}

void BuildNextCard(GameObject& window, VIPPanel& panel) {
    GameObject& card = Card(window, "NextLevel", (CardSize.x + Theme::spacing) / 2);
    panel.nextLevelCard = card;
    panel.nextLevelTitle = CardText(card, "Title", Theme::spacing, 56, Theme::headingSize, Theme::textPrimary, true);
    // "VIP3(差10次广告解锁)" is wider than the card at heading size: it shrinks onto one line rather than wrap
    // over the requirement below.
    panel.nextLevelTitle->SetBestFit(true, 20, Theme::headingSize);
    // Measured from the card's top, the title ends at 80, this line takes 84 to 120, the bar 132
    // to 146, the progress text 152 to 192, and the rewards start at 204. Changing one height
    // means moving all that follows.
    panel.nextLevelRequirement = CardText(card, "Requirement", 84, 36, Theme::captionSize, Theme::textSecondary);
    GameObject& track = Child("Progress", card);
    Place(track, {0.5f, 1}, {0.5f, 1}, {0, -132}, {CardSize.x - 2 * Theme::spacing, TrackHeight});
    panel.progressFillImage = AddFillBar(track);
    panel.progressText = CardText(card, "ProgressText", 152, 40, Theme::captionSize, Theme::accent);
    panel.nextRewardListParent = RewardList(card, 204);
    panel.nextRewardItemTemplate = RewardRowTemplate();
}

void BuildButtons(GameObject& window, VIPPanel& panel) {
    Button& claim = Widgets::MakeButton(window, "ClaimButton", "领取奖励", Widgets::ButtonStyle::Primary);
    // Offsets of 192 to either side set the two 360 wide buttons 24 apart around the window's
    // middle.
    Place(claim.Object(), {0.5f, 0}, {0.5f, 0}, {-(Theme::buttonWidth + Theme::spacing) / 2, Theme::spacingLarge},
          {Theme::buttonWidth, Theme::tapTarget});
    panel.claimButton = claim;
    // This relies on Widgets::MakeButton naming its text child "Label": the result of the search
    // is used without a check.
    panel.claimButtonText = claim.Object().FindChild("Label")->GetComponent<Text>();
    Button& close = Widgets::MakeButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {(Theme::buttonWidth + Theme::spacing) / 2, Theme::spacingLarge},
          {Theme::buttonWidth, Theme::tapTarget});
    panel.closeButton = close;
}

}  // namespace

VIPProgressUI& BuildVipBadge(GameObject& strip) {
    GameObject& root = Child("VipBadge", strip);
    root.Transform().SetSizeDelta(BadgeSize);
    // Carries the badge's size for a layout group on the strip, which may set the size of its
    // children itself.
    LayoutElement& size = root.AddComponent<LayoutElement>();
    size.SetPreferredWidth(BadgeSize.x);
    size.SetPreferredHeight(BadgeSize.y);
    AddPanel(root, Theme::panel, BadgeSize.y / 2);
    VIPProgressUI& badge = root.AddComponent<VIPProgressUI>();
    // The whole badge is the button, not a part of it.
    badge.openPanelButton = root.AddComponent<Button>();

    GameObject& crown = Child("Crown", root);
    Place(crown, {0, 0.5f}, {0, 0.5f}, {22, 0}, {48, 48});
    AddIcon(crown, "UI/Rewards/Crown").SetColor(Theme::accent);
    GameObject& level = Child("Level", root);
    Place(level, {0, 1}, {0, 1}, {84, -10}, {130, 40});
    badge.levelText = AddText(level, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    badge.levelText->SetText("VIP0");
    GameObject& track = Child("Progress", root);
    // Measured from the bottom: the bar takes 18 to 32, and the level text above it starts at 38.
    Place(track, {0, 0}, {0, 0}, {84, 18}, {130, TrackHeight});
    badge.fillImage = AddFillBar(track);
    GameObject& hint = Child("Missing", root);
    Place(hint, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {70, 40});
    badge.hintText = AddText(hint, Theme::captionSize, Theme::accent, TextAnchor::MiddleRight, true);

    // The passing hint shows on the badge itself, whose progress it tells: under it, it would reach the chapter
    // tiles wherever the screen is narrow or short (4:3, 20:9). Taps go through it to the badge.
    GameObject& notice = Stretched("UpdateHint", root);
    AddPanel(notice, Theme::window, BadgeSize.y / 2).SetRaycastTarget(false);
    // The group's alpha covers the notice's background and text together, so both can fade as one.
    badge.updateHinter = notice.AddComponent<CanvasGroup>();
    GameObject& noticeText = Stretched("Text", notice);
    badge.updateHintText = AddText(noticeText, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter);
    return badge;
}

VIPPanel& BuildVipPanel(GameObject& overlay) {
    GameObject& holder = Stretched("VIPPanel", overlay);
    VIPPanel& panel = holder.AddComponent<VIPPanel>();
    // The component sits on the holder and the visible part is this child. Hiding panelRoot leaves
    // the VIPPanel itself active.
    GameObject& root = Stretched("Root", holder);
    root.AddComponent<Image>().SetColor(Theme::scrim);
    panel.panelRoot = root;
    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
    AddPanel(window, Theme::window);
    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacingLarge}, {WindowSize.x - 2 * Theme::spacingLarge, 60});
    AddText(title, Theme::titleSize, Theme::accent, TextAnchor::MiddleCenter, true).SetText("VIP特权");
    BuildCurrentCard(window, panel);
    BuildNextCard(window, panel);
    BuildButtons(window, panel);
    // Attached to the root rather than the holder, so that the key is taken only while the panel
    // shows. It follows BuildButtons because closeButton is dereferenced here, and it uses the
    // default panel priority.
    CloseOnBackKey(root, *panel.closeButton, "VIP");
    return panel;
}

}  // namespace Reelplot
