/*
 * Exercises the story collection screen next to a chapter selection: how cells are numbered and
 * locked, how the total progress is worked out, and how a tap leads to the chapters and back. Each
 * screen test writes its collection list first, then opens the screen and lets frames pass until
 * the cells are built. Pressing a cell starts an animation, after which the collection screen
 * hands its chapters to the chapter screen and hides itself. Two tests at the end need no screen
 * and check the preview's texture size and the reading of the view document.
 */
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "menus/preview_video.h"
#include "menus/story_collection_item_controller.h"
#include "menus/story_collection_select_controller.h"
#include "menus/story_collection_view_config.h"
#include "menus_run.h"
#include "support/make_clip.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// The story collection screen beside a chapter selection, both on the selector panel, with cells of a title,
/// number, description, lock, cover and preview.
class StoryCollections : public MenusRun {
protected:
    static ObjectTemplate CellTemplate() {
        return {"Cell", [](GameObject& root) {
                    root.Transform().SetSizeDelta({400, 300});
                    root.AddComponent<Engine::CanvasGroup>();
                    StoryCollectionItemController& cell = root.AddComponent<StoryCollectionItemController>();
                    cell.background = root.AddComponent<Image>();
                    // Different from the grey that marks a cell as not pressable, so the tests can
                    // tell whether it was greyed.
                    cell.background->SetColor({0.2f, 0.3f, 0.4f, 1});
                    cell.collectionButton = root.AddComponent<Button>();
                    cell.collectionTitle = GameObject::Create("Title", &root).AddComponent<Text>();
                    cell.collectionNumber = GameObject::Create("Number", &root).AddComponent<Text>();
                    cell.collectionDescription = GameObject::Create("Description", &root).AddComponent<Text>();
                    cell.lockIcon = GameObject::Create("Lock", &root);
                    cell.collectionImage = GameObject::Create("Cover", &root).AddComponent<Image>();
                    cell.videoContainer = GameObject::Create("Preview", &root);
                    // The video's display lies inside the container, so switching the container
                    // off hides the preview as a whole.
                    cell.videoDisplay = GameObject::Create("Video", cell.videoContainer.Get()).AddComponent<RawImage>();
                }};
    }

    /// Collections k1 (c1, c2), k2 (no chapter), k3 (locked, c3); k1 comes unlocked as the first.
    void WriteCollections(std::string_view firstExtra = "") {
        // Neither k1 nor k3 says whether it is locked. The first collection comes open and the
        // third locked, while k2 is opened by its own entry. Text in firstExtra lands inside k1's
        // object after the progress, so it has to begin with a comma.
        WriteChapters({Chapter("c1", false), Chapter("c2", false), Chapter("c3", false)});
        WriteResource("GameProduceFiles/Configs/StoryCollectionList.json", std::string(R"({"collections": [
            {"collectionId": "k1", "collectionName": "雨巷", "chapterIds": ["c1", "c2"], "progress": 0.5)") +
                                                                               std::string(firstExtra) + R"(},
            {"collectionId": "k2", "collectionName": "番外", "isLocked": false, "progress": 1},
            {"collectionId": "k3", "collectionName": "末班车", "chapterIds": ["c3"], "progress": 0.9}]})");
    }

    // The lists have to be written before this call. The chapter selection is built first, because
    // the collection screen needs references to it.
    StoryCollectionSelectController& Open() {
        Start();
        ChapterSelectController& chapterScreen = AddScreen();
        // Switched off here, so finding it active later proves that the collection screen opened
        // it.
        chapterScreen.Object().SetActive(false);
        ConstructionScope scope;
        GameObject& object = GameObject::Create("StoryCollections", selector);
        StoryCollectionSelectController& added = object.AddComponent<StoryCollectionSelectController>();
        GameObject& container = GameObject::Create("Row", &object);
        added.collectionContainer = container;
        added.containerMask = container.AddComponent<Mask>();
        added.collectionItemTemplate = CellTemplate();
        added.progressCircle = GameObject::Create("Ring", &object).AddComponent<Image>();
        added.progressText = GameObject::Create("Percent", &object).AddComponent<Text>();
        added.selectedCollectionText = GameObject::Create("Selected", &object).AddComponent<Text>();
        added.chapterSelectPanel = chapterScreen.Object();
        added.chapterSelectController = chapterScreen;
        collections = &added;
        return added;
    }

    StoryCollectionItemController& Cell(int index) const {
        // Opening the screen builds the cells again, so a reference taken here is good just until
        // the next opening. An index out of range throws.
        return *collections->CollectionItems().at(index)->GetComponent<StoryCollectionItemController>();
    }

    StoryCollectionSelectController* collections = nullptr;
};

