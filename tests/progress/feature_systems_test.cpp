/*
 * Covers two parts that are set up from configuration: a manager that switches named systems on
 * and off, and the settings for the shop, backpack and currency display with their assets. For the
 * first, a test chooses the function entries, starts the game and builds a manager through
 * Manager, whose listeners write each switch into a shared list. For the second, tests call static
 * functions and read the log to count loads. A restart makes both read their configuration again.
 */
#include "foundation/storage_manager.h"
#include "progress/system_activation_manager.h"
#include "progress/system_ui_config_manager.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class FeatureSystems : public ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "]");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
    }

    /// The scene's systems, with their defaults, listened to as the scene binds them.
    SystemActivationManager& Manager(std::vector<std::pair<std::string, bool>> systems, bool persistence = true) {
        // The scope spans the whole set-up. Configs and listeners are filled in after
        // AddComponent, yet the switches made at start-up have to reach them, so start-up must
        // wait until the scope ends on return.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("SystemActivationManager");
        SystemActivationManager& manager = object.AddComponent<SystemActivationManager>();
        manager.enablePersistence = persistence;
        // Sized once before the loop: growing the vector inside it would invalidate the reference
        // to the current element.
        manager.systemConfigs.resize(systems.size());
        for (std::size_t index = 0; index < systems.size(); ++index) {
            SystemConfig& system = manager.systemConfigs[index];
            system.systemName = systems[index].first;
            system.defaultActive = systems[index].second;
            // The listeners run long after this loop, so they hold their own copy of the name.
            const std::string name = system.systemName;
            system.onSystemActivate.AddBound(nullptr, [this, name] { heard.push_back(name + " on"); });
            system.onSystemDeactivate.AddBound(nullptr, [this, name] { heard.push_back(name + " off"); });
        }
        return manager;
    }

    /// "GameFuncConfig" with a system entry after the nine positional ones.
    void WriteSystemEntry(std::string_view offByDefault) {
        // Starts with a comma because it continues an existing list. It has to be set before the
        // Start or Restart that should read it.
        extraFuncEntries =
            std::string(R"(, {"name": "系统激活配置", "config": [")") + std::string(offByDefault) + R"("]})";
    }

    // Grows with each manager's start-up switches as well as the later ones; a test that wants
    // just the later ones clears it first.
    std::vector<std::string> heard;
};

TEST_F(FeatureSystems, TheSystemEntryTurnsItsSystemsOffAndEveryOtherOn) {
    // Mixes a full-width semicolon with stray spaces: the names are split and trimmed to "VIP系统"
    // and "商店". The defaults passed to Manager do not count here, so "背包", off by default, comes
    // on.
    WriteSystemEntry("VIP系统； 商店 ");
    Start();
    SystemActivationManager& manager = Manager({{"VIP系统", true}, {"商店", true}, {"背包", false}});
    EXPECT_THAT(manager.GetActiveSystemNames(), ElementsAre("背包"));
    EXPECT_THAT(heard, ElementsAre("VIP系统 off", "商店 off", "背包 on"));
    // The fallback is true, so a missing key would fail here; false must really have been stored.
    EXPECT_FALSE(StorageManager::GetBool("SystemActivation_VIP系统", true));
    EXPECT_TRUE(StorageManager::GetBool("SystemActivation_Initialized"));

    // The story's switch lasts until the next start, where the configuration wins again.
    manager.ActivateSystem("VIP系统");
    Restart();
    EXPECT_FALSE(Manager({{"VIP系统", true}, {"商店", true}, {"背包", false}}).IsSystemActive("VIP系统"));
}

