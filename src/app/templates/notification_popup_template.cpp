/*
 * Builds the notice as two layers: a stretched root carrying the component, and a small panel
 * under it with the spinner, the icon and the message. Hiding the panel thus leaves the root and
 * its component active. References to the pieces and the three sprites the icon may show are
 * stored in the component during the build, so the caller gets back a popup that is fully wired.
 */
#include "app/templates/notification_popup_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/view/notification_popup.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/loading_circle_animation.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr Vector2 PanelSize{600, 104};
constexpr float IconSize = 72;

// Falls back to an empty sprite where the picture does not load, so the popup's sprite fields get
// a value either way.
Sprite SpriteAt(std::string_view path) {
    const SpriteRef sprite = BuiltInResources::LoadSprite(path);
    return sprite ? *sprite : Sprite{};
}

}  // namespace

NotificationPopup& BuildNotificationPopup(GameObject& parent) {
    // Opened before the component is added, so that it spans every assignment to the popup's
    // fields below.
    ConstructionScope scope;
    GameObject& root = Stretched("NotificationPopup", parent);
    NotificationPopup& popup = root.AddComponent<NotificationPopup>();

    // At the top left, under the resident variables: the middle of the top belongs to the choices that a dialogue
    // box raises, and the right to the speed bar.
    GameObject& panel = Child("PopupPanel", root);
    Place(panel, {0, 1}, {0, 1}, {Theme::spacingLarge, -110}, PanelSize);
    AddPanel(panel, Theme::panel, PanelSize.y / 2).SetRaycastTarget(false);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // The group lets taps through for the whole panel, children included, so the notice never
    // blocks the screen beneath.
    group.SetBlocksRaycasts(false);
    popup.popupPanel = &panel;

    // The spinner turns round the icon while a notice is under way.
    GameObject& spinner = Child("LoadingCircle", panel);
    Place(spinner, {0, 0.5f}, {0.5f, 0.5f}, {Theme::spacingLarge + IconSize / 2, 0}, {IconSize, IconSize});
    popup.loadingCircle = &AddIcon(spinner, "UI/Common/Loading");
    spinner.AddComponent<LoadingCircleAnimation>();
    GameObject& icon = Child("Icon", panel);
    // Same centre as the spinner but 52 across against its 72, which leaves a rim of 10 units for
    // the ring to turn in.
    Place(icon, {0, 0.5f}, {0.5f, 0.5f}, {Theme::spacingLarge + IconSize / 2, 0}, {IconSize - 20, IconSize - 20});
    popup.iconImage = &AddIcon(icon, "UI/Common/Loading");

    GameObject& message = Child("Message", panel);
    RectTransform& rect = message.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    const float left = Theme::spacingLarge + IconSize + Theme::spacing;
    // The rectangle stretches with the panel and keeps unequal insets: `left` before the text,
    // `spacingLarge` after it. The width shrinks by their sum and the centre moves by half their
    // difference. With insets of 120 and 24 it is 144 narrower and 48 to the right.
    rect.SetSizeDelta({-left - Theme::spacingLarge, 0});
    rect.SetAnchoredPosition({(left - Theme::spacingLarge) / 2, 0});
    popup.messageText = &AddText(message, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft);

    popup.loadingSprite = SpriteAt("UI/Common/Loading");
    popup.checkmarkSprite = SpriteAt("UI/Common/Check");
    popup.memoryUnlockSprite = SpriteAt("UI/Common/Memory");
    return popup;
}

}  // namespace Reelplot
