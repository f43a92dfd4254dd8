/*
 * Covers the path of a sound from encoded file to mixed output: decoding into an AudioClip,
 * loading through AudioClipLoader, and playing as voices of the AudioMixer. Clips hold float
 * samples in the mixer's own rate and channel count, whatever the source had. Voices move on
 * either by Advance, which takes seconds, or by Render, which fills a buffer, so no sound device
 * is needed. Loader callbacks run from Poll, not from the call that asked for the clip.
 */
#include "engine/media/audio_clip.h"
#include "engine/media/audio_clip_loader.h"
#include "engine/media/audio_format.h"
#include "engine/media/audio_mixer.h"
#include "media_stepping.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace Reelplot::Testing {
namespace {

std::vector<std::byte> ReadBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line endings. A file
    // that cannot be opened gives an empty vector.
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(text.size());
    std::transform(text.begin(), text.end(), bytes.begin(), [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// Uses magnitudes, so a negative swing counts as well. No samples give 0.
float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

/// A clip whose every sample is `level`, so that mixing can be checked by value.
std::shared_ptr<const AudioClip> ConstantClip(float seconds, float level) {
    // Cut to whole frames before multiplying by the channels, so the clip cannot end in the middle
    // of a frame.
    return std::make_shared<const AudioClip>(
        std::vector<float>(static_cast<size_t>(seconds * mixRate) * mixChannels, level), mixRate, mixChannels);
}

using MediaAudioClip = SteppedMedia;

TEST_F(MediaAudioClip, DecodesCommonFormatsIntoTheMixFormat) {
    struct Case {
        const char* name;
        const char* codec;
        int rate;
        int channels;
    };
    // The sources at 44100 and 22050 Hz have to be resampled and the mono ones spread over two
    // channels.
    for (const Case& format : {Case{"tone.mp3", "libmp3lame", 44100, 1}, Case{"tone.ogg", "libvorbis", 44100, 2},
                               Case{"tone.opus", "libopus", 48000, 2}, Case{"tone.wav", "pcm_s16le", 22050, 1}}) {
        SCOPED_TRACE(format.name);
        ClipOptions options{.name = format.name,
                            .videoCodec = "",
                            .seconds = 1,
                            .audioCodec = format.codec,
                            .sampleRate = format.rate,
                            .channels = format.channels};
        const std::string path = MakeClip(folder, options);
        // Decodes from the path and from the same bytes in memory, which must give matching
        // results.
        for (const AudioClipResult& result : {LoadAudioClip(path), DecodeAudioClip(ReadBytes(path), format.name)}) {
            ASSERT_TRUE(result.clip) << result.error;
            // Lossy codecs work in fixed blocks and may add padding, so the length is only roughly
            // a second.
            EXPECT_NEAR(result.clip->Length(), 1.0f, 0.06f);
            // Frequency and Channels describe the source, while the samples are in the mix format.
            // A mono file therefore still has two samples per frame.
            EXPECT_EQ(result.clip->Frequency(), format.rate);
            EXPECT_EQ(result.clip->Channels(), format.channels);
            EXPECT_EQ(result.clip->Samples().size(), static_cast<size_t>(result.clip->FrameCount()) * 2);
            EXPECT_GT(Peak(result.clip->Samples()), 0.05f);  // the tone is at 1/8, less 3 dB when mono
        }
    }
}

TEST_F(MediaAudioClip, ReportsWhatCannotBeDecoded) {
    const std::string text = folder.Write("notes.mp3", "these are not sounds at all, only words");
    const std::string tone = MakeClip(folder, {.name = "tone.wav", .videoCodec = "", .audioCodec = "pcm_s16le"});
    std::vector<std::byte> cut = ReadBytes(tone);
    cut.resize(30);  // the header, cut short
    // Covers words under a sound's file name, a missing file, no bytes and a cut header. Each must
    // give an error text and no clip.
    for (const AudioClipResult& result : {LoadAudioClip(text), LoadAudioClip(folder / "missing.ogg"),
                                          DecodeAudioClip({}, "empty.wav"), DecodeAudioClip(cut, "cut.wav")}) {
        EXPECT_FALSE(result.clip);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST_F(MediaAudioClip, LoaderCompletesOnPollInOrder) {
    const std::string tone = MakeClip(folder, {.name = "tone.ogg", .videoCodec = "", .audioCodec = "libvorbis"});
    AudioClipLoader loader;
    std::vector<std::string> completed;
    loader.Load(tone, [&](AudioClipResult result) { completed.push_back(result.clip ? "file" : result.error); });
    loader.Decode(ReadBytes(tone), "bundled.ogg",
                  [&](AudioClipResult result) { completed.push_back(result.clip ? "bytes" : result.error); });
    loader.Load(folder / "missing.ogg",
                [&](AudioClipResult result) { completed.push_back(result.clip ? "?" : "error"); });
    // Not even the missing file is reported inside the call.
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(loader.Pending(), 3);
    loader.Poll();  // a stepped run waits for them
    // Completions follow the order of the requests, whichever finishes first.
    EXPECT_EQ(completed, (std::vector<std::string>{"file", "bytes", "error"}));
    EXPECT_EQ(loader.Pending(), 0);
}

TEST_F(MediaAudioClip, LoaderDestroyedWhileBusyCallsNothing) {
    const std::string tone = MakeClip(folder, {.name = "tone.wav", .videoCodec = "", .audioCodec = "pcm_s16le"});
    bool called = false;
    {
        // The loader goes out of scope with its requests never polled. Their callbacks refer to a
        // local of this test, so its destructor has to drop them.
        AudioClipLoader loader;
        for (int i = 0; i < 8; ++i)
            loader.Load(tone, [&](AudioClipResult) { called = true; });
    }
    EXPECT_FALSE(called);
}

using MediaMixer = SteppedMedia;

TEST_F(MediaMixer, VoicesTakeTheirTimeWithoutADevice) {
    AudioMixer& mixer = Mixer();
    EXPECT_FALSE(mixer.HasDevice());
    const VoiceId once = mixer.Play(ConstantClip(0.5f, 0.1f));
    const VoiceId looped = mixer.Play(ConstantClip(0.25f, 0.1f), 1, true);
    int frames = 0;
    // The limit keeps the test from hanging if the voice never ends.
    while (mixer.IsPlaying(once) && frames < 100) {
        mixer.Advance(frameSeconds);
        ++frames;
    }
    // Half a second at 60 frames per second.
    EXPECT_EQ(frames, 30);
    EXPECT_TRUE(mixer.IsPlaying(looped));
    EXPECT_NEAR(mixer.Position(looped), 0.25f, 1e-3f);  // two passes of a quarter second, and back at 0.25 - 0.25
    mixer.Pause(looped);
    // Ten frames are a sixth of a second. If the pause did not hold, the loop would stand near
    // 0.017 after the next step, not at 0.1.
    for (int i = 0; i < 10; ++i)
        mixer.Advance(frameSeconds);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    EXPECT_TRUE(mixer.IsPaused(looped));
    mixer.Resume(looped);
    mixer.Advance(0.1f);
    EXPECT_NEAR(mixer.Position(looped), 0.1f, 1e-3f);
    mixer.Stop(looped);
    EXPECT_FALSE(mixer.IsPlaying(looped));
    // A stopped voice can still be asked about and reports 0.
    EXPECT_EQ(mixer.Position(looped), 0.0f);
}

TEST_F(MediaMixer, MixesVoicesWithTheirVolumesAndTheListeners) {
    AudioMixer& mixer = Mixer();
    std::vector<float> out(512 * mixChannels);
    const VoiceId quiet = mixer.Play(ConstantClip(1, 0.2f), 0.5f);
    mixer.Play(ConstantClip(1, 0.3f));
    mixer.Render(out);
    // 0.2 at half volume plus 0.3 gives 0.4. The listener's volume then scales the whole sum,
    // giving 0.2 below.
    EXPECT_FLOAT_EQ(out.front(), 0.4f);
    EXPECT_FLOAT_EQ(out.back(), 0.4f);

    mixer.SetListenerVolume(0.5f);
    mixer.Render(out);
    EXPECT_FLOAT_EQ(out.front(), 0.2f);

    mixer.SetVolume(quiet, 1);
    mixer.SetListenerVolume(1);
    // With full volumes the sum is 0.2 + 0.3 + 0.9 = 1.4, past the limit of 1.
    mixer.PlayOneShot(ConstantClip(1, 0.9f));
    mixer.Render(out);
    EXPECT_FLOAT_EQ(out.front(), 1.0f);  // clipped, not wrapped

    mixer.SetListenerVolume(2);
    // The volume is held to at most 1.
    EXPECT_EQ(mixer.ListenerVolume(), 1.0f);
}

TEST_F(MediaMixer, AVoiceEndsMidBufferAndALoopWrapsWithoutAGap) {
    AudioMixer& mixer = Mixer();
    const auto shortClip = ConstantClip(100.0f / mixRate, 0.5f);
    const VoiceId once = mixer.Play(shortClip);
    std::vector<float> out(256 * mixChannels);
    mixer.Render(out);
    // The clip has 100 frames, so frame 99 is its last and frame 100 is silent. Samples are
    // interleaved, hence the factor.
    EXPECT_FLOAT_EQ(out[99 * mixChannels], 0.5f);
    EXPECT_FLOAT_EQ(out[100 * mixChannels], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(once));

    mixer.Play(shortClip, 1, true);
    mixer.Render(out);
    // 256 frames are two passes of 100 and part of a third. A gap at either seam would leave
    // samples other than 0.5, which a float holds exactly.
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.5f), static_cast<long>(out.size()));
}

TEST_F(MediaMixer, APlayedClipDecodedFromAFileSounds) {
    const std::string tone = MakeClip(folder, {.name = "tone.mp3", .videoCodec = "", .audioCodec = "libmp3lame"});
    const AudioClipResult result = LoadAudioClip(tone);
    ASSERT_TRUE(result.clip) << result.error;
    const VoiceId voice = Mixer().Play(result.clip, 0.5f);
    std::vector<float> out(4800 * mixChannels);
    Mixer().Render(out);
    // Overwrites the first buffer, so the peak is taken from the second tenth of a second, past
    // any silence the encoder put at the start.
    Mixer().Render(out);
    EXPECT_NEAR(Peak(out), 0.5f * Peak(result.clip->Samples()), 0.05f);
    // Two buffers of 4800 frames at 48000 per second.
    EXPECT_NEAR(Mixer().Position(voice), 0.2f, 1e-3f);
}

}  // namespace
}  // namespace Reelplot::Testing
