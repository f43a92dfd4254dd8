// The text input dialog's form as built at run time, when no template gives one.

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "player/view/simple_text_input_dialog.h"

namespace Reelplot {

namespace {

/// Anchors, pivot and the offsets of the lower left and upper right corners from their anchors.
RectTransform& Frame(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 offsetMin,
                     Vector2 offsetMax) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    // The size is relative to the span of the anchors, so it is negative where the rectangle is
    // narrower than its parent. The position is that of the pivot: the title's offsets {92, -64}
    // and {-24, -20} with pivot {0.5, 1} give size {-116, 44} and position {34, -20}, which is 564
    // wide in a panel of 680.
    const Vector2 size = offsetMax - offsetMin;
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({offsetMin.x + size.x * pivot.x, offsetMin.y + size.y * pivot.y});
    return rect;
}

RectTransform& Inset(GameObject& object, float inset) {
    // The upper right offset is negated because it points inwards: an inset of 12 gives size {-24,
    // -24} at position {0, 0}.
    return Frame(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {inset, inset}, {-inset, -inset});
}

GameObject& Made(const char* name, GameObject& parent) {
    return GameObject::Create(name, &parent);
}

Engine::Image& Fill(GameObject& object, const Color& color) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    return image;
}

Engine::Text& Label(GameObject& object, const std::string& text, float size, const Color& color,
                    Engine::TextAnchor alignment) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // Labels take no pointer hits, so a click on a button's caption reaches the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Engine::Button& CreateButton(GameObject& parent, const std::string& label, Vector2 position, const Color& background,
                             const Color& labelColor) {
    GameObject& object = GameObject::Create(label + "Button", &parent);
    RectTransform& rect = object.Transform();
    // The position is measured from the middle of the parent's lower edge to the middle of the
    // button's lower edge.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({180, 52});
    rect.SetAnchoredPosition(position);
    Fill(object, background);
    auto& button = object.AddComponent<Engine::Button>();
    GameObject& text = Made("Text", object);
    text.Transform().Stretch();
    Label(text, label, 22, labelColor, Engine::TextAnchor::MiddleCenter);
    return button;
}

/// The dimming mask over the whole dialog, and the white panel centred on it.
GameObject& BuildPanel(GameObject& dialog) {
    GameObject& mask = Made("Mask", dialog);
    mask.Transform().Stretch();
    Fill(mask, {0, 0, 0, 0.55f});

    GameObject& panel = Made("Panel", mask);
    RectTransform& panelRect = panel.Transform();
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect.SetPivot({0.5f, 0.5f});
    // The pieces below are placed by fixed distances that add up within this height of 320. From
    // the top, the title takes 20 to 64, the input 78 to 196, the hint 204 to 232 and the button
    // row 242 to 300. Changing one means checking its neighbours.
    panelRect.SetSizeDelta({680, 320});
    panelRect.SetAnchoredPosition({0, 0});
    Fill(panel, Color::White());
    return panel;
}

}  // namespace

void SimpleTextInputDialog::BuildUI(const std::string& title, const std::string& placeholder,
                                    const std::string& defaultValue) {
    GameObject& panel = BuildPanel(Object());
    // An avatar image already set on the component is kept.
    if (!npcAvatarImage)
        BuildAvatar(panel);

    GameObject& titleObject = Made("Title", panel);
    // Starts at 92 to clear the avatar, which spans 24 to 80 from the left.
    Frame(titleObject, {0, 1}, {1, 1}, {0.5f, 1}, {92, -64}, {-24, -20});
    titleText = &Label(titleObject, title.empty() ? "请输入内容" : title, 28, {0.12f, 0.12f, 0.12f, 1},
                       Engine::TextAnchor::MiddleLeft);

    BuildInputField(panel, placeholder, defaultValue);

    GameObject& hintObject = Made("Hint", panel);
    Frame(hintObject, {0, 0}, {1, 0}, {0.5f, 0}, {24, 88}, {-24, 116});
    // Created empty; UpdateConfirmState below fills it straight away when the default value is
    // blank.
    runtimeHintText = &Label(hintObject, "", 20, {0.86f, 0.2f, 0.2f, 1}, Engine::TextAnchor::MiddleLeft);

    BuildButtons(panel);
    // Needs the input field, and the next call needs the hint and the confirm button as well, so
    // both come after all the parts are built.
    FocusInput();
    UpdateConfirmState();
}

