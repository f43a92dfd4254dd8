/*
 * Checks how resources are found by path without extension across a content folder laid over an
 * assets folder, and how streaming assets are found by exact name. SetUp fills both folders with
 * overlapping files and then sets the launch options. The resource index is made once in a run, so
 * files and links have to be in place before the first lookup. EndRun drops it, so that the next
 * test starts from its own folder.
 */
#include "engine/assets/resource_index.h"
#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Reelplot {
namespace {

using Testing::TempFolder;

class AssetsResourceIndex : public testing::Test {
protected:
    void SetUp() override {
        // Several files exist in both folders with different case, extension and text, so the text
        // read back tells which one was chosen.
        folder.Write("content/resources/Configs/ChapterList.json", "content chapters");
        folder.Write("content/resources/UI/Bg.jpg", "content background");
        folder.Write("content/resources/Videos/Intro.MP4", "clip");
        folder.Write("assets/resources/configs/chapterlist.txt", "assets chapters");
        folder.Write("assets/resources/UI/bg.png", "assets background");
        folder.Write("assets/resources/UI/Button.png", "button picture");
        folder.Write("assets/resources/UI/button.json", "button settings");
        folder.Write("assets/resources/UI/Icons/Coin.webp", "coin");
        folder.Write("assets/resources/Audio/Click.wav", "wave");
        folder.Write("assets/resources/Audio/Click.mp3", "mp3");
        folder.Write("assets/resources/Templates/Panel.tpl", "template");
        folder.Write("assets/resources/Templates/Panel.json", "template data");
        folder.Write("content/streaming/a.txt", "content a");
        folder.Write("assets/streaming/a.txt", "assets a");
        folder.Write("assets/streaming/sub/b.txt", "assets b");
        // Lies beside both roots, as the target for paths and links that try to leave them.
        folder.Write("outside/secret.txt", "secret");
        Start();
    }

    void TearDown() override { EndRun(); }

    void Start() { SetLaunchOptions({.contentFolder = folder / "content", .assetsFolder = folder / "assets"}); }

