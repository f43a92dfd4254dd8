/*
 * Builds the memory collection screen and the template for its entries, and wires the parts into
 * the components that run them. BuildMemoryScreen works at once on a parent, while entries and
 * notices are templates that the list and the controller receive to create objects later. The
 * controller holds the list, and the list holds the grid, the entry template and the cell sizes,
 * which must be in place before its layout is initialised. Text is mostly left blank here for
 * those components to fill.
 */
#include "app/templates/common_templates.h"
#include "app/templates/progress_screen_parts.h"
#include "app/templates/progress_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "menus/memory_item_ui.h"
#include "menus/memory_list_view.h"
#include "menus/memory_ui_controller.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;
using namespace ProgressScreenParts;

namespace {

// Given to both the entry's root and the list's grid settings, so the two agree.
constexpr Vector2 CellSize{460, 400};
// A 16:9 picture over the full cell width: 460 * 9 / 16 = 258.75, rounded up. It leaves 141 of the
// cell's 400 for the texts.
constexpr Vector2 CoverSize{460, 259};
constexpr std::string_view MemoryIcon = "UI/Common/Memory";
/// Under the top centre, where the achievement popup slides in.
constexpr float NoticeTop = 170;

// Stacks three lines under the cover by fixed offsets: chapter 34 high, name 48 from offset 34,
// description 40 from offset 82 (34 + 48). They end at 259 + spacingSmall + 122 = 381 +
// spacingSmall, so the small spacing may be at most 19 within the 400 cell. Changing one height
// means shifting the lines below it.
void BuildEntryTexts(GameObject& root, MemoryItemUI& item) {
    const float width = CellSize.x - 2 * Theme::spacing;
    GameObject& chapter = Child("Chapter", root);
    Place(chapter, {0.5f, 1}, {0.5f, 1}, {0, -(CoverSize.y + Theme::spacingSmall)}, {width, 34});
    item.chapterText = AddText(chapter, Theme::captionSize - 4, Theme::accent, TextAnchor::MiddleLeft);
    GameObject& name = Child("Name", root);
    Place(name, {0.5f, 1}, {0.5f, 1}, {0, -(CoverSize.y + Theme::spacingSmall + 34)}, {width, 48});
    item.nameText = AddText(name, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", root);
    Place(description, {0.5f, 1}, {0.5f, 1}, {0, -(CoverSize.y + Theme::spacingSmall + 82)}, {width, 40});
    item.descriptionText = AddText(description, Theme::captionSize - 4, Theme::textSecondary, TextAnchor::MiddleLeft);
}

// The container hangs from the screen rather than from the panel that the controller holds as
// memorySystemRoot, so changes made to the panel alone do not reach the notices. A notice fills
// this 640 by 100 box.
void BuildNotices(GameObject& screen, MemoryUIController& controller) {
    GameObject& container = Child("Notices", screen);
    Place(container, {0.5f, 1}, {0.5f, 1}, {0, -NoticeTop}, {640, 100});
    controller.notificationContainer = container.Transform();
    controller.notificationTemplate = {"MemoryNotice", [](GameObject& root) {
                                           root.Transform().Stretch();
                                           AddPanel(root, Theme::panel, 50);
                                           // A notice starts fully transparent, so whoever creates
                                           // it has to raise the alpha as well as set its text.
                                           root.AddComponent<CanvasGroup>().SetAlpha(0);
                                           GameObject& text = Child("Text", root);
                                           text.Transform().Stretch();
                                           AddText(text, Theme::bodySize, Theme::accent, TextAnchor::MiddleCenter,
                                                   true);
                                       }};
}

// Returned hidden, with its text already set; the holder just switches it on and off.
GameObject& CentredNote(GameObject& panel, const std::string& name, const std::string& text) {
    GameObject& note = Child(name, panel);
    Place(note, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {900, 60});
    AddText(note, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText(text);
    note.SetActive(false);
    return note;
}

}  // namespace

// Describes one grid entry. The cover, the mask and the lock are stored in the item component
// along with the three texts, so that it can fill them and switch between locked and unlocked.
ObjectTemplate MemoryEntryTemplate() {
    return {"MemoryItem", [](GameObject& root) {
                root.Transform().SetSizeDelta(CellSize);
                AddPanel(root, Theme::panel);
                root.AddComponent<Button>();
                MemoryItemUI& item = root.AddComponent<MemoryItemUI>();
                GameObject& cover = Child("Cover", root);
                Place(cover, {0.5f, 1}, {0.5f, 1}, {0, 0}, CoverSize);
                Image& picture = cover.AddComponent<Image>();
                // Neither the picture nor the lock mask catches the pointer, so taps go through to
                // the button on the root.
                picture.SetRaycastTarget(false);
                item.coverImage = picture;
                GameObject& mask = Child("LockMask", root);
                Image& shade = mask.AddComponent<Image>();
                shade.SetColor(LockedShade);
                shade.SetRaycastTarget(false);
                item.lockMask = shade;
                GameObject& lock = Child("Lock", root);
                // Anchored to the top edge with a centred pivot, so the icon's middle lies at half
                // the cover's height, 129.5 down.
                Place(lock, {0.5f, 1}, {0.5f, 0.5f}, {0, -CoverSize.y / 2}, {80, 80});
                item.lockIcon = AddIcon(lock, "UI/Menus/Lock");
                BuildEntryTexts(root, item);
            }};
}

// Creates the screen under `parent` and returns its controller. The full screen is made with an
// empty title, and its text element is handed to the controller instead.
MemoryUIController& BuildMemoryScreen(GameObject& parent) {
    const FullScreen parts = AddFullScreen(parent, "MemoryScreen", "");
    GameObject& panel = parts.panel;
    MemoryUIController& controller = parts.screen.AddComponent<MemoryUIController>();
    panel.AddComponent<CanvasGroup>();
    controller.memorySystemRoot = panel;
    controller.closeButton = parts.back;
    // Without a child of that name titleText stays as it was, so the title is optional.
    if (GameObject* title = panel.FindChild("Title"))
        controller.titleText = title->GetComponent<Text>();

    RectTransform& content = AddScrollBody(panel, "List");
    GridLayoutGroup& grid = content.Object().AddComponent<GridLayoutGroup>();
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    MemoryListView& list = panel.AddComponent<MemoryListView>();
    list.gridLayout = grid;
    list.contentContainer = content;
    list.itemTemplate = MemoryEntryTemplate();
    list.dialogTemplate = CommonDialogTemplate();
    list.itemWidth = CellSize.x;
    list.itemHeight = CellSize.y;
    list.itemSpacing = GridSpacing;
    list.defaultMemoryIcon = BuiltInResources::LoadSprite(MemoryIcon);
    // Comes after the grid, container, sizes and spacing are assigned, so that the layout is set
    // up from them and not from defaults.
    list.InitializeLayout();
    controller.memoryListView = list;
    // This note and the loading note occupy the same spot, so they should not be shown together.
    controller.emptyStateMessage = CentredNote(panel, "Empty", "还没有解锁的回忆，继续游戏来收集回忆吧");
    controller.loadingIndicator = CentredNote(panel, "Loading", "正在整理回忆…");
    BuildNotices(parts.screen, controller);
    return controller;
}

}  // namespace Reelplot
