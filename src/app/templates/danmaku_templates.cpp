/*
 * Builds the look of one bullet comment and the controls for writing comments and switching them
 * on and off. The controls' root gets its controller first; the helpers then create the round
 * buttons and the input bar, and the widgets are stored in that controller. The bar is closed once
 * it is filled, and the controller is initialised again now that it has its widgets. The caller
 * receives the controller and the main objects, among them the open button, to which no handler is
 * added here.
 */
#include "app/templates/danmaku_templates.h"

#include "app/templates/round_button_parts.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/fit_within.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "online/danmaku_ui_controller.h"

#include <string_view>

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr std::string_view CommentsIcon = "UI/Comments/Comments";
constexpr std::string_view CommentsOffIcon = "UI/Comments/CommentsOff";
constexpr std::string_view WriteIcon = "UI/Comments/CommentsWrite";
constexpr std::string_view ArrowIcon = "UI/Common/ArrowUp";

// Widgets one tap target high, centred in the bar, keep a small spacing above and below.
constexpr float BarHeight = Theme::tapTarget + 2 * Theme::spacingSmall;
constexpr float FieldWidth = 440;
constexpr float TypeWidth = 210;
constexpr float ColorWidth = 160;
constexpr float SendWidth = 150;
// Has to match the row laid out in MakeBar: two outer margins, five widgets and the four gaps
// between them. With a tap target of 100 and a small spacing of 10 the bar is 1120 wide; the send
// button ends at 1000 and the close button, placed from the right, starts at 1010. A changed width
// must go through these constants, or the two ends drift apart.
constexpr float BarWidth = 2 * Theme::spacingSmall + FieldWidth + TypeWidth + ColorWidth + SendWidth +
                           Theme::tapTarget + 4 * Theme::spacingSmall;
constexpr Color FieldFill{1, 1, 1, 0.08f};
constexpr float CommentTextSize = 36;

/// A round button of the column at the right edge.
RoundButtonParts MakeEdgeButton(GameObject& parent, const std::string& name, float top, std::string_view icon,
                                const std::string& caption) {
    // The round button is made first and then moved to its place at the edge, `top` being the
    // distance from the upper edge.
    const RoundButtonParts parts = MakeRoundButton(parent, name, icon, caption);
    PlaceAtPlayEdge(parts.object, top);
    return parts;
}

// Builds the text field at `left` in the bar. The typed text and the hint are two children with
// the same inset, so the first letter typed appears where the hint began.
Engine::InputField& MakeField(GameObject& bar, float left) {
    GameObject& field = Child("DanmakuInput", bar);
    Place(field, {0, 0.5f}, {0, 0.5f}, {left, 0}, {FieldWidth, Theme::tapTarget});
    AddPanel(field, FieldFill, Theme::buttonRadius);
    Engine::InputField& input = field.AddComponent<Engine::InputField>();
    input.SetCaretColor(Theme::accent);
    GameObject& typed = Stretched("Text", field);
    // The stretched rect shrinks about its centre, which leaves one Theme::spacing free at either
    // side.
    typed.Transform().SetSizeDelta({-2 * Theme::spacing, 0});
    Engine::Text& text = AddText(typed, Theme::bodySize, Theme::textPrimary, Engine::TextAnchor::MiddleLeft);
    // Tags that a player types stay visible as characters instead of changing the style of the
    // text.
    text.SetRichText(false);
    text.SetHorizontalOverflow(Engine::Text::HorizontalOverflow::Overflow);
    GameObject& hint = Stretched("Placeholder", field);
    hint.Transform().SetSizeDelta({-2 * Theme::spacing, 0});
    Engine::Text& placeholder = AddText(hint, Theme::bodySize, Theme::textSecondary, Engine::TextAnchor::MiddleLeft);
    placeholder.SetText("发一条弹幕...");
    // The field cannot find its children by itself here: both are given to it explicitly, once
    // they are set up.
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    return input;
}

