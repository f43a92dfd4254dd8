/*
 * Runs the chapter selection screen frame by frame and checks what it shows and does: its tiles
 * and their numbers, the average progress, the selection, entering a chapter and returning from
 * it, and the volume and music around that. A screen test writes its chapter records, then calls
 * Start, then AddScreen, because the screen reads the list and builds tiles as soon as it is
 * enabled. Time then passes through run->Frames and run->Seconds, with waits long enough to
 * outlast the delay or animation under test. The last two tests need no screen and read the view
 * settings directly.
 */
#include "engine/media/audio_clip.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"
#include "foundation/storage_manager.h"
#include "menus_run.h"
#include "ui/common/sound_manager.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

// Adds no members of its own; the state the tests share, such as run, screen and chapters, comes
// from MenusRun.
class ChapterSelect : public MenusRun {};

// Hidden and locked chapters are treated in opposite ways. A hidden one gets no tile and no number
// but counts in the average; a locked one gets both but stays out of the average.
TEST_F(ChapterSelect, ShowsOneTilePerVisibleChapterWithTheUnlockedChaptersAverageProgress) {
    WriteChapters({Chapter("c1", false, R"(, "progress": 1)"), Chapter("c2", false, R"(, "progress": 0.5)"),
                   Chapter("c3", false, R"(, "isHidden": true)"), Chapter("c4", true)});
    Start();
    AddScreen();
    run->Frames(5);

    EXPECT_EQ(screen->ChapterItems().size(), 3u);
    EXPECT_THAT(TileNumbers(), ElementsAre("第1章", "第2章", "第3章"));
    EXPECT_EQ(Tile("c4")->chapterNumber->GetText(), "第3章");  // the hidden chapter takes no place
    EXPECT_EQ(Tile("c3"), nullptr);
    // c3 counts although hidden: (1 + 0.5 + 0) / 3 unlocked chapters.
    EXPECT_FLOAT_EQ(screen->progressCircle->FillAmount(), 0.5f);
    EXPECT_EQ(screen->progressText->GetText(), "50<size=52>%</size>");

    // A locked tile stays grey through the selection marks that every tile gets after its record.
    EXPECT_EQ(Tile("c4")->background->GetColor(), ChapterItemController::LockedTint);
    EXPECT_EQ(Tile("c1")->background->GetColor(), (Color{0.2f, 0.3f, 0.4f, 1}));
}

// Eleven records are one more than a frame's batch of ten, so the number of tiles tells which step
// of the build has run.
TEST_F(ChapterSelect, BuildsTenTilesAFrameAndKeepsOneTilePerChapterThroughRebuilds) {
    std::vector<std::string> records;
    for (int index = 1; index <= 11; ++index)
        records.push_back(Chapter("c" + std::to_string(index), false));
    WriteChapters(records);
    Start();
    AddScreen();
    // Enabling built the first ten at once.
    EXPECT_EQ(screen->ChapterItems().size(), 10u);
    // A rebuild while that build still runs (the first run's own) stops it.
    run->Frames(1);
    // Still ten, because the rebuild has started over with its own first batch. Had the earlier
    // build gone on as well, it would have added its remaining tile in this frame.
    EXPECT_EQ(screen->ChapterItems().size(), 10u);
    run->Frames(1);
    EXPECT_EQ(screen->ChapterItems().size(), 11u);
    // More frames must change nothing; a build left running would show up here as a twelfth tile.
    run->Frames(5);
    EXPECT_EQ(screen->ChapterItems().size(), 11u);
    EXPECT_EQ(TileNumbers().back(), "第11章");
}

TEST_F(ChapterSelect, AnEmptyListShowsNothingAndStillAnnouncesTheLoad) {
    WriteChapterList("[]");
    Start();
    AddScreen();
    int announced = 0;
    // Added after AddScreen, so only announcements made during the frames below are counted.
    screen->ChapterLoadOver.Add(nullptr, [&announced] { ++announced; });
    // The default refresh waits 60 frames for a list before it gives up.
    run->Frames(70);
    EXPECT_TRUE(screen->ChapterItems().empty());
    // Without an unlocked chapter there is nothing to divide by; the text must still read 0.
    EXPECT_EQ(screen->progressText->GetText(), "0<size=52>%</size>");
    EXPECT_TRUE(Logged("[ChapterSelect] RefreshUI -> 章节列表为空，无法创建章节项"));
    EXPECT_GE(announced, 1);
    EXPECT_EQ(SelectedName(), "请选择章节");
}

