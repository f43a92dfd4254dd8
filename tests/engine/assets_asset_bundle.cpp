/*
 * Writes asset bundles, opens them from a file or from memory, and checks lookup, reading,
 * extraction, unloading and the refusal of bad input. SetUp packs four small source files into one
 * bundle, which most tests open afresh. HandMadeZip builds archives byte by byte for names and
 * damage that the bundle writer would not produce. Lookup takes a path without extension and gives
 * the exact entry name, and that name is what reading and extracting need.
 */
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace Reelplot {
namespace {

using Testing::TempFolder;
namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, not an
// error, so a wrong path shows up later as unexpected contents.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so this is the range constructor and not a
    // list of two bytes.
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// Computes the CRC-32 that zip records carry, one bit at a time. Empty data gives 0, since the
// start value is inverted at the end.
std::uint32_t Crc32(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : data) {
        // Where char is signed, a byte of 0x80 or more would widen with its upper bits set and
        // spoil the sum. The cast keeps it in 0 to 255.
        crc ^= static_cast<unsigned char>(byte);
        // The subtraction makes a mask from the lowest bit: 0 - 1 wraps to all ones and lets the
        // polynomial through, 0 - 0 leaves zero and the step is a plain shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

/// A zip of stored entries written by hand, so that it can hold names no packer would write.
std::vector<std::uint8_t> HandMadeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The archive grows in three parts: a local header with name and data for each entry, then the
    // central directory, then the end record.
    std::vector<std::uint8_t> zip;
    // Writes the lowest byte first, as zip requires: 0x04034B50 in 4 bytes becomes 50 4B 03 04.
    // Bits beyond the given width are dropped, so two-byte fields hold at most 65535.
    const auto put = [](std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            out.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
    };
    // Filled alongside the entries but kept apart, because the directory has to follow the last
    // entry's data.
    std::vector<std::uint8_t> directory;
    for (const auto& [name, data] : entries) {
        // Taken before the header is written, because the directory must point at the start of the
        // local header.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = Crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        put(zip, 0x04034B50, 4);
        // These fields and the signature make 30 bytes. Entries are stored uncompressed, so both
        // size fields hold the same number. The first element names std::pair to fix the type of
        // the list, and the bare braces after it convert to that type.
        for (const auto& [value, bytes] : {std::pair{20u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0x21u, 2},
                                           {crc, 4},
                                           {size, 4},
                                           {size, 4},
                                           {nameSize, 2},
                                           {0u, 2}})
            put(zip, value, bytes);
        // The extra field has length 0, so the data starts right after the name.
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), data.begin(), data.end());

        put(directory, 0x02014B50, 4);
        // With the signature this makes 46 bytes, followed by the name. The last field is the
        // offset of the entry's local header.
        for (const auto& [value, bytes] : {std::pair{20u, 2},
                                           {20u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0x21u, 2},
                                           {crc, 4},
                                           {size, 4},
                                           {size, 4},
                                           {nameSize, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0u, 2},
                                           {0u, 4},
                                           {offset, 4}})
            put(directory, value, bytes);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // Taken before the directory is appended, so it is the position where the directory begins.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    const auto count = static_cast<std::uint32_t>(entries.size());
    put(zip, 0x06054B50, 4);
    // The end record is 22 bytes long, signature included, and nothing follows it.
    // DamagedBundlesAreRefused counts back from the end by that length.
    for (const auto& [value, bytes] : {std::pair{0u, 2},
                                       {0u, 2},
                                       {count, 2},
                                       {count, 2},
                                       {static_cast<std::uint32_t>(directory.size()), 4},
                                       {directoryOffset, 4},
                                       {0u, 2}})
        put(zip, value, bytes);
    return zip;
}

class AssetsAssetBundle : public testing::Test {
protected:
    void SetUp() override {
        SetLogHandler([this](LogKind, std::string_view message) { logged.emplace_back(message); });
        // The clip and its poster share a path that differs in case and extension, the list starts
        // with a byte order mark, and one name is not ASCII. The tests below rely on each of
        // these.
        sources = {
            {"GameProduceFiles/Configs/ChapterList.json",
             folder.Write("src/list.json", "\xEF\xBB\xBF{\"chapters\":[]}")},
            {"GameProduceFiles/Videos/Intro.mp4", folder.Write("src/intro.mp4", std::string(5000, 'v'))},
            {"GameProduceFiles/Videos/intro.png", folder.Write("src/intro.png", "poster")},
            {"GameProduceFiles/Story/第一章.txt", folder.Write("src/story.txt", std::string(20000, 's'))},
        };
        bundlePath = folder / "out/main.bundle";
        // The writer does not create folders, so the output folder has to exist first.
        fs::create_directories(folder / "out");
        std::string error;
        ASSERT_TRUE(WriteBundle(bundlePath, sources, &error)) << error;
    }

    void TearDown() override { EndRun(); }

    TempFolder folder;
    // Holds the paths of the sources, not their contents, so packing the list again picks up files
    // changed since.
    std::vector<BundleSource> sources;
    std::string bundlePath;
    // Collects the log messages, so a test can tell that a failure was reported.
    std::vector<std::string> logged;
};

TEST_F(AssetsAssetBundle, WrittenBundleReadsBack) {
    // The same checks run for both ways of opening, so a file and a block of memory have to behave
    // alike.
    for (const bool fromMemory : {false, true}) {
        std::string error;
        const auto bundle = fromMemory ? AssetBundle::OpenMemory(ReadFile(bundlePath), &error)
                                       : AssetBundle::OpenFile(bundlePath, &error);
        ASSERT_TRUE(bundle) << error;
        EXPECT_EQ(bundle->EntryNames().size(), 4u);
        EXPECT_EQ(bundle->FindEntry("gameproducefiles/configs/chapterlist", ResourceKind::Text),
                  "GameProduceFiles/Configs/ChapterList.json");
        // The kind decides between the clip and its poster: Video gives Intro.mp4 and Image gives
        // intro.png. Text matches neither and finds nothing.
        EXPECT_EQ(bundle->FindEntry("GameProduceFiles/Videos/Intro", ResourceKind::Video),
                  "GameProduceFiles/Videos/Intro.mp4");
        EXPECT_EQ(bundle->FindEntry("GameProduceFiles/Videos/Intro", ResourceKind::Image),
                  "GameProduceFiles/Videos/intro.png");
        EXPECT_EQ(bundle->FindEntry("GameProduceFiles/Videos/Intro", ResourceKind::Text), std::nullopt);
        EXPECT_EQ(bundle->FindEntry("../GameProduceFiles/Videos/Intro"), std::nullopt);
        // Two entries lie in this folder, but they share one path once case and extension are
        // ignored, so they are listed once.
        EXPECT_EQ(bundle->ListEntries("GameProduceFiles/Videos").size(), 1u);
        // Subfolders count as well: the chapter list, the intro and the story make three.
        EXPECT_EQ(bundle->ListEntries("GameProduceFiles").size(), 3u);

        // The source begins with a byte order mark, which ReadText leaves out.
        EXPECT_EQ(bundle->ReadText("GameProduceFiles/Configs/ChapterList.json"), "{\"chapters\":[]}");
        EXPECT_EQ(bundle->ReadText("GameProduceFiles/Story/第一章.txt"), std::string(20000, 's'));
        EXPECT_EQ(bundle->ReadBytes("GameProduceFiles/Videos/Intro.mp4"),
                  std::vector<std::uint8_t>(5000, static_cast<std::uint8_t>('v')));
        EXPECT_EQ(bundle->ReadBytes("gameproducefiles/videos/intro.mp4"), std::nullopt);  // Names are exact.
    }
}

TEST_F(AssetsAssetBundle, DamagedBundlesAreRefused) {
    const std::vector<std::uint8_t> whole = ReadFile(bundlePath);
    // The cuts take away the last byte, more than the 22 bytes of an end record, half of the
    // bundle, and nearly everything. The last one leaves empty input, which must fail with a
    // message too.
    for (const std::size_t cut :
         {whole.size() - 1, whole.size() - 30, whole.size() / 2, std::size_t(10), std::size_t(0)}) {
        std::string error;
        EXPECT_FALSE(AssetBundle::OpenMemory({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)}, &error))
            << "cut to " << cut;
        EXPECT_FALSE(error.empty());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is opened below. Each round overwrites the one before.
        std::ofstream(folder / "cut.bundle", std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(cut));
        EXPECT_FALSE(AssetBundle::OpenFile(folder / "cut.bundle"));
    }
    EXPECT_FALSE(AssetBundle::OpenFile(folder / "missing.bundle"));

    // The central directory names an entry other than its local header does.
    std::vector<std::uint8_t> renamed = HandMadeZip({{"a.txt", "alpha"}});
    // Behind the name in the directory comes just the 22-byte end record, so 22 + 5 bytes from the
    // end is the first letter of "a.txt". The directory now says "b.txt" and the local header
    // still says "a.txt".
    renamed[renamed.size() - 22 - 5] = 'b';
    EXPECT_FALSE(AssetBundle::OpenMemory(renamed));
}

