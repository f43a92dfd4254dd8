/*
 * Plays effect nodes through EffectRuntimeManager with real picture files and checks the frame on
 * show, the lifetime, the limits, the sound and the forms in which an authored path is looked up.
 * The pictures are written into the run's folder and the built-in resources rescanned before the
 * window, the screen and the manager are made. The tests read the manager's own maps: a playing
 * object is listed under its node's id in activeByNodeId, moves to poolByNodeId when it ends and
 * is taken from there by a later Play. Comparing handles tells a reused object from a new one.
 */
#include "engine/assets/resource_index.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_services.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/view/story_player_view.h"
#include "story/variable_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// A story player's object holding the runtime, and a screen whose video picture lies on a canvas. Frames are
/// pictures of distinct widths, so that the one on show tells which frame it is.
class EffectRuntimeTest : public VariableFixture {
protected:
    EffectRuntimeTest() {
        // spark_00, spark_01 and spark_02 come out 10, 20 and 30 wide, so a width divided by ten
        // gives the frame's place.
        for (int frame = 0; frame < 3; ++frame)
            WritePicture("content/resources/GameProduceFiles/Effects/spark_0" + std::to_string(frame) + ".png",
                         10 * (frame + 1), 10);
        RescanBuiltInResources();
        // An optional, so that the window opens at this point and not before the constructor's
        // body runs.
        window.emplace();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        view = &GameObject::Create("View", &canvas).AddComponent<StoryPlayerView>();
        view->videoDisplay = &GameObject::Create("VideoDisplay", &view->Object()).AddComponent<RawImage>();
        host = &GameObject::Create("StoryPlayer");
        effects = EffectRuntimeManager::Ensure(host);
    }

    // The folder's Write puts down an empty file and gives its path, which SavePng then fills with
    // an opaque white picture.
    void WritePicture(const std::string& relative, int width, int height) const {
        PixelBuffer pixels(width, height);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{255});
        ASSERT_TRUE(SavePng(pixels, folder.Write(relative, "")));
    }

    /// A quarter second of silence as a WAV file.
    void WriteSilence(const std::string& relative) const {
        const std::uint32_t rate = 8000;
        // 8000 / 4 = 2000 samples of two bytes each, so 4000 bytes of sound.
        const std::uint32_t samples = rate / 4;
        std::string wav = "RIFF";
        // Appends the lowest byte first, as WAV wants its numbers, whatever the machine's own byte
        // order.
        auto put = [&wav](std::uint32_t value, int bytes) {
            for (int index = 0; index < bytes; ++index)
                wav.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
        };
        // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
        // for the data chunk's head, then the samples. Here 36 + 4000 = 4036.
        put(36 + samples * 2, 4);
        wav += "WAVEfmt ";
        // The length of the format chunk's body, which the next six numbers fill: 2 + 2 + 4 + 4 +
        // 2 + 2 = 16 bytes.
        put(16, 4);
        put(1, 2);  // PCM, one channel, 16 bits
        put(1, 2);
        put(rate, 4);
        // Bytes per second: one channel of two bytes a sample.
        put(rate * 2, 4);
        put(2, 2);
        put(16, 2);
        wav += "data";
        put(samples * 2, 4);
        wav.append(samples * 2, '\0');
        folder.Write(relative, wav);
    }

    // Sets only the id and the frames; whatever else a test needs it sets on the node before Play,
    // and the rest keeps the node's defaults.
    NodeRef<EffectNode> Effect(const std::string& id, std::vector<std::string> frames) {
        auto node = std::make_shared<EffectNode>();
        node->nodeId = id;
        node->frameImagePaths = std::move(frames);
        return node;
    }

    // Returns a copy, so a list taken before a Play can be compared with the one after it.
    std::vector<Handle<GameObject>> Playing(const std::string& id) { return effects->activeByNodeId[id]; }

    /// The width of the frame on show; 0 while the effect shows nothing.
    float Shown(const Handle<GameObject>& effect) const {
        // The effect must still exist, pooled or playing. A disabled image counts as showing
        // nothing even if it still holds a sprite.
        const Image* image = effect->GetComponent<Image>();
        return image->IsEnabled() && image->GetSprite() ? image->GetSprite().Size().x : 0;
    }

    std::optional<Window> window;
    StoryPlayerView* view = nullptr;
    GameObject* host = nullptr;
    EffectRuntimeManager* effects = nullptr;
};