TEST_F(StoryCollections, CellsNumberByPlaceAndOnlyAnUnlockedCollectionWithChaptersCanBePressed) {
    WriteCollections();
    Open();
    run->Frames(2);
    ASSERT_EQ(collections->CollectionItems().size(), 3u);
    // The mean covers the unlocked collections: (0.5 + 1) / 2 = 0.75. Counting k3's 0.9 would give
    // 80%.
    EXPECT_EQ(collections->progressText->GetText(), "当前进度 75%");  // k3, locked, does not count.
    EXPECT_FLOAT_EQ(collections->progressCircle->FillAmount(), 0.75f);
    EXPECT_EQ(collections->selectedCollectionText->GetText(), "请选择故事集");

    struct Expected {
        const char* number;
        bool locked;
        bool pressable;
    };
    // The second and third cells fail for different reasons: k2 is open but has no chapters, k3
    // has a chapter but is locked. The lock icon therefore shows for just one of them, although
    // neither can be pressed.
    const Expected expected[] = {{"第1集", false, true}, {"第2集", false, false}, {"第3集", true, false}};
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        StoryCollectionItemController& cell = Cell(index);
        EXPECT_EQ(cell.collectionNumber->GetText(), expected[index].number);
        EXPECT_EQ(cell.lockIcon->ActiveSelf(), expected[index].locked);
        EXPECT_EQ(cell.collectionButton->Interactable(), expected[index].pressable);
        // Compares two truths, so it also fails when a pressable cell has turned grey.
        EXPECT_EQ(cell.background->GetColor() == grey, !expected[index].pressable);
    }
}

TEST_F(StoryCollections, TheTotalProgressRoundsAHalfPercentUp) {
    WriteChapters({Chapter("c1", false)});
    WriteResource("GameProduceFiles/Configs/StoryCollectionList.json", R"({"collections": [
        {"collectionId": "k1", "collectionName": "雨巷", "chapterIds": ["c1"], "progress": 0.25},
        {"collectionId": "k2", "collectionName": "番外", "isLocked": false, "progress": 0}]})");
    Open();
    run->Frames(2);
    // The mean of 0.25 and 0 is 0.125. Half a percent is the one case where rounding up and
    // rounding to even differ here.
    EXPECT_EQ(collections->progressText->GetText(), "当前进度 13%");  // 12.5, not rounded to the even 12.
}

