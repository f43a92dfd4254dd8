#include "devtools/log_test_example.h"

#include "devtools/by_hand_operations.h"
#include "engine/scene/time.h"
#include "engine/ui/debug_gui.h"
#include "foundation/debug_commands.h"
#include "foundation/log_manager.h"

namespace Reelplot::Test {

void LogTestExample::Awake() {
    RegisterCommands();
    Engine::DebugGui::Add(this, [this](Engine::DebugGuiFrame& gui) {
        if (!IsActiveAndEnabled())
            return;
        gui.BeginArea({10, 10, 300, 200});
        gui.Box("日志系统测试工具");
        if (gui.Button("运行完整测试"))
            RunTest();
        if (gui.Button("测试网络日志"))
            TestNetworkLogs();
        if (gui.Button("测试UI日志"))
            TestUILogs();
        if (gui.Button("测试游戏玩法日志"))
            TestGameplayLogs();
        if (gui.Button("测试错误日志"))
            TestErrorLogs();
        gui.EndArea();
    });
}

void LogTestExample::Update() {
    if (!autoTest)
        return;
    const float now = Engine::Time().time;
    if (now - lastTestTime > testInterval) {
        RunTest();
        lastTestTime = now;
    }
}

void LogTestExample::RunTest() {
    LogManager::LogWarning("这是一个警告消息", LogTag::Gameplay);
    LogManager::LogError("这是一个错误消息", LogTag::Security);
}

void LogTestExample::TestNetworkLogs() {
    LogManager::LogWarning("网络延迟较高", LogTag::Network);
}

void LogTestExample::TestUILogs() {
    LogManager::LogWarning("UI元素未找到", LogTag::UI);
}

void LogTestExample::TestGameplayLogs() {
    LogManager::LogWarning("游戏平衡性警告", LogTag::Gameplay);
}

void LogTestExample::TestErrorLogs() {
    LogManager::LogError("文件加载失败", LogTag::General);
    LogManager::LogError("网络连接超时", LogTag::Network);
    LogManager::LogError("UI组件异常", LogTag::UI);
    LogManager::LogError("音频文件损坏", LogTag::Audio);
    LogManager::LogError("安全验证失败", LogTag::Security);
}

void LogTestExample::RegisterCommands() {
    RegisterByHandOperations(*this, "LogTestExample",
                             {{"RunTest", "警告和错误各一条", [this] { RunTest(); }},
                              {"TestNetworkLogs", "网络日志", [this] { TestNetworkLogs(); }},
                              {"TestUILogs", "UI日志", [this] { TestUILogs(); }},
                              {"TestGameplayLogs", "游戏玩法日志", [this] { TestGameplayLogs(); }},
                              {"TestErrorLogs", "各标签的错误日志", [this] { TestErrorLogs(); }}});
    DebugCommands& commands = DebugCommands::Current();
    commands.RegisterField(this, "LogTestExample.autoTest", "定时运行完整测试", autoTest);
    commands.RegisterField(this, "LogTestExample.testInterval", "定时测试的间隔秒数", testInterval);
}

}  // namespace Reelplot::Test
