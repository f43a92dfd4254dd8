/*
 * Decodes, encodes, counts, searches, trims and splits UTF-8 text by character. Most of it rests
 * on `DecodeUtf8At`, which reads one character and says how many bytes it took, and on
 * `ForEachCharacter`, which walks a text with it. Ill-formed bytes count as characters of their
 * own, so indices stay defined for any input. Offsets are in bytes and indices in characters, and
 * the conversion functions scan from the start of the text they are given.
 */
#include "engine/text/utf8.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace Reelplot::Engine {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool IsTrail(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Visits each character with its byte offset; stops when the visitor returns false.
template <class Visitor>
void ForEachCharacter(std::string_view text, Visitor visit) {
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, offset);
        if (!visit(offset, character))
            return;
        // The length is at least 1 even for ill-formed bytes, so the walk always ends.
        offset += static_cast<std::size_t>(character.length);
    }
}

// The offset of the first character that is not white space, or the text's size when there is
// none.
std::size_t TrimmedStart(std::string_view text) {
    std::size_t start = text.size();
    ForEachCharacter(text, [&](std::size_t offset, const Utf8Character& character) {
        if (IsWhiteSpace(character.codePoint))
            return true;
        start = offset;
        return false;
    });
    return start;
}

// Walks forward and remembers the end of the last character that is not white space: " a b " gives
// 4, and blank text gives 0.
std::size_t TrimmedEnd(std::string_view text) {
    std::size_t end = 0;
    ForEachCharacter(text, [&](std::size_t offset, const Utf8Character& character) {
        if (!IsWhiteSpace(character.codePoint))
            end = offset + static_cast<std::size_t>(character.length);
        return true;
    });
    return end;
}

void AddPart(std::vector<std::string>& parts, std::string_view part, SplitOptions options) {
    // Trimming comes before the test for emptiness, so with both options set a part of spaces is
    // dropped too.
    std::string kept = options.trimEntries ? Trim(part) : std::string(part);
    if (!(options.removeEmpty && kept.empty()))
        parts.push_back(std::move(kept));
}

}  // namespace

// Needs `offset` to be below the text's size. E2 82 AC gives 0x20AC with length 3; E2 82 41 gives
// a replacement of length 2, and 41 is then read as "A".
Utf8Character DecodeUtf8At(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80)
        return {lead, 1, true};

    // The well-formed ranges of the second byte narrow the lead's, which rules out overlong forms, surrogates and
    // values past U+10FFFF; an ill-formed sequence is the longest prefix of a well-formed one.
    int trailCount = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    char32_t codePoint = 0;
    // C0 and C1 are left out because they could only spell values below 0x80 in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailCount = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailCount = 2;
        codePoint = lead & 0x0F;
        // After E0, a second byte below A0 would spell a value under 0x800; after ED, one above 9F
        // would reach the surrogates, since ED 9F BF is 0xD7FF.
        if (lead == 0xE0)
            secondMin = 0xA0;
        else if (lead == 0xED)
            secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailCount = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            secondMin = 0x90;
        else if (lead == 0xF4)
            secondMax = 0x8F;
    } else {
        // Lone trail bytes and leads that start no sequence are taken one at a time.
        return {replacementCharacter, 1, false};
    }

    // Counts the bytes accepted so far. A byte that does not fit is left out of the length, so the
    // next call reads it as a possible lead.
    int length = 1;
    for (int trail = 0; trail < trailCount; ++trail, ++length) {
        if (offset + static_cast<std::size_t>(length) >= text.size())
            return {replacementCharacter, length, false};
        const auto byte = static_cast<unsigned char>(text[offset + static_cast<std::size_t>(length)]);
        const bool inRange = trail == 0 ? byte >= secondMin && byte <= secondMax : IsTrail(byte);
        if (!inRange)
            return {replacementCharacter, length, false};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {codePoint, length, true};
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    // Each character takes at least one byte, so the byte count is enough room.
    codePoints.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t, const Utf8Character& character) {
        codePoints.push_back(character.codePoint);
        return true;
    });
    return codePoints;
}

// Surrogates and values past U+10FFFF are written as the replacement character, so what is
// appended is well formed. 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& text, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = replacementCharacter;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints)
        AppendUtf8(text, codePoint);
    return text;
}

// Goes by the decoder's flag, not the code point, so a replacement character properly written in
// the text passes. Empty text is well formed.
bool IsWellFormedUtf8(std::string_view text) {
    bool wellFormed = true;
    ForEachCharacter(text, [&](std::size_t, const Utf8Character& character) {
        wellFormed = character.wellFormed;
        return wellFormed;
    });
    return wellFormed;
}

// Copies well-formed characters byte for byte. The result can outgrow the input, as one bad byte
// becomes a three-byte replacement character.
std::string SanitizeUtf8(std::string_view text) {
    std::string sanitized;
    sanitized.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t offset, const Utf8Character& character) {
        if (character.wellFormed)
            sanitized.append(text.substr(offset, static_cast<std::size_t>(character.length)));
        else
            AppendUtf8(sanitized, replacementCharacter);
        return true;
    });
    return sanitized;
}

int CharacterCount(std::string_view text) {
    return CharacterIndexOfByte(text, text.size());
}

