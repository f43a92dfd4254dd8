/*
 * Gathers the tools' buttons into one row that the 开发 button opens and closes. `Make` reparents
 * the toggles it is given, lays them out left to right at a fixed width, and hides the row before
 * wiring the click.
 */
#include "app/widgets/developer_menu.h"

#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"

namespace Reelplot::DeveloperMenu {

using namespace Engine;

namespace {

constexpr float menuButtonWidth = 130;
constexpr float toggleWidth = 160;

/// Left edge at `left`, top edge on the row's line.
void PlaceOnRow(GameObject& object, float left, float width) {
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, rowAnchor}, {0, rowAnchor});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({left, 0});
    rect.SetSizeDelta({width, rowHeight});
}

}  // namespace

void Make(GameObject& canvas, const std::vector<Handle<GameObject>>& toggles) {
    Button& menuButton = Widgets::MakeButton(canvas, "DeveloperMenuToggle", "开发", Widgets::ButtonStyle::Secondary);
    PlaceOnRow(menuButton.Object(), Theme::spacing, menuButtonWidth);
    GameObject& row = GameObject::Create("DeveloperMenu", &canvas);
    RectTransform& rect = row.Transform();
    // Stretched over the whole canvas, so that `rowAnchor` means the same height for the toggles
    // inside as for the menu button outside.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    float left = Theme::spacing + menuButtonWidth + Theme::spacingSmall;
    for (const Handle<GameObject>& toggle : toggles) {
        // An empty handle is skipped before `left` advances, so it leaves no gap in the row.
        if (!toggle)
            continue;
        toggle->SetParent(&row, false);
        PlaceOnRow(*toggle, left, toggleWidth);
        left += toggleWidth + Theme::spacingSmall;
    }
    row.SetActive(false);
    const Handle<GameObject> shown = &row;
    menuButton.onClick.Add(Observed(row), [shown] {
        if (GameObject* current = shown.Get())
            current->SetActive(!current->ActiveSelf());
    });
}

}  // namespace Reelplot::DeveloperMenu
