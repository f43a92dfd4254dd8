#include "menus/story_collection_view_config.h"

#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/json/json_node.h"
#include "menus/built_in_media.h"
#include "menus/view_document_fields.h"

#include <exception>
#include <stdexcept>

namespace Reelplot {

StoryCollectionViewConfig StoryCollectionViewConfig::FromDocumentText(const std::string& text) {
    using namespace ViewDocumentFields;
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(text);
    if (!parsed.Ok())
        throw std::runtime_error(parsed.error);
    if (!parsed.value.is_object())
        throw std::runtime_error("配置不是JSON对象");
    const Engine::JsonNode document(parsed.value);
    StoryCollectionViewConfig config;
    config.backgroundVideoName = NameOf(document["backgroundVideoName"]);
    config.loopBackgroundVideo = BoolOf(document["loopBackgroundVideo"]);
    config.backgroundVideoVolume = FloatOf(document["backgroundVideoVolume"]);
    config.backgroundVideoScaleMode = IntOf(document["backgroundVideoScaleMode"]);
    config.backgroundVideoScale = FloatOf(document["backgroundVideoScale"]);
    config.backgroundMusicName = NameOf(document["backgroundMusicName"]);
    config.loopBackgroundMusic = BoolOf(document["loopBackgroundMusic"]);
    config.backgroundMusicVolume = FloatOf(document["backgroundMusicVolume"]);
    config.backgroundMusicFadeInTime = FloatOf(document["backgroundMusicFadeInTime"]);
    config.backgroundMusicFadeOutTime = FloatOf(document["backgroundMusicFadeOutTime"]);
    return config;
}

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