// An index of 0 or less gives 0, and one past the last character gives the text's size. In "aé!"
// index 2 gives 3.
std::size_t ByteOffsetOfCharacter(std::string_view text, int index) {
    if (index <= 0)
        return 0;
    std::size_t found = text.size();
    int seen = 0;
    ForEachCharacter(text, [&](std::size_t offset, const Utf8Character&) {
        if (seen++ < index)
            return true;
        found = offset;
        return false;
    });
    return found;
}

// Counts the characters that start before `offset`, so an offset inside a character gives the
// index of the next one: in "aé!" offset 1 gives 1 and offset 2 gives 2.
int CharacterIndexOfByte(std::string_view text, std::size_t offset) {
    int count = 0;
    ForEachCharacter(text, [&](std::size_t start, const Utf8Character&) {
        if (start >= offset)
            return false;
        ++count;
        return true;
    });
    return count;
}

std::string CharacterSubstring(std::string_view text, int start, int count) {
    start = std::max(start, 0);
    count = std::max(count, 0);
    const std::size_t begin = ByteOffsetOfCharacter(text, start);
    // The count is measured from here, not as `start + count`, which could overflow when a caller
    // passes a huge count to mean the rest.
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, ByteOffsetOfCharacter(rest, count)));
}

std::string CutToCharacters(std::string_view text, int maxCharacters) {
    return CharacterSubstring(text, 0, maxCharacters);
}

// The result is counted from the start of the text, not from `start`; -1 means not found.
int CharacterIndexOf(std::string_view text, std::string_view needle, int start) {
    // Ill-formed bytes are passed through, so a byte match counts only where a character begins.
    std::size_t offset = 0;
    int index = 0;
    for (std::size_t found = text.find(needle, ByteOffsetOfCharacter(text, start)); found != std::string_view::npos;
         found = text.find(needle, offset)) {
        // `offset` and `index` carry on from the previous match, so the text is walked once. When
        // a match lies inside a character, the walk passes it and the search resumes from the next
        // character.
        while (offset < found) {
            offset += static_cast<std::size_t>(DecodeUtf8At(text, offset).length);
            ++index;
        }
        if (offset == found)
            return index;
    }
    return -1;
}

int CharacterLastIndexOf(std::string_view text, std::string_view needle) {
    int last = -1;
    for (std::size_t offset = 0, index = 0;; ++index) {
        // Tested before the end check, so an empty needle matches at the end and gives the
        // character count.
        if (text.substr(offset).starts_with(needle))
            last = static_cast<int>(index);
        if (offset >= text.size())
            return last;
        offset += static_cast<std::size_t>(DecodeUtf8At(text, offset).length);
    }
}

// Follows the Unicode White_Space property, which includes the no-break and ideographic spaces.
// The range check comes first because the cast is to a signed type.
bool IsWhiteSpace(char32_t codePoint) {
    return codePoint <= 0x10FFFF && u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

bool IsEmptyOrWhiteSpace(std::string_view text) {
    return TrimmedStart(text) == text.size();
}

std::string Trim(std::string_view text) {
    const std::size_t start = TrimmedStart(text);
    // For blank text the start is the size and the end is 0; the maximum keeps the length below
    // from wrapping round.
    const std::size_t end = std::max(start, TrimmedEnd(text));
    return std::string(text.substr(start, end - start));
}

std::string TrimStart(std::string_view text) {
    return std::string(text.substr(TrimmedStart(text)));
}

std::string TrimEnd(std::string_view text) {
    return std::string(text.substr(0, TrimmedEnd(text)));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string> parts;
    // An empty separator would match without moving forward, so the text is kept as one part.
    if (separator.empty()) {
        AddPart(parts, text, options);
        return parts;
    }
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        AddPart(parts, text.substr(start, found - start), options);
        start = found + separator.size();
    }
    // The rest is a part even when empty: "a," gives "a" and "", unless empty parts are removed.
    AddPart(parts, text.substr(start), options);
    return parts;
}

// Each character of `separators` splits on its own, and two in a row leave an empty part between
// them.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
    const std::u32string separatorSet = DecodeUtf8(separators);
    std::vector<std::string> parts;
    std::size_t start = 0;
    ForEachCharacter(text, [&](std::size_t offset, const Utf8Character& character) {
        // Ill-formed bytes decode to the replacement character, so without the flag they would
        // split the text whenever the set contains it.
        if (character.wellFormed && separatorSet.find(character.codePoint) != std::u32string::npos) {
            AddPart(parts, text.substr(start, offset - start), options);
            start = offset + static_cast<std::size_t>(character.length);
        }
        return true;
    });
    AddPart(parts, text.substr(start), options);
    return parts;
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string joined;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0)
            joined += separator;
        joined += parts[index];
    }
    return joined;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at the same place forever.
    if (from.empty())
        return std::string(text);
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        replaced.append(text.substr(start, found - start));
        replaced.append(to);
        // Continues after the match in the source, so inserted text is not searched again:
        // replacing "a" with "aa" in "aa" gives "aaaa".
        start = found + from.size();
    }
    replaced.append(text.substr(start));
    return replaced;
}

// An empty needle is found in any text, and an empty list gives false.
bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> needles) {
    for (const std::string_view needle : needles)
        if (text.find(needle) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace Reelplot::Engine