TEST_F(FeatureSystems, WithoutASystemEntryStoredStatesLastAndAThirteenthEntryServesAsOne) {
    Start();
    SystemActivationManager& manager = Manager({{"VIP系统", false}, {"商店", true}});
    EXPECT_THAT(manager.GetActiveSystemNames(), ElementsAre("商店"));
    manager.ActivateSystem("VIP系统");
    Restart();
    // The default is still off, so the answer can only come from the state stored in the run
    // before.
    EXPECT_TRUE(Manager({{"VIP系统", false}, {"商店", true}}).IsSystemActive("VIP系统"));

    // Three more unnamed entries make the thirteenth, read as the system entry: an empty list turns all on.
    extraFuncEntries = R"(, {"name": "a", "config": ["x"]}, {"name": "b", "config": ["x"]},
                         {"name": "c", "config": ["x"]}, {"name": "d", "config": ["商店"]})";
    Restart();
    // Both systems were stored as on, so "商店" going off shows that the entry overrides stored
    // states. It is found by its position, since its name is just "d".
    SystemActivationManager& positional = Manager({{"VIP系统", false}, {"商店", true}});
    EXPECT_THAT(positional.GetActiveSystemNames(), ElementsAre("VIP系统"));
}

TEST_F(FeatureSystems, SwitchesRaiseTheirEventsOnlyWhenTheStateChanges) {
    WriteSystemEntry("");
    Start();
    // The same name is given twice: it is logged and then listed once.
    SystemActivationManager& manager = Manager({{"VIP系统", false}, {"VIP系统", false}, {"商店", false}});
    EXPECT_TRUE(Logged("[SystemActivationManager] 检测到重复的系统名称: VIP系统"));
    EXPECT_THAT(manager.GetAllSystemNames(), ElementsAre("VIP系统", "商店"));
    EXPECT_THAT(manager.GetActiveSystemNames(), ElementsAre("VIP系统", "商店"));  // An empty list: all on.
    std::vector<std::string> any;
    manager.onAnySystemDeactivated.Add(nullptr, [&any](std::string name) { any.push_back(name); });
    // Drops the events from start-up, so that an empty list below means the repeated activation
    // raised none.
    heard.clear();
    // Activating a system that is already on succeeds without an event, while a toggle returns the
    // new state, here false for off.
    EXPECT_TRUE(manager.ActivateSystem("VIP系统"));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(manager.ToggleSystem("VIP系统"));
    EXPECT_THAT(heard, ElementsAre("VIP系统 off"));
    EXPECT_THAT(any, ElementsAre("VIP系统"));
    // Names are matched by exact case.
    EXPECT_FALSE(manager.ActivateSystem("vip系统"));
    EXPECT_FALSE(manager.DeactivateSystem(""));
    EXPECT_TRUE(Logged("[SystemActivationManager] 未找到系统: vip系统"));
    EXPECT_TRUE(Logged("[SystemActivationManager] 系统名称不能为空"));
}

// With persistence off, neither the system's state nor the "Initialized" mark reaches storage, and
// clearing the states just logs a message.
TEST_F(FeatureSystems, WithoutPersistenceNothingIsStored) {
    Start();
    SystemActivationManager& manager = Manager({{"VIP系统", true}}, false);
    manager.DeactivateSystem("VIP系统");
    EXPECT_FALSE(StorageManager::HasKey("SystemActivation_VIP系统"));
    EXPECT_FALSE(StorageManager::HasKey("SystemActivation_Initialized"));
    manager.ClearAllSystemStates();
    EXPECT_TRUE(Logged("[SystemActivationManager] 持久化未启用，无法清除状态"));
}

TEST_F(FeatureSystems, SystemUIPathsNormaliseToOneKey) {
    Start();
    // Outer spaces go, backslashes become slashes, and the image ending is dropped whatever its
    // case.
    EXPECT_EQ(SystemUIConfigManager::NormalizeResourcePath(" UI\\Icons\\shop.PNG "), "UI/Icons/shop");
    EXPECT_EQ(SystemUIConfigManager::NormalizeResourcePath("/UI/Icons/shop"), "UI/Icons/shop");
    // Not each ending is dropped: ".m4a" stays, while the warm-up test below shows ".wav" going. A
    // bare ".png" stays too, as nothing would be left of it.
    EXPECT_EQ(SystemUIConfigManager::NormalizeResourcePath("Sounds/coin.m4a"), "Sounds/coin.m4a");
    EXPECT_EQ(SystemUIConfigManager::NormalizeResourcePath(".png"), ".png");
    EXPECT_EQ(SystemUIConfigManager::NormalizeResourcePath("   "), "");
}

