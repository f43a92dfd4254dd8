#pragma once

#include "engine/json/json_node.h"

#include <optional>
#include <string>

namespace Reelplot::ViewDocumentFields {

// The menu screens' view documents are read key by key: a key that the document lacks reads as empty, false or 0.

std::string TextOf(const Engine::JsonNode& node);
/// True for "true", false for "false" (any case), otherwise whether the text is not empty.
bool BoolOf(const Engine::JsonNode& node);
float FloatOf(const Engine::JsonNode& node);
int IntOf(const Engine::JsonNode& node);
/// None for a key that is absent or null.
std::optional<std::string> NameOf(const Engine::JsonNode& node);

}  // namespace Reelplot::ViewDocumentFields
