#include "menus/view_document_fields.h"

#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"

namespace Reelplot::ViewDocumentFields {

std::string TextOf(const Engine::JsonNode& node) {
    return node.AsString();
}

bool BoolOf(const Engine::JsonNode& node) {
    const std::string text = TextOf(node);
    if (Engine::EqualsIgnoreCase(text, "true"))
        return true;
    if (Engine::EqualsIgnoreCase(text, "false"))
        return false;
    return !text.empty();
}

float FloatOf(const Engine::JsonNode& node) {
    return Engine::ParseFloat(TextOf(node)).value_or(0.0f);
}

int IntOf(const Engine::JsonNode& node) {
    return Engine::ParseInt(TextOf(node)).value_or(0);
}

std::optional<std::string> NameOf(const Engine::JsonNode& node) {
    if (!node.Exists() || node.IsNull())
        return std::nullopt;
    return TextOf(node);
}

}  // namespace Reelplot::ViewDocumentFields
