/*
 * Builds the checkpoint screen and the template for the cells of its grid. The panel builder lays
 * down a backdrop, a header with the close button, a hint and a scrolling grid, then gives the
 * view the grid's content, the cell template and a dialog template, and returns it hidden. The
 * cell template builds picture, texts, button and lock in turn and stores the parts that change in
 * the cell's component. No cells are made here.
 */
#include "app/templates/common_templates.h"
#include "app/templates/progress_screen_parts.h"
#include "app/templates/progress_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "menus/checkpoint_item.h"
#include "menus/simple_checkpoint_view.h"

namespace Reelplot {

using namespace TemplateParts;
using namespace ProgressScreenParts;

namespace {

constexpr Vector2 CellSize{420, 420};
// Close to 16:9, as 372 * 9 / 16 = 209.25, and 48 narrower than the cell, which leaves 24 on
// either side.
constexpr Vector2 PictureSize{372, 209};
constexpr Engine::Color PictureBack{0, 0, 0, 1};

void BuildPicture(GameObject& card, CheckpointItem& item) {
    // The black back stays visible while the thumbnail is hidden, and fills the bars left when a
    // picture of another shape keeps its aspect.
    GameObject& back = Child("PictureBack", card);
    Place(back, {0.5f, 1}, {0.5f, 1}, {0, -Theme::spacing}, PictureSize);
    Image& black = back.AddComponent<Image>();
    black.SetColor(PictureBack);
    black.SetRaycastTarget(false);
    GameObject& picture = Child("Thumbnail", back);
    picture.Transform().Stretch();
    Image& image = picture.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    item.thumbnailImage = image;
    // Shown while the picture is still coming.
    picture.SetActive(false);

    // Made after the thumbnail and on the same parent, so the cost is drawn over the picture. The
    // radius of 20 is half the height, which rounds the ends fully.
    GameObject& cost = Child("Cost", back);
    Place(cost, {1, 1}, {1, 1}, {-Theme::spacingSmall, -Theme::spacingSmall}, {96, 40});
    AddPanel(cost, Theme::panel, 20, 0);
    GameObject& costText = Child("Text", cost);
    costText.Transform().Stretch();
    item.staminaCostText = AddText(costText, Theme::captionSize - 4, Theme::accent, TextAnchor::MiddleCenter, true);
}

void BuildTexts(GameObject& card, CheckpointItem& item) {
    // Follows the picture: its top margin, its 209 of height and a small gap. The title takes the
    // next 48 and the description the 34 after that, so a change of `PictureSize` moves both.
    const float top = Theme::spacing + PictureSize.y + Theme::spacingSmall;
    GameObject& title = Child("Title", card);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -top}, {PictureSize.x, 48});
    item.titleText = AddText(title, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", card);
    Place(description, {0.5f, 1}, {0.5f, 1}, {0, -(top + 48)}, {PictureSize.x, 34});
    item.descriptionText = AddText(description, Theme::captionSize - 4, Theme::textSecondary, TextAnchor::MiddleLeft);
}

void BuildLock(GameObject& card, CheckpointItem& item) {
    // Over the picture only: the title stays readable, and the disabled 使用 shows its own state.
    GameObject* back = card.FindChild("PictureBack");
    // Looks up the picture's back by name, so `BuildPicture` has to run first and the name has to
    // match. Without it the overlay would stretch over the whole card. As the back's last child it
    // covers the thumbnail and the cost.
    GameObject& overlay = Child("Locked", back ? *back : card);
    overlay.Transform().Stretch();
    Image& shade = overlay.AddComponent<Image>();
    shade.SetColor(LockedShade);
    shade.SetRaycastTarget(false);
    GameObject& icon = Child("Lock", overlay);
    // Icon and caption are centred as a pair: the icon spans -14 to 58 and the caption -66 to -22
    // about the picture's middle, 8 apart.
    Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22}, {72, 72});
    AddIcon(icon, "UI/Menus/Lock");
    GameObject& caption = Child("Caption", overlay);
    Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -44}, {PictureSize.x, 44});
    AddText(caption, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter).SetText("尚未到达");
    item.lockedOverlay = overlay;
}

}  // namespace

ObjectTemplate CheckpointEntryTemplate() {
    return {"CheckpointItem", [](GameObject& root) {
                root.Transform().SetSizeDelta(CellSize);
                GameObject& card = Child("Card", root);
                card.Transform().Stretch();
                AddPanel(card, Theme::panel);
                CheckpointItem& item = root.AddComponent<CheckpointItem>();
                // The grid places and sizes the root, so the component animates the card inside it
                // and the two do not write to the same transform.
                item.animParent = card.Transform();
                BuildPicture(card, item);
                BuildTexts(card, item);
                Button& use = Widgets::MakeButton(card, "UseButton", "使用", Widgets::ButtonStyle::Primary);
                Place(use.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacing - 4}, {PictureSize.x, Theme::tapTarget});
                item.useButton = use;
                BuildLock(card, item);
            }};
}

// The view sits on the panel itself and is deactivated with it, so the caller should keep the
// returned reference to reach it.
SimpleCheckpointView& BuildCheckpointPanel(GameObject& parent) {
    GameObject& panel = Child("CheckpointView", parent);
    AddBackdrop(panel);
    SimpleCheckpointView& view = panel.AddComponent<SimpleCheckpointView>();
    view.closeButton = AddHeader(panel, "检查点");
    GameObject& hint = Child("Hint", panel);
    // Centres the 48-high hint in the header: a header of 120 would leave (120 - 48) / 2 = 36
    // above and below it.
    Place(hint, {1, 1}, {1, 1}, {-EdgeMargin, -(HeaderHeight - 48) / 2}, {640, 48});
    AddText(hint, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight)
        .SetText("回到已到达的检查点重新开始");
    RectTransform& content = AddScrollBody(panel, "Grid");
    GridLayoutGroup& grid = content.Object().AddComponent<GridLayoutGroup>();
    // The grid sizes its children itself, so this has to agree with the size the cell's inner
    // layout is drawn for; both use `CellSize`.
    grid.SetCellSize(CellSize);
    grid.SetSpacing({GridSpacing, GridSpacing});
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    view.contentParent = content;
    view.itemTemplate = CheckpointEntryTemplate();
    view.dialogTemplate = CommonDialogTemplate();
    panel.SetActive(false);
    return view;
}

}  // namespace Reelplot
