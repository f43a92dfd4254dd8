#pragma once

#include "engine/base/names.h"

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

// Text is UTF-8 and these go by character (code point). An ill-formed byte sequence counts as one character; the
// helpers that keep bytes pass it through, those that decode read it as U+FFFD.

/// One character read from UTF-8.
struct Utf8Character {
    char32_t codePoint = 0;
    /// Bytes it took, at least 1.
    int length = 1;
    /// False for an ill-formed sequence, read as U+FFFD.
    bool wellFormed = true;
};

/// The character at byte `offset`, which must be inside `text`.
Utf8Character DecodeUtf8At(std::string_view text, std::size_t offset);

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t codePoint);
std::string EncodeUtf8(std::u32string_view codePoints);

bool IsWellFormedUtf8(std::string_view text);
/// Replaces each ill-formed sequence with U+FFFD.
std::string SanitizeUtf8(std::string_view text);

int CharacterCount(std::string_view text);
/// The byte offset of character `index`, clamped to the text.
std::size_t ByteOffsetOfCharacter(std::string_view text, int index);
/// How many characters lie before byte `offset`.
int CharacterIndexOfByte(std::string_view text, std::size_t offset);

/// Up to `count` characters from character `start`, both clamped to the text.
std::string CharacterSubstring(std::string_view text, int start, int count = INT_MAX);
/// At most `maxCharacters` characters from the start.
std::string CutToCharacters(std::string_view text, int maxCharacters);
/// The character index of the first `needle` at or after character `start`, or -1. Ordinal.
int CharacterIndexOf(std::string_view text, std::string_view needle, int start = 0);
/// The character index of the last `needle`, or -1. Ordinal.
int CharacterLastIndexOf(std::string_view text, std::string_view needle);

/// Unicode white space, with the no-break and ideographic spaces.
bool IsWhiteSpace(char32_t codePoint);
bool IsEmptyOrWhiteSpace(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);

struct SplitOptions {
    bool removeEmpty = false;
    /// Trims each part before `removeEmpty` looks at it.
    bool trimEntries = false;
};

/// An empty separator gives the whole text as one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options = {});
/// Splits at any one character of `separators`: `SplitAny(line, ",，")`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options = {});
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// An empty `from` leaves the text as it is.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Whether any of the needles occurs in the text, byte for byte.
bool ContainsAny(std::string_view text, std::initializer_list<std::string_view> needles);

}  // namespace Reelplot::Engine