TEST_F(ChapterSelect, ATapOnALockedChapterOnlySelectsItAndAnEnterableOneIsEnteredAfterTheAnimation) {
    WriteChapters({Chapter("c1", false), Chapter("c2", true)});
    Start();
    AddScreen();
    run->Frames(5);

    // Its tile cannot be tapped; the selection as the tile would raise it.
    EXPECT_FALSE(Tile("c2")->chapterButton->Interactable());
    Tile("c2")->OnChapterSelected.Raise(*Tile("c2")->GetChapterData());
    // This text carries the id c2, so it is not the tile's number, which would read 第2章.
    EXPECT_EQ(SelectedName(), "第c2章");
    // Selecting a locked chapter must not start the animation that leads into a chapter.
    EXPECT_FALSE(screen->IsAnimating());

    // The tile's button is interactable, and the chapter is entered through the manager.
    TapTile("c1");
    EXPECT_TRUE(screen->IsAnimating());
    Tile("c2")->OnChapterSelected.Raise(*Tile("c2")->GetChapterData());  // ignored while the animation runs
    EXPECT_EQ(SelectedName(), "第c1章");
    // The animation has to end within 0.6 seconds. Only at its end does the screen give way to the
    // story panel.
    run->Seconds(0.6f);
    EXPECT_FALSE(screen->Object().ActiveSelf());
    EXPECT_TRUE(storyPanel->ActiveSelf());
    EXPECT_EQ(chapters->currentChapterId, "c1");
    // The tapped tile has its own size and look again.
    EXPECT_EQ(Tile("c1")->Transform().LocalScale(), (Vector2{1, 1}));
}

TEST_F(ChapterSelect, ARefusedEntryKeepsTheScreenRatherThanAnEmptyStory) {
    WriteChapters({Chapter("c1", false), Chapter("c2", false)});
    Start();
    AddScreen();
    run->Frames(5);

    // The tap has to come while c2 is still unlocked, since the tile of a locked chapter cannot be
    // tapped and the entry would never begin.
    TapTile("c2");
    // The chapter is locked again while the animation runs: the entry's own lock gate refuses it.
    ChapterRecord("c2").isLocked = true;
    run->Seconds(0.6f);
    EXPECT_TRUE(Logged("章节 c2 仍处于锁定状态"));
    EXPECT_TRUE(screen->Object().ActiveInHierarchy());
    EXPECT_FALSE(storyPanel->ActiveSelf());
    // A refusal must end the animating state too. Selections are ignored while it is set, so the
    // player would be left on a screen that no longer responds.
    EXPECT_FALSE(screen->IsAnimating());
}

TEST_F(ChapterSelect, ReturningSelectsTheNextChapterAndLeavesNoForcedSelectionForLater) {
    WriteChapters({Chapter("c1", false), Chapter("c2", false), Chapter("c3", false)});
    Start();
    AddScreen();
    run->Frames(5);
    TapTile("c1");
    run->Seconds(0.6f);
    ASSERT_FALSE(screen->Object().ActiveSelf());

    screen->ReturnToChapterSelect("c1");
    // The selection on return is made by a delayed step, so the test lets time pass before looking
    // at it.
    run->Seconds(1);
    EXPECT_EQ(screen->GetCurrentSelectedChapterId(), "c2");
    EXPECT_EQ(SelectedName(), "第c2章");
    EXPECT_EQ(screen->ChapterItems().size(), 3u);
    EXPECT_TRUE(Tile("c2")->IsSelected());

    // Opened again later, the screen selects its default (the last played chapter), not the one forced on return.
    screen->Object().SetActive(false);
    screen->Show({}, {}, false, "");
    run->Seconds(1);
    // c1 is the last chapter entered. If the forced choice of c2 had outlived the return, c2 would
    // be selected here instead.
    EXPECT_EQ(screen->GetCurrentSelectedChapterId(), "c1");
}

TEST_F(ChapterSelect, ReturningAfterTheLastChapterSelectsTheFocusChapter) {
    WriteChapters({Chapter("c1", false), Chapter("c2", false)});
    Start();
    AddScreen();
    run->Frames(5);
    TapTile("c2");
    run->Seconds(0.6f);
    screen->ReturnToChapterSelect("c2");
    run->Seconds(1);
    // c2 is both the chapter just played and the last unlocked one, so the selected id alone
    // cannot show which rule chose it; this message does.
    EXPECT_TRUE(Wrote("[ChapterSelect] DelayedScroll -> 未找到下一章，回退为最后已解锁章节"));
    EXPECT_EQ(screen->GetCurrentSelectedChapterId(), "c2");
}

