/*
 * Parses JSON text into a tree and does the work behind the header's templates: finding a record's
 * members, converting scalar values and wording errors. A record's Describe asks for its fields by
 * name; Member finds each in the current object, Read picks the conversion by the field's type,
 * and a Take method either writes the target or refuses the value. The first refusal is stored
 * with its path, and from then on the reader skips the remaining fields.
 */
#include "story/general_json_reader.h"

#include "engine/text/letter_case.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would slip past the comparison
        // without the cast.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Field names are plain ASCII, so most keys can be compared byte by byte; a key with other letters goes through
/// full case folding.
bool SameIgnoringCase(std::string_view key, std::string_view fieldName) {
    if (!IsAscii(key))
        return Engine::EqualsIgnoreCase(key, fieldName);
    // This also keeps the loop below from indexing past the end of the field name.
    if (key.size() != fieldName.size())
        return false;
    for (std::size_t at = 0; at < key.size(); ++at) {
        if (AsciiLower(key[at]) != AsciiLower(fieldName[at]))
            return false;
    }
    return true;
}

/// Enough of a refused value to recognise it, without writing out a whole nested list.
std::string ShowValue(const GeneralJson& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "a list";
    constexpr std::size_t longest = 60;
    // By default dump throws on invalid UTF-8; with the replace handler, such bytes cannot make
    // the wording of an error fail.
    std::string text = value.dump(-1, ' ', false, GeneralJson::error_handler_t::replace);
    if (text.size() > longest) {
        text.resize(longest);
        text += "...";
    }
    return text;
}

}  // namespace

std::string ParseGeneralJson(std::string_view text, GeneralJson& tree) {
    try {
        // On a parse error the assignment never happens, so `tree` keeps what it held.
        tree = GeneralJson::parse(text);
        return {};
    } catch (const GeneralJson::exception& failure) {
        std::string_view message = failure.what();
        // Without the library's own "[json.exception...]" prefix.
        if (message.starts_with('[')) {
            if (const std::size_t end = message.find("] "); end != std::string_view::npos)
                message.remove_prefix(end + 2);
        }
        // The view points into the exception's own text, so it is copied out before the exception
        // ends.
        return std::string(message);
    }
}

const GeneralJson* GeneralJsonReader::Member(std::string_view key) const {
    if (!object)
        return nullptr;
    if (const auto found = object->find(key); found != object->end())
        return &*found;
    // This slower scan runs only when the exact lookup finds nothing. It takes the first match in
    // sorted order: for "id", a key "ID" wins over "Id".
    for (const auto& [name, value] : object->items()) {
        if (SameIgnoringCase(name, key))
            return &value;
    }
    return nullptr;
}

// The key "nodes", index 3 and the key "effects" give 'nodes[3].effects'; no dot goes before the
// first key.
std::string GeneralJsonReader::PathText() const {
    std::string text;
    for (const Step& step : path) {
        if (step.isIndex)
            text += fmt::format("[{}]", step.index);
        else
            text += text.empty() ? std::string(step.key) : "." + std::string(step.key);
    }
    return text.empty() ? "the top" : "'" + text + "'";
}

void GeneralJsonReader::Fail(std::string_view message) {
    // Only the first error is kept. The path is read at this moment, so a caller must fail before
    // it pops its step.
    if (!Failed())
        error = fmt::format("{}, at {}", message, PathText());
}

bool GeneralJsonReader::Reject(const GeneralJson& value, std::string_view expected) {
    Fail(fmt::format("cannot read {} as {}", ShowValue(value), expected));
    return false;
}

bool GeneralJsonReader::TakeBool(const GeneralJson& value, bool& target) {
    if (value.is_boolean()) {
        target = value.get<bool>();
        return true;
    }
    // Zero is false and any other whole number true; a floating-point number, even 1.0, is
    // refused.
    if (value.is_number_integer()) {
        target = value.get<std::int64_t>() != 0;
        return true;
    }
    if (value.is_string()) {
        if (const std::optional<bool> parsed = Engine::ParseBoolText(value.get_ref<const std::string&>())) {
            target = *parsed;
            return true;
        }
    }
    return Reject(value, "true or false");
}

bool GeneralJsonReader::TakeText(const GeneralJson& value, std::string& target) {
    // Unsigned numbers are tested before integers because the library counts them as integers too,
    // and one above the signed 64-bit maximum would otherwise come out negative.
    if (value.is_string())
        target = value.get_ref<const std::string&>();
    else if (value.is_null())
        target.clear();
    else if (value.is_boolean())
        target = value.get<bool>() ? "true" : "false";
    else if (value.is_number_float())
        target = Engine::ShortestDoubleText(value.get<double>());
    else if (value.is_number_unsigned())
        target = std::to_string(value.get<std::uint64_t>());
    else if (value.is_number_integer())
        target = std::to_string(value.get<std::int64_t>());
    else
        return Reject(value, "text");
    return true;
}

bool GeneralJsonReader::TakeReal(const GeneralJson& value, double& target) {
    if (value.is_number()) {
        target = value.get<double>();
        return true;
    }
    if (value.is_string()) {
        if (const std::optional<double> parsed = Engine::ParseNumberText(value.get_ref<const std::string&>())) {
            target = *parsed;
            return true;
        }
    }
    // Null ends up here as well, and the target keeps its value.
    return Reject(value, "a number");
}

bool GeneralJsonReader::TakeSigned(const GeneralJson& value, std::int64_t min, std::int64_t max, std::int64_t& target,
                                   const std::type_info* enumType) {
    std::optional<std::int64_t> whole;
    // A number above the signed 64-bit maximum leaves `whole` empty, so it is refused below
    // instead of wrapping to a negative one.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            whole = static_cast<std::int64_t>(number);
    } else if (value.is_number_integer()) {
        whole = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        whole = Engine::WholeNumberInRange<std::int64_t>(value.get<double>());
    } else if (value.is_string()) {
        whole = Engine::ParseIntegerText<std::int64_t>(value.get_ref<const std::string&>());
    }
    // TakeInteger passes the limits of the field's type, so 300 for a signed 8-bit field fails
    // against -128 to 127.
    if (whole && *whole >= min && *whole <= max) {
        target = *whole;
        return true;
    }
    if (enumType)
        return Reject(value, Engine::TypeName(*enumType));
    return Reject(value, fmt::format("a whole number from {} to {}", min, max));
}

}  // namespace Reelplot
