/*
 * Runs the shop and logging test tools and checks their effects on the real shop and log managers.
 * Commands go through the debug console, and one panel button is tapped on screen. The shop test
 * listens to the shop's ad count event, while the log tests count matching lines in what the run
 * has recorded.
 */
#include "devtools/log_test_example.h"
#include "devtools/shop_logic_test.h"
#include "engine/ui/ui_query.h"
#include "engine/ui_scene.h"
#include "foundation/debug_commands.h"
#include "foundation/foundation_run.h"
#include "foundation/log_manager.h"
#include "shop/shop_run.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Reelplot::Testing {
namespace {

namespace Tools = Reelplot::Test;

void RunCommand(std::string_view line) {
    const DebugCommandResult result = DebugCommands::Current().RunLine(line);
    EXPECT_TRUE(result.ok) << line << ": " << result.message;
}

class ShopLogic : public ShopRun {};

TEST_F(ShopLogic, AnAdCountedByHandUnlocksAFreeItemAndIsAnnounced) {
    // One item needs a single watched ad and the other costs 100, so one counted ad must unlock
    // the first and leave the second locked.
    StartShop(OneCategory(R"({"id": "free", "name": "花絮", "requiredAdCount": 1},
                             {"id": "paid", "name": "番外", "price": 100})"));
    GameObject::Create("ShopLogicTest").AddComponent<ShopLogicTest>();
    std::vector<int> announced;
    shop->OnAdCountChanged.Add(nullptr, [&announced](int count) { announced.push_back(count); });
    // Run before any ad is counted, to show that this command alone unlocks nothing.
    RunCommand("ShopLogicTest.TestShopLogic");
    EXPECT_FALSE(shop->IsVideoUnlocked("free"));
    RunCommand("ShopLogicTest.AddAdCount");
    EXPECT_THAT(announced, testing::ElementsAre(1));
    EXPECT_TRUE(shop->IsVideoUnlocked("free"));
    EXPECT_FALSE(shop->IsVideoUnlocked("paid"));
    RunCommand("ShopLogicTest.ClearAllItemStates");
    EXPECT_EQ(shop->GetItemCount("paid"), 0);
}

class LogTrial : public FoundationRun {
protected:
    // Opens every filter that could swallow a line: logging is on, all tags are enabled and the
    // dedup interval is zero, so a text written again by a later trial is counted again.
    LogTrial() {
        LogManager& logs = GameObject::Create("LogManager").AddComponent<LogManager>();
        logs.SetConfigLoggingEnabled(true);
        logs.logConfig->EnableAllTags();
        logs.SetDedupIntervalSeconds(0);
    }

    // Counts lines, not occurrences: a line holding the text twice still adds one.
    int Count(std::string_view text) const {
        const std::vector<std::string> texts = Texts();
        return static_cast<int>(std::ranges::count_if(
            texts, [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

TEST_F(LogTrial, TheAutomaticTrialRunsOnceMoreThanTheIntervalOfGameTimeHasPassed) {
    GameObject::Create("LogTestExample").AddComponent<Tools::LogTestExample>();
    run->Seconds(1);
    EXPECT_EQ(Count("这是一个警告消息"), 0) << "off unless asked for";
    RunCommand("set LogTestExample.autoTest true");
    // Measured from the component's creation, there is no trial at 1.9 s, one by 2.1 s and a
    // second by 4.2 s. That fits a two-second interval in which the first second, with the trial
    // switched off, already counts.
    run->Seconds(0.9f);
    EXPECT_EQ(Count("这是一个警告消息"), 0);
    run->Seconds(0.2f);
    EXPECT_EQ(Count("这是一个警告消息"), 1);
    EXPECT_EQ(Count("这是一个错误消息"), 1);
    run->Seconds(2.1f);
    EXPECT_EQ(Count("这是一个警告消息"), 2);
}

TEST_F(LogTrial, ThePanelsButtonsAndTheConsoleWriteTheirLines) {
    GameObject::Create("LogTestExample").AddComponent<Tools::LogTestExample>();
    run->Frames(2);
    EXPECT_THAT(UiQuery::VisibleTexts(),
                testing::IsSupersetOf({"日志系统测试工具", "运行完整测试", "测试网络日志", "测试错误日志"}));
    GameObject* button = UiQuery::FindVisibleText("测试网络日志");
    ASSERT_NE(button, nullptr);
    Pointer{*run}.Tap(UiQuery::VisibleArea(*button).Center());
    run->Frames(1);
    EXPECT_EQ(Count("网络延迟较高"), 1);

    RunCommand("LogTestExample.TestErrorLogs");
    RunCommand("LogTestExample.TestUILogs");
    RunCommand("LogTestExample.TestGameplayLogs");
    // Exactly one line each across the three commands, so a message written twice fails just like
    // a missing one.
    for (const char* text : {"文件加载失败", "网络连接超时", "UI组件异常", "音频文件损坏", "安全验证失败",
                             "UI元素未找到", "游戏平衡性警告"})
        EXPECT_EQ(Count(text), 1) << text;
}

}  // namespace
}  // namespace Reelplot::Testing
