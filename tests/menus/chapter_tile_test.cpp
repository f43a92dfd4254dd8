/*
 * Fills chapter tiles from records and checks how they look and when they act: titles, locks, the
 * ad offer and its countdown, the preview clips, and two static helpers for texture sizes and
 * picture paths. MakeTile builds a tile from a template and hands it a record, which also sets off
 * the preview load if the record names a clip. Those loads pass through a queue that the tiles
 * share through static counters, so what a tile does can depend on the tiles made before it.
 * Records must be written before Start, and Start must run before MakeTile looks one up.
 */
#include "engine/media/video_player.h"
#include "menus_run.h"
#include "player/ad_network.h"
#include "support/make_clip.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// Tiles on their own, under an active parent, for records of the chapter list.
class ChapterTile : public MenusRun {
protected:
    // Runs the plain tile's build first, because the extra parts are attached to the controller
    // that this build puts on the root. The lambda holds base by value: it is called after this
    // function has returned, when a reference to the local would dangle.
    static ObjectTemplate OfferTileTemplate() {
        ObjectTemplate base = TileTemplate();
        return {"OfferTile", [base](GameObject& root) {
                    base.build(root);
                    ChapterItemController& tile = *root.GetComponent<ChapterItemController>();
                    tile.adMask = GameObject::Create("AdMask", &root);
                    tile.adButton = GameObject::Create("AdButton", &root).AddComponent<Button>();
                    tile.autoUnlockContainer = GameObject::Create("Countdown", &root);
                    tile.autoUnlockProgressFill = GameObject::Create("Fill", &root).AddComponent<Image>();
                    tile.autoUnlockCountdownText = GameObject::Create("Seconds", &root).AddComponent<Text>();
                }};
    }

    // Creates the common parent on first use and puts later tiles under the same one. The index
    // counts from 0 and the tile shows it plus one, so index 4 reads 第5章. The reference stays good
    // only as long as the tile's object exists.
    ChapterItemController& MakeTile(const std::string& chapterId, int index = 0) {
        if (!row)
            row = &GameObject::Create("Row");
        ChapterItemController& tile = *Instantiate(OfferTileTemplate(), row).GetComponent<ChapterItemController>();
        tile.SetChapterData(ChapterRecord(chapterId), index);
        return tile;
    }

    // Null until MakeTile first needs it. The object lives in the scene; the fixture only points
    // to it.
    GameObject* row = nullptr;
};

TEST_F(ChapterTile, APlaceholderOrBlankTitleOrDescriptionIsNotShown) {
    struct Case {
        const char* text;
        bool shown;
    };
    // Blanks around the text are ignored, but the rest must match the placeholder as a whole: "
    // 新章节 " is hidden, while "新章节x" counts as a real title.
    const Case titles[] = {{"新章节", false}, {"  新章节 ", false}, {" ", false}, {"新章节x", true}, {"雨夜", true}};
    WriteChapters({Chapter("c1", false)});
    Start();
    ChapterItemController& tile = MakeTile("c1", 4);
    EXPECT_EQ(tile.chapterNumber->GetText(), "第5章");
    for (const Case& c : titles) {
        SCOPED_TRACE(c.text);
        // Works on a copy, so the chapter list itself keeps its texts from one case to the next.
        ChapterData record = ChapterRecord("c1");
        record.chapterName = c.text;
        record.description = std::string(c.text) == "新章节x" ? "章节描述" : c.text;
        tile.SetChapterData(record, 0);
        EXPECT_EQ(tile.chapterTitle->Object().ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(tile.chapterTitle->GetText(), c.text);
        }
    }
    ChapterData record = ChapterRecord("c1");
    // Descriptions have a placeholder of their own, different from the one for titles.
    record.description = "章节描述";
    tile.SetChapterData(record, 0);
    EXPECT_FALSE(tile.chapterDescription->Object().ActiveSelf());
}

