/*
 * Opens a list of options over the rest of the UI and turns a tap on a row into the control's
 * value. Show puts two surfaces under the root canvas: a blocker that closes the list when tapped,
 * and the list itself, whose rows are bound to Choose. Choose closes the list and hands the index
 * on to Set, which clamps it, refreshes the caption and raises the event. Rows are made from the
 * options as they stand at opening, and Hide takes both surfaces down again.
 */
#include "engine/ui/dropdown.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

/// Above every canvas the game sorts, with the blocker just under the list.
constexpr int listSortOrder = 30000;

// Gives the object its own place in the sorting, whatever canvas it sits under, and its own
// raycaster: the list sorts at 30000, the blocker at 29999.
void MakeSurface(GameObject& object, int sortOrder) {
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortOrder(sortOrder);
    object.AddComponent<GraphicRaycaster>();
}

}  // namespace

void Dropdown::SetOptions(std::vector<Option> value) {
    options = std::move(value);
    // Brings the old index into range before the new options are read with it: value 4 with two
    // options becomes 1.
    Set(this->value, false);
    // Set returns early when the index still fits, yet the text at that index may have changed.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Option>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        options.push_back({text, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
    // An index out of range is pulled in, not refused: with three options 7 becomes 2 and -1
    // becomes 0. An empty list keeps 0, which RefreshShownValue shows as no text.
    const int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value)
        return;
    value = clamped;
    RefreshShownValue();
    if (notify)
        onValueChanged.Raise(value);
}

void Dropdown::RefreshShownValue() {
    const Option* shown = options.empty() ? nullptr : &options[static_cast<size_t>(value)];
    if (Text* caption = captionText.Get())
        caption->SetText(shown ? shown->text : "");
}

void Dropdown::SetCaptionText(Text* text) {
    captionText = text;
    RefreshShownValue();
}

ObjectTemplate Dropdown::DefaultItemTemplate(float height) {
    return {"Item", [height](GameObject& root) {
                root.Transform().SetSizeDelta({0, height});
                Image& background = root.AddComponent<Image>();
                background.SetColor({1, 1, 1, 0.08f});
                Toggle& toggle = root.AddComponent<Toggle>();

                GameObject& check = GameObject::Create("Item Checkmark", &root);
                check.Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
                check.Transform().SetAnchoredPosition({height * 0.4f, 0});
                check.Transform().SetSizeDelta({height * 0.3f, height * 0.3f});
                Image& mark = check.AddComponent<Image>();
                mark.SetColor({1, 1, 1, 1});
                mark.SetRaycastTarget(false);
                toggle.SetCheckGraphic(&mark);

                GameObject& label = GameObject::Create("Item Label", &root);
                label.Transform().Stretch();
                label.Transform().SetAnchoredPosition({height * 0.4f, 0});
                // With height 60 and a centred pivot the text starts 48 units from the left, past
                // the 18 unit mark centred at 24, and runs to the right edge.
                label.Transform().SetSizeDelta({-height * 0.8f, 0});
                Text& text = label.AddComponent<Text>();
                text.SetFontSize(height * 0.5f);
                text.SetAlignment(TextAnchor::MiddleLeft);
                text.SetRaycastTarget(false);
            }};
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas)
        return;
    GameObject& root = canvas->RootCanvas().Object();

    GameObject& shield = GameObject::Create("Blocker", &root);
    shield.Transform().Stretch();
    MakeSurface(shield, listSortOrder - 1);
    shield.AddComponent<Image>().SetColor({0, 0, 0, 0});
    shield.AddComponent<Button>().onClick.AddBound(this, [this] { Hide(); });
    blocker = &shield;

    list = &BuildList(root);
    LayoutRebuilder::RebuildAll();
}

