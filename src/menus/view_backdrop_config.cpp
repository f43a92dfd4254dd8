#include "menus/view_backdrop_config.h"

#include "engine/json/json.h"
#include "engine/json/json_node.h"
#include "menus/view_document_fields.h"

#include <stdexcept>

namespace Reelplot {

ViewBackdropConfig ViewBackdropConfig::FromDocumentText(const std::string& text) {
    using namespace ViewDocumentFields;
    Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(text);
    if (!parsed.Ok())
        throw std::runtime_error(parsed.error);
    if (!parsed.value.is_object())
        throw std::runtime_error("配置不是JSON对象");
    const Engine::JsonNode document(parsed.value);
    ViewBackdropConfig config;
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

}  // namespace Reelplot