TEST_F(AssetsAssetBundle, CorruptEntryFailsToRead) {
    const std::string clip(1000, 'x');
    std::vector<std::uint8_t> bytes = HandMadeZip({{"good.txt", "fine"}, {"bad.mp4", clip}});
    // Entries are stored uncompressed, so the clip's bytes can be found as they are inside the
    // archive.
    const auto data = std::search(bytes.begin(), bytes.end(), clip.begin(), clip.end());
    ASSERT_NE(data, bytes.end());
    // The length stays the same, but the contents no longer match the recorded checksum.
    data[500] = 'y';
    const auto bundle = AssetBundle::OpenMemory(bytes);
    // Opening succeeds all the same: damage inside an entry shows when that entry is read, and the
    // other entries remain readable.
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->ReadText("good.txt"), "fine");
    EXPECT_EQ(bundle->ReadBytes("bad.mp4"), std::nullopt);
    EXPECT_EQ(bundle->ExtractToCache("bad.mp4", folder / "cache"), std::nullopt);
    EXPECT_FALSE(logged.empty());
    // With an error code, a cache folder that was never created gives an empty loop instead of an
    // exception.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "cache", ignored))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " left behind";
}

TEST_F(AssetsAssetBundle, ExtractsOnceIntoTheCache) {
    const std::string cache = folder / "cache";
    const auto bundle = AssetBundle::OpenFile(bundlePath);
    ASSERT_TRUE(bundle);
    const std::optional<std::string> clip = bundle->ExtractToCache("GameProduceFiles/Videos/Intro.mp4", cache);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->starts_with(cache + "/"));
    // The entry's full name is kept below the cache folder, with a part in between that depends on
    // the bundle.
    EXPECT_TRUE(clip->ends_with("/GameProduceFiles/Videos/Intro.mp4"));
    EXPECT_EQ(ReadText(*clip), std::string(5000, 'v'));

    // A second call finds the file there and leaves it alone.
    std::ofstream(*clip, std::ios::binary) << std::string(5000, 'w');
    // The file now holds 5000 bytes of 'w', the same length as the original. Had the call
    // extracted again, the 'v' bytes would be back.
    EXPECT_EQ(bundle->ExtractToCache("GameProduceFiles/Videos/Intro.mp4", cache), clip);
    EXPECT_EQ(ReadText(*clip), std::string(5000, 'w'));

    // Other contents extract elsewhere.
    folder.Write("src/intro.mp4", std::string(5000, 'n'));
    // The same source list is packed again, now with the changed clip. Entry names and lengths
    // equal those of the first bundle, so the different location has to come from the contents.
    ASSERT_TRUE(WriteBundle(folder / "out/other.bundle", sources));
    const auto other = AssetBundle::OpenFile(folder / "out/other.bundle");
    const std::optional<std::string> otherClip = other->ExtractToCache("GameProduceFiles/Videos/Intro.mp4", cache);
    ASSERT_TRUE(otherClip);
    EXPECT_NE(otherClip, clip);
    EXPECT_EQ(ReadText(*otherClip), std::string(5000, 'n'));

    EXPECT_EQ(bundle->ExtractToCache("GameProduceFiles/Videos/Missing.mp4", cache), std::nullopt);
}

