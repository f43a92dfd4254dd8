/*
 * Drives the background music through play, pause, fade, stop and restart by letting the run
 * advance in measured steps. Each test asks for a music node, or names a video node and lets the
 * manager choose, then looks at the audio source's clip and volume. The remembered node and state
 * are read from Preferences, which is also where a restarted manager finds them. The timings
 * matter: checks fall in the middle of a fade or clearly after its end.
 */
#include "engine/platform/preferences.h"
#include "progress/bgm_manager.h"
#include "progress_run.h"
#include "support/silent_wav.h"

#include <gmock/gmock.h>


namespace Reelplot::Testing {
namespace {

// Ends with a slash because file names are appended to it directly.
constexpr std::string_view audioFolder = "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/";

/// Two music nodes and the video nodes around them.
constexpr std::string_view story = R"({"startNodeId": "v1",
    "videoNodes": [
        {"nodeId": "v1", "nextNodeIds": ["music"]},
        {"nodeId": "v2"},
        {"nodeId": "v3", "nextNodeIds": ["quiet"]},
        {"nodeId": "v4", "nextNodeIds": ["other"]},
        {"nodeId": "lonely"}],
    "bgmNodes": [
        {"nodeId": "music", "audioClipPath": "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/theme",
         "volume": 0.8, "fadeInTime": 1, "isLoop": true, "nextNodeIds": ["v2", "v4"]},
        {"nodeId": "other", "audioClipPath": "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/rain",
         "fadeOutTime": 1, "nextNodeIds": ["v2"]},
        {"nodeId": "quiet", "audioClipPath": "♫ 无"}]})";

class BackgroundMusic : public ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "]");
        WriteStory("c1", story);
        // The story names its clips without an extension, while the files carry ".wav".
        WriteResource(std::string(audioFolder) + "theme.wav", SilentWav(30));
        WriteResource(std::string(audioFolder) + "rain.wav", SilentWav(30));
        Start();
        bgm = BGMManager::Instance();
        document = chapters->LoadStoryData("GameProduceFiles/Stories/c1.json");
    }

    // The reference points at the node but shares ownership of the whole document, so the node
    // lives as long as anyone holds it. An unknown id gives null.
    BGMManager::NodeRef Node(const std::string& id) const {
        const BGMNode* node = document->FindNode<BGMNode>(id);
        return node ? BGMManager::NodeRef(document, node) : nullptr;
    }

    // Folds a stopped source, a paused one and one without a clip into the word "silence", so that
    // a single comparison covers them.
    std::string Clip() const {
        const AudioSource* source = bgm->Source();
        return source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "silence";
    }

    BGMManager* bgm = nullptr;
    std::shared_ptr<StoryData> document;
};

TEST_F(BackgroundMusic, ANodeFadesInToItsVolumeAndIsRememberedAsSoonAsItIsAsked) {
    bgm->PlayBGM(Node("music"));
    // No frame has run since the request, so the node is stored before its clip can be heard.
    EXPECT_EQ(Preferences::GetString("LastBGMNodeId"), "music");
    EXPECT_EQ(Preferences::GetInt("LastBGMState"), 1);
    run->Seconds(0.5f);
    EXPECT_THAT(Clip(), ::testing::HasSubstr("theme"));
    // Halfway through the one-second fade to 0.8 the volume is near 0.4; the wide bounds leave
    // room for frames spent loading.
    EXPECT_GT(bgm->GetVolume(), 0.2f);
    EXPECT_LT(bgm->GetVolume(), 0.6f);
    run->Seconds(1);
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.8f);
    EXPECT_TRUE(bgm->Source()->Loop());

    const AudioClipRef playing = bgm->Source()->Clip();
    bgm->PlayBGM(Node("music"));
    run->Frames(1);
    EXPECT_EQ(bgm->Source()->Clip(), playing);
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.8f);  // Not started again, which would fade in from silence.

    bgm->PauseBGM();
    EXPECT_EQ(Clip(), "silence");
    // Resuming a paused node brings it back at once and at full volume, with no frame in between
    // and no new fade.
    bgm->PlayBGM(Node("music"));
    EXPECT_THAT(Clip(), ::testing::HasSubstr("theme"));
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.8f);
}

TEST_F(BackgroundMusic, AStopFadesOutToSilenceAndAStopOfSilenceChangesNothing) {
    bgm->StopBGM(0.5f);
    // The default -1 comes back, which shows that stopping silence wrote no state at all.
    EXPECT_EQ(Preferences::GetInt("LastBGMState", -1), -1);
    bgm->PlayBGM(Node("music"));
    run->Seconds(1.5f);
    bgm->StopBGM(0.5f);
    // Half of the 0.5 second fade: the clip still plays, at about 0.4. The next step passes the
    // end of the fade.
    run->Seconds(0.25f);
    EXPECT_THAT(Clip(), ::testing::HasSubstr("theme"));
    EXPECT_LT(bgm->GetVolume(), 0.5f);
    run->Seconds(0.3f);
    EXPECT_EQ(Clip(), "silence");
    EXPECT_EQ(bgm->CurrentNode(), nullptr);
    EXPECT_EQ(Preferences::GetInt("LastBGMState"), 0);
    EXPECT_EQ(Preferences::GetString("LastBGMNodeId"), "");
}

