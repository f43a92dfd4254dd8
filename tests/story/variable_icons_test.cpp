/*
 * Checks how the store finds a variable's icon from the path in its definition, directly or
 * through a callback. The tests write pictures of different widths into the content folder and
 * restart the run so that it lists them, then load definitions and recognise each icon by its
 * width. A window has to be open while textures exist, so it is opened after the run starts and
 * closed before the run ends.
 */
#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Layer = VariablePersistenceType;
using Type = VariableType;

/// Icons are textures, which need a window.
class VariableIconsTest : public VariableFixture {
protected:
    // The fixture's constructor has already started the run by the time this is called.
    void SetUp() override { window = std::make_unique<Window>(); }

    void TearDown() override {
        // Textures go with the objects that hold them, while their window is still open.
        Application::TearDown();
        window.reset();
    }

    /// A picture of that width among the built-in resources, so that a loaded icon tells which file it came from.
    void WriteIcon(const std::string& relative, int width) const {
        // Writing an empty file first yields the full path, which the encoder then overwrites with
        // the picture.
        const std::string path = folder.Write("content/resources/" + relative, "");
        PixelBuffer pixels(width, 2);
        ASSERT_TRUE(SavePng(pixels, path));
    }

    /// Restarts, for the run to list the pictures written, and opens the window again.
    void StartWithIcons() {
        // The window was opened under the run that Restart ends, so it has to go first. Restart
        // also replaces the store, so definitions are loaded only after this call.
        window.reset();
        Restart();
        window = std::make_unique<Window>();
    }

    static VariableData WithIcon(std::string name, std::string iconPath) {
        VariableData definition = Define(std::move(name), Type::Integer, Layer::Accumulative, "0");
        definition.iconPath = std::move(iconPath);
        return definition;
    }

    // A missing sprite gives -1, which no written picture can match.
    static float WidthOf(const SpriteRef& sprite) { return sprite ? sprite->Size().x : -1; }

    std::unique_ptr<Window> window;
    // Compared by pointer, so a test can tell that this very object came back.
    const SpriteRef fallback = std::make_shared<const Sprite>();
};

TEST_F(VariableIconsTest, FindsAnIconWrittenInAnyOfTheAuthoringForms) {
    WriteIcon("GameProduceFiles/GameResources/GameIcons/Key.png", 1);
    WriteIcon("Icons/hp.png", 2);
    WriteIcon("GameProduceFiles/GameResources/GameIcons/mp.png", 3);
    WriteIcon("MyResources/GameResources/x.png", 4);
    WriteIcon("GameProduceFiles/GameResources/GameIcons/sp.png", 5);
    StartWithIcons();
    // The forms are a full project path with its extension, a path through some other Resources
    // folder, a path starting at GameResources, a folder whose name merely ends in Resources, and
    // no path at all, where the variable's name picks the file.
    store->InitializeVariables({WithIcon("key", "Assets/Resources/GameProduceFiles/GameResources/GameIcons/Key.png"),
                                WithIcon("hp", "Art/Resources/Icons/hp"), WithIcon("mp", "GameResources/GameIcons/mp"),
                                WithIcon("x", "MyResources/GameResources/x"), WithIcon("sp", "")});
    for (const auto& [name, width] :
         std::vector<std::pair<std::string, float>>{{"key", 1}, {"hp", 2}, {"mp", 3}, {"x", 4}, {"sp", 5}}) {
        const auto definition = store->FindVariableData(name);
        EXPECT_EQ(WidthOf(store->GetVariableIcon(definition.get(), fallback)), width) << name;
    }
    // The path is reported without the file's extension.
    EXPECT_EQ(store->GetVariableIconPath("sp"), "GameProduceFiles/GameResources/GameIcons/sp");
    EXPECT_EQ(store->GetVariableIconPath(""), std::nullopt);
}

TEST_F(VariableIconsTest, FallsBackToTheDefaultPathThenToTheCallersIcon) {
    WriteIcon("GameProduceFiles/GameResources/GameIcons/hp.png", 7);
    StartWithIcons();
    // Neither path leads to a picture. For hp the default folder holds one under the variable's
    // name, 7 wide; for mp there is none, which leaves the caller's icon.
    store->InitializeVariables({WithIcon("hp", "Elsewhere/hp"), WithIcon("mp", "Elsewhere/mp")});
    EXPECT_EQ(WidthOf(store->GetVariableIcon(store->FindVariableData("hp").get(), fallback)), 7);
    EXPECT_EQ(store->GetVariableIcon(store->FindVariableData("mp").get(), fallback), fallback);
    EXPECT_TRUE(Logged("[VariableManager] 所有加载方式均失败，返回默认图标 - 变量: mp"));
    EXPECT_EQ(store->GetVariableIcon(nullptr, fallback), fallback);
}

TEST_F(VariableIconsTest, HandsAnIconToTheCallbackOnce) {
    WriteIcon("GameProduceFiles/GameResources/GameIcons/hp.png", 7);
    StartWithIcons();
    store->InitializeVariables({WithIcon("hp", ""), WithIcon("mp", "Elsewhere/mp")});
    std::vector<SpriteRef> received;
    const auto receive = [&received](SpriteRef sprite) { received.push_back(std::move(sprite)); };
    store->GetVariableIconAsync(store->FindVariableData("hp").get(), receive, fallback);
    store->GetVariableIconAsync(store->FindVariableData("mp").get(), receive, fallback);
    store->GetVariableIconAsync(nullptr, receive, fallback);
    // A null callback must be tolerated, so four requests lead to three deliveries.
    store->GetVariableIconAsync(nullptr, nullptr, fallback);
    // Gives loads that finish in a later frame time to reach the callback.
    run->Frames(10);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(WidthOf(received[0]), 7);
    EXPECT_THAT(std::vector<SpriteRef>(received.begin() + 1, received.end()), ::testing::Each(fallback));
}

}  // namespace
}  // namespace Reelplot::Testing