TEST_F(AssetsAssetBundle, DefaultCacheIsUnderTheDataFolder) {
    const auto bundle = AssetBundle::OpenFile(bundlePath);
    // No data folder is set yet, so there is no default cache and nothing is extracted.
    EXPECT_EQ(bundle->ExtractToCache("GameProduceFiles/Videos/Intro.mp4"), std::nullopt);
    // Set after the bundle was opened: the default folder is looked up when extracting, not when
    // opening.
    SetLaunchOptions({.dataFolder = folder / "data"});
    const std::optional<std::string> clip = bundle->ExtractToCache("GameProduceFiles/Videos/Intro.mp4");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->starts_with(folder / "data/cache/bundles/"));
}

TEST_F(AssetsAssetBundle, ExtractionStaysInsideTheCache) {
    // The archive opens in spite of these names. They are refused one at a time on extraction, so
    // the harmless entry beside them can still be extracted.
    const auto bundle = AssetBundle::OpenMemory(
        HandMadeZip({{"../escape.txt", "1"}, {"/absolute.txt", "2"}, {"a/../../up.txt", "3"}, {"ok/in.txt", "4"}}));
    ASSERT_TRUE(bundle);
    const std::string cache = folder / "deep/cache";
    for (const char* name : {"../escape.txt", "/absolute.txt", "a/../../up.txt"})
        EXPECT_EQ(bundle->ExtractToCache(name, cache), std::nullopt) << name;
    EXPECT_TRUE(bundle->ExtractToCache("ok/in.txt", cache));
    EXPECT_EQ(bundle->FindEntry("../escape"), std::nullopt);
    // The lookup ignores case but answers with the name as stored, which is the form reading
    // needs.
    EXPECT_EQ(bundle->FindEntry("Ok/In"), "ok/in.txt");
    EXPECT_EQ(bundle->ReadText("../escape.txt"), "1");  // Reading in memory is harmless.

    // Gathers every file under the temporary folder. SetUp writes to src/ and out/, so a file
    // anywhere else would come from an extraction that left the cache.
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file())
            written.push_back(entry.path().lexically_relative(folder.Path()).string());
    for (const std::string& path : written)
        EXPECT_TRUE(path.starts_with("deep/cache/") || path.starts_with("src/") || path.starts_with("out/")) << path;
}

