/*
 * Builds the dialog in which the player answers a story character: a scrim over the screen with a
 * window of fixed size on it. The template's function adds the SimpleTextInputDialog first, and
 * the header, field and footer builders then put their parts in the window and store pointers to
 * them on it. The window has no layout group, so the three builders share its height by plain sums
 * over the same theme spacings, and a change in one can make it run into the next.
 */
#include "app/templates/text_input_dialog_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/view/simple_text_input_dialog.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// With L for Theme::spacingLarge, header and field end at 2L + 96 + 220 = 2L + 316 from the top.
// The hint and the buttons below have to fit in the rest of the 600.
constexpr Vector2 WindowSize{1040, 600};
constexpr float AvatarSize = 96;
constexpr float FieldHeight = 220;
constexpr Color FieldFill{1, 1, 1, 0.08f};
/// Nearly opaque: a dialogue line behind the box must not show through what the player types.
constexpr Color WindowFill{0.08f, 0.08f, 0.11f, 0.98f};
constexpr std::string_view AvatarPath = "UI/Common/Avatar";

void BuildHeader(GameObject& window, SimpleTextInputDialog& dialog) {
    GameObject& avatar = Child("NpcAvatar", window);
    Place(avatar, {0, 1}, {0, 1}, {Theme::spacingLarge, -Theme::spacingLarge}, {AvatarSize, AvatarSize});
    Image& image = AddIcon(avatar, AvatarPath);
    dialog.npcAvatarImage = &image;
    // Read back from the image, so it must come after AddIcon has set the sprite. It keeps the
    // built-in picture at hand when the image shows another one.
    dialog.npcAvatarDefaultSprite = image.GetSprite();

    GameObject& title = Child("Title", window);
    RectTransform& rect = title.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    // The title starts one spacing to the right of the avatar. Its size delta takes off this
    // offset and a large spacing on the right, so it fills the rest of the window's width.
    const float left = Theme::spacingLarge + AvatarSize + Theme::spacing;
    rect.SetSizeDelta({-left - Theme::spacingLarge, AvatarSize});
    rect.SetAnchoredPosition({left, -Theme::spacingLarge});
    Text& text = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    text.SetText("你想说些什么？");
    dialog.titleText = &text;
}

void BuildField(GameObject& window, SimpleTextInputDialog& dialog) {
    GameObject& field = Child("InputField", window);
    RectTransform& rect = field.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * Theme::spacingLarge, FieldHeight});
    // The avatar ends at spacingLarge + 96 from the top, and the second spacingLarge is the gap
    // between it and the field.
    rect.SetAnchoredPosition({0, -(2 * Theme::spacingLarge + AvatarSize)});
    AddPanel(field, FieldFill, Theme::buttonRadius);
    InputField& input = field.AddComponent<InputField>();
    // Enter starts a new line here and does not end the input. The limit below holds the answer to
    // 200 characters.
    input.SetLineType(InputField::LineType::MultiLineNewline);
    input.SetCaretColor(Theme::accent);
    input.SetCharacterLimit(200);

    GameObject& typed = Stretched("Text", field);
    typed.Transform().SetSizeDelta({-2 * Theme::spacing, -2 * Theme::spacing});
    Text& text = AddText(typed, Theme::bodySize, Theme::textPrimary, TextAnchor::UpperLeft);
    // Tags such as <b> in the player's words are shown as typed and do not change the style.
    text.SetRichText(false);
    GameObject& hint = Stretched("Placeholder", field);
    // The same inset and alignment as the typed text, so the placeholder stands exactly where the
    // first character will appear.
    hint.Transform().SetSizeDelta({-2 * Theme::spacing, -2 * Theme::spacing});
    Text& placeholder = AddText(hint, Theme::bodySize, Theme::textSecondary, TextAnchor::UpperLeft);
    placeholder.SetText("输入你想说的话...");
    // The field has to be told which text shows the input and which is the placeholder. Both let
    // taps through, so a tap on the words reaches the field's panel behind them.
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    dialog.inputField = &input;
    dialog.placeholderText = &placeholder;
}

void BuildFooter(GameObject& window, SimpleTextInputDialog& dialog) {
    GameObject& hint = Child("Hint", window);
    RectTransform& hintRect = hint.Transform();
    hintRect.SetAnchors({0, 0}, {1, 0});
    hintRect.SetPivot({0.5f, 0});
    hintRect.SetSizeDelta({-2 * Theme::spacingLarge, 40});
    // Lifts the hint over the buttons, which stand spacingLarge above the bottom and are one
    // tapTarget high, and adds a small gap. It holds no words until the dialog has something to
    // say.
    hintRect.SetAnchoredPosition({0, Theme::spacingLarge + Theme::tapTarget + Theme::spacingSmall});
    dialog.hintText = &AddText(hint, Theme::captionSize, Theme::danger, TextAnchor::MiddleLeft);

    GameObject& buttons = Child("Buttons", window);
    // The holder is exactly two buttons and one spacing wide. With cancel on its left edge and
    // confirm on its right, the spacing is what remains between them.
    Place(buttons, {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge},
          {2 * Theme::buttonWidth + Theme::spacing, Theme::tapTarget});
    Button& cancel = Widgets::MakeButton(buttons, "CancelButton", "取消", Widgets::ButtonStyle::Secondary);
    Place(cancel.Object(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {Theme::buttonWidth, Theme::tapTarget});
    Button& confirm = Widgets::MakeButton(buttons, "ConfirmButton", "确认", Widgets::ButtonStyle::Primary);
    Place(confirm.Object(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {Theme::buttonWidth, Theme::tapTarget});
    dialog.cancelButton = &cancel;
    dialog.confirmButton = &confirm;
}

}  // namespace

ObjectTemplate TextInputDialogTemplate() {
    return {"TextInputDialog", [](GameObject& root) {
                root.Transform().Stretch();
                SimpleTextInputDialog& dialog = root.AddComponent<SimpleTextInputDialog>();
                // The dimmed screen takes every tap around the box: the story waits for an answer.
                Stretched("Scrim", root).AddComponent<Image>().SetColor(Theme::scrim);
                GameObject& window = Child("Window", root);
                Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
                AddPanel(window, WindowFill);
                BuildHeader(window, dialog);
                BuildField(window, dialog);
                BuildFooter(window, dialog);
            }};
}

}  // namespace Reelplot
