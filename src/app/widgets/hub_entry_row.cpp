#include "app/widgets/hub_entry_row.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"

namespace Reelplot {

using namespace TemplateParts;
using namespace Engine;

namespace {

constexpr const char* RowName = "HubEntryRow";
/// The continue band that the chapter selection keeps at its bottom centre.
constexpr const char* ContinueBand = "Selection";
constexpr float Disc = 104;
constexpr float LabelHeight = 36;
constexpr float BottomMargin = 40;
constexpr float SideMargin = 64;

}  // namespace

GameObject& HubEntryRow(GameObject& hubScreen) {
    if (GameObject* existing = hubScreen.FindChild(RowName))
        return *existing;
    GameObject& row = Child(RowName, hubScreen);
    RectTransform& rect = row.Transform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({SideMargin, BottomMargin + LabelHeight + 6});
    rect.SetSizeDelta({0, Disc});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::spacingLarge + 8);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    row.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    if (GameObject* band = hubScreen.FindChild(ContinueBand)) {
        KeepClear& clear = row.AddComponent<KeepClear>();
        clear.way = KeepClear::Way::Up;
        clear.controls = {&band->Transform()};
    }
    return row;
}

HubEntryButton AddHubEntryButton(GameObject& row, const std::string& name, std::string_view icon,
                                 const std::string& label) {
    GameObject& object = Child(name, row);
    object.Transform().SetSizeDelta({Disc, Disc});
    AddPanel(object, Theme::panel, Disc / 2);
    Button& button = object.AddComponent<Button>();
    GameObject& glyph = Child("Icon", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image& image = AddIcon(glyph, icon);
    GameObject& caption = Child("Label", object);
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -6}, {160, LabelHeight});
    Text& text = AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter);
    text.SetText(label);
    // The label under the disc is part of what a finger may aim at.
    text.SetRaycastTarget(true);
    return {button, image};
}

}  // namespace Reelplot