TEST_F(EffectRuntimeTest, FramesAdvanceWithGameTimeAndTheEffectGoesBackToItsPool) {
    // Four entries but three frames: the blank one is skipped. Backslashes and a missing extension
    // must still find the picture.
    const std::vector<std::string> frames{"GameProduceFiles/Effects/spark_00.png", "  ",
                                          "GameProduceFiles\\Effects\\spark_01", "GameProduceFiles/Effects/spark_02"};
    struct Case {
        std::string mode;
        std::vector<float> widths;
    };
    // pingpong turns round at the last frame without showing it twice, and once stays on the last
    // frame until its lifetime is over.
    for (const Case& c : {Case{"loop", {10, 20, 30, 10, 20}}, Case{"pingpong", {10, 20, 30, 20, 10}},
                          Case{"once", {10, 20, 30, 30, 30}}}) {
        NodeRef<EffectNode> node = Effect("spark_" + c.mode, frames);
        node->animationType = c.mode;
        node->frameDuration = 0.2f;
        // Equal bounds leave the random lifetime no choice, so it is one second.
        node->randomLifeTimeMin = node->randomLifeTimeMax = 1;
        // 0 means the top of the picture, while anchors count from the bottom, so the anchor's
        // height comes out as 1.
        node->overlayCenterY = 0;
        effects->Play(node, view);
        ASSERT_EQ(Playing(node->nodeId).size(), 1u) << c.mode;
        // The handle is kept for the checks after the end, when the active list no longer holds
        // it.
        const Handle<GameObject> effect = Playing(node->nodeId).front();
        std::vector<float> widths{Shown(effect)};  // The first frame shows within the call.
        run->Seconds(0.1f);                        // Looked at halfway through each frame's time.
        for (int step = 1; step < 5; ++step) {
            run->Seconds(0.2f);
            widths.push_back(Shown(effect));
        }
        EXPECT_EQ(widths, c.widths) << c.mode;
        EXPECT_EQ(effect->Name(), "EffectNode_" + node->nodeId);
        EXPECT_EQ(effect->Transform().AnchorMin(), (Vector2{0.5f, 1})) << "its centre at the top edge";

        // The effect has run for 0.1 + 4 * 0.2 = 0.9 s; this takes it to 1.1 s, past its end.
        run->Seconds(0.2f);  // Five frames make its second of lifetime.
        EXPECT_FALSE(effect->ActiveSelf()) << c.mode;
        EXPECT_TRUE(Playing(node->nodeId).empty());
        ASSERT_EQ(effects->poolByNodeId[node->nodeId].size(), 1u);
        effects->Play(node, view);
        EXPECT_EQ(Playing(node->nodeId).front(), effect) << "played again from the pool";
    }
}

TEST_F(EffectRuntimeTest, APlaybackBeyondTheLimitTakesOverTheOldestAndAClearingSparesTheNewest) {
    NodeRef<EffectNode> node = Effect("hearts", {"GameProduceFiles/Effects/spark_00"});
    node->maxAliveCount = 2;
    effects->Play(node, view);
    effects->Play(node, view);
    const std::vector<Handle<GameObject>> first = Playing("hearts");
    ASSERT_EQ(first.size(), 2u);
    effects->Play(node, view);
    // The list runs from oldest to newest. With [A, B] playing and a limit of two, the third
    // playback restarts A and moves it to the back, giving [B, A], and no third object is made.
    EXPECT_THAT(Playing("hearts"), ElementsAre(first[1], first[0])) << "the oldest restarted";

    run->Seconds(0.1f);
    effects->ClearOnNodeChanged();  // All started 0.1 s ago: spared.
    EXPECT_EQ(Playing("hearts").size(), 2u);
    // Now 0.25 s since the start, which is too old to be spared.
    run->Seconds(0.15f);
    effects->ClearOnNodeChanged();
    EXPECT_TRUE(Playing("hearts").empty());
    EXPECT_FALSE(first[0]->ActiveSelf());
    EXPECT_EQ(effects->poolByNodeId["hearts"].size(), 2u);
    // Each playback cleared early has a routine that would have run on to its own end. Had it
    // pooled its object again, the size would be more than 2 and a later Play could hand out one
    // object twice.
    run->Seconds(1.5f);  // The stale routines end without pooling the objects twice.
    EXPECT_EQ(effects->poolByNodeId["hearts"].size(), 2u);

    // The limit is raised to one, so the second Play restarts the single effect where two would
    // otherwise be running.
    node->maxAliveCount = 0;
    effects->Play(node, view);
    effects->Play(node, view);
    EXPECT_EQ(Playing("hearts").size(), 1u) << "a limit below one allows one";
}

