/*
 * Splits UTF-8 into characters so that editing cuts between them. SequenceLength decodes one
 * sequence and reports 0 for a broken one; the loops then move on by a single byte, which
 * CharacterOffsets counts as a character and CleanInput drops. Counting and cutting both rest on
 * the offsets.
 */
#include "engine/ui/utf8_text.h"

#include <cstdint>

namespace Reelplot::Engine::Detail {
namespace {

/// The length of a well-formed sequence at `at`, or 0 for a broken one.
size_t SequenceLength(std::string_view text, size_t at, char32_t& character) {
    // A plain char may be signed, so bytes from 0x80 up would compare as negative without this
    // cast.
    const auto byte = [&text](size_t index) { return static_cast<std::uint8_t>(text[index]); };
    const std::uint8_t lead = byte(at);
    size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80)
        return character = lead, 1;
    // The lead byte's high bits give the length and its low bits the first part of the value: 0xE2
    // means length 3 and value 2.
    if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07;
    else
        return 0;
    // Checked before the following bytes are read, so a sequence cut off by the end of the text
    // counts as broken.
    if (at + length > text.size())
        return 0;
    for (size_t index = 1; index < length; ++index) {
        if ((byte(at + index) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the euro
        // sign.
        value = (value << 6) | (byte(at + index) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode's end are not characters.
    static constexpr char32_t smallest[5]{0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length. C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach, and is refused.
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    character = value;
    return length;
}

}  // namespace

std::vector<size_t> CharacterOffsets(std::string_view text) {
    std::vector<size_t> offsets;
    offsets.reserve(text.size() + 1);
    size_t at = 0;
    while (at < text.size()) {
        offsets.push_back(at);
        char32_t character = 0;
        const size_t length = SequenceLength(text, at, character);
        at += length ? length : 1;
    }
    offsets.push_back(text.size());
    return offsets;
}

int CharacterCount(std::string_view text) {
    // The last offset is the text's end, not a character; an empty text has just that one and
    // gives 0.
    return static_cast<int>(CharacterOffsets(text).size()) - 1;
}

std::string CleanInput(std::string_view text, bool keepLineBreaks) {
    std::string clean;
    clean.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        char32_t character = 0;
        const size_t length = SequenceLength(text, at, character);
        if (length == 0) {
            ++at;
            continue;
        }
        const bool lineBreak = character == '\n' || character == '\r';
        // A tab falls in this range too and is taken out.
        const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
        // A lone carriage return also becomes '\n', so "a\rb" and "a\r\nb" both give "a\nb".
        if (lineBreak && keepLineBreaks) {
            // A Windows line end counts once.
            if (!(character == '\n' && !clean.empty() && clean.back() == '\n' && at > 0 && text[at - 1] == '\r'))
                clean += '\n';
        } else if (!control) {
            clean.append(text.substr(at, length));
        }
        at += length;
    }
    return clean;
}

std::string FirstCharacters(std::string_view text, int count) {
    const std::vector<size_t> offsets = CharacterOffsets(text);
    if (count < 0)
        count = 0;
    // In "héy" the offsets are 0, 1, 3, 4, so a count of 2 cuts at byte 3 and keeps "hé" whole.
    if (count >= static_cast<int>(offsets.size()) - 1)
        return std::string(text);
    return std::string(text.substr(0, offsets[static_cast<size_t>(count)]));
}

}  // namespace Reelplot::Engine::Detail