TEST_F(FeatureSystems, SystemUIDefaultsWithoutADocumentAndItsValuesWithOne) {
    Start();
    const SystemUIButtonConfig& shop = SystemUIConfigManager::GetShopButtonConfig();
    EXPECT_TRUE(shop.enabled);
    EXPECT_EQ(shop.iconPath, "");
    EXPECT_EQ(SystemUIConfigManager::GetCurrencyConfig().addSoundVolume, 1);

    // The shop record does not say whether it is enabled and keeps the default, true, so its icon
    // is part of the warm-up below.
    WriteResource("GameProduceFiles/Configs/SystemUIConfig.json", R"({"shopButton": {"iconPath": "UI/shop.png",
        "clickSoundVolume": 0.5}, "backpackButton": {"enabled": false, "iconPath": "UI/bag"},
        "currency": {"addSoundPath": "Sounds/add.wav"}})");
    Restart();
    EXPECT_EQ(SystemUIConfigManager::GetShopButtonConfig().iconPath, "UI/shop.png");
    // 0.5 is exact in binary, so an exact comparison works.
    EXPECT_EQ(SystemUIConfigManager::GetShopButtonConfig().clickSoundVolume, 0.5f);
    EXPECT_FALSE(SystemUIConfigManager::GetBackpackButtonConfig().enabled);
    EXPECT_EQ(SystemUIConfigManager::GetCurrencyConfig().addSoundPath, "Sounds/add.wav");

    // The warm-up preloads the enabled records' assets once; the disabled backpack is left alone.
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    run->Frames(3);
    // Picks the path out of each loading message. The marker takes 14 bytes in UTF-8, four
    // characters of 3 bytes plus a colon and a space, and the path ends before "<".
    std::vector<std::string> started;
    for (const std::string& line : lines)
        if (const std::size_t at = line.find("开始加载: "); at != std::string::npos)
            started.push_back(line.substr(at + 14, line.find('<', at) - at - 14));
    EXPECT_THAT(started, ElementsAre("UI/shop", "Sounds/add"));
}

TEST_F(FeatureSystems, SpriteWaitersOfOnePathShareOneLoad) {
    Start();
    std::vector<std::string> answers;
    // Makes a callback that notes who was answered and whether a sprite came. The name is copied,
    // as the answer may come frames later.
    const auto answer = [&answers](std::string who) {
        return [&answers, who](SpriteRef sprite) { answers.push_back(who + (sprite ? " sprite" : " none")); };
    };
    // Both spellings normalise to "UI/missing", so the second request joins the first one's load,
    // and each still gets its own answer.
    SystemUIConfigManager::PreloadSprite("UI/missing.png", answer("first"));
    SystemUIConfigManager::PreloadSprite("UI\\missing", answer("second"));
    SystemUIConfigManager::PreloadSprite("  ", answer("blank"));
    // A blank path has nothing to load and is answered at once, before a frame has run.
    EXPECT_THAT(answers, ::testing::Contains("blank none"));
    run->Frames(3);
    // Compared without order, so the test does not depend on which waiter is answered first.
    EXPECT_THAT(answers, ::testing::UnorderedElementsAre("blank none", "first none", "second none"));
    int loads = 0;
    for (const std::string& line : lines)
        loads += line.find("PreloadSprite 开始加载: UI/missing") != std::string::npos ? 1 : 0;
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Logged("PreloadSprite 全部未命中: UI/missing"));
}

}  // namespace
}  // namespace Reelplot::Testing