// The story player's object switched off stops the routines: every playing effect, those that outlive node changes
// too, goes back to its pool instead of staying frozen over what comes next.
TEST_F(EffectRuntimeTest, SwitchingTheRuntimeOffReturnsEveryPlayingEffectToItsPool) {
    NodeRef<EffectNode> flash = Effect("flash", {"GameProduceFiles/Effects/spark_00"});
    NodeRef<EffectNode> lasting = Effect("lasting", {"GameProduceFiles/Effects/spark_01"});
    // A node change leaves this effect alone, but switching the host off must not.
    lasting->clearOnNodeChange = false;
    // A frame found only among the streaming assets is read for this playback alone, its texture with it.
    WritePicture("content/streaming/fx/ember.png", 6, 6);
    NodeRef<EffectNode> streamed = Effect("streamed", {"fx/ember"});
    // Thirty seconds is far beyond the length of the test, so only the switch-off can end this
    // effect.
    streamed->lifeTime = streamed->randomLifeTimeMin = streamed->randomLifeTimeMax = 30;
    const int texturesBefore = LiveTextureCount();
    effects->Play(flash, view);
    effects->Play(lasting, view);
    effects->Play(streamed, view);
    const Handle<GameObject> ember = Playing("streamed").front();
    // The streamed frame arrives some frames after Play, so the test waits for it, for at most 60
    // frames.
    for (int frame = 0; frame < 60 && Shown(ember) == 0; ++frame)
        run->Frames(1);
    ASSERT_EQ(Shown(ember), 6);
    run->Seconds(0.3f);
    const Handle<GameObject> kept = Playing("lasting").front();
    ASSERT_GT(Shown(kept), 0);
    // Taken while all three effects play, so that the drop after the switch-off can be put down to
    // what was let go.
    const int texturesWhilePlaying = LiveTextureCount();
    ASSERT_GT(texturesWhilePlaying, texturesBefore);

    // The objects must be inactive and the picture gone when this call returns; no frame runs
    // before the first checks.
    host->SetActive(false);
    EXPECT_FALSE(kept->ActiveSelf());
    EXPECT_EQ(Shown(kept), 0);
    EXPECT_FALSE(ember->ActiveSelf());
    run->Frames(1);  // The stopped routines let go of what they held.
    // Exactly one less: the frames from the built-in resources keep their textures, and only the
    // one read for this playback goes.
    EXPECT_EQ(LiveTextureCount(), texturesWhilePlaying - 1) << "the streamed frame's texture is freed";
    EXPECT_TRUE(Playing("flash").empty());
    EXPECT_TRUE(Playing("lasting").empty());
    EXPECT_TRUE(Playing("streamed").empty());
    EXPECT_TRUE(effects->clearOnNodeChangeEffects.empty());
    EXPECT_EQ(effects->poolByNodeId["flash"].size(), 1u);
    EXPECT_EQ(effects->poolByNodeId["lasting"].size(), 1u);

    host->SetActive(true);
    // The pooled object must come back in working order, with its image enabled and spark_01, 20
    // wide, on show within the call.
    effects->Play(lasting, view);
    EXPECT_EQ(Playing("lasting").front(), kept);
    EXPECT_EQ(Shown(kept), 20);
}

TEST_F(EffectRuntimeTest, AnEffectWithoutFramesShowsNothingButItsSoundPlays) {
    StartMediaServices();
    WriteSilence("content/resources/Audio/spark.wav");
    RescanBuiltInResources();
    NodeRef<EffectNode> empty = Effect("empty", {});
    empty->soundEffectPath = "Audio/spark";
    // An empty frame list ends the call before the sound is reached, so not even a source is
    // added.
    effects->Play(empty, view);
    EXPECT_TRUE(Playing("empty").empty());
    EXPECT_FALSE(effects->GetComponent<AudioSource>()) << "no frame paths: not even the sound";

    // Another component's source on the same object, stopped at its own times, must not carry the effect's sound.
    AudioSource& others = effects->Object().AddComponent<AudioSource>();
    // The list has an entry although no such picture exists, so the playback begins and the sound
    // starts before the loading comes to nothing.
    NodeRef<EffectNode> missing = Effect("missing", {"GameProduceFiles/Effects/none"});
    missing->soundEffectPath = "Audio/spark";
    missing->soundEffectVolume = 1.5f;
    effects->Play(missing, view);
    const std::vector<AudioSource*> sources = effects->Object().GetComponents<AudioSource>();
    // The foreign source was added first and is at the front; the manager has added one of its own
    // behind it.
    ASSERT_EQ(sources.size(), 2u);
    const AudioSource* sound = sources.back();
    EXPECT_TRUE(others.PlayingClips().empty());
    // Had the effect borrowed this source, stopping it would have ended the effect's sound too.
    others.Stop();
    EXPECT_EQ(sound->PlayingClips().size(), 1u);
    // Gives the loaders time to try every form of the path and give up.
    run->Seconds(1);
    EXPECT_TRUE(Playing("missing").empty());
    EXPECT_EQ(effects->poolByNodeId["missing"].size(), 1u) << "its object went back when no frame loaded";
}

