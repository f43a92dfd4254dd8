#pragma once

#include "story/story_data.h"

#include <memory>
#include <string_view>

namespace Reelplot {

/// A story document read from its text; null when the text does not parse or reads as nothing.
std::shared_ptr<StoryData> ParseStoryDocument(std::string_view text);

}  // namespace Reelplot