TEST_F(ChapterTile, TheAdOfferShowsWithoutLockAndCountsDownOnlyWhereAllowed) {
    WriteChapters(
        {Chapter("c1", false, R"(, "progress": 1)"),
         Chapter("c2", false, R"(, "requireAd": true, "autoUnlockByAd": true, "autoUnlockDelaySeconds": 2.5)"),
         Chapter("c3", true)});
    Start();
    ChapterItemController& offer = MakeTile("c2");
    EXPECT_FALSE(offer.lockIcon->ActiveSelf());
    // A chapter waiting for its ad counts as unlocked: it is masked, shows no lock, and its button
    // can be pressed.
    EXPECT_TRUE(offer.adMask->ActiveSelf());
    EXPECT_TRUE(offer.chapterButton->Interactable());
    EXPECT_FALSE(offer.IsAutoUnlockCountdownRunning());  // not the selected tile yet

    offer.SetAutoUnlockCountdownEnabled(true);
    std::vector<std::string> shown;
    // At 60 frames a second the delay of 2.5 seconds takes about 150 frames. The limit of 200 ends
    // the loop if the countdown never does.
    for (int frame = 0; frame < 200 && offer.IsAutoUnlockCountdownRunning(); ++frame) {
        run->Frames(1);
        const std::string text = offer.autoUnlockCountdownText->GetText();
        // Keeps a text only when it differs from the last one, which reduces the many frames to
        // the sequence a player reads.
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
    }
    // The seconds left are rounded up: 2.5 reads 3s, 1.2 reads 2s, and 0s appears only at the very
    // end.
    EXPECT_THAT(shown, ElementsAre("3s", "2s", "1s", "0s"));
    EXPECT_FLOAT_EQ(offer.autoUnlockProgressFill->FillAmount(), 1);
    // Its end asks for the ad, which fails at once without the ad network in the scene.
    EXPECT_TRUE(Logged("广告播放失败，请重试"));

    ChapterItemController& locked = MakeTile("c3");
    EXPECT_TRUE(locked.lockIcon->ActiveSelf());
    EXPECT_FALSE(locked.adMask->ActiveSelf());
    EXPECT_FALSE(locked.chapterButton->Interactable());
    EXPECT_EQ(locked.background->GetColor(), ChapterItemController::LockedTint);
    EXPECT_EQ(locked.chapterTitle->GetColor(), ChapterItemController::LockedTint);
    // Selecting a tile touches its colours as well, and must not wipe out the grey of a locked
    // one.
    locked.SetSelected(true);
    EXPECT_EQ(locked.background->GetColor(), ChapterItemController::LockedTint);
}

TEST_F(ChapterTile, AWatchedAdOfAnEnterableChapterSelectsItAtOnce) {
    WriteChapters({Chapter("c1", false), Chapter("c2", false, R"(, "requireAd": true)")});
    Start();
    ChapterItemController& tile = MakeTile("c2");
    std::vector<std::string> selected;
    tile.OnChapterSelected.Add(nullptr, [&selected](ChapterData chapter) { selected.push_back(chapter.chapterId); });
    // The ad is recorded as watched before the offer is made, so there is nothing left to show and
    // the selection is raised within the call, without a frame in between.
    chapters->MarkChapterAdWatched("c2");
    tile.OfferRewardAdUnlock();
    EXPECT_THAT(selected, ElementsAre("c2"));
}

TEST_F(ChapterTile, AnAdUnlockRecordsTheChapterOnlyOnceItsAdIsWatched) {
    WriteChapters({Chapter("c1", false, R"(, "progress": 1)"), Chapter("c2", false, R"(, "requireAd": true)")});
    Start();
    Engine::AdStandIn& network = PlaceAdNetwork(*run);
    ChapterItemController& tile = MakeTile("c2");
    std::vector<std::string> selected;
    tile.OnChapterSelected.Add(nullptr, [&selected](ChapterData chapter) { selected.push_back(chapter.chapterId); });
    // The closed ad has to come first. A watched ad stays recorded, so in the other order c2 would
    // already count as watched in the second round.
    for (const Engine::AdOutcome outcome : {Engine::AdOutcome::Close, Engine::AdOutcome::Reward}) {
        network.SetOutcome(outcome);
        run->Seconds(3);
        tile.OfferRewardAdUnlock();
        UntilAdEnded(*run, network);
        const bool watched = outcome == Engine::AdOutcome::Reward;
        EXPECT_EQ(chapters->HasWatchedAd("c2"), watched);
        // The list is not cleared between the rounds, so these are totals: none after the closed
        // ad, one after the watched one.
        EXPECT_EQ(selected.size(), watched ? 1U : 0U);
    }
}

