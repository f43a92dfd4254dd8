/*
 * Opens streams on sources that are damaged, misleading, remote or unresponsive, and checks that
 * they end in playback or in an error notice within a bounded number of steps. Most tests build a
 * source in the fixture's folder or on a loopback server, play it out through one helper and then
 * read the outcome from the log. The last test measures real time instead, because it is about how
 * long destruction blocks the caller.
 */
#include "media_stepping.h"
#include "support/loopback_server.h"
#include "support/test_certificates.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace Reelplot::Testing {
namespace {

using MediaVideoSources = SteppedMedia;
using Clock = std::chrono::steady_clock;

/// Prepares and plays, stepping until the stream has failed or ended; the number of frames it took.
int PlayOut(VideoStream& stream, StreamLog& log) {
    // Playing also prepares a stream that is not prepared yet, so one call covers opening and
    // playback. A result of 600, ten seconds of stepped time, means that neither outcome came. The
    // log must not already hold an error or a loop point, or no step is taken.
    stream.Play();
    return StepUntil(
        stream, log,
        [&] { return log.Count(VideoNoticeKind::Error) > 0 || log.Count(VideoNoticeKind::LoopPointReached) > 0; }, 600);
}

// Cuts the file in place to a fraction of its size, rounded down: 1001 bytes at 0.5 leave 500. The
// fraction belongs between 0 and 1, as a larger one would pad the file with zero bytes. The inner
// scope closes the reader before the same path is opened for writing, which empties it.
void Truncate(const std::string& path, double fraction) {
    std::string bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(MediaVideoSources, BrokenSourcesGiveAnErrorOrAnEarlyEnd) {
    // With faststart the mp4's index comes before the media data, so the half that is left can
    // still be played up to the cut. Without it the index is at the end and is lost with the
    // second half, so the next clip cannot be opened.
    const std::string headerFirst =
        MakeClip(folder, {.name = "cut.mp4", .seconds = 2, .extra = {"-movflags", "+faststart"}});
    Truncate(headerFirst, 0.5);
    const std::string headerLast = MakeClip(folder, {.name = "cutlast.mp4", .seconds = 2});
    Truncate(headerLast, 0.5);
    const std::string webm = MakeClip(folder, {.name = "cut.webm",
                                               .videoCodec = "libvpx",
                                               .seconds = 2,
                                               .audioCodec = "libvorbis",
                                               .extra = {"-deadline", "realtime"}});
    Truncate(webm, 0.6);
    // The name says mp4 but the content is plain text; the sound file after it is valid but has no
    // picture. Both have to fail.
    const std::string words = folder.Write("words.mp4", std::string(5000, 'x'));
    const std::string sound = MakeClip(folder, {.name = "sound.ogg", .videoCodec = "", .audioCodec = "libvorbis"});

    struct Case {
        std::string path;
        bool plays;  // else an error
    };
    for (const Case& clip : {Case{headerFirst, true}, Case{headerLast, false}, Case{webm, true}, Case{words, false},
                             Case{sound, false}, Case{folder / "missing.mp4", false}}) {
        SCOPED_TRACE(clip.path);
        VideoStream stream(clip.path);
        StreamLog log;
        const int frames = PlayOut(stream, log);
        EXPECT_LT(frames, 600);
        if (clip.plays) {
            EXPECT_EQ(log.Count(VideoNoticeKind::LoopPointReached), 1);
            // The whole clip would last 2 s, so an end below 1.5 s shows that the stream did not
            // run on over the lost part.
            EXPECT_LT(stream.Time(), 1.5f);  // ended where the data did
        } else {
            // Has to hold before the last notice is read below, as an empty log has none.
            ASSERT_EQ(log.Count(VideoNoticeKind::Error), 1);
            EXPECT_FALSE(log.notices.back().error.empty());
            EXPECT_FALSE(stream.IsPlaying());
            EXPECT_FALSE(stream.IsPrepared());
        }
    }
}

TEST_F(MediaVideoSources, ASourceOpensNothingButItself) {
    // The clip itself is valid and lies beside the lists that name it. A stream that followed one
    // of these sources to it could therefore prepare, and the test would notice.
    const std::string clip = MakeClip(folder, {.name = "clip.mp4", .audioCodec = ""});
    // Files whose content names other files, and a name that reads like another protocol.
    const std::string list = folder.Write("list.mp4", "ffconcat version 1.0\nfile 'clip.mp4'\n");
    const std::string playlist =
        folder.Write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\nclip.mp4\n#EXT-X-ENDLIST\n");
    // The first two are files that refer to the clip; the last two are FFmpeg protocol strings
    // that wrap its path.
    for (const std::string& source :
         {list, playlist, "concat:" + clip + "|" + clip, "subfile,,start,0,end,0,,:" + clip}) {
        SCOPED_TRACE(source);
        VideoStream stream(source);
        StreamLog log;
        PlayOut(stream, log);
        EXPECT_EQ(log.Count(VideoNoticeKind::Error), 1);
        EXPECT_FALSE(stream.IsPrepared());
    }
}

TEST_F(MediaVideoSources, PlaysOverHttpAndRefusesAnUntrustedCertificate) {
    std::string clip;
    {
        std::ifstream file(MakeClip(folder, {.name = "clip.mp4"}), std::ios::binary);
        clip.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    LoopbackServer plain;
    plain.Serve("GET", "/clip.mp4", {200, clip, "video/mp4"});
    VideoStream stream(plain.Url("/clip.mp4"));
    StreamLog log;
    ASSERT_TRUE(PrepareNow(stream, log)) << (log.notices.empty() ? "" : log.notices.back().error);
    EXPECT_EQ(stream.FrameCount(), 30);
    EXPECT_NEAR(stream.Length(), 1.0f, 0.05f);
    EXPECT_TRUE(stream.HasAudio());
    PlayOut(stream, log);
    EXPECT_EQ(log.Count(VideoNoticeKind::LoopPointReached), 1);
    // The log is the one used for preparing, so the first picture, shown then, is among the 30.
    EXPECT_EQ(log.shown.size(), 30u);

    const TestCertificates certificates;
    LoopbackServer selfSigned(
        {.certificateFile = certificates.selfSignedCertificate, .keyFile = certificates.selfSignedKey});
    selfSigned.Serve("GET", "/clip.mp4", {200, clip, "video/mp4"});
    // The same bytes are served under the same path as before, so the certificate is what makes
    // the difference.
    VideoStream untrusted(selfSigned.Url("/clip.mp4"));
    StreamLog refused;
    PlayOut(untrusted, refused);
    EXPECT_EQ(refused.Count(VideoNoticeKind::Error), 1);
    EXPECT_FALSE(untrusted.IsPrepared());
    EXPECT_LE(selfSigned.RequestCount(), 0);  // refused in the handshake, before any request
}

TEST_F(MediaVideoSources, DestroyingAStreamIsQuickWhateverItDoes) {
    const std::string clip = MakeClip(folder, {.name = "clip.mp4", .seconds = 2, .width = 640, .height = 360});
    // A server that takes the connection and never answers.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t length = sizeof address;
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string hanging = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/clip.mp4";

    // The stages destroy a stream while it prepares, while it plays, after it has looped (150
    // steps are 2.5 s of a 2 s clip) and while it waits for the silent server.
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        auto stream = std::make_unique<VideoStream>(stage == 3 ? hanging : clip);
        StreamLog log;
        if (stage == 0 || stage == 3) {
            stream->Prepare();
            Step(*stream, log);
        } else {
            ASSERT_TRUE(PrepareNow(*stream, log));
            stream->SetLoop(stage == 2);
            stream->Play();
            for (int i = 0; i < (stage == 2 ? 150 : 20); ++i)
                Step(*stream, log);
        }
        // Wall time is needed here, since stepped time stands still while the destructor runs.
        // Each stage has its own limit of half a second.
        const auto start = Clock::now();
        stream.reset();
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    }
    close(silent);
}

}  // namespace
}  // namespace Reelplot::Testing
