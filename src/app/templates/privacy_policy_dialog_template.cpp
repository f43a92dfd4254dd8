/*
 * Builds the consent dialog as a stretched root with the component, a full-screen scrim under it,
 * and the window inside the scrim. Only the scrim is switched off, so the component's own object
 * stays active and can show it later. The window is laid out from both ends: the title hangs from
 * the top, the buttons and links stand on the bottom, and the scrolling text takes what remains.
 * The footer's height and the row positions come from the same constants and must change together.
 */
#include "app/templates/privacy_policy_dialog_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "menus/privacy_policy_dialog.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float TitleHeight = 96;
constexpr float ButtonHeight = 96;
constexpr float ButtonWidth = 300;
constexpr float LinkHeight = 88;
constexpr float LinkWidth = 280;
/// Nearly opaque: the hub's own texts must not show through a text that is there to be read.
/// What the buttons and the links take at the bottom of the window, with the gaps between. The links' own targets
/// leave room enough above them.
constexpr float FooterHeight = Theme::spacingLarge + ButtonHeight + Theme::spacingSmall + LinkHeight;

// Positions count from the window's bottom centre to the button's own bottom centre, so
// `position.y` is the gap under the button. `primary` picks the accent look for the choice to
// stand out; the other button gets a faint fill.
Button& DialogButton(GameObject& parent, const std::string& name, const std::string& label, bool primary,
                     Vector2 position) {
    GameObject& object = Child(name, parent);
    Place(object, {0.5f, 0}, {0.5f, 0}, position, {ButtonWidth, ButtonHeight});
    AddPanel(object, primary ? Theme::accent : Color{1, 1, 1, 0.1f}, Theme::buttonRadius, primary ? 0 : 2);
    Button& button = object.AddComponent<Button>();
    AddText(Stretched("Label", object), Theme::headingSize, primary ? Theme::textOnAccent : Theme::textPrimary,
            TextAnchor::MiddleCenter, primary)
        .SetText(label);
    return button;
}

/// A document's name in the accent colour, tapped to open it.
Button& LinkButton(GameObject& parent, const std::string& name, const std::string& label, Vector2 position) {
    GameObject& object = Child(name, parent);
    Place(object, {0.5f, 0}, {0.5f, 0}, position, {LinkWidth, LinkHeight});
    // Clear, but taking the tap over the whole target.
    object.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    Button& button = object.AddComponent<Button>();
    AddText(Stretched("Label", object), Theme::bodySize, Theme::accent, TextAnchor::MiddleCenter).SetText(label);
    return button;
}

// Fills the window between title and footer, and hands the text to the dialog through
// `contentText`, which is left empty here for the dialog to fill.
ScrollRect& BuildScrollingText(GameObject& window, PrivacyPolicyDialog& dialog) {
    GameObject& view = Child("ScrollView", window);
    RectTransform& viewRect = view.Transform();
    viewRect.SetAnchors({0, 0}, {1, 1});
    // With the pivot on the top edge, the position alone sets the gap above, and the size only
    // moves the bottom edge.
    viewRect.SetPivot({0.5f, 1});
    const float top = Theme::spacing + TitleHeight + Theme::spacingSmall;
    // The height gives up the title's part and the footer's. As the top edge sits `top` below the
    // window's top, the bottom edge lands exactly `FooterHeight` above the window's bottom.
    viewRect.SetSizeDelta({-2 * Theme::spacingLarge, -(top + FooterHeight)});
    viewRect.SetAnchoredPosition({0, -top});
    const ScrollView parts = AddScrollView(view, "Content", false);
    ScrollRect& scroll = parts.scroll;
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    GameObject& content = parts.content.Object();
    Text& text = AddText(content, Theme::bodySize, Theme::textSecondary, TextAnchor::UpperLeft);
    text.SetLineSpacing(1.05f);
    // The text sits on the content object itself, so the content grows to the text's preferred
    // height and the scroll range follows a text set later.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    dialog.contentText = &text;
    return scroll;
}

}  // namespace

PrivacyPolicyDialog& BuildPrivacyPolicyDialog(GameObject& canvas) {
    GameObject& root = Stretched("PrivacyPolicyDialog", canvas);
    PrivacyPolicyDialog& dialog = root.AddComponent<PrivacyPolicyDialog>();

    // Hidden until the dialog knows whether consent is stored.
    GameObject& panel = Stretched("DialogPanel", root);
    panel.AddComponent<Image>().SetColor(Theme::scrim);
    panel.SetActive(false);
    dialog.dialogPanel = panel;

    // Proportional, so that it stays whole from portrait to the widest screen.
    GameObject& window = Child("Window", panel);
    RectTransform& windowRect = window.Transform();
    // These anchors give the window 64% of the width and 92% of the height, 1228.8 x 993.6 on a
    // 1920 x 1080 canvas. The size delta must stay zero, or the window would no longer match those
    // shares.
    windowRect.SetAnchors({0.18f, 0.04f}, {0.82f, 0.96f});
    windowRect.SetSizeDelta({0, 0});
    AddPanel(window, Theme::window);

    GameObject& title = Child("Title", window);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, {0, TitleHeight});
    // `Place` pinned the title to one point with a width of 0. Once the anchors span the top edge,
    // that 0 means no difference from the window's width, so the title fills it.
    title.Transform().SetAnchors({0, 1}, {1, 1});
    AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("隐私政策与用户协议");

    dialog.scrollRect = &BuildScrollingText(window, dialog);

    // The links' bottom edge: above the button row by one small gap. The same sum plus
    // `LinkHeight` makes `FooterHeight`.
    const float linkRow = Theme::spacingLarge + ButtonHeight + Theme::spacingSmall;
    const float halfGap = Theme::spacing / 2;
    dialog.privacyPolicyButton =
        &LinkButton(window, "PrivacyPolicyButton", "《隐私政策》", {-(LinkWidth / 2 + halfGap), linkRow});
    dialog.userAgreementButton =
        &LinkButton(window, "UserAgreementButton", "《用户协议》", {LinkWidth / 2 + halfGap, linkRow});
    dialog.rejectButton = &DialogButton(window, "RejectButton", "不同意", false,
                                        {-(ButtonWidth / 2 + Theme::spacing), Theme::spacingLarge});
    dialog.agreeButton =
        &DialogButton(window, "AgreeButton", "同意", true, {ButtonWidth / 2 + Theme::spacing, Theme::spacingLarge});
    return dialog;
}

}  // namespace Reelplot
