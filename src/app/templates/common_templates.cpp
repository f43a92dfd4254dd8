/*
 * Describes how the shared UI pieces are put together: toast, dialog, tip, variable popup and
 * network screen. Each template function returns a name and a function, and no object is built
 * until that function runs on a root. It then adds the component that drives the piece, builds the
 * children and stores their addresses in the component's fields, so a new field has to be filled
 * here too. The helpers at the top share out the self-sizing groups and the dialog's parts. The
 * variable popup is also registered under a resource path, for code that looks it up by that path.
 */
#include "app/templates/common_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/common_dialog.h"
#include "ui/common/common_tip.h"
#include "ui/common/network_status_ui.h"
#include "ui/common/toast.h"
#include "ui/common/toast_keep_out.h"
#include "ui/common/variable_change_notification.h"
#include "ui/common/variable_change_notification_manager.h"

#include <string>

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr Color Accent = Theme::accent;
constexpr Color PanelFill = Theme::panel;
constexpr Color PanelBorder = Theme::panelBorder;
constexpr Color TextMain = Theme::textPrimary;
constexpr Color TextSoft = Theme::textSecondary;
constexpr Color DarkOnAccent = Theme::textOnAccent;
constexpr Color Dim = Theme::scrim;
constexpr float Radius = Theme::panelRadius;
// With the padding of 12 above and below in the button group, 110 makes the group 134 high.
constexpr float ButtonHeight = 110;
// Used twice by the variable popup: as the picture it is built with and as the sprite it keeps to
// fall back on.
constexpr std::string_view DefaultIconPath = "GameProduceFiles/GameResources/GameIcons/Default";

/// A stacking group that takes its children's heights and is as high as they are.
template <class Layout>
Layout& AddFittedGroup(GameObject& object, Padding padding, float spacing) {
    // The group sets the size of its children, so a child states its wishes through its text or a
    // LayoutElement; a size set on its rect would be overwritten.
    Layout& layout = object.AddComponent<Layout>();
    layout.SetPadding(padding);
    layout.SetSpacing(spacing);
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandHeight(false);
    // Just the height is fitted. The width stays as the caller's rect gives it, which is why both
    // dialog groups set theirs through anchors and a size delta.
    object.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    return layout;
}

/// The one line of a toast or a tip: `root` fits itself around it, padded, however long the text.
Text& AddFittedMessage(GameObject& root, Padding padding, float size, const Color& color) {
    // The fitter sits on the root itself, so the size a caller gave the root before is no more
    // than a starting value. A toast whose text is 300 wide, with 48 of padding at either side,
    // ends up 396 wide.
    HorizontalLayoutGroup& layout = root.AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding(padding);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    ContentSizeFitter& fitter = root.AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    GameObject& message = Child("Message", root);
    Text& text = AddText(message, size, color, TextAnchor::MiddleCenter);
    // Without this the line could wrap at the width it has at the moment, and the root is meant to
    // follow the line, not the other way round.
    text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    return text;
}

// Makes one button for the row, without a handler. The size goes through a LayoutElement because
// the group controls its children. A primary button is filled with the accent colour, has no
// border and a bold dark label; the other kind has a faint fill and a border of 2. The radius of
// half the height rounds the ends fully.
Button& DialogButton(GameObject& parent, const std::string& name, const std::string& label, bool primary) {
    GameObject& object = Child(name, parent);
    LayoutElement& size = object.AddComponent<LayoutElement>();
    size.SetPreferredWidth(340);
    size.SetPreferredHeight(ButtonHeight);
    AddPanel(object, primary ? Accent : Color{1, 1, 1, 0.1f}, ButtonHeight / 2, primary ? 0 : 2);
    Button& button = object.AddComponent<Button>();
    GameObject& labelObject = Child("Label", object);
    labelObject.Transform().Stretch();
    AddText(labelObject, 40, primary ? DarkOnAccent : TextMain, TextAnchor::MiddleCenter, primary).SetText(label);
    return button;
}