TEST_F(BackgroundMusic, AStopCancelsALoadOrACrossFadeUnderWay) {
    bgm->PlayBGM(Node("music"));
    // No frame has run since the request, so the stop must also keep the pending start from
    // bringing the music up later.
    bgm->StopBGM(0.5f);
    run->Seconds(2);
    EXPECT_EQ(Clip(), "silence");
    EXPECT_EQ(Preferences::GetInt("LastBGMState"), 0);

    bgm->PlayBGM(Node("music"));
    run->Seconds(1.5f);
    bgm->PlayBGM(Node("other"));  // Fades the theme out over one second, then starts the rain.
    run->Seconds(0.3f);
    ASSERT_THAT(Clip(), ::testing::HasSubstr("theme"));
    bgm->StopBGM(0.2f);
    // Long enough for the rain to have started if the stop had ended only the fade and not the
    // change of clip behind it.
    run->Seconds(3);
    EXPECT_EQ(Clip(), "silence");
    EXPECT_EQ(bgm->CurrentNode(), nullptr);
}

TEST_F(BackgroundMusic, AskingForTheNodeAStopFadesOutTakesTheStopBack) {
    bgm->PlayBGM(Node("music"));
    run->Seconds(1.5f);
    bgm->StopBGM(1);
    run->Seconds(0.3f);
    bgm->PlayBGM(Node("music"));
    // The volume jumps back to 0.8 immediately. The two seconds that follow outlast the abandoned
    // fade, which must not silence the music after all.
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.8f);
    run->Seconds(2);
    EXPECT_THAT(Clip(), ::testing::HasSubstr("theme"));
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 0.8f);
    EXPECT_EQ(Preferences::GetInt("LastBGMState"), 1);
}

TEST_F(BackgroundMusic, AStartingVideoNodeTakesItsSuccessorThenItsPredecessorThenTheCurrentMusic) {
    const auto smart = [this](const char* videoId) {
        return bgm->SmartPlayBGM(document->FindNode<VideoNode>(videoId), document).value_or("none");
    };
    // This node has no links and nothing has played yet, so all three sources come up empty.
    EXPECT_EQ(smart("lonely"), "none");
    EXPECT_EQ(smart("v4"), "other");  // Its successor wins over "music", which leads to it.
    EXPECT_EQ(smart("v2"), "music");  // Two music nodes lead to it: the first in the document.
    run->Seconds(2);
    // The same node now answers with the music already playing.
    EXPECT_EQ(smart("lonely"), "music");
    EXPECT_EQ(smart("v3"), "quiet");  // No clip: the music stops, the node still counts.
    run->Seconds(1);
    EXPECT_EQ(Clip(), "silence");
    // This lookup gives the music node that leads to v4, where the smart choice above preferred
    // the successor "other".
    EXPECT_EQ(bgm->FindBGMConnectedToVideoNode("v4", document)->nodeId, "music");
}

TEST_F(BackgroundMusic, AfterARestartTheRememberedMusicComesBackWhereTheStoryHoldsIt) {
    bgm->PlayBGM(Node("music"));
    run->Seconds(0.5f);
    Restart();
    // The manager and the document belong to the run that ended, so both are fetched again.
    bgm = BGMManager::Instance();
    document = chapters->LoadStoryData("GameProduceFiles/Stories/c1.json");
    ASSERT_NE(bgm->GetLastPlayedBGMNode(), nullptr);
    EXPECT_EQ(bgm->GetLastPlayedBGMNode()->nodeId, "music");
    // The node has no music links, so the answer comes from the remembered id, which this document
    // contains.
    EXPECT_EQ(bgm->SmartPlayBGM(document->FindNode<VideoNode>("lonely"), document), "music");
    run->Seconds(0.5f);
    EXPECT_THAT(Clip(), ::testing::HasSubstr("theme"));

    const auto elsewhere = std::make_shared<StoryData>();
    elsewhere->videoNodes.resize(1);
    bgm->StopCurrentBGM();
    bgm->LoadBGMState();
    // That story holds no music nodes, so the remembered id cannot be found in it and nothing is
    // chosen.
    EXPECT_EQ(bgm->SmartPlayBGM(&elsewhere->videoNodes[0], elsewhere), std::nullopt);
}

TEST_F(BackgroundMusic, ACrossFadeIntoANodeWithoutFadeOutCutsTheOldClip) {
    // A separate copy can be changed without touching the document. The fade-out time is that of
    // the incoming node: with 0 the theme is cut, where "other" would fade it for one second.
    auto sudden = std::make_shared<BGMNode>(*Node("other"));
    sudden->nodeId = "sudden";
    sudden->fadeOutTime = 0;
    sudden->fadeInTime = 0.5f;
    bgm->PlayBGM(Node("music"));
    run->Seconds(1.5f);
    bgm->PlayBGM(sudden);
    run->Seconds(0.2f);
    EXPECT_THAT(Clip(), ::testing::HasSubstr("rain"));
    EXPECT_LT(bgm->GetVolume(), 1);
    run->Seconds(0.5f);
    // The node names no volume, so the fade ends at 1.
    EXPECT_FLOAT_EQ(bgm->GetVolume(), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
