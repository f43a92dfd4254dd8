#pragma once

#include "menus/view_backdrop_config.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// What plays behind the chapter selection, read once from the document "ChapterSelectViewConfig".
struct ChapterSelectViewConfig : ViewBackdropConfig {
    static constexpr std::string_view CONFIG_FILE_NAME = "ChapterSelectViewConfig";
    static constexpr std::string_view CONFIG_RESOURCE_PATH = "GameProduceFiles/Configs/ChapterSelectViewConfig";
    static constexpr std::string_view CONFIG_PATH = "GameProduceFiles/Configs/ChapterSelectViewConfig.json";

    /// From the configuration manager, else the built-in copy, else the defaults; never fails.
    static ChapterSelectViewConfig LoadFromJson();
    static ChapterSelectViewConfig FromDocumentText(const std::string& text) {
        return {ViewBackdropConfig::FromDocumentText(text)};
    }
};

}  // namespace Reelplot
