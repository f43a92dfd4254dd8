/*
 * Loads the backdrop settings for the chapter selection from the first source that has a text: the
 * configuration manager, then the built-in copy. With neither, or when an exception is thrown on
 * the way, the result is the default configuration.
 */
#include "menus/chapter_select_view_config.h"

#include "engine/base/log.h"
#include "foundation/config_manager.h"
#include "menus/built_in_media.h"

#include <exception>

namespace Reelplot {

namespace {

std::optional<std::string> TextFromConfigManager() {
    ConfigManager* configManager = ConfigManager::Instance();
    if (!configManager) {
        Engine::LogWarning("[ChapterSelectViewConfig] ConfigManager实例不存在");
        return std::nullopt;
    }
    configManager->InitializeConfig();
    std::string text;
    // An empty text counts as a failure here, so the built-in copy gets its turn instead of an
    // empty document being parsed.
    if (configManager->TryGetConfigFileText(std::string(ChapterSelectViewConfig::CONFIG_FILE_NAME), text,
                                            std::string(ChapterSelectViewConfig::CONFIG_RESOURCE_PATH), true) &&
        !text.empty())
        return text;
    Engine::LogWarning("[ChapterSelectViewConfig] ✗ ConfigManager加载失败: ChapterSelectViewConfig, 将尝试Resources");
    return std::nullopt;
}

}  // namespace

ChapterSelectViewConfig ChapterSelectViewConfig::LoadFromJson() {
    // Parsing is inside the try as well: a text that makes it throw leads straight to the
    // defaults, without a second attempt on the built-in copy.
    try {
        std::optional<std::string> text = TextFromConfigManager();
        if (!text) {
            text = BuiltInMedia::LoadText(CONFIG_RESOURCE_PATH);
            if (!text)
                Engine::LogWarning("[ChapterSelectViewConfig] ✗ Resources中未找到配置文件: "
                                   "GameProduceFiles/Configs/ChapterSelectViewConfig");
        }
        if (!text) {
            Engine::LogWarning("[ChapterSelectViewConfig] ✗ 未找到章节选择界面配置文件，使用默认配置。尝试来源: 未知");
            return {};
        }
        return FromDocumentText(*text);
    } catch (const std::exception& error) {
        Engine::LogError("加载配置文件失败: {}", error.what());
        return {};
    }
}

}  // namespace Reelplot