TEST_F(EffectRuntimeTest, TheLoadersTryTheAuthoredPathInItsSeveralForms) {
    // The order counts: first the path as written, then without its extension, then both again
    // without the leading GameProduceFiles folder.
    EXPECT_EQ(EffectRuntimeManager::BuildLoaderPathCandidates("GameProduceFiles/Effects/spark_01.png"),
              (std::vector<std::string>{"GameProduceFiles/Effects/spark_01.png", "GameProduceFiles/Effects/spark_01",
                                        "Effects/spark_01.png", "Effects/spark_01"}));
    // A web request needs a real file name, so the forms without an extension are left out.
    EXPECT_EQ(EffectRuntimeManager::BuildWebRequestPathCandidates("GameProduceFiles/Effects/spark_01.png"),
              (std::vector<std::string>{"GameProduceFiles/Effects/spark_01.png", "Effects/spark_01.png"}));
    // Backslashes become slashes. The form with the leading slash is tried first, then the one
    // without it.
    EXPECT_EQ(EffectRuntimeManager::BuildLoaderPathCandidates("\\fx\\a"), (std::vector<std::string>{"/fx/a", "fx/a"}));
    // With no extension given, four are tried in turn, first at the path itself and then under
    // GameProduceFiles.
    EXPECT_EQ(EffectRuntimeManager::BuildWebRequestPathCandidates("\\fx\\a"),
              (std::vector<std::string>{"fx/a.png", "fx/a.jpg", "fx/a.jpeg", "fx/a.webp", "GameProduceFiles/fx/a.png",
                                        "GameProduceFiles/fx/a.jpg", "GameProduceFiles/fx/a.jpeg",
                                        "GameProduceFiles/fx/a.webp"}));
    // A path that already has an extension gets no others; only the folder is varied.
    EXPECT_EQ(EffectRuntimeManager::BuildWebRequestPathCandidates("EditoData/b.png"),
              (std::vector<std::string>{"EditoData/b.png", "GameProduceFiles/EditoData/b.png"}));
    EXPECT_TRUE(EffectRuntimeManager::BuildLoaderPathCandidates(" ").empty());
}

// Frame paths come with story documents, which may come from a server: one that leads out of the streaming-assets
// folder is not found, however it is written.
TEST_F(EffectRuntimeTest, AFramePathLeadingOutOfTheStreamingFolderIsNotFound) {
    WritePicture("content/streaming/fx/glow.png", 8, 8);
    // The file does exist, one level above the streaming folder, so an empty result cannot come
    // from a missing picture.
    WritePicture("content/secret.png", 8, 8);
    WritePicture("content/streaming/my frames/a.png", 4, 4);

    // The outer optional is empty until the routine answers, and an answer may itself be an empty
    // sprite; both come out as null. The result is shared with the callback, so it still exists if
    // the answer comes after the 60 frames.
    auto load = [this](const std::string& path) {
        auto result = std::make_shared<std::optional<SpriteRef>>();
        effects->StartRoutine(
            effects->TryLoadEffectSpriteViaWebRequest(path, [result](SpriteRef sprite) { *result = sprite; }));
        for (int frame = 0; frame < 60 && !*result; ++frame)
            run->Frames(1);
        return result->value_or(nullptr);
    };
    // Ordinary paths come first, to show that the loader does find pictures there; otherwise the
    // refusals below would prove nothing.
    EXPECT_TRUE(load("fx/glow"));
    EXPECT_TRUE(load("/my frames/a"));
    // The forms vary the slashes, the extension and the depth; fx/../.. goes down one folder and
    // up two, ending one above the start. %2e is a dot in URL encoding, so the last one spells ..
    // as well.
    for (const char* escape : {"../secret", "fx/../../secret.png", "..\\secret.png", "/../secret", "%2e%2e/secret"})
        EXPECT_FALSE(load(escape)) << escape;

    const std::string streaming = folder / "content/streaming";
    // The backslash turns into a slash and the space into %20, as a URL cannot hold a bare space.
    EXPECT_EQ(EffectRuntimeManager::BuildStreamingAssetUrl("my frames\\a.png"),
              "file://" + streaming + "/my%20frames/a.png");
    // An empty address stands for a path that leaves the folder, so there is nothing to request.
    EXPECT_EQ(EffectRuntimeManager::BuildStreamingAssetUrl("fx/../../secret.png"), "");
}

}  // namespace
}  // namespace Reelplot::Testing