// Hangs the title and the message under the emblem. The emblem takes 56 to 256 from the window's
// top and this group starts at 290. As the pivot is at the top edge, longer texts make the group
// grow downwards, towards the buttons.
void BuildDialogTexts(GameObject& window, CommonDialog& dialog) {
    GameObject& texts = Child("Texts", window);
    RectTransform& rect = texts.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -290});
    // The anchors span the window's width, so the delta of -120 leaves 60 free at either side: 780
    // of 900.
    rect.SetSizeDelta({-120, CommonDialog::InitialTextsHeight});
    AddFittedGroup<VerticalLayoutGroup>(texts, {0, 0, 20, 20}, 24);
    // A floor for the fitted height: with short texts the group still takes its initial height, on
    // which the window's initial height counts.
    texts.AddComponent<LayoutElement>().SetMinHeight(CommonDialog::InitialTextsHeight);

    GameObject& title = Child("TitleBar", texts);
    Text& titleText = AddText(title, 52, TextMain, TextAnchor::MiddleCenter, true);
    GameObject& message = Child("MessageBar", texts);
    Text& messageText = AddText(message, 38, TextSoft, TextAnchor::MiddleCenter);
    messageText.SetLineSpacing(1.15f);

    // The rows are handed over as objects next to their texts, so a whole row can be reached as
    // well as its words.
    dialog.texts = &rect;
    dialog.titleBar = &title;
    dialog.titleText = &titleText;
    dialog.messageBar = &message;
    dialog.messageText = &messageText;
}

// Builds the row at the window's foot and stores both buttons in the dialog. It has to run before
// the back key is tied to the cancel button. Cancel is created first and so stands to the left of
// confirm.
void BuildDialogButtons(GameObject& window, CommonDialog& dialog) {
    GameObject& buttons = Child("Buttons", window);
    RectTransform& rect = buttons.Transform();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 48});
    rect.SetSizeDelta({-120, CommonDialog::InitialButtonsHeight});
    // Without forced expansion the buttons keep their preferred width of 340 and stay together in
    // the middle: 340 + 48 + 340 is 728 of the 780 available.
    AddFittedGroup<HorizontalLayoutGroup>(buttons, {0, 0, 12, 12}, 48).SetChildForceExpandWidth(false);

    dialog.buttons = &rect;
    dialog.cancelButton = &DialogButton(buttons, "CancelButton", "取消", false);
    Button& confirm = DialogButton(buttons, "ConfirmButton", "确定", true);
    dialog.confirmButton = &confirm;

    GameObject& badge = Child("AdBadge", confirm.Object());
    badge.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    // The pivot is the badge's centre, set 16 left of and 6 below the button's top right corner.
    // At 84 x 56 it therefore sticks out 26 to the right and 22 above.
    Place(badge, {1, 1}, {0.5f, 0.5f}, {-16, -6}, {84, 56});
    AddIcon(badge, "UI/Common/AdBadge");
    dialog.adBadge = &badge;
}

}  // namespace

ObjectTemplate ToastTemplate() {
    return {"Toast", [](GameObject& root) {
                // Bottom centre with the pivot on the lower edge, so a wider text spreads evenly
                // to both sides.
                Place(root, {0.5f, 0}, {0.5f, 0}, {0, 0}, {200, 90});
                Toast& toast = root.AddComponent<Toast>();
                toast.fontSize = 36;
                // The toast tints its panel with its background colour.
                toast.backgroundColor = PanelFill;
                toast.canvasGroup = &root.AddComponent<CanvasGroup>();
                // Taps go through the toast to whatever it covers.
                toast.canvasGroup->SetBlocksRaycasts(false);
                // White, because the tint is laid over this colour: with PanelFill here as well,
                // the colour would count twice.
                toast.background = &AddPanel(root, {1, 1, 1, 1}, 45, 0);
                toast.messageText = &AddFittedMessage(root, {48, 48, 22, 22}, 36, TextMain);
                // Finds the group that AddFittedMessage has just added, so it must stay below that
                // call; before it there is no group to find.
                root.GetComponent<HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
            }};
}