    // Gives "(none)" for a failed lookup, so a comparison fails with a readable text instead of
    // reading an empty optional.
    std::string Read(const std::optional<std::string>& path) {
        if (!path)
            return "(none)";
        std::ifstream file(*path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    TempFolder folder;
};

TEST_F(AssetsResourceIndex, FindsWithoutExtensionIgnoringCase) {
    EXPECT_EQ(Read(FindResource("Configs/ChapterList", ResourceKind::Text)), "content chapters");
    EXPECT_EQ(Read(FindResource("CONFIGS/chapterlist", ResourceKind::Text)), "content chapters");
    EXPECT_EQ(Read(FindResource("videos/intro", ResourceKind::Video)), "clip");
    // A .wav lies beside the .mp3, and the .mp3 is preferred.
    EXPECT_EQ(Read(FindResource("Audio/Click", ResourceKind::Audio)), "mp3");
    // A leading "./" and doubled slashes are dropped before the lookup.
    EXPECT_EQ(Read(FindResource("./UI//Icons/coin", ResourceKind::Image)), "coin");
    // The path has to come without its extension, and a folder is not a resource either.
    EXPECT_EQ(FindResource("Configs/ChapterList.json"), std::nullopt);
    EXPECT_EQ(FindResource("Configs/ChapterList", ResourceKind::Image), std::nullopt);
    EXPECT_EQ(FindResource("Configs"), std::nullopt);
}

TEST_F(AssetsResourceIndex, ContentOverlaysAssetsKindByKind) {
    // Content's .jpg wins over the assets' .png, though .png is the preferred image.
    EXPECT_EQ(Read(FindResource("UI/Bg", ResourceKind::Image)), "content background");
    // What content lacks comes from the assets, and the kind asked picks among them.
    EXPECT_EQ(Read(FindResource("UI/Button", ResourceKind::Image)), "button picture");
    EXPECT_EQ(Read(FindResource("UI/Button", ResourceKind::Text)), "button settings");
    // With no kind given, the .json is taken before the .png of the same path.
    EXPECT_EQ(Read(FindResource("UI/Button")), "button settings");

    // The .tpl file is there, but no extension counts as a template until one is set. Setting it
    // works on the index already in use, and its case does not matter.
    EXPECT_EQ(FindResource("Templates/Panel", ResourceKind::Template), std::nullopt);
    SetTemplateExtensions({"TPL"});
    EXPECT_EQ(Read(FindResource("Templates/Panel", ResourceKind::Template)), "template");
}

TEST_F(AssetsResourceIndex, ListsAFolderOnceEachPath) {
    const std::vector<ResourceEntry> images = ListResources("ui", ResourceKind::Image);
    // UI/Bg exists in both folders but is listed once, with the content folder's spelling and
    // location. Files in subfolders are included.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].logicalPath, "UI/Bg");
    EXPECT_EQ(Read(images[0].location), "content background");
    EXPECT_EQ(images[1].logicalPath, "UI/Button");
    EXPECT_EQ(images[2].logicalPath, "UI/Icons/Coin");
    EXPECT_EQ(ListResources("UI/Icons").size(), 1u);
    EXPECT_EQ(ListResources("U").size(), 0u);  // A folder is matched whole, not by prefix.
    // Twelve files come down to seven paths, as the chapter list, UI/Bg, UI/Button, Audio/Click
    // and Templates/Panel each have two.
    EXPECT_EQ(ListResources("").size(), 7u);
    EXPECT_EQ(ListResources("..").size(), 0u);
}

TEST_F(AssetsResourceIndex, NothingOutsideTheRoot) {
    folder.Write("content/resources/UI/Inside.txt", "inside");
    std::filesystem::create_symlink(folder / "outside/secret.txt", folder / "content/resources/UI/Leak.txt");
    std::filesystem::create_symlink(folder / "content/resources/UI/Inside.txt", folder / "content/resources/Link.txt");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "content/resources/Out");

    // A ".." step is refused even where the path would end inside the root, as in
    // "UI/../Configs/ChapterList". Links are judged by where they lead, so Leak and Out are not
    // found.
    for (const char* path : {"../outside/secret", "../../outside/secret", "UI/../../outside/secret",
                             "UI/../Configs/ChapterList", "/UI/Bg", "UI/Leak", "Out/secret"})
        EXPECT_EQ(FindResource(path), std::nullopt) << path;
    // This link's target lies inside the root, so it is accepted.
    EXPECT_EQ(Read(FindResource("Link")), "inside");
    EXPECT_EQ(Read(FindResource("UI/Inside")), "inside");
}

TEST_F(AssetsResourceIndex, IndexesOncePerRun) {
    // This miss is what builds the index, so the file written next stays unknown until a new run.
    EXPECT_EQ(FindResource("Late"), std::nullopt);
    folder.Write("content/resources/Late.txt", "late");
    EXPECT_EQ(FindResource("Late"), std::nullopt);
    EndRun();
    Start();
    EXPECT_EQ(Read(FindResource("late")), "late");
}

TEST_F(AssetsResourceIndex, StreamingAssetsStayInTheirFolders) {
    // Unlike resources, streaming assets need the extension and the exact case. Content still
    // comes before assets.
    EXPECT_EQ(Read(FindStreamingAsset("a.txt")), "content a");
    EXPECT_EQ(Read(FindStreamingAsset("sub/b.txt")), "assets b");
    std::filesystem::create_symlink(folder / "outside/secret.txt", folder / "content/streaming/leak.txt");
    // "b.txt" lies in a subfolder, "sub" is a folder and "sub/../a.txt" has a parent step, so none
    // of them is found.
    for (const char* path :
         {"A.txt", "b.txt", "../outside/secret.txt", "sub/../a.txt", "/a.txt", "leak.txt", "sub", ""})
        EXPECT_EQ(FindStreamingAsset(path), std::nullopt) << path;
}

TEST(AssetsResourceIndexAlone, MissingFoldersAreEmpty) {
    // Built directly, without launch options. A root that does not exist counts as empty and
    // raises no error.
    const ResourceIndex index({"/nonexistent/reelplot/resources"});
    EXPECT_EQ(index.FileCount(), 0u);
    EXPECT_EQ(index.Find("anything"), std::nullopt);
}

}  // namespace
}  // namespace Reelplot