TEST_F(StoryCollections, ASecondTapWhileTheCellGrowsIsIgnoredAndTheChaptersOpenOnceWithTheirWayBack) {
    WriteCollections();
    Open();
    run->Frames(2);
    StoryCollectionItemController& cell = Cell(0);
    cell.collectionButton->Press();
    EXPECT_TRUE(collections->IsAnimating());
    // The mask is off while the cell grows, since it would cut off whatever reaches beyond the
    // row.
    EXPECT_FALSE(collections->containerMask->IsEnabled());
    EXPECT_EQ(collections->selectedCollectionText->GetText(), "雨巷");
    // The second tap falls in the middle of the growth. If it were accepted, a second animation
    // would take the enlarged size as its starting point and return to that at the end.
    run->Seconds(0.3f);
    cell.collectionButton->Press();
    run->Seconds(0.45f);
    // One animation: grown to 1.5 and waiting to fade, not growing again from where the second tap found it.
    EXPECT_NEAR(cell.Transform().LocalScale().x, 1.5f, 0.01f);
    run->Seconds(2);

    EXPECT_FALSE(collections->IsAnimating());
    EXPECT_FLOAT_EQ(cell.Transform().LocalScale().x, 1);  // Not left at a second animation's enlarged start.
    // Scale and alpha are back to 1 although the screen is hidden by now, so the animation cleans
    // up after itself before or as it closes.
    EXPECT_FLOAT_EQ(cell.GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_TRUE(collections->containerMask->IsEnabled());
    EXPECT_FALSE(collections->Object().ActiveSelf());
    ASSERT_TRUE(screen->Object().ActiveSelf());
    EXPECT_TRUE(screen->IsFromCollection());
    EXPECT_EQ(screen->CurrentCollectionId(), "k1");
    std::vector<std::string> shown;
    for (const ChapterData& chapter : collections->LastChaptersForSelect())
        shown.push_back(chapter.chapterId);
    // Two of the three chapters written: c3 belongs to k3 and must not be handed over.
    EXPECT_THAT(shown, ElementsAre("c1", "c2"));

    // The chapter selection's home button leads back: the cells are built again and the selection is cleared.
    screen->OnHomeButtonClick();
    // The return switches the screen on again, and the cells need these frames to be rebuilt. The
    // reference to the old cell is not used from here on.
    run->Frames(2);
    EXPECT_TRUE(collections->Object().ActiveSelf());
    EXPECT_FALSE(screen->Object().ActiveSelf());
    EXPECT_EQ(collections->CollectionItems().size(), 3u);
    EXPECT_EQ(collections->selectedCollectionText->GetText(), "请选择故事集");
    EXPECT_FALSE(collections->SelectedCollection());
}

TEST_F(StoryCollections, ACellPlaysItsBuiltInPreviewSilentlyAndTheScreenLeavesNoTextureBehind) {
    // The folder has to exist before the clip is written into it.
    std::filesystem::create_directories(folder / "content/resources/Clips");
    const std::string clip =
        MakeClip(folder, {.name = "content/resources/Clips/rain.mp4", .width = 320, .height = 180});
    // The ending in capitals is cut, and the clip found without it.
    WriteCollections(R"(, "previewVideoPath": "Clips/rain.MP4", "loopPreviewVideo": false)");
    Open();
    run->Frames(2);
    StoryCollectionItemController& cell = Cell(0);
    ASSERT_TRUE(cell.VideoPlayer());
    // The path in the list ends in .MP4 and the file in .mp4, so a match shows that the clip was
    // looked up by its name without the ending.
    EXPECT_EQ(cell.VideoPlayer()->Clip().Path(), clip);
    EXPECT_FALSE(cell.VideoPlayer()->IsLooping());
    EXPECT_EQ(cell.VideoPlayer()->AudioOutputMode(), Engine::VideoAudioOutputMode::None);
    // Cover and preview exclude each other: the image is disabled while the container is active,
    // and the second cell below shows the reverse.
    EXPECT_FALSE(cell.collectionImage->IsEnabled());
    EXPECT_TRUE(cell.videoContainer->ActiveSelf());
    ASSERT_TRUE(cell.VideoRenderTexture());
    // The clip is smaller than the largest side allowed, so the texture takes its size unchanged.
    EXPECT_EQ(cell.VideoRenderTexture()->Width(), 320);
    EXPECT_EQ(cell.VideoRenderTexture()->Height(), 180);
    // A collection without a preview shows its cover.
    EXPECT_TRUE(Cell(1).collectionImage->IsEnabled());
    EXPECT_FALSE(Cell(1).videoContainer->ActiveSelf());

    // The first opening builds the cells twice; every cell's texture goes with it, and so do later openings'.
    run->Seconds(1);
    // Counted after a full second, when the first opening has settled and the textures of any
    // replaced cells are gone.
    const int textures = Engine::LiveRenderTextureCount();
    for (int opening = 0; opening < 5; ++opening) {
        // The frame between off and on lets the screen see both changes. Each round rebuilds the
        // cells, so a texture not released would add one per opening.
        collections->Object().SetActive(false);
        run->Frames(1);
        collections->Object().SetActive(true);
        run->Seconds(0.5f);
    }
    EXPECT_EQ(Engine::LiveRenderTextureCount(), textures);
    Destroy(&collections->Object());
    run->Frames(2);
    // Fewer than before, which shows that the screen's own textures were part of the count and go
    // with it.
    EXPECT_LT(Engine::LiveRenderTextureCount(), textures);
}

TEST(PreviewVideoSize, ATextureFitsInsideTheLargestSideKeepingTheClipsShape) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The longer side is brought down to 1920: 2560 x 1440 shrinks by 0.75 to 1920 x 1080, and
    // 1000 x 3000 by 0.64 to 640 x 1920. A smaller clip is not enlarged, and a size of 0 x 0,
    // where no shape is known, gives an upright 1080 x 1920.
    for (const Case& c : {Case{2560, 1440, 1920, 1080}, Case{1000, 3000, 640, 1920}, Case{320, 180, 320, 180},
                          Case{1920, 1920, 1920, 1920}, Case{0, 0, 1080, 1920}}) {
        const auto [width, height] = PreviewVideo::TextureSizeFor(c.width, c.height);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST(StoryCollectionViewDocument, AKeyMissingFromAPresentDocumentReadsAsNothingNotAsItsDefault) {
    const StoryCollectionViewConfig partial =
        StoryCollectionViewConfig::FromDocumentText(R"({"backgroundMusicName": "rain", "backgroundVideoScale": "2"})");
    EXPECT_EQ(partial.backgroundMusicName, "rain");
    // The missing volume reads as 0, while a config made without a document has 0.5. A document
    // that names just some keys therefore switches the rest off.
    EXPECT_FLOAT_EQ(partial.backgroundMusicVolume, 0);
    EXPECT_FALSE(partial.loopBackgroundVideo);
    EXPECT_FALSE(partial.backgroundVideoName);
    EXPECT_FLOAT_EQ(partial.backgroundVideoScale, 2);
    const StoryCollectionViewConfig defaults;
    EXPECT_FLOAT_EQ(defaults.backgroundMusicVolume, 0.5f);
    EXPECT_TRUE(defaults.loopBackgroundMusic);
    // Valid JSON, but a list and not an object. It throws, so callers have to be ready for that
    // when they read a document.
    EXPECT_ANY_THROW(StoryCollectionViewConfig::FromDocumentText("[1, 2]"));
}

}  // namespace
}  // namespace Reelplot::Testing
