/*
 * Reads story JSON into a shared document, folding a failed read and an empty result into one null
 * pointer.
 */
#include "player/story_document_text.h"

#include "story/general_json_reader.h"

namespace Reelplot {

std::shared_ptr<StoryData> ParseStoryDocument(std::string_view text) {
    GeneralJsonResult<StoryData> parsed = ReadGeneralJsonText<StoryData>(text);
    if (!parsed.Ok() || !parsed.value)
        return nullptr;
    return std::shared_ptr<StoryData>(std::move(parsed.value));
}

}  // namespace Reelplot