TEST_F(ChapterTile, AtMostTwoTilesWaitInTheirSlotAndADisabledTileLosesItsTurn) {
    std::vector<std::string> records;
    // The path leads to no clip. The loads end in failure, which is enough to watch the queue
    // without decoding a video.
    for (int index = 1; index <= 10; ++index)
        records.push_back(Chapter("c" + std::to_string(index), false, R"(, "previewVideoPath": "Clips/none")"));
    WriteChapters(records);
    Start();
    std::vector<ChapterItemController*> tiles;
    // Chapter ids count from 1 and positions from 0, so tiles[2] shows c3.
    for (int index = 1; index <= 10; ++index)
        tiles.push_back(&MakeTile("c" + std::to_string(index), index - 1));
    // Two slots for ten tiles leave eight in the queue.
    EXPECT_EQ(ChapterItemController::ActivePreviewLoads(), 2);
    EXPECT_EQ(ChapterItemController::QueuedPreviewLoads(), 8);
    EXPECT_TRUE(tiles[0]->IsProcessingPreview());
    EXPECT_TRUE(tiles[2]->IsInPreviewQueue());

    // Disabled inside its slot: the slot goes to the next in line at once.
    tiles[1]->Object().SetActive(false);
    // Still two, because tiles[2], the first in the queue, has moved up within the call that
    // disabled tiles[1].
    EXPECT_EQ(ChapterItemController::ActivePreviewLoads(), 2);
    EXPECT_TRUE(tiles[2]->IsProcessingPreview());
    // Disabled while queued: its turn is lost; enabled again, it queues at the back.
    tiles[3]->Object().SetActive(false);
    tiles[3]->Object().SetActive(true);
    EXPECT_TRUE(tiles[3]->IsInPreviewQueue());

    run->Seconds(1);
    EXPECT_EQ(ChapterItemController::ActivePreviewLoads(), 0);
    EXPECT_EQ(ChapterItemController::QueuedPreviewLoads(), 0);
    // A load that failed counts as finished too, otherwise a missing clip would hold its slot for
    // good. The positions cover one tile from the first pair, the one that moved up, the one that
    // queued again, and the last.
    for (int index : {0, 2, 3, 9})
        EXPECT_TRUE(tiles[index]->IsPreviewLoaded()) << index;
    // This tile gave up its slot and was never enabled again, so its load never finished.
    EXPECT_FALSE(tiles[1]->IsPreviewLoaded());
    EXPECT_TRUE(Logged("[ChapterItem] 【章节预览视频】❌❌❌ 无法加载视频：Clips/none"));
}

TEST_F(ChapterTile, APreviewClipPlaysOnItsTileAndALateOneForAnotherChapterIsDropped) {
    std::filesystem::create_directories(folder / "content/resources/Clips");
    const std::string clip =
        MakeClip(folder, {.name = "content/resources/Clips/wide.mp4", .width = 320, .height = 180});
    // The path is given without its extension and relative to the resources folder; it resolves to
    // the wide.mp4 made above.
    WriteChapters({Chapter("c1", false, R"(, "previewVideoPath": "Clips/wide", "loopPreviewVideo": false)"),
                   Chapter("c2", false)});
    Start();
    ChapterItemController& tile = MakeTile("c1");
    run->Seconds(0.5f);
    ASSERT_TRUE(tile.videoPlayer);
    EXPECT_EQ(tile.videoPlayer->Clip().Path(), clip);
    EXPECT_FALSE(tile.videoPlayer->IsLooping());
    ASSERT_TRUE(tile.VideoRenderTexture());
    // The texture takes the clip's own width, as 320 is well below the size limit.
    EXPECT_EQ(tile.VideoRenderTexture()->Width(), 320);

    // Given another chapter while its clip is on the way, the tile keeps what the new chapter shows.
    ChapterItemController& other = MakeTile("c1");
    // IsPreviewLoaded turns true before the clip reaches the player. Stopping in that gap lets the
    // next line change the chapter while the clip is still on its way.
    for (int frame = 0; frame < 30 && !other.IsPreviewLoaded(); ++frame)
        run->Frames(1);
    other.SetChapterData(ChapterRecord("c2"), 0);
    run->Seconds(0.5f);
    EXPECT_FALSE(other.videoPlayer->Clip());

    // Hidden while its clip is on the way, the tile still gets it; destroyed, nothing lands anywhere.
    ChapterItemController& hidden = MakeTile("c1");
    ChapterItemController& gone = MakeTile("c1");
    // Waits until both tiles are in that same gap, so that hiding one and destroying the other
    // both happen before the clips arrive.
    for (int frame = 0; frame < 30 && !(hidden.IsPreviewLoaded() && gone.IsPreviewLoaded()); ++frame)
        run->Frames(1);
    hidden.Object().SetActive(false);
    Destroy(&gone.Object());
    // Gives the clips time to arrive. The one meant for the destroyed tile must find nothing to
    // write to.
    run->Seconds(0.5f);
    EXPECT_EQ(hidden.videoPlayer->Clip().Path(), clip);
}