/// One option of an open choice list: its text at the theme's size, the chosen one marked in the accent colour.
ObjectTemplate ChoiceItemTemplate() {
    return {"Item", [](GameObject& root) {
                Engine::Image& background = root.AddComponent<Engine::Image>();
                background.SetColor(FieldFill);
                // The toggle shows its check graphic for the chosen option alone, so the accent
                // bar is the mark of the choice.
                Engine::Toggle& toggle = root.AddComponent<Engine::Toggle>();
                GameObject& mark = Child("Item Checkmark", root);
                // A thin bar, 6 wide, that stops 12 short of the row's upper and lower edges.
                Place(mark, {0, 0.5f}, {0, 0.5f}, {Theme::spacingSmall, 0}, {6, Theme::tapTarget - 24});
                Engine::Image& bar = mark.AddComponent<Engine::Image>();
                bar.SetColor(Theme::accent);
                // The mark lies over the row and would otherwise catch the tap itself.
                bar.SetRaycastTarget(false);
                toggle.SetCheckGraphic(&bar);
                GameObject& label = Stretched("Item Label", root);
                // With the shift below, the label is inset by spacing plus half a small spacing on
                // the left, to clear the mark, and by that much less on the right.
                label.Transform().SetSizeDelta({-2 * Theme::spacing, 0});
                label.Transform().SetAnchoredPosition({Theme::spacingSmall / 2, 0});
                AddText(label, Theme::captionSize, Theme::textPrimary, Engine::TextAnchor::MiddleLeft);
            }};
}

// Builds a closed choice without options; those have to come from whoever receives the dropdown.
// Rows get their height from the dropdown, not from the item template.
Engine::Dropdown& MakeChoice(GameObject& bar, const std::string& name, float left, float width) {
    GameObject& object = Child(name, bar);
    Place(object, {0, 0.5f}, {0, 0.5f}, {left, 0}, {width, Theme::tapTarget});
    AddPanel(object, FieldFill, Theme::buttonRadius);
    Engine::Dropdown& dropdown = object.AddComponent<Engine::Dropdown>();
    dropdown.SetItemTemplate(ChoiceItemTemplate());
    dropdown.SetItemHeight(Theme::tapTarget);
    // Six rows at most are visible at once; a longer list is held at this height.
    dropdown.SetMaxListHeight(6 * Theme::tapTarget);
    GameObject& caption = Stretched("Label", object);
    // Takes the arrow's 28 off the right side alone: the extra 28 narrows the rect and the shift
    // of -14 moves it left, so the caption still starts one spacing from the left edge.
    caption.Transform().SetSizeDelta({-2 * Theme::spacing - 28, 0});
    caption.Transform().SetAnchoredPosition({-14, 0});
    dropdown.SetCaptionText(&AddText(caption, Theme::captionSize, Theme::textPrimary, Engine::TextAnchor::MiddleLeft));
    GameObject& arrow = Child("Arrow", object);
    Place(arrow, {1, 0.5f}, {1, 0.5f}, {-Theme::spacingSmall, 0}, {28, 28});
    AddIcon(arrow, ArrowIcon);
    return dropdown;
}

// `bar` is where the button is put and `closed` is what it hides; the one call here passes the
// same object for both.
Engine::Button& MakeCloseButton(GameObject& bar, GameObject& closed) {
    GameObject& object = Child("CloseDanmakuBar", bar);
    Place(object, {1, 0.5f}, {1, 0.5f}, {-Theme::spacingSmall, 0}, {Theme::tapTarget, Theme::tapTarget});
    AddPanel(object, FieldFill, Theme::tapTarget / 2);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    GameObject& label = Stretched("Label", object);
    AddText(label, Theme::bodySize, Theme::textSecondary, Engine::TextAnchor::MiddleCenter).SetText("×");
    // Inside the handler `bar` is the captured handle to `closed`, not the parameter of that name.
    // It is tested before use, so a press after the object is gone does nothing. The bar is
    // hidden, not destroyed, and can be shown again.
    button.onClick.Add(&closed, [bar = Handle<GameObject>(closed)] {
        if (bar)
            bar->SetActive(false);
    });
    return button;
}

