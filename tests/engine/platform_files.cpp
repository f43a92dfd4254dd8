/*
 * Checks the file layer against a real temporary folder: replacing writes, failure reports, text
 * and byte reading, folder listing, and the resolving of relative paths under a root. The tests
 * make their files with folder.Write or plain system calls and then ask Files about them, so the
 * expected state does not depend on the code under test. The last two tests look at where the
 * folders themselves come from, the launch options or the environment.
 */
#include "engine/platform/files.h"
#include "platform_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

using PlatformFiles = PlatformRun;

TEST_F(PlatformFiles, AWriteReplacesTheFileInsteadOfRewritingIt) {
    const std::string path = folder.Write("save.json", "old");
    // The replacing file must take over these permissions; a newly created file would otherwise
    // get the process's defaults.
    chmod(path.c_str(), 0600);
    // A second name for the old file shows whether the old content was rewritten in place or replaced.
    const std::string otherName = folder / "save.json.link";
    ASSERT_EQ(link(path.c_str(), otherName.c_str()), 0);

    ASSERT_TRUE(Files::WriteText(path, "新的 content"));
    EXPECT_EQ(Files::ReadText(path), "新的 content");
    EXPECT_EQ(Files::ReadText(otherName), "old");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The exact listing also proves that no temporary file stays beside the new one. ElementsAre
    // checks the order too, so entries must come sorted by name.
    EXPECT_THAT(Files::ListFolder(folder.Path()),
                ElementsAre(Files::FolderEntry{"save.json", false}, Files::FolderEntry{"save.json.link", false}));
}

TEST_F(PlatformFiles, AFailedWriteReportsItAndLeavesNothingBehind) {
    EXPECT_FALSE(Files::WriteText(folder / "no such folder/save.json", "x"));
    EXPECT_FALSE(logged.empty());

    // A folder in the file's place cannot be replaced by it.
    ASSERT_TRUE(Files::CreateFolders(folder / "taken"));
    EXPECT_FALSE(Files::WriteText(folder / "taken", "x"));
    // Neither failed write may leave a partly written file or create the missing folder.
    EXPECT_THAT(Files::ListFolder(folder.Path()), ElementsAre(Files::FolderEntry{"taken", true}));
}

TEST_F(PlatformFiles, ReadsTextWithoutItsByteOrderMarkAndBytesAsTheyAre) {
    folder.Write("text.txt", "\xEF\xBB\xBF第一行\n");
    EXPECT_EQ(Files::ReadText(folder / "text.txt"), "第一行\n");

    // The bytes begin with the same three as the mark above, and go on with a zero and 0xFF, so
    // any treatment as text would change them.
    const std::vector<std::byte> bytes = {std::byte{0xEF}, std::byte{0xBB}, std::byte{0xBF}, std::byte{0},
                                          std::byte{0xFF}};
    ASSERT_TRUE(Files::WriteBytes(folder / "data.bin", bytes));
    EXPECT_EQ(Files::ReadBytes(folder / "data.bin"), bytes);
    EXPECT_EQ(Files::ReadText(folder / "missing"), std::nullopt);
}

TEST_F(PlatformFiles, TellsFoldersFilesAndWhatIsReadOnly) {
    const std::string readOnly = folder.Write("fixed.txt", "x");
    chmod(readOnly.c_str(), 0444);
    const std::string writable = folder.Write("open.txt", "x");
    ASSERT_TRUE(Files::CreateFolders(folder / "a/b/c"));

    EXPECT_TRUE(Files::IsReadOnly(readOnly));
    EXPECT_FALSE(Files::IsReadOnly(writable));
    EXPECT_FALSE(Files::IsReadOnly(folder / "missing"));
    EXPECT_TRUE(Files::IsFolder(folder / "a/b"));
    EXPECT_FALSE(Files::IsFolder(writable));
    EXPECT_TRUE(Files::Exists(writable));
    EXPECT_FALSE(Files::CreateFolders(writable + "/below a file"));
    EXPECT_THAT(Files::ListFolder(folder.Path()),
                ElementsAre(Files::FolderEntry{"a", true}, Files::FolderEntry{"fixed.txt", false},
                            Files::FolderEntry{"open.txt", false}));

    EXPECT_TRUE(Files::DeleteFile(writable));
    EXPECT_FALSE(Files::Exists(writable));
    EXPECT_FALSE(Files::DeleteFile(writable));
    // The folder still holds b/c, and deleting a file must not touch folders at all.
    EXPECT_FALSE(Files::DeleteFile(folder / "a"));
    EXPECT_TRUE(Files::IsFolder(folder / "a"));
}

TEST_F(PlatformFiles, ResolvesOnlyPathsThatStayInsideTheRoot) {
    const std::string root = folder / "root";
    folder.Write("root/chapter/story.json", "{}");
    folder.Write("outside/secret.txt", "x");
    // One link leads out of the root, one stays inside it, and one leads out to a target that does
    // not exist. The last must be refused as well, since creating a file through it would write
    // outside.
    fs::create_directory_symlink(folder / "outside", folder / "root/out");
    fs::create_directory_symlink(folder / "root/chapter", folder / "root/in");
    fs::create_symlink(folder / "outside/not there yet", folder / "root/dangling");

    struct Case {
        std::string_view relative;
        std::optional<std::string> resolved;
    };
    // Paths need not exist: chapter/new/file.json resolves. An inner link keeps its own name in
    // the result, as in/story.json shows. Dots may climb back to the root but not above it, so
    // "chapter/.." gives the root and ".." nothing. The last view is 18 + 1 + 4 = 23 characters
    // long, to carry the zero character into the call.
    const Case cases[] = {
        {"chapter/story.json", root + "/chapter/story.json"},
        {"chapter/new/file.json", root + "/chapter/new/file.json"},
        {"chapter/../chapter/story.json", root + "/chapter/story.json"},
        {"./chapter//story.json", root + "/chapter/story.json"},
        {"", root},
        {".", root},
        {"chapter/..", root},
        {"in/story.json", root + "/in/story.json"},
        {"..", std::nullopt},
        {"../outside/secret.txt", std::nullopt},
        {"chapter/../../outside/secret.txt", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"out/secret.txt", std::nullopt},
        {"out", std::nullopt},
        {"dangling", std::nullopt},
        {std::string_view("chapter/story.json\0.png", 23), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relative));
        EXPECT_EQ(Files::ResolveInside(root, c.relative), c.resolved);
    }
}

TEST_F(PlatformFiles, FoldersComeFromTheLaunchOptions) {
    LaunchOptions options;
    options.contentFolder = "/games/sample";
    options.dataFolder = "/players/one";
    StartRun(options);
    EXPECT_EQ(Files::DataFolder(), "/players/one");
    EXPECT_EQ(Files::StreamingAssetsFolder(), "/games/sample/streaming");
}

TEST_F(PlatformFiles, WithoutADataFolderThePlayersDataGoesUnderTheDataHome) {
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards oldHome
    // is only tested for null, to tell an unset variable from an empty one.
    const std::string saved = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    LaunchOptions options;
    options.productName = "Reelplot";
    // Set directly, because StartRun would fill in the empty data folder and the data home would
    // never be consulted.
    SetLaunchOptions(options);
    EXPECT_EQ(Files::DataFolder(), folder / "Reelplot");
    // A product name is no way out of the data home.
    options.productName = "../../elsewhere";
    SetLaunchOptions(options);
    EXPECT_EQ(Files::DataFolder(), folder / "Reelplot");
    // The environment belongs to the whole process, so tests that run later would see the change.
    if (oldHome)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace Reelplot::Testing
