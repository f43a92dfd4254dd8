#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/storage_manager.h"
#include "progress/achievement_manager.h"

#include <array>

namespace Reelplot {
namespace {

/// Tested in this order, so that ">=" is never read as ">".
constexpr std::array<std::string_view, 6> operators{">=", "<=", "==", "!=", ">", "<"};

/// The stored text of a key. A number stored as a number reads as its shortest text, so that a condition can test
/// values that the story keeps as numbers.
std::string StoredText(const std::string& key, std::string_view fallback) {
    if (!StorageManager::HasKey(key))
        return std::string(fallback);
    constexpr std::string_view notText = "\x01";
    std::string text = StorageManager::GetString(key, notText);
    if (text != notText)
        return text;
    return FormatFloat(StorageManager::GetFloat(key));
}

}  // namespace

bool AchievementManager::EvaluateCondition(const std::string& condition) {
    for (const std::string_view op : operators) {
        if (condition.find(op) == std::string::npos)
            continue;
        const std::vector<std::string> pieces = Split(condition, op);
        const std::string key = Trim(pieces.empty() ? std::string() : pieces[0]);
        const std::string value = Trim(pieces.size() > 1 ? pieces[1] : std::string());
        if (op == "==" || op == "!=") {
            const bool equal = StoredText(key, "") == value;
            return op == "==" ? equal : !equal;
        }
        const std::optional<float> stored = ParseFloat(StoredText(key, "0"));
        const std::optional<float> wanted = ParseFloat(value);
        if (!stored || !wanted)
            return false;
        if (op == ">=")
            return *stored >= *wanted;
        if (op == "<=")
            return *stored <= *wanted;
        return op == ">" ? *stored > *wanted : *stored < *wanted;
    }
    return !StoredText(Trim(condition), "").empty();
}

}  // namespace Reelplot
