/*
 * Builds the two parts of the donation display: a chip in the bottom right corner of its parent
 * and a centred panel with the ad buttons. Each part carries its own DonationView, and the
 * builders create the objects and hand that view the text and buttons it works on. The panel has
 * to exist first, because the chip's tap handler keeps a handle to it. That tap shows the panel,
 * and the panel's close button hides it again.
 */
#include "app/templates/donation_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/widgets.h"
#include "economy/donation_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr std::string_view HeartIcon = "UI/Economy/Heart";

// The label starts empty, and BuildDonationPanel sets no text either; it only passes the button to
// the view. The badge opts out of layout, so Place alone keeps it 20 units in from the button's
// left edge.
Button& AdButton(GameObject& parent, const std::string& name) {
    Button& button = Widgets::MakeButton(parent, name, "", Widgets::ButtonStyle::Primary);
    LayoutElement& size = button.Object().AddComponent<LayoutElement>();
    size.SetPreferredWidth(560);
    size.SetPreferredHeight(Theme::tapTarget + 8);
    GameObject& badge = Child("AdBadge", button.Object());
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    Place(badge, {0, 0.5f}, {0, 0.5f}, {20, 0}, {72, 48});
    AddIcon(badge, "UI/Common/AdBadge");
    return button;
}

}  // namespace

DonationView& BuildDonationChip(GameObject& parent, GameObject& panel) {
    GameObject& chip = Child("DonationChip", parent);
    // Inactive until the view has its text and its ad-button switch, so that the chip is not live
    // while half set up.
    chip.SetActive(false);
    Place(chip, {1, 0}, {1, 0}, {-48, 40}, {300, Theme::tapTarget});
    AddPanel(chip, Theme::panel, Theme::tapTarget / 2);
    Button& open = chip.AddComponent<Button>();
    // The handle is tested at each tap, and an empty one makes the tap do nothing.
    open.onClick.Add(&chip, [target = Handle<GameObject>(&panel)] {
        if (target)
            target->SetActive(true);
    });
    GameObject& heart = Child("Heart", chip);
    Place(heart, {0, 0.5f}, {0, 0.5f}, {24, 0}, {44, 44});
    AddIcon(heart, HeartIcon).SetColor(Theme::accent);
    GameObject& total = Child("Total", chip);
    Place(total, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {210, 60});
    Text& text = AddText(total, Theme::bodySize - 2, Theme::textPrimary, TextAnchor::MiddleRight);
    DonationView& view = chip.AddComponent<DonationView>();
    view.donationText = &text;
    view.enableAdButtons = false;  // The panel carries them.
    chip.SetActive(true);
    return view;
}

GameObject& BuildDonationPanel(GameObject& canvas) {
    GameObject& root = Stretched("DonationPanel", canvas);
    root.SetActive(false);
    root.AddComponent<Image>().SetColor(Theme::scrim);
    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 720});
    AddPanel(window, Theme::window);

    GameObject& heart = Child("Heart", window);
    // Offsets run down from the window's top: the heart covers 40 to 112, the total 124 to 188,
    // and the button column starts at 212.
    Place(heart, {0.5f, 1}, {0.5f, 1}, {0, -40}, {72, 72});
    AddIcon(heart, HeartIcon).SetColor(Theme::accent);
    GameObject& total = Child("Total", window);
    Place(total, {0.5f, 1}, {0.5f, 1}, {0, -124}, {640, 64});
    Text& text = AddText(total, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);

    GameObject& buttons = Child("Buttons", window);
    // Exactly three buttons of tapTarget + 8 with the two gaps between them, so a fourth button
    // needs a taller column.
    Place(buttons, {0.5f, 1}, {0.5f, 1}, {0, -212}, {560, 3 * (Theme::tapTarget + 8) + 2 * Theme::spacing});
    VerticalLayoutGroup& layout = buttons.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(Theme::spacing);
    // With control and expansion off, the group positions the buttons without resizing or
    // stretching them.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(TextAnchor::UpperCenter);

    DonationView& view = window.AddComponent<DonationView>();
    view.donationText = &text;
    view.rectTransform = &total.Transform();
    view.rewardAdButton = &AdButton(buttons, "RewardAdButton");
    view.fullScreenAdButton = &AdButton(buttons, "FullScreenAdButton");
    view.skipableRewardAdButton = &AdButton(buttons, "SkipableRewardAdButton");

    Button& close = Widgets::MakeButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {Theme::buttonWidth, Theme::tapTarget + 8});
    close.onClick.Add(&root, [panel = Handle<GameObject>(&root)] {
        if (panel)
            panel->SetActive(false);
    });
    CloseOnBackKey(root, close, "捐赠");
    return root;
}

}  // namespace Reelplot