TEST_F(ChapterSelect, InACollectionEveryReturnShowsTheCollectionsChaptersAsTheyNowStand) {
    // c4 is unlocked but not part of the collection, so it would appear if a return fell back to
    // the whole chapter list.
    WriteChapters({Chapter("c1", false), Chapter("c2", true), Chapter("c3", true), Chapter("c4", false)});
    WriteResource("GameProduceFiles/Configs/StoryCollectionList.json",
                  R"({"collections": [{"collectionId": "k1", "chapterIds": ["c1", "c2", "c3"]}]})");
    Start();
    AddScreen();
    run->Frames(5);
    screen->LoadChaptersForCollection("k1");
    EXPECT_EQ(screen->ChapterItems().size(), 3u);
    EXPECT_TRUE(screen->IsFromCollection());

    for (const char* finished : {"c1", "c2"}) {
        SCOPED_TRACE(finished);
        // Completing a chapter unlocks the one after it: c1 opens c2, then c2 opens c3. The
        // existing tiles were built before that, so the return has to take the records as they are
        // now.
        chapters->MarkChapterAsCompleted(finished);
        screen->Object().SetActive(false);
        screen->ReturnToChapterSelect(finished);
        run->Seconds(1);
        EXPECT_EQ(screen->ChapterItems().size(), 3u);
        EXPECT_EQ(Tile("c4"), nullptr);
        const std::string unlocked = std::string(finished) == "c1" ? "c2" : "c3";
        // Stops the test if the tile is absent, because the next lines dereference it.
        ASSERT_TRUE(Tile(unlocked));
        EXPECT_FALSE(Tile(unlocked)->GetChapterData()->isLocked);
        EXPECT_TRUE(Tile(unlocked)->chapterButton->Interactable());
        // The newly unlocked chapter is also the one that follows the finished one, so the usual
        // rule for returning picks it.
        EXPECT_EQ(screen->GetCurrentSelectedChapterId(), unlocked);
    }
}

TEST_F(ChapterSelect, TheScreenRestoresThePlayersOwnVolumeAndFullVolumeOnlyWithoutOne) {
    struct Case {
        const char* what;
        bool withSoundManager;
        bool soundOn;
        float expected;
    };
    const Case cases[] = {
        {"no setting anywhere", false, true, 1},
        {"the sound switched off", true, false, 0},
        {"the sound on at a lower master volume", true, true, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteChapters({Chapter("c1", false)});
        // Gives each case its own data folder before Start, so whatever one case stores there
        // stays out of the next.
        dataFolder = std::string("data-") + c.what;
        Start();
        if (c.withSoundManager) {
            SoundManager& sound = GameObject::Create("SoundManager").AddComponent<SoundManager>();
            // Both cases with a manager get the same master volume of 0.4. With the sound switched
            // off the expected volume is still 0, so the switch outranks the master volume.
            sound.SetMasterVolume(0.4f);
            sound.SetVolumeEnabled(c.soundOn);
        }
        // 0.05 matches none of the expected values, so the check passes only if the screen sets
        // the volume itself.
        Mixer().SetListenerVolume(0.05f);
        AddScreen();
        run->Frames(3);
        EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), c.expected);
        // Puts the volume off again, so that the return is tested on its own and cannot pass on
        // what opening the screen left behind.
        Mixer().SetListenerVolume(0.05f);
        screen->Object().SetActive(false);
        screen->ReturnToChapterSelect("c1");
        // No frame has run since the return, so the volume must be restored within the call.
        EXPECT_FLOAT_EQ(Mixer().ListenerVolume(), c.expected);
    }
}

TEST_F(ChapterSelect, WithoutAVideoContainerOnlyThePictureIsHidden) {
    WriteChapters({Chapter("c1", false)});
    Start();
    RawImage* display = nullptr;
    // Only the picture is assigned, with the screen's own object as its parent. Hiding that parent
    // in place of a missing container would take the whole screen away.
    AddScreen([&display](ChapterSelectController& added) {
        display = &GameObject::Create("Video", &added.Object()).AddComponent<RawImage>();
        added.backgroundVideoDisplay = display;
    });
    run->Frames(3);
    EXPECT_TRUE(screen->Object().ActiveInHierarchy());
    EXPECT_FALSE(display->Object().ActiveSelf());
}

