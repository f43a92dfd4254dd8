/*
 * Builds the tip feature of the play screen: a round button, a callout that introduces it and a
 * dialog for the tip's text. Button and callout are children of one corner object, so moving the
 * corner moves both, while the dialog hangs on the stretched root and covers the whole screen. The
 * builders store their parts on the TipView, which is how it reaches them, as both close buttons
 * have the same name.
 */
#include "app/templates/tip_view_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/view/tip_view.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float ButtonSize = 112;
/// Under the speed bar at the top right, left of the column of round buttons at the edge, so that the column keeps
/// its length when the button comes.
constexpr float ButtonTop = Theme::spacingLarge + 104 + Theme::spacing;
// The corner is placed by its centre, so half the button, 56, is added on both axes. Without it
// the button would reach 56 into the column on its right and 56 up towards the speed bar.
constexpr Vector2 ButtonPosition{-(Theme::spacingLarge + Theme::tapTarget + Theme::spacing + ButtonSize / 2),
                                 -(ButtonTop + ButtonSize / 2)};
constexpr Vector2 DialogSize{960, 440};
constexpr Vector2 GuideSize{480, 220};

void BuildTipButton(GameObject& corner, TipView& tips) {
    GameObject& object = Child("TipButton", corner);
    object.Transform().Stretch();
    // Half the button's size as the radius makes the panel a circle.
    AddPanel(object, Theme::panel, ButtonSize / 2);
    Button& button = object.AddComponent<Button>();
    GameObject& icon = Stretched("Icon", object);
    icon.Transform().SetSizeDelta({-36, -36});
    AddIcon(icon, "UI/Common/Tip");
    GameObject& label = Child("Label", object);
    // Anchored to the button's bottom edge but hung by its own top, so the label covers 4 to 40
    // below the button. It is 40 wider than the button to give the words room.
    Place(label, {0.5f, 0}, {0.5f, 1}, {0, -4}, {ButtonSize + 40, 36});
    AddText(label, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter).SetText("提示");
    GameObject& badge = Child("AdBadge", object);
    // The badge's centre is 8 inside the top right corner, so it juts out 20 past both edges.
    Place(badge, {1, 1}, {0.5f, 0.5f}, {-8, -8}, {56, 56});
    AddIcon(badge, "UI/Common/AdBadge");
    tips.tipButton = &button;
    tips.adBadge = &badge;
}

void BuildTipDialog(GameObject& root, TipView& tips) {
    GameObject& dialog = Stretched("TipDialog", root);
    dialog.AddComponent<Image>().SetColor(Theme::scrim);
    GameObject& window = Child("Window", dialog);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, DialogSize);
    AddPanel(window, Theme::panel);
    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacingLarge}, {DialogSize.x - 2 * Theme::spacingLarge, 56});
    AddText(title, Theme::headingSize, Theme::accent, TextAnchor::MiddleCenter, true).SetText("提示");
    GameObject& text = Child("Text", window);
    RectTransform& rect = text.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    // Leaves what is between title and button: the title takes spacingLarge + 56 at the top, the
    // button spacingLarge + tapTarget at the bottom, and the text keeps one more spacingLarge from
    // both.
    rect.SetSizeDelta({-2 * Theme::spacingLarge, -(Theme::tapTarget + 56 + 4 * Theme::spacingLarge)});
    // The two margins differ by tapTarget - 56, so the text's middle moves up by half of that. A
    // tapTarget of 96, for example, would give a shift of 20.
    rect.SetAnchoredPosition({0, (Theme::tapTarget - 56) / 2});
    tips.tipDialogText = &AddText(text, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter);
    Button& close = Widgets::MakeButton(window, "CloseButton", "知道了", Widgets::ButtonStyle::Primary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {Theme::buttonWidth, Theme::tapTarget});
    tips.tipDialog = &dialog;
    tips.tipDialogCloseButton = &close;
}

/// A callout to the left of the button.
void BuildTutorialGuide(GameObject& corner, TipView& tips) {
    GameObject& guide = Child("TutorialGuide", corner);
    // Level with the button's top, which keeps it under the speed bar.
    Place(guide, {0, 1}, {1, 1}, {-Theme::spacing, 0}, GuideSize);
    // Styled a second time because AddPanel fixes the border colour, and this callout is to stand
    // out with the accent.
    AddPanel(guide, Theme::panel).SetStyle({Theme::panelRadius, Theme::panel, Theme::borderWidth, Theme::accent});
    GameObject& text = Child("Text", guide);
    Place(text, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, {GuideSize.x - 2 * Theme::spacing, 80});
    AddText(text, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter).SetText("卡关时，点右边的灯泡看提示");
    Button& close = Widgets::MakeButton(guide, "CloseButton", "知道了", Widgets::ButtonStyle::Primary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacing}, {260, Theme::tapTarget});
    tips.tutorialGuide = &guide;
    tips.tutorialCloseButton = &close;
}

}  // namespace

TipView& BuildTipView(GameObject& parent) {
    GameObject& root = Stretched("TipView", parent);
    TipView& tips = root.AddComponent<TipView>();
    // The button's place, which the callout pointing at it shares: both move down together with the speed bar.
    GameObject& corner = Child("TipCorner", root);
    Place(corner, {1, 1}, {0.5f, 0.5f}, ButtonPosition, {ButtonSize, ButtonSize});
    // The dialog is built after the corner's parts, so that its scrim is drawn over the button and
    // the callout.
    BuildTipButton(corner, tips);
    BuildTutorialGuide(corner, tips);
    BuildTipDialog(root, tips);
    return tips;
}

}  // namespace Reelplot
