/*
 * Finds the document "GameFuncConfig", applies it to the shared settings state and applies it
 * again when a new copy is announced. Initialize subscribes to the configuration manager, tries
 * the manager's cached text, asks it for the file where needed and falls back to the built-in
 * text. These sources all end in TryApplyFuncConfig, which parses, hands over to SetAllConfigs and
 * marks the settings as initialized. Two flags in the shared state keep a load from starting
 * inside another and a second request from starting while one is pending.
 */
#include "engine/json/json_record.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/game_global_config_state.h"
#include "foundation/log_manager.h"

#include <exception>

namespace Reelplot {
namespace {

constexpr std::string_view documentName = "GameFuncConfig";
constexpr std::string_view builtInPath = "GameProduceFiles/Configs/GameFuncConfig";

/// Clears a flag on every way out.
class FlagScope {
public:
    // The destructor sets false rather than the earlier value, so the flag must be down
    // beforehand; TryLoadFuncConfig checks that first.
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag = false; }

private:
    bool& flag;
};

bool TryApplyFuncConfig(const std::string& text, std::string_view label = "未知") {
    GameGlobalConfigState& state = GlobalConfigState();
    try {
        JsonResult<FuncConfigs> parsed = ParseRecord<FuncConfigs>(text, JsonReading::Lenient);
        if (!parsed.Ok()) {
            LogManager::Error(LogTag::General, "[GameGlobalConfig] 解析GameFuncConfig失败（来源:{}）: {}", label,
                              parsed.error);
            return false;
        }
        if (parsed.value.funcConfigs.empty()) {
            LogManager::Error(LogTag::General,
                              "[GameGlobalConfig] 无法解析GameFuncConfig配置文件，内容为空或结构错误（来源:{}）",
                              label);
            return false;
        }
        // Replaced only once the parse has given at least one entry, so a bad text leaves the
        // settings alone. SetAllConfigs may throw on a missing entry: the flag below then stays as
        // it was, and the settings already written stay.
        state.funcConfigs = std::move(parsed.value);
        SetAllConfigs(state, *state.funcConfigs);
        state.isInitialized = true;
        LogManager::Info(LogTag::General, "[GameGlobalConfig] GameFuncConfig加载完成（来源:{}）", label);
        return true;
    } catch (const std::exception& error) {
        LogManager::Error(LogTag::General, "[GameGlobalConfig] 解析GameFuncConfig失败（来源:{}）: {}", label,
                          error.what());
        return false;
    }
}

/// Shows what the authors wrote for going straight into the game, which is the setting most often asked about.
void LogGoStraightToGameText(const std::string& text) {
    const std::size_t entry = text.find("\"直接进入游戏");
    if (entry == std::string::npos)
        return;
    const std::size_t config = text.find("\"config\":", entry);
    if (config == std::string::npos)
        return;
    // 9 is the length of "config": with its quotes and colon, so the search starts at the value:
    // for "config":["是"] it finds 是. An empty value is not logged.
    const std::size_t open = text.find('"', config + 9);
    const std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
    if (close == std::string::npos || close == open + 1)
        return;
    LogManager::Info(LogTag::General, "[GameGlobalConfig] 配置中的'直接进入游戏'值: '{}'",
                     text.substr(open + 1, close - open - 1));
}

bool TryLoadFuncConfig(ConfigManager& manager) {
    GameGlobalConfigState& state = GlobalConfigState();
    if (state.isReloadingConfig) {
        LogManager::LogWarning("[GameGlobalConfig] TryLoadFuncConfig -> 正在重新加载中，忽略重复调用", LogTag::General);
        return false;
    }
    // Held until the return, over both the lookup and the apply, so HandleConfigFileReload ignores
    // any reload announced in between.
    const FlagScope reloading(state.isReloadingConfig);
    std::string text;
    if (!manager.TryGetConfigFileText(std::string(documentName), text, std::string(builtInPath), false) ||
        text.empty()) {
        LogManager::LogWarning("[GameGlobalConfig] ConfigManager缓存中暂未找到GameFuncConfig", LogTag::General);
        return false;
    }
    LogManager::Info(LogTag::General, "{}尝试使用ConfigManager缓存加载GameFuncConfig，内容长度: {}",
                     "[GameGlobalConfig] ", CharacterCount(text));
    if (text.find("直接进入游戏") != std::string::npos)
        LogGoStraightToGameText(text);
    return TryApplyFuncConfig(text, "ConfigManager缓存/持久化");
}

bool TryLoadFallbackResourceConfig() {
    const std::optional<std::string> text = LoadBuiltInText(builtInPath);
    if (!text || text->empty()) {
        LogManager::LogWarning(
            "[GameGlobalConfig] Resources中缺少备用的GameFuncConfig: GameProduceFiles/Configs/GameFuncConfig",
            LogTag::General);
        return false;
    }
    LogManager::LogWarning("[GameGlobalConfig] 使用Resources中的GameFuncConfig作为临时回退", LogTag::General);
    // Success marks the settings as initialized like any other source, so later Initialize calls
    // return at once; a newer copy then arrives through the reload event or a pending request.
    return TryApplyFuncConfig(*text, "Resources");
}

void RequestFuncConfig(ConfigManager* manager) {
    GameGlobalConfigState& state = GlobalConfigState();
    if (!manager || state.isRequestingFuncConfig)
        return;
    // Raised before the call, because a callback run inside LoadConfigFile clears it; raised
    // afterwards it would stay up and block each later request.
    state.isRequestingFuncConfig = true;
    LogManager::Log("[GameGlobalConfig] 发起GameFuncConfig拉取请求（由ConfigManager）", LogTag::General);
    manager->LoadConfigFile(
        std::string(documentName),
        [](const std::string& text, bool fromServer) {
            GlobalConfigState().isRequestingFuncConfig = false;
            if (text.empty()) {
                LogManager::Warning(LogTag::General, "[GameGlobalConfig] 从{}拉取GameFuncConfig失败，等待下一次触发",
                                    fromServer ? "服务器" : "本地");
                return;
            }
            const std::string_view label = fromServer ? "服务器" : "ConfigManager缓存/本地";
            if (!TryApplyFuncConfig(text, label))
                LogManager::Warning(LogTag::General,
                                    "[GameGlobalConfig] GameFuncConfig拉取完成但解析失败（来源:{}），等待下次刷新",
                                    label);
        },
        {});
}

void HandleConfigFileReload(const std::string& name) {
    GameGlobalConfigState& state = GlobalConfigState();
    if (state.isReloadingConfig) {
        LogManager::Log("[GameGlobalConfig] 正在重新加载配置，忽略配置更新事件: " + name, LogTag::General);
        return;
    }
    if (!EqualsIgnoreCase(GameGlobalConfig::NormalizeConfigName(name),
                          GameGlobalConfig::NormalizeConfigName(documentName)))
        return;
    LogManager::Log("[GameGlobalConfig] 检测到GameFuncConfig配置更新，重新初始化", LogTag::General);
    // Should the cache and the built-in text both fail, this lets a later Initialize try again;
    // the settings themselves are not reset.
    state.isInitialized = false;
    ConfigManager* manager = state.cachedConfigManager.Get();
    if (manager && TryLoadFuncConfig(*manager))
        return;
    if (TryLoadFallbackResourceConfig())
        return;
    RequestFuncConfig(manager);
}

void SubscribeConfigReload(ConfigManager& manager) {
    GameGlobalConfigState& state = GlobalConfigState();
    // A second subscription would apply each announced copy twice.
    if (state.configReloadSubscribed)
        return;
    state.configReloadSubscribed = true;
    state.cachedConfigManager = &manager;
    manager.OnConfigFileLoaded.Add(&manager, HandleConfigFileReload);
}

}  // namespace

