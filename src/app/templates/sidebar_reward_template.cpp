/*
 * Builds a round floating button with a coin and a reward window on the canvas, both inactive, and
 * a separate manager object that refers to them. Parts are wired by hand: the window's texts, icon
 * and buttons go into the fields of SidebarRewardPanel, and the two roots into the manager. Each
 * root is switched off before its components are added, and the manager's object is switched on
 * again only after both of its fields are set.
 */
#include "app/templates/sidebar_reward_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/widgets.h"
#include "economy/sidebar_reward.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

GameObject& BuildFloat(GameObject& canvas) {
    GameObject& floating = Child("SidebarRewardFloat", canvas);
    floating.SetActive(false);
    Place(floating, {1, 0.5f}, {1, 0.5f}, {-32, 0}, {Theme::tapTarget + 24, Theme::tapTarget + 24});
    // Half the button's side as the corner radius makes it a circle.
    AddPanel(floating, Theme::panel, (Theme::tapTarget + 24) / 2);
    floating.AddComponent<Button>();
    GameObject& coin = Child("Coin", floating);
    Place(coin, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    AddIcon(coin, "UI/Economy/Coin");
    floating.AddComponent<SidebarRewardFloat>();
    return floating;
}

Text& PanelText(GameObject& window, const std::string& name, float top, float size, bool bold) {
    GameObject& object = Child(name, window);
    // `top` is the distance down from the window's top edge. The icon covers 120 to 240, so the
    // name at 256 starts 16 units below it; a new line has to fit between its neighbours in the
    // same way.
    Place(object, {0.5f, 1}, {0.5f, 1}, {0, -top}, {640, size + 20});
    return AddText(object, size, Theme::textPrimary, TextAnchor::MiddleCenter, bold);
}

GameObject& BuildPanel(GameObject& canvas) {
    GameObject& root = Stretched("SidebarRewardPanel", canvas);
    root.SetActive(false);
    // Covers the whole canvas, dimming what lies behind the window.
    root.AddComponent<Image>().SetColor(Theme::scrim);
    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 640});
    AddPanel(window, Theme::window);
    SidebarRewardPanel& panel = root.AddComponent<SidebarRewardPanel>();
    panel.titleText = &PanelText(window, "Title", 40, Theme::headingSize, true);
    GameObject& icon = Child("GameIcon", window);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -120}, {120, 120});
    panel.cTwoIcon = &AddIcon(icon, "UI/Economy/Coin");
    panel.cTwoGamename = &PanelText(window, "GameName", 256, Theme::bodySize, false);
    panel.cTwoTitle = &PanelText(window, "GameTitle", 304, Theme::captionSize, false);
    panel.rewardText = &PanelText(window, "Reward", 356, Theme::headingSize, true);
    Button& primary = Widgets::MakeButton(window, "PrimaryButton", "");
    // The two buttons' centres are 400 units apart, so Theme::buttonWidth has to stay below that
    // or they overlap.
    Place(primary.Object(), {0.5f, 0}, {0.5f, 0}, {-200, 48}, {Theme::buttonWidth, Theme::tapTarget + 8});
    panel.primaryButton = &primary;
    // The button is made with an empty label; the panel keeps the label itself so that its text
    // can be set later.
    panel.buttonText = primary.GetComponentInChildren<Text>();
    Button& close = Widgets::MakeButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    Place(close.Object(), {0.5f, 0}, {0.5f, 0}, {200, 48}, {Theme::buttonWidth, Theme::tapTarget + 8});
    panel.closeButton = &close;
    CloseOnBackKey(root, close, "侧边栏奖励");
    return root;
}

}  // namespace

SidebarRewardManager& BuildSidebarReward(GameObject& canvas) {
    GameObject& object = GameObject::Create("SidebarRewardManager");
    // Off while the fields are filled, so that the manager does not come up before it has its
    // button and panel.
    object.SetActive(false);
    SidebarRewardManager& manager = object.AddComponent<SidebarRewardManager>();
    manager.floatUI = &BuildFloat(canvas);
    manager.panelUI = &BuildPanel(canvas);
    object.SetActive(true);
    return manager;
}

}  // namespace Reelplot