// Builds the backdrop before the window, since later siblings are drawn over earlier ones. The
// texts and buttons come from the two helpers, which also fill in the dialog's fields.
ObjectTemplate CommonDialogTemplate() {
    return {"CommonDialog", [](GameObject& root) {
                root.Transform().Stretch();
                CommonDialog& dialog = root.AddComponent<CommonDialog>();
                GameObject& backdrop = Child("Backdrop", root);
                backdrop.Transform().Stretch();
                // Covers the whole screen and, as an image, catches the taps beside the window. It
                // has no button, so such a tap does nothing here.
                backdrop.AddComponent<Image>().SetColor(Dim);

                GameObject& window = Child("Window", root);
                dialog.window =
                    &Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, CommonDialog::InitialWindowHeight});
                AddPanel(window, Theme::window, 40);
                // The popups of gains, drawn over the overlay, rest off it.
                window.AddComponent<ToastKeepOut>();
                GameObject& emblem = Child("Emblem", window);
                Place(emblem, {0.5f, 1}, {0.5f, 1}, {0, -56}, {200, 200});
                AddIcon(emblem, "UI/Common/Notice");

                BuildDialogTexts(window, dialog);
                BuildDialogButtons(window, dialog);
                // Comes last because it dereferences the cancel button, which BuildDialogButtons
                // sets. The back key thus goes the same way as a press on cancel.
                CloseOnBackKey(root, *dialog.cancelButton, "对话框", DialogBackKeyPriority);
            }};
}

ObjectTemplate CommonTipTemplate() {
    return {"CommonTip", [](GameObject& root) {
                // The pivot is at the top centre: the upper edge stays 140 below the screen's top
                // while the fitted panel widens to both sides.
                Place(root, {0.5f, 1}, {0.5f, 1}, {0, -140}, {200, 96});
                CommonTip& tip = root.AddComponent<CommonTip>();
                tip.canvasGroup = &root.AddComponent<CanvasGroup>();
                tip.canvasGroup->SetBlocksRaycasts(false);
                AddPanel(root, PanelFill, 48);
                tip.tipText = &AddFittedMessage(root, {56, 56, 24, 24}, 38, Accent);
            }};
}

/// Anchored at the top right: x 0 is its resting place and x 200 is off to the right. The panel sits inside the
/// root, so the stack keeps a margin from the screen's edges.
ObjectTemplate VariableChangePopupTemplate() {
    return {"VariableChangeNotification", [](GameObject& root) {
                Place(root, {1, 1}, {1, 1}, {0, 0}, {560, 136});
                VariableChangeNotification& popup = root.AddComponent<VariableChangeNotification>();
                // A notice, over whatever screen is up (an opened shop card, the shop's currency bar): taps go
                // through it to what lies under.
                root.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                GameObject& panel = Child("Panel", root);
                // The panel fills what the margins leave of the root: 560 - 32 is 528 and 136 - 20
                // is 116. Popups stacked root to root therefore show a gap of 20 between their
                // panels; change root and panel together.
                Place(panel, {1, 1}, {1, 1}, {-32, -20}, {528, 116});
                AddPanel(panel, PanelFill, 24);
                // Toasts and the other popups rest off it while it shows.
                panel.AddComponent<ToastKeepOut>();

                GameObject& icon = Child("Icon", panel);
                Place(icon, {0, 0.5f}, {0, 0.5f}, {18, 0}, {84, 84});
                popup.variableIcon = &AddIcon(icon, DefaultIconPath);
                // If the sprite cannot be loaded, the popup keeps the value its DefaultIcon
                // already had.
                if (const SpriteRef fallback = BuiltInResources::LoadSprite(DefaultIconPath))
                    popup.DefaultIcon = *fallback;

                GameObject& name = Child("Name", panel);
                // 122 is the icon's right edge, 18 + 84, plus a gap of 20. The track below starts
                // at the same x.
                Place(name, {0, 1}, {0, 1}, {122, -14}, {230, 50});
                popup.variableNameText = &AddText(name, 32, TextMain, TextAnchor::MiddleLeft);
                GameObject& value = Child("Value", panel);
                Place(value, {1, 1}, {1, 1}, {-76, -8}, {170, 60});
                popup.valueText = &AddText(value, 46, Accent, TextAnchor::MiddleRight, true);

                // Both arrows lie on the same spot and are left active here. Showing the two at
                // once would draw one over the other, so the popup gets each as an object to
                // switch.
                GameObject& up = Child("Increase", panel);
                Place(up, {1, 1}, {1, 1}, {-22, -14}, {46, 46});
                AddIcon(up, "UI/Common/ArrowUp").SetColor({0.35f, 0.9f, 0.45f, 1});
                popup.increaseIcon = &up;
                GameObject& down = Child("Decrease", panel);
                Place(down, {1, 1}, {1, 1}, {-22, -14}, {46, 46});
                AddIcon(down, "UI/Common/ArrowDown").SetColor({1, 0.38f, 0.38f, 1});
                popup.decreaseIcon = &down;

                GameObject& track = Child("Track", panel);
                Place(track, {0, 0}, {0, 0}, {122, 20}, {384, 16});
                AddIcon(track, "UI/Common/Bar").SetColor({1, 1, 1, 0.14f});
                // The bar has to take the full 384 x 16, whatever the proportions of its sprite;
                // the fill needs the same.
                track.GetComponent<Image>()->SetPreserveAspect(false);
                GameObject& fill = Child("Fill", track);
                fill.Transform().Stretch();
                Image& fillImage = AddIcon(fill, "UI/Common/Bar");
                fillImage.SetPreserveAspect(false);
                // The fill covers the whole track and is cut off from the right according to its
                // fill amount: at 0.5 it shows 192 of the 384.
                fillImage.SetType(Image::Type::Filled);
                fillImage.SetFillMethod(FillMethod::Horizontal);
                fillImage.SetFillOrigin(FillOrigin::Left);
                popup.fillImage = &fillImage;
            }};
}

