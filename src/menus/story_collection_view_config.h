#pragma once

#include "menus/view_backdrop_config.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// What plays behind the story collection screen, read from the built-in document "StoryCollectionViewList".
struct StoryCollectionViewConfig : ViewBackdropConfig {
    static constexpr std::string_view CONFIG_RESOURCE_PATH = "GameProduceFiles/Configs/StoryCollectionViewList";

    /// The built-in document, else the defaults; never fails.
    static StoryCollectionViewConfig LoadFromJson();
    static StoryCollectionViewConfig FromDocumentText(const std::string& text) {
        return {ViewBackdropConfig::FromDocumentText(text)};
    }
};

}  // namespace Reelplot
