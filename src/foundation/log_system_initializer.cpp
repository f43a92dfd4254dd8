/*
 * Gives a scene its log manager: on waking it looks for one and, if there is none, builds one on
 * an object kept across scene loads.
 */
#include "engine/scene/scene.h"
#include "foundation/log_manager.h"

namespace Reelplot {

void LogSystemInitializer::Awake() {
    if (autoInitialize)
        InitializeLogSystem();
}

void LogSystemInitializer::Start() {
    LogManager::Instance();
}

void LogSystemInitializer::InitializeLogSystem() {
    // The look-up comes first because it also registers a manager it finds in the scene, which is
    // then used instead of a second one.
    if (LogManager::Instance() || !createLogManagerIfNotExists || Application::IsQuitting())
        return;
    GameObject& object = GameObject::Create("LogManager");
    DontDestroyOnLoad(object);
    object.AddComponent<LogManager>();
}

void LogSystemInitializer::TestLogSystem() {
    if (!LogManager::Instance()) {
        WriteLog(LogKind::Error, "LogManager 未找到，请先初始化日志系统");
        return;
    }
    LogManager::LogWarning("警告日志测试", LogTag::UI);
    LogManager::LogError("错误日志测试", LogTag::Security);
}

}  // namespace Reelplot