// The component sits on the root and the CanvasGroup on the panel below it, so the panel can be
// faded or made to ignore taps while the component's own object stays as it is.
ObjectTemplate NetworkStatusTemplate() {
    return {"NetworkStatus", [](GameObject& root) {
                root.Transform().Stretch();
                Canvas& canvas = root.AddComponent<Canvas>();
                // Without the override, a canvas nested in another is drawn in its parent's order
                // and the sort order below has no effect.
                canvas.SetOverrideSorting(true);
                canvas.SetSortOrder(32000);
                root.AddComponent<CanvasScaler>();
                // A canvas of its own needs its own raycaster for its graphics to receive taps;
                // here the panel's image then keeps them from the screens below.
                root.AddComponent<GraphicRaycaster>();
                NetworkStatusUI& status = root.AddComponent<NetworkStatusUI>();

                GameObject& panel = Child("StatusPanel", root);
                panel.Transform().Stretch();
                status.statusPanel = &panel.AddComponent<CanvasGroup>();
                panel.AddComponent<Image>().SetColor({0.02f, 0.02f, 0.04f, 0.82f});

                GameObject& card = Child("Card", panel);
                Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 400});
                AddPanel(card, Theme::window, 40);
                GameObject& offline = Child("Offline", card);
                Place(offline, {0.5f, 1}, {0.5f, 1}, {0, -48}, {120, 120});
                AddIcon(offline, "UI/Common/Offline");
                GameObject& icon = Child("Loading", card);
                // Turned about its centre.
                Place(icon, {0.5f, 0}, {0.5f, 0.5f}, {0, 108}, {96, 96});
                status.loadingIcon = &AddIcon(icon, "UI/Common/Loading");
                GameObject& text = Child("StatusText", card);
                // Measured from the top of the 400 high card, the text box runs from 175 to 245,
                // just under the offline icon, which ends at 168.
                Place(text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {560, 70});
                status.statusText = &AddText(text, 42, TextMain, TextAnchor::MiddleCenter);
            }};
}

// Has to run before the popup is first looked up by path. The key is taken from the manager's own
// constant, so that both sides agree on it; what is stored is the template, not a built popup.
void RegisterCommonTemplates() {
    BuiltInResources::RegisterTemplate(std::string(VariableChangeNotificationManager::DefaultPrefabPath),
                                       VariableChangePopupTemplate());
}

}  // namespace Reelplot
