/*
 * Builds the developer tools on the given canvas: a node jump panel with its toggle, a storage
 * reset button, and two objects created only when a search finds none. The panel's widgets are
 * made first and gathered in NodeJumpUI, then handed to the controller, which the toggle calls.
 * The story player is looked up during placement, so it must already exist for the jumper to
 * receive it.
 */
#include "app/scenes/devtools_placement.h"

#include "app/theme.h"
#include "app/widgets/text_field.h"
#include "app/widgets/widgets.h"
#include "devtools/cheat_system.h"
#include "devtools/node_jump_controller.h"
#include "devtools/node_jump_ui.h"
#include "devtools/storage_reset_button.h"
#include "devtools/web_gl_node_jump_bridge.h"
#include "devtools/web_paste_bridge.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "player/story_player.h"

namespace Reelplot {

using namespace Engine;

namespace {

constexpr float panelWidth = 1100;
// The status line, the lowest row, starts at spacing + 350 and is 48 high: it ends at spacing +
// 398, so a further row needs a taller panel.
constexpr float panelHeight = 460;
constexpr float lineHeight = 48;

/// A row across the panel, inset from its sides, `top` below its top edge.
void PlaceRow(GameObject& object, float top, float height) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    // The anchors span the parent's width, so this width is a difference from it: the centred
    // pivot shares it out as one margin at each side.
    rect.SetSizeDelta({-2 * Theme::spacingLarge, height});
}

// Fixed size, centred on the parent's top edge. Unlike the `top` of PlaceRow, y points up here, so
// callers pass negative values to go down.
RectTransform& PlaceFromTop(GameObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

/// A tool's toggle; the developer menu places it in its row.
Button& MenuButton(GameObject& canvas, const std::string& name, const std::string& label) {
    return Widgets::MakeButton(canvas, name, label, Widgets::ButtonStyle::Secondary);
}

Text& PanelLine(GameObject& panel, const std::string& name, float top, float size) {
    Text& text = Widgets::MakeLabel(panel, name, "", size);
    PlaceRow(text.Object(), top, lineHeight);
    text.SetRichText(false);
    return text;
}

/// The jumper's panel at the top, clear of the developer menu's row and of the in-play controls at the bottom.
void PlaceNodeJumper(GameObject& canvas) {
    // The controller's host stands beside the panel, not in it, so it stays active while the panel
    // is hidden and can open it again.
    GameObject& host = GameObject::Create("NodeJumpController", &canvas);
    GameObject& panel = Widgets::MakePanel(canvas, "NodeJumpPanel");
    PlaceFromTop(panel, {0, -Theme::spacing}, {panelWidth, panelHeight});
    // Within the screen's width when it is narrower than the panel, as in portrait.
    panel.Transform().SetAnchors({0.05f, 1}, {0.95f, 1});
    // With the anchors apart, this width is added to the stretch between them: 0 gives 972 on a
    // canvas 1080 wide, where keeping panelWidth would add another 1100.
    panel.Transform().SetSizeDelta({0, panelHeight});
    NodeJumpUI& labels = panel.AddComponent<NodeJumpUI>();
    labels.titleText = &PanelLine(panel, "Title", Theme::spacing, Theme::headingSize);
    // The heading needs more than lineHeight; at 64 high it still ends 20 above the current node's
    // line, which starts at spacing + 84.
    PlaceRow(labels.titleText->Object(), Theme::spacing, 64);
    labels.currentNodeText = &PanelLine(panel, "CurrentNode", Theme::spacing + 84, Theme::captionSize);
    GameObject& fieldArea = GameObject::Create("NodeIdField", &panel);
    PlaceRow(fieldArea, Theme::spacing + 140, Theme::tapTarget);
    labels.nodeIdInput = &Widgets::MakeTextField(fieldArea, "Field", "输入节点ID...", Theme::bodySize);
    labels.jumpButton = &Widgets::MakeButton(panel, "JumpButton", "跳转");
    // Half a button plus the small spacing to either side of the middle leaves twice that spacing
    // between the two buttons.
    PlaceFromTop(labels.jumpButton->Object(),
                 {-(Theme::buttonWidth / 2 + Theme::spacingSmall), -(Theme::spacing + 250)},
                 {Theme::buttonWidth, Theme::tapTarget});
    labels.closeButton = &Widgets::MakeButton(panel, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    PlaceFromTop(labels.closeButton->Object(), {Theme::buttonWidth / 2 + Theme::spacingSmall, -(Theme::spacing + 250)},
                 {Theme::buttonWidth, Theme::tapTarget});
    labels.statusText = &PanelLine(panel, "Status", Theme::spacing + 350, Theme::captionSize);
    labels.jumpPanel = &panel;
    panel.SetActive(false);

    WebPasteBridge& paste = host.AddComponent<WebPasteBridge>();
    paste.defaultInputField = labels.nodeIdInput;
    NodeJumpController& jumper = host.AddComponent<NodeJumpController>();
    // The in-play screen starts hidden, so the search has to include inactive objects.
    jumper.storyPlayer = FindObjectOfType<StoryPlayer>(true);
    jumper.jumpPanel = &panel;
    jumper.nodeIdInput = labels.nodeIdInput;
    jumper.jumpButton = labels.jumpButton;
    jumper.closeButton = labels.closeButton;
    jumper.statusText = labels.statusText;
    jumper.currentNodeText = labels.currentNodeText;
    jumper.webPasteBridge = &paste;
    labels.jumpController = &jumper;
    MenuButton(canvas, "NodeJumpToggle", "节点跳转").onClick.Add(&jumper, &NodeJumpController::ToggleJumpPanel);
}

void PlaceStorageReset(GameObject& canvas) {
    Button& button = MenuButton(canvas, "StorageResetButton", "重置存档");
    button.Object().AddComponent<StorageResetButton>();
}

/// Both outlive scene loads; a reload finds them.
void PlacePersistentTools() {
    // Inactive objects count too, so a switched-off bridge does not lead to a second one.
    if (!FindObjectOfType<WebGLNodeJumpBridge>(true))
        GameObject::Create(std::string(WebGLNodeJumpBridge::ObjectName)).AddComponent<WebGLNodeJumpBridge>();
    if (!FindObjectOfType<CheatSystem>(true))
        GameObject::Create("CheatSystem").AddComponent<CheatSystem>();
}

}  // namespace

void PlaceDeveloperTools(GameObject& canvas) {
    PlaceNodeJumper(canvas);
    PlaceStorageReset(canvas);
    PlacePersistentTools();
}

}  // namespace Reelplot