bool GameGlobalConfig::IsInitialized() {
    return GlobalConfigState().isInitialized;
}

void GameGlobalConfig::SetIsInitialized(bool initialized) {
    // Setting false makes the next Initialize load again, without touching the settings.
    GlobalConfigState().isInitialized = initialized;
}

void GameGlobalConfig::Initialize() {
    if (GlobalConfigState().isInitialized)
        return;
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager) {
        LogManager::LogError("[GameGlobalConfig] ConfigManager.Instance 为空，无法加载GameFuncConfig", LogTag::General);
        return;
    }
    manager->InitializeConfig();
    SubscribeConfigReload(*manager);
    // A cached text may be applied though the manager does not mark the file as loaded; the
    // request then goes out all the same, and only the built-in text is skipped. Where nothing was
    // applied, both the request and the built-in text follow.
    const bool loaded = TryLoadFuncConfig(*manager);
    if (manager->IsConfigFileLoaded(documentName)) {
        if (loaded)
            return;
        LogManager::LogWarning("[GameGlobalConfig] ConfigManager已标记文件加载但未能取得内容，重新请求",
                               LogTag::General);
        RequestFuncConfig(manager);
    } else {
        LogManager::LogWarning("[GameGlobalConfig] ConfigManager尚未标记GameFuncConfig为已加载，发起在线请求",
                               LogTag::General);
        RequestFuncConfig(manager);
        if (loaded)
            return;
    }
    if (!TryLoadFallbackResourceConfig())
        LogManager::LogError("[GameGlobalConfig] 无法从ConfigManager或Resources获取GameFuncConfig，功能配置不可用",
                             LogTag::General);
}

std::string GameGlobalConfig::NormalizeConfigName(std::string_view name) {
    // " Configs/GameFuncConfig.JSON " is trimmed, loses its 5-character ending, then its folder,
    // and comes out as "gamefuncconfig". A name ending in a slash keeps it, so that the result is
    // not empty.
    std::string normalized = Trim(name);
    if (normalized.empty())
        return {};
    if (EndsWithIgnoreCase(normalized, ".json"))
        normalized.resize(normalized.size() - 5);
    if (const std::size_t slash = normalized.find_last_of("/\\");
        slash != std::string::npos && slash + 1 < normalized.size())
        normalized.erase(0, slash + 1);
    return ToLower(normalized);
}

}  // namespace Reelplot