TEST_F(ChapterSelect, TheMusicFadesOutOnceTheScreenHasGoneAndUpAgainOnReturn) {
    WriteChapters({Chapter("c1", false)});
    Start();
    Engine::AudioSource* music = &GameObject::Create("Music").AddComponent<Engine::AudioSource>();
    AddScreen([music](ChapterSelectController& added) {
        added.backgroundMusicSource = music;
        ChapterSelectViewConfig config;
        config.backgroundMusicName = "Audio/Menu";
        config.backgroundMusicVolume = 0.8f;
        config.backgroundMusicFadeInTime = 0.5f;
        config.backgroundMusicFadeOutTime = 1;
        added.viewConfig = config;
    });
    // The named clip cannot be loaded here: half a minute of silence stands in for it.
    music->SetClip(std::make_shared<Engine::AudioClip>(std::vector<float>(48000 * 2 * 30), 48000, 2));
    music->SetLoop(true);
    // The clip was put in place after the screen was first enabled, so switching the screen off
    // and on makes it start its music again, now with something to play.
    screen->Object().SetActive(false);
    screen->Object().SetActive(true);
    // Outlasts the fade-in of 0.5 seconds, so the volume must have reached the full 0.8.
    run->Seconds(0.7f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);

    TapTile("c1");
    // Long enough for the screen to go, yet short enough to land inside the fade-out of one
    // second. The volume must therefore lie strictly between 0 and 0.8, which also shows that the
    // fade goes on after the screen's object is inactive.
    run->Seconds(0.55f);
    ASSERT_FALSE(screen->Object().ActiveSelf());
    const float early = music->Volume();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.8f);
    run->Seconds(1);
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    // The fade ends in silence, but the source keeps playing.
    EXPECT_TRUE(music->IsPlaying());

    screen->ReturnToChapterSelect("c1");
    run->Seconds(0.7f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
}

TEST(ChapterSelectViewConfigReading, AKeyThatThePresentDocumentLacksReadsAsEmptyNotAsItsDefault) {
    // A document that is present but has no keys gives false, 0 or no value. The defaults, such as
    // looping on and a music volume of 0.5, apply only when there is no document at all.
    const ChapterSelectViewConfig empty = ChapterSelectViewConfig::FromDocumentText("{}");
    EXPECT_FALSE(empty.backgroundVideoName);
    EXPECT_FALSE(empty.loopBackgroundVideo);
    EXPECT_FLOAT_EQ(empty.backgroundVideoVolume, 0);
    EXPECT_FLOAT_EQ(empty.backgroundMusicVolume, 0);
    EXPECT_EQ(empty.backgroundVideoScaleMode, 0);

    // Mixes value types on purpose. The text "FALSE" is read as false whatever its case, and
    // "1.25" is accepted as a number. "1.5" is no whole number, so the scale mode becomes 0 rather
    // than 1, and "x" gives a volume of 0.
    const ChapterSelectViewConfig read = ChapterSelectViewConfig::FromDocumentText(R"({
        "backgroundVideoName": "Menu/Back", "loopBackgroundVideo": "FALSE", "loopBackgroundMusic": 0,
        "backgroundVideoScaleMode": "1.5", "backgroundVideoScale": "1.25", "backgroundMusicVolume": "x",
        "backgroundMusicFadeInTime": 2})");
    EXPECT_EQ(read.backgroundVideoName, "Menu/Back");
    EXPECT_FALSE(read.loopBackgroundVideo);
    EXPECT_TRUE(read.loopBackgroundMusic);  // a number, 0 included, counts as true
    EXPECT_EQ(read.backgroundVideoScaleMode, 0);
    EXPECT_FLOAT_EQ(read.backgroundVideoScale, 1.25f);
    EXPECT_FLOAT_EQ(read.backgroundMusicVolume, 0);
    EXPECT_FLOAT_EQ(read.backgroundMusicFadeInTime, 2);

    // A document whose top level is not an object is refused with an exception rather than read as
    // one without keys.
    EXPECT_THROW(ChapterSelectViewConfig::FromDocumentText("[1]"), std::exception);
}

TEST_F(ChapterSelect, NoViewDocumentGivesTheDefaultsWithTheirWarnings) {
    WriteChapters({Chapter("c1", false)});
    Start();
    const ChapterSelectViewConfig config = ChapterSelectViewConfig::LoadFromJson();
    EXPECT_FALSE(config.backgroundVideoName);
    EXPECT_TRUE(config.loopBackgroundVideo);
    EXPECT_FLOAT_EQ(config.backgroundMusicVolume, 0.5f);
    EXPECT_TRUE(Logged("[ChapterSelectViewConfig] ✗ 未找到章节选择界面配置文件，使用默认配置。尝试来源: 未知"));
}

}  // namespace
}  // namespace Reelplot::Testing