// Lays the widgets out from left to right and stores the field, both choices and the send button
// in the controller. Anchor and pivot are the lower left corner, so the bar keeps its margin
// there.
GameObject& MakeBar(GameObject& parent, DanmakuUIController& controller) {
    GameObject& bar = Child("DanmakuInputBar", parent);
    Place(bar, {0, 0}, {0, 0}, {Theme::spacingLarge, Theme::spacingLarge}, {BarWidth, BarHeight});
    AddPanel(bar, Theme::panel);
    controller.SetInputGroup(&bar.AddComponent<Engine::CanvasGroup>());
    bar.AddComponent<FitWithin>();

    // The running left edge: each widget is placed at it, then it moves on by that widget's width
    // and a gap. A widget put in between needs its own step here and its share in BarWidth.
    float left = Theme::spacingSmall;
    controller.standardInputField = &MakeField(bar, left);
    left += FieldWidth + Theme::spacingSmall;
    controller.standardTypeDropdown = &MakeChoice(bar, "DanmakuType", left, TypeWidth);
    left += TypeWidth + Theme::spacingSmall;
    controller.standardColorDropdown = &MakeChoice(bar, "DanmakuColor", left, ColorWidth);
    left += ColorWidth + Theme::spacingSmall;
    Engine::Button& send = Widgets::MakeButton(bar, "SendDanmaku", "发送");
    Place(send.Object(), {0, 0.5f}, {0, 0.5f}, {left, 0}, {SendWidth, Theme::tapTarget});
    controller.sendButton = &send;
    MakeCloseButton(bar, bar);
    return bar;
}

}  // namespace

ObjectTemplate DanmakuTemplate() {
    return {"Danmaku", [](GameObject& root) {
                GameObject& line = Stretched("Text", root);
                Engine::Text& text =
                    AddText(line, CommentTextSize, Theme::textPrimary, Engine::TextAnchor::MiddleCenter, true);
                // Other players' words, shown as they wrote them.
                text.SetRichText(false);
                // Keeps a comment on one line, even when it is longer than its root is wide.
                text.SetHorizontalOverflow(Engine::Text::HorizontalOverflow::Overflow);
            }};
}

// Creates the controller before its widgets because MakeBar writes into it while building. The
// struct returned holds plain pointers into the tree under `parent`, so they last no longer than
// that tree.
BuiltDanmakuControls BuildDanmakuControls(GameObject& parent, float top) {
    GameObject& root = Stretched("DanmakuControls", parent);
    DanmakuUIController& controller = root.AddComponent<DanmakuUIController>();

    const RoundButtonParts open = MakeEdgeButton(root, "DanmakuButton", top, WriteIcon, "弹幕");
    // The button is added but not connected; the caller reaches it through openButton.
    open.object.AddComponent<Engine::Button>();

    // Under the comment button, in the column of round buttons at the edge.
    const float switchTop = top + Theme::tapTarget + Theme::spacing;
    // With a top of 200, a tap target of 100 and a spacing of 20, the switch stands at 320. Its
    // caption starts with the text of the on state.
    const RoundButtonParts shown =
        MakeEdgeButton(root, "DanmakuSwitch", switchTop, CommentsIcon, DanmakuUIController::ToggleTextOn);
    controller.danmakuVisibilityToggle = &shown.object.AddComponent<Engine::Toggle>();
    controller.danmakuOnIcon = &shown.icon;
    // The off icon is a second picture over the on icon, and both are active at this point. The
    // controller gets the two so that one can be shown in place of the other.
    GameObject& offGlyph = Child("OffIcon", shown.object);
    Place(offGlyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {48, 48});
    controller.danmakuOffIcon = &AddIcon(offGlyph, CommentsOffIcon);
    controller.danmakuToggleTextStandard = &shown.caption;

    GameObject& bar = MakeBar(root, controller);
    // Closed only after it is complete; the controller keeps its pointers to the field, choices
    // and button inside.
    bar.SetActive(false);
    // The widgets came after the panel: its set-up runs again with them (attaching nothing twice).
    controller.Initialize();
    return {&controller, &open.object, &shown.object, &bar};
}

}  // namespace Reelplot