GameObject& Dropdown::BuildList(GameObject& root) {
    const int count = static_cast<int>(options.size());
    // With rows of 60 and a limit of 400, five options give 300; ten would need 600, so they get
    // 400 and scroll.
    const float height = std::min(itemHeight * static_cast<float>(count), maxListHeight);
    GameObject& panel = GameObject::Create("Dropdown List", &root);
    MakeSurface(panel, listSortOrder);
    panel.AddComponent<Image>().SetColor({0.12f, 0.12f, 0.14f, 0.96f});
    RectTransform& place = panel.Transform();
    place.SetAnchors({0, 0}, {0, 0});
    const RectTransform::Area area = Transform().Rect();
    place.SetSizeDelta({area.width, height});

    // Below the control, or above it when there is no room below.
    const Vector2 bottomLeft = Transform().ToScreen({area.xMin, area.yMin});
    const Vector2 topLeft = Transform().ToScreen({area.xMin, area.yMin + area.height});
    const Canvas* rootCanvas = root.GetComponent<Canvas>();
    const float scale = rootCanvas ? rootCanvas->ScaleFactor() : 1.0f;
    // The height is in canvas units but screen positions are in pixels from the bottom, hence the
    // scale: 300 units at scale 1.5 need 450 pixels below the control.
    const bool roomBelow = bottomLeft.y - height * scale >= 0;
    // The pivot picks the corner that is pinned: the list's top left hangs from the control's
    // bottom left, or its bottom left stands on the control's top left.
    place.SetPivot(roomBelow ? Vector2{0, 1} : Vector2{0, 0});
    place.SetScreenPosition(roomBelow ? bottomLeft : topLeft);

    GameObject& viewport = GameObject::Create("Viewport", &panel);
    viewport.Transform().Stretch();
    viewport.AddComponent<RectMask2D>();
    GameObject& content = GameObject::Create("Content", &viewport);
    RectTransform& body = content.Transform();
    body.SetAnchors({0, 1}, {1, 1});
    body.SetPivot({0.5f, 1});
    body.SetSizeDelta({0, 0});
    VerticalLayoutGroup& column = content.AddComponent<VerticalLayoutGroup>();
    column.SetChildForceExpandHeight(false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);

    ScrollRect& scroll = panel.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetViewport(&viewport.Transform());
    scroll.SetContent(&body);

    for (int index = 0; index < count; ++index)
        AddItem(content, index);
    return panel;
}

void Dropdown::AddItem(GameObject& content, int index) {
    // The default is made anew for each row from the current item height; the reference keeps that
    // temporary alive until the method ends.
    const ObjectTemplate& build = item ? item : DefaultItemTemplate(itemHeight);
    GameObject& entry = Instantiate(build, &content);
    const Option& option = options[static_cast<size_t>(index)];
    entry.SetName("Item " + std::to_string(index) + ": " + option.text);
    entry.AddComponent<LayoutElement>().SetPreferredHeight(itemHeight);
    if (Text* label = entry.GetComponentInChildren<Text>(true))
        label->SetText(option.text);
    if (GameObject* picture = entry.FindChild("Item Image"))
        if (Image* image = picture->GetComponent<Image>()) {
            image->SetSprite(option.image);
            image->SetEnabled(static_cast<bool>(option.image));
        }
    if (Toggle* toggle = entry.GetComponentInChildren<Toggle>(true)) {
        // Set silently and before the binding below, since marking the current row must not count
        // as choosing it.
        toggle->SetIsOnWithoutNotify(index == value);
        // A change either way chooses: tapping the row that is already on turns it off, which
        // closes the list and leaves the value alone.
        toggle->onValueChanged.AddBound(this, [this, index](bool) { Choose(index); });
    }
}

void Dropdown::Choose(int index) {
    // Closed first, so that listeners of the value find the list gone and can open it again.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Out of sight and out of reach at once; gone at the end of the frame.
    for (Handle<GameObject>* part : {&list, &blocker}) {
        if (GameObject* object = part->Get()) {
            object->SetActive(false);
            Destroy(object);
        }
        *part = nullptr;
    }
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.button == 0)
        Show();
}

void Dropdown::OnDisable() {
    // Both surfaces hang under the root canvas, not under this object, so they would stay on the
    // screen without this.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace Reelplot::Engine
