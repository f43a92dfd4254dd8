/*
 * Assembles the story collection screen and its cells from shared selection-screen parts. Each
 * Build helper calls those parts, which return small bundles of references, and copies the
 * references into the controller's fields. The controller is therefore added to the root before
 * the helpers run. The screen template makes no cells: it stores the cell template and the row's
 * content object, which the controller needs to fill the row.
 */
#include "app/templates/selection_screen_parts.h"
#include "app/templates/story_collection_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menus/story_collection_item_controller.h"
#include "menus/story_collection_select_controller.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;
using namespace SelectionScreenParts;

constexpr float CellWidth = 520;
constexpr float CellHeight = 620;
constexpr float CellPadding = 18;
// 16:9 inside the padding: 520 less 36 is 484, which gives 272.25. The division is in floats, so
// the quarter is kept.
constexpr float CoverHeight = (CellWidth - 2 * CellPadding) * 9 / 16;
// 60 more than a cell's height, which leaves 30 above and 30 below a cell centred in the row.
constexpr float RowHeight = 680;

// The screen.

void BuildBackdrop(GameObject& root, StoryCollectionSelectController& screen) {
    const Backdrop backdrop = AddBackdrop(root);
    screen.backgroundVideoContainer = backdrop.container;
    screen.backgroundVideoDisplay = backdrop.display;
    screen.backgroundVideoPlayer = backdrop.player;
}

void BuildTopBar(GameObject& root, StoryCollectionSelectController& screen) {
    GameObject& bar = AddTopBar(root);
    screen.homeButton = AddHomeButton(bar, "UI/Menus/Home", "主菜单");
    AddTitle(bar, "故事集", "选择一个故事集，进入它的章节");
    const ProgressRing progress = AddProgressRing(bar);
    screen.progressCircle = progress.fill;
    GameObject& percent = Child("Percent", progress.area);
    Place(percent, {0, 0.5f}, {0, 0.5f}, {-10, 0}, {190, 60});
    // Right-aligned, so a longer text grows to the left and its right end stays where it is.
    screen.progressText = AddText(percent, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight, true);
}

void BuildRow(GameObject& root, StoryCollectionSelectController& screen) {
    // From the left edge, under the home button: a row wider than the screen scrolls on from there.
    const ScrollView row = AddCardRow(root, "CollectionScroll", "Collections", RowHeight);
    // The padding belongs to the content, not the viewport: it scrolls away with the cells, and
    // cards can pass right up to the screen's edge.
    AddRow(row.content.Object(), Theme::spacingLarge + 8, TextAnchor::MiddleLeft).SetPadding({64, 64, 0, 0});
    screen.scrollRect = row.scroll;
    screen.collectionContainer = row.content.Object();
    screen.containerMask = row.mask;
}

// The cell.

void BuildCover(GameObject& root, StoryCollectionItemController& cell) {
    // The cover gets the width and padding but not CoverHeight, so its own height has to agree
    // with that constant or the texts will not sit just under it.
    const Cover cover = AddCover(root, "CoverImage", CellWidth, CellPadding);
    cover.image.SetColor({0.16f, 0.17f, 0.22f, 1});
    cell.collectionImage = cover.image;
    cell.videoContainer = cover.preview;
    cell.videoDisplay = cover.display;
    cell.videoPlayer = cover.player;
    cell.lockIcon = cover.lock;
}

void BuildTexts(GameObject& root, StoryCollectionItemController& cell) {
    // Starts 22 under the cover: 18 + 272.25 + 22 is 312.25 from the cell's top.
    const Texts texts = AddTexts(root, CellPadding + CoverHeight + 22, 150);
    cell.collectionNumber = texts.number;
    cell.collectionTitle = texts.title;
    cell.collectionDescription = texts.description;
}

}  // namespace

ObjectTemplate StoryCollectionScreenTemplate() {
    return {"StoryCollectionSelect", [](GameObject& root) {
                root.Transform().Stretch();
                StoryCollectionSelectController& screen = root.AddComponent<StoryCollectionSelectController>();
                // The order is the drawing order: the backdrop goes first, to lie behind
                // everything, and the top bar follows the row, to stay over cards that meet it.
                BuildBackdrop(root, screen);
                BuildRow(root, screen);
                BuildTopBar(root, screen);
                screen.selectedCollectionText = AddSelectedName(root, "SelectedCollection");
                AudioSource& music = root.AddComponent<AudioSource>();
                // Stays silent when the screen wakes; the controller gets the source and starts it
                // when it has music to play.
                music.SetPlayOnAwake(false);
                music.SetLoop(true);
                screen.backgroundMusicSource = music;
                // Only the recipe is stored, so each cell made from it gets its own objects and
                // controller.
                screen.collectionItemTemplate = StoryCollectionCellTemplate();
            }};
}

ObjectTemplate StoryCollectionCellTemplate() {
    return {"StoryCollectionItem", [](GameObject& root) {
                // The size is given twice: the rectangle's own, and the preferred one that a
                // layout group reads when it sizes its children. Both use the same constants and
                // have to stay equal.
                root.Transform().SetSizeDelta({CellWidth, CellHeight});
                LayoutElement& size = root.AddComponent<LayoutElement>();
                size.SetPreferredWidth(CellWidth);
                size.SetPreferredHeight(CellHeight);
                const CardFace face = AddCardFace(root);
                // No field receives this group, so code that fades the whole cell has to find it
                // on the root.
                root.AddComponent<CanvasGroup>();
                StoryCollectionItemController& cell = root.AddComponent<StoryCollectionItemController>();
                cell.background = face.image;
                cell.collectionButton = face.button;
                BuildCover(root, cell);
                BuildTexts(root, cell);
            }};
}

}  // namespace Reelplot
