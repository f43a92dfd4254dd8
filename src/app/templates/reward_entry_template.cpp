/*
 * Builds one entry of the row and returns pointers to its parts, all of them set. The tap belongs
 * to the root, which covers disc and label, while the press shows on the disc. The objects are
 * owned by the scene under `row`, so the returned pointers are good only as long as the entry
 * exists.
 */
#include "app/templates/reward_entry_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float DiscSize = Theme::tapTarget;
constexpr float DotSize = 22;

}  // namespace

RewardEntry BuildRewardEntry(GameObject& row, const std::string& name, std::string_view icon,
                             const std::string& label) {
    RewardEntry entry;
    GameObject& root = Child(name, row);
    root.Transform().SetSizeDelta({RewardEntryWidth, RewardEntryHeight});
    // The preferred size tells a layout group how much room to keep for the entry; the size set
    // above serves where no group sizes it.
    LayoutElement& size = root.AddComponent<LayoutElement>();
    size.SetPreferredWidth(RewardEntryWidth);
    size.SetPreferredHeight(RewardEntryHeight);
    entry.root = &root;

    // The label takes the tap as well as the disc; the disc shows the press.
    root.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    GameObject& disc = Child("Disc", root);
    Place(disc, {0.5f, 1}, {0.5f, 1}, {0, 0}, {DiscSize, DiscSize});
    // A radius of half the side turns the square panel into a circle.
    Panel& face = AddPanel(disc, Theme::panel, DiscSize / 2);
    face.SetRaycastTarget(false);
    entry.button = &root.AddComponent<Button>();
    entry.button->SetTargetGraphic(&face);
    GameObject& glyph = Child("Icon", disc);
    Place(glyph, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    entry.icon = &AddIcon(glyph, icon);
    entry.icon->SetColor(Theme::accent);

    GameObject& dot = Child("Badge", disc);
    // Counted from the corner of the disc's square, which lies outside the round rim. The dot's
    // centre is 12 in on both axes, so the dot covers 1 to 23 units from the corner.
    Place(dot, {1, 1}, {0.5f, 0.5f}, {-12, -12}, {DotSize, DotSize});
    AddPanel(dot, Theme::danger, DotSize / 2, 0).SetRaycastTarget(false);
    // Starts hidden; the caller shows it through `badge`.
    dot.SetActive(false);
    entry.badge = &dot;

    GameObject& caption = Child("Label", root);
    // 140 wide, so the label may reach 10 units past the entry on either side.
    Place(caption, {0.5f, 0}, {0.5f, 0}, {0, 0}, {RewardEntryWidth + 20, 36});
    entry.label = &AddText(caption, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter);
    entry.label->SetText(label);
    return entry;
}

}  // namespace Reelplot