TEST_F(ChapterTile, WithoutAVideoContainerOnlyThePreviewPictureIsHidden) {
    WriteChapters({Chapter("c1", false)});
    Start();
    GameObject& parent = GameObject::Create("Row");
    // Apart from videoDisplay no part is assigned, so SetChapterData also has to manage without a
    // title, a button or a background.
    const ObjectTemplate bare = {"Bare", [](GameObject& root) {
                                     ChapterItemController& tile = root.AddComponent<ChapterItemController>();
                                     tile.videoDisplay = GameObject::Create("Video", &root).AddComponent<RawImage>();
                                 }};
    ChapterItemController& tile = *Instantiate(bare, &parent).GetComponent<ChapterItemController>();
    tile.SetChapterData(ChapterRecord("c1"), 0);
    EXPECT_TRUE(tile.Object().ActiveInHierarchy());
    EXPECT_FALSE(tile.videoDisplay->Object().ActiveSelf());
}

TEST(ChapterTileSizes, RenderTexturesAreCappedAndAnUnknownSizeGetsTheDefault) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // The longer side is limited to 1920 and the other shrinks by the same factor: 1000x3000 is
    // scaled by 0.64 to 640x1920. Sizes within the limit stay as they are, and an unknown size of
    // 0x0 becomes 1080x1920.
    const Case cases[] = {{3840, 2160, 1920, 1080}, {1000, 3000, 640, 1920},  {0, 0, 1080, 1920},
                          {1280, 720, 1280, 720},   {1920, 1920, 1920, 1920}, {2500, 2500, 1920, 1920}};
    for (const Case& c : cases) {
        const auto [width, height] = ChapterItemController::RenderTextureSizeFor(c.width, c.height);
        EXPECT_EQ(width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST(ChapterTileThumbnails, CandidatePathsCoverTheProduceFolderAndTheChaptersFolder) {
    // The order matters, since the lists are compared element by element: the path as given
    // without its extension, the same without the produce folder, then both again with a Chapters
    // folder added.
    const std::vector<std::string> expected = {"GameProduceFiles/Stories/ChapterImages/c1", "Stories/ChapterImages/c1",
                                               "GameProduceFiles/Stories/Chapters/ChapterImages/c1",
                                               "Stories/Chapters/ChapterImages/c1"};
    EXPECT_EQ(ChapterItemController::BuildThumbnailPathCandidates("GameProduceFiles/Stories/ChapterImages/c1.png"),
              expected);
    // Backslashes and a leading separator make no difference to the result.
    EXPECT_EQ(ChapterItemController::BuildThumbnailPathCandidates("\\GameProduceFiles\\Stories\\ChapterImages\\c1.png"),
              expected);
    // A path outside the produce folder is tried as it stands and then inside it. ChapterImages in
    // this path does not bring in the variants with a Chapters folder.
    EXPECT_THAT(
        ChapterItemController::BuildThumbnailPathCandidates("Art/ChapterThumbnails/ChapterImages/x.jpg"),
        ElementsAre("Art/ChapterThumbnails/ChapterImages/x", "GameProduceFiles/Art/ChapterThumbnails/ChapterImages/x"));
    // Nothing remains once blanks and separators are stripped, so there is nothing to try.
    EXPECT_TRUE(ChapterItemController::BuildThumbnailPathCandidates("  / ").empty());
    EXPECT_EQ(ChapterItemController::BuildThumbnailDebugPaths(""), "<none>");
    // Two candidates with four extensions each give eight paths. The extension in the input is
    // dropped first, so .png has no precedence.
    EXPECT_EQ(ChapterItemController::BuildThumbnailDebugPaths("a/b.png"),
              "a/b.jpg | a/b.jpeg | a/b.png | a/b.webp | GameProduceFiles/a/b.jpg | GameProduceFiles/a/b.jpeg | "
              "GameProduceFiles/a/b.png | GameProduceFiles/a/b.webp");
}

}  // namespace
}  // namespace Reelplot::Testing
