/*
 * Checks how panels are looked up by name and which events and log lines an attempt to open one
 * leaves behind. Each panel's event and the manager's general one write into the same list, so one
 * comparison shows both what fired and in which order.
 */
#include "engine/scene/scene.h"
#include "ui/common/ui_panel_open_manager.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

using UIPanelOpenManagerTest = UiCommonRun;

// The handler keeps a reference to `opened`, so that list has to outlive the panel; the mark is
// copied.
std::shared_ptr<UIPanelConfig> Panel(std::string name, std::vector<std::string>& opened, std::string mark) {
    auto config = std::make_shared<UIPanelConfig>();
    config->panelName = std::move(name);
    config->onPanelOpen.AddBound(nullptr, [&opened, mark] { opened.push_back(mark); });
    return config;
}

TEST_F(UIPanelOpenManagerTest, OpensTheFirstPanelOfANameByItsExactName) {
    std::vector<std::string> opened;
    GameObject& object = GameObject::Create("Panels");
    // Kept inactive until the panels and the handler are in place, since the names are checked for
    // duplicates when the object wakes.
    object.SetActive(false);
    UIPanelOpenManager& manager = object.AddComponent<UIPanelOpenManager>();
    manager.panelConfigs = {Panel("商店", opened, "shop"), nullptr, Panel("", opened, "nameless"),
                            Panel("商店", opened, "second shop"), Panel("Bag", opened, "bag")};
    manager.onAnyPanelOpened.AddBound(nullptr, [&opened](std::string name) { opened.push_back("any " + name); });
    object.SetActive(true);
    EXPECT_EQ(Logged("[UIPanelOpenManager] 检测到重复的界面名称: 商店"), 1);
    EXPECT_EQ(UIPanelOpenManager::Instance(), &manager);

    EXPECT_TRUE(manager.OpenPanel("商店"));
    EXPECT_FALSE(manager.OpenPanel("bag"));
    // The first letter is the full-width form, which must not match the plain one.
    EXPECT_FALSE(manager.OpenPanel("Ｂag"));
    EXPECT_FALSE(manager.OpenPanel(""));
    // The panel's own event comes before the general one. The three failed calls add nothing, and
    // the second panel of the same name stays silent.
    EXPECT_EQ(opened, (std::vector<std::string>{"shop", "any 商店"}));
    EXPECT_EQ(Logged("[UIPanelOpenManager] 未找到界面: bag"), 1);
    EXPECT_EQ(Logged("[UIPanelOpenManager] 界面名称不能为空"), 1);
    EXPECT_EQ(Logged("[UIPanelOpenManager] 打开界面"), 0);

    manager.enableDebugLog = true;
    EXPECT_TRUE(manager.OpenPanel("Bag"));
    EXPECT_EQ(Logged("[UIPanelOpenManager] 打开界面: Bag"), 1);
}

// With no manager in the scene, Instance() makes a persistent one with an empty list, so opening
// fails instead of crashing.
TEST_F(UIPanelOpenManagerTest, AManagerMadeOnDemandKnowsNoPanel) {
    UIPanelOpenManager* manager = UIPanelOpenManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Object().IsPersistent());
    EXPECT_FALSE(manager->OpenPanel("商店"));
    EXPECT_TRUE(manager->GetAllPanelNames().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
