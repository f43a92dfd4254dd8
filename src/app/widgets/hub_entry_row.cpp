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
// Low and far enough left to pass under the chapter tiles even on a 20:9 screen.
constexpr float Disc = Theme::tapTarget;
constexpr float LabelGap = 6;
constexpr float LabelHeight = 34;
constexpr float EntryWidth = 104;
constexpr float EntryHeight = Disc + LabelGap + LabelHeight;
constexpr float BottomMargin = 14;
constexpr float SideMargin = 32;

}  // namespace

GameObject& HubEntryRow(GameObject& hubScreen) {
    if (GameObject* existing = hubScreen.FindChild(RowName))
        return *existing;
    GameObject& row = Child(RowName, hubScreen);
    RectTransform& rect = row.Transform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({SideMargin, BottomMargin});
    rect.SetSizeDelta({0, EntryHeight});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::spacingSmall);
    layout.SetChildAlignment(TextAnchor::MiddleLeft);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    row.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    if (GameObject* band = hubScreen.FindChild(ContinueBand)) {
        // The band with the selected chapter stays the screen's last word.
        row.SetSiblingIndex(band->SiblingIndex());
        KeepClear& clear = row.AddComponent<KeepClear>();
        clear.way = KeepClear::Way::Up;
        clear.controls = {&band->Transform()};
    }
    return row;
}

HubEntryButton AddHubEntryButton(GameObject& row, const std::string& name, std::string_view icon,
                                 const std::string& label) {
    // The entry's own rectangle holds the label too, so that the row keeps clear of the band with it.
    GameObject& entry = Child(name + "Entry", row);
    entry.Transform().SetSizeDelta({EntryWidth, EntryHeight});
    GameObject& object = Child(name, entry);
    Place(object, {0.5f, 1}, {0.5f, 1}, {0, 0}, {Disc, Disc});
    AddPanel(object, Theme::panel, Disc / 2);
    Button& button = object.AddComponent<Button>();
    GameObject& glyph = Child("Icon", object);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {52, 52});
    Image& image = AddIcon(glyph, icon);
    GameObject& caption = Child("Label", object);
    Place(caption, {0.5f, 0}, {0.5f, 1}, {0, -LabelGap}, {EntryWidth, LabelHeight});
    Text& text = AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter);
    text.SetText(label);
    // One line: a four-character label fills the entry's width, and at a scaled-down screen its glyphs measure a
    // little over it, which would break it in two.
    text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    // The label under the disc is part of what a finger may aim at.
    text.SetRaycastTarget(true);
    return {button, image};
}

}  // namespace Reelplot