void SimpleTextInputDialog::BuildAvatar(GameObject& panel) {
    GameObject& avatar = Made("NpcAvatar", panel);
    RectTransform& avatarRect = avatar.Transform();
    avatarRect.SetAnchors({0, 1}, {0, 1});
    avatarRect.SetPivot({0, 1});
    avatarRect.SetSizeDelta({56, 56});
    avatarRect.SetAnchoredPosition({24, -22});
    auto& image = avatar.AddComponent<Engine::Image>();
    // Fits a picture that is not square into the 56 by 56 frame without stretching it. The sprite
    // itself is set by TryLoadCharacterAvatar, once BuildUI has returned.
    image.SetPreserveAspect(true);
    npcAvatarImage = &image;
}

void SimpleTextInputDialog::BuildInputField(GameObject& panel, const std::string& placeholder,
                                            const std::string& defaultValue) {
    GameObject& inputBackground = Made("InputBackground", panel);
    Frame(inputBackground, {0, 1}, {1, 1}, {0.5f, 1}, {24, -196}, {-24, -78});
    Fill(inputBackground, {0.96f, 0.96f, 0.96f, 1});

    GameObject& fieldObject = Made("InputField", inputBackground);
    Inset(fieldObject, 12);
    Fill(fieldObject, Color::White());
    auto& field = fieldObject.AddComponent<Engine::InputField>();

    GameObject& textObject = Made("Text", fieldObject);
    Inset(textObject, 10);
    Engine::Text& fieldText = Label(textObject, "", 24, {0.1f, 0.1f, 0.1f, 1}, Engine::TextAnchor::MiddleLeft);
    // Typed markup such as <b> is shown as the characters it is, not applied as formatting.
    fieldText.SetRichText(false);

    GameObject& placeholderObject = Made("Placeholder", fieldObject);
    Inset(placeholderObject, 10);
    placeholderText = &Label(placeholderObject, placeholder.empty() ? "输入你想说的话..." : placeholder, 24,
                             {0.65f, 0.65f, 0.65f, 1}, Engine::TextAnchor::MiddleLeft);

    field.SetTextComponent(&fieldText);
    field.SetPlaceholder(placeholderText.Get());
    // The field accepts line breaks, while Update takes Enter without Shift as confirming.
    field.SetLineType(Engine::InputField::LineType::MultiLineNewline);
    // Set after the text component is attached and before the listener is added; BuildUI brings
    // the button and hint in line with it at the end.
    field.SetText(defaultValue);
    runtimeInputField = &field;
    // The id is kept so that OnDestroy can remove the listener.
    valueChangedListener = field.onValueChanged.Add(this, &SimpleTextInputDialog::OnInputValueChanged);
}

void SimpleTextInputDialog::BuildButtons(GameObject& panel) {
    GameObject& row = Made("ButtonRow", panel);
    Frame(row, {0, 0}, {1, 0}, {0.5f, 0}, {24, 20}, {-24, 78});
    // At 180 wide and centred on -110 and 110, the buttons span -200 to -20 and 20 to 200, leaving
    // a gap of 40.
    Engine::Button& cancel = CreateButton(row, "取消", {-110, 0}, {0.82f, 0.82f, 0.82f, 1}, {0.2f, 0.2f, 0.2f, 1});
    cancel.onClick.Add(this, &SimpleTextInputDialog::Cancel);
    Engine::Button& confirm = CreateButton(row, "确认", {110, 0}, {0.11f, 0.57f, 0.98f, 1}, Color::White());
    confirm.onClick.Add(this, &SimpleTextInputDialog::TrySubmit);
    // Kept because UpdateConfirmState switches it on and off; the cancel button stays usable
    // throughout and needs no handle.
    runtimeConfirmButton = &confirm;
}

}  // namespace Reelplot