TEST_F(AssetsAssetBundle, UnloadLetsGo) {
    const auto bundle = AssetBundle::OpenMemory(ReadFile(bundlePath));
    ASSERT_TRUE(bundle->IsLoaded());
    bundle->Unload();
    // After unloading, lookups and reads answer with nothing instead of failing, and a second
    // unload is allowed.
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_TRUE(bundle->EntryNames().empty());
    EXPECT_EQ(bundle->FindEntry("GameProduceFiles/Configs/ChapterList"), std::nullopt);
    EXPECT_EQ(bundle->ReadText("GameProduceFiles/Configs/ChapterList.json"), std::nullopt);
    bundle->Unload();
}

TEST_F(AssetsAssetBundle, WriterRefusesBadLists) {
    const std::string source = folder.Write("src/x.txt", "x");
    // In order: an empty list, a name used twice, a name that climbs out, an absolute name, a name
    // with a dot step, and a source file that does not exist.
    const std::vector<std::vector<BundleSource>> refused = {
        {},
        {{"a.txt", source}, {"a.txt", source}},
        {{"../a.txt", source}},
        {{"/a.txt", source}},
        {{"a/./b.txt", source}},
        {{"a.txt", folder / "src/missing.txt"}},
    };
    for (const auto& list : refused) {
        std::string error;
        EXPECT_FALSE(WriteBundle(folder / "out/refused.bundle", list, &error));
        EXPECT_FALSE(error.empty());
        // A refused list must leave no partly written bundle behind, not even when a source turns
        // out to be unreadable.
        EXPECT_FALSE(fs::exists(folder / "out/refused.bundle")) << error;
    }
    std::string error;
    EXPECT_FALSE(WriteBundle(folder / "no/such/folder/x.bundle", {{"a.txt", source}}, &error));
    EXPECT_FALSE(error.empty());

    // Rewriting replaces the old bundle whole.
    ASSERT_TRUE(WriteBundle(bundlePath, {{"only.txt", source}}));
    EXPECT_EQ(AssetBundle::OpenFile(bundlePath)->EntryNames(), std::vector<std::string>{"only.txt"});
}

}  // namespace
}  // namespace Reelplot
