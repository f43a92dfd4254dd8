/*
 * Builds a chapter selection screen in code for the menu tests and offers shortcuts to read and
 * tap its tiles. A test writes its chapters, starts the run and calls AddScreen, which wires the
 * view and remembers it in a shared pointer. The tile and text helpers all go through that
 * pointer, so they can be used only after AddScreen.
 */
#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "menus/chapter_item_controller.h"
#include "menus/chapter_select_controller.h"
#include "progress/progress_run.h"

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The game's managers with a chapter selection screen on the selector panel: a tile row in a scroll view, the
/// progress ring and texts, and tiles with a title, number, description, lock icon and background.
class MenusRun : public ProgressRun {
protected:
    // Each tile carries its image, button and controller on the root, while the texts, lock, cover
    // and preview are children. The video display sits inside the preview container, so that
    // container must be created first.
    static ObjectTemplate TileTemplate() {
        return {"Tile", [](GameObject& root) {
                    root.Transform().SetSizeDelta({400, 300});
                    ChapterItemController& tile = root.AddComponent<ChapterItemController>();
                    tile.background = root.AddComponent<Image>();
                    tile.background->SetColor({0.2f, 0.3f, 0.4f, 1});
                    tile.chapterButton = root.AddComponent<Button>();
                    tile.chapterTitle = GameObject::Create("Title", &root).AddComponent<Text>();
                    tile.chapterNumber = GameObject::Create("Number", &root).AddComponent<Text>();
                    tile.chapterDescription = GameObject::Create("Description", &root).AddComponent<Text>();
                    tile.lockIcon = GameObject::Create("Lock", &root);
                    tile.chapterImage = GameObject::Create("Cover", &root).AddComponent<Image>();
                    tile.videoContainer = GameObject::Create("Preview", &root);
                    tile.videoDisplay = GameObject::Create("Video", tile.videoContainer.Get()).AddComponent<RawImage>();
                }};
    }

    /// The screen, set up before it first runs; `configure` may change its settings.
    ChapterSelectController& AddScreen(const std::function<void(ChapterSelectController&)>& configure = {}) {
        // Lasts to the end of the function, so the references below and the changes made by
        // configure are in place before the screen first runs.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("ChapterSelect", selector);
        ChapterSelectController& added = object.AddComponent<ChapterSelectController>();
        GameObject& view = GameObject::Create("Scroll", &object);
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        GameObject& content = GameObject::Create("Row", &view);
        scroll.SetContent(&content.Transform());
        added.scrollRect = scroll;
        added.chapterContainer = content.Transform();
        added.chapterItemTemplate = TileTemplate();
        added.progressCircle = GameObject::Create("Ring", &object).AddComponent<Image>();
        added.progressText = GameObject::Create("Percent", &object).AddComponent<Text>();
        added.selectedChapterText = GameObject::Create("Selected", &object).AddComponent<Text>();
        added.storyPlayer = storyPanel;
        added.viewConfig = ChapterSelectViewConfig{};
        // The default argument is an empty std::function, and calling that would throw. It runs
        // after the default settings are assigned, so what it changes is kept.
        if (configure)
            configure(added);
        // Points to the screen added last; a second call moves every helper over to the new one.
        screen = &added;
        return added;
    }

    // Passes over tiles that are gone or have no chapter data yet, and returns null when no tile
    // matches.
    ChapterItemController* Tile(const std::string& chapterId) const {
        for (const Handle<ChapterItemController>& tile : screen->ChapterItemControllers())
            if (tile && tile->GetChapterData() && tile->GetChapterData()->chapterId == chapterId)
                return tile.Get();
        return nullptr;
    }

    // Keeps an entry for each handle, with a marker for a destroyed tile, so that positions still
    // match the screen's own list.
    std::vector<std::string> TileNumbers() const {
        std::vector<std::string> numbers;
        for (const Handle<ChapterItemController>& tile : screen->ChapterItemControllers())
            numbers.push_back(tile ? tile->chapterNumber->GetText() : "<gone>");
        return numbers;
    }

    std::string SelectedName() const { return screen->selectedChapterText->GetText(); }

    // The chapter must have a tile, as the result of Tile is used without a null check.
    void TapTile(const std::string& chapterId) { Tile(chapterId)->chapterButton->Press(); }

    /// A list of chapters c1..cN, each with a story of one node.
    void WriteChapters(const std::vector<std::string>& records, std::string_view defaultId = "") {
        // The list starts as a single bracket, so a size above 1 means a record is already there
        // and a comma is due.
        std::string list = "[";
        for (const std::string& record : records)
            list += (list.size() > 1 ? "," : "") + record;
        WriteChapterList(list + "]", defaultId);
        // Stories are named by position, not by the ids inside the records. Three records get
        // stories c1, c2 and c3, so the records must carry those ids in that order.
        for (int index = 1; index <= static_cast<int>(records.size()); ++index)
            WriteStory("c" + std::to_string(index),
                       R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s", "nextNodeIds": []}]})");
    }

    ChapterSelectController* screen = nullptr;
};

}  // namespace Reelplot::Testing
