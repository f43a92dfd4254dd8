#include "menus/story_collection_view_config.h"

#include "engine/base/log.h"
#include "menus/built_in_media.h"

#include <exception>

namespace Reelplot {

StoryCollectionViewConfig StoryCollectionViewConfig::LoadFromJson() {
    try {
        const std::optional<std::string> text = BuiltInMedia::LoadText(CONFIG_RESOURCE_PATH);
        if (!text) {
            Engine::LogWarning("未找到故事集选择界面配置文件，使用默认配置");
            return {};
        }
        return FromDocumentText(*text);
    } catch (const std::exception& error) {
        Engine::LogError("加载故事集选择界面配置文件失败: {}", error.what());
        return {};
    }
}

}  // namespace Reelplot
