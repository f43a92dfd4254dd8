// The dialogue text's grammar: segments, speaker tags, sound markers and formatting tags.

#include "engine/base/run_state.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/view/dialog_popup.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Reelplot {

namespace {

using Segment = DialogPopup::TextSegment;

constexpr std::string_view DashSeparator = "——";
constexpr std::string_view DashLine = "\n——\n";
constexpr int MaxAudioNameLength = 100;
constexpr std::u32string_view ForbiddenNameCharacters = U"/\\:*?\"<>|#;,\n\r\t";

bool StartsWithAt(std::u32string_view text, std::size_t at, std::u32string_view prefix) {
    return text.size() >= at + prefix.size() && text.substr(at, prefix.size()) == prefix;
}

/// The index of the ">" that ends a colour tag opening at `at`, if one opens there. Its value holds a "#", which is
/// the tag's own and never a marker's.
std::optional<std::size_t> ColorTagEnd(std::u32string_view text, std::size_t at) {
    if (at + 7 >= text.size() || !StartsWithAt(text, at, U"<color="))
        return std::nullopt;
    const std::size_t close = text.find(U'>', at + 7);
    if (close == std::u32string_view::npos)
        return std::nullopt;
    return close;
}

/// Whether a tag at the start of a segment is formatting, which the segment keeps, rather than its speaker. A
/// closing tag counts too: bold split over two segments begins the second with "</b>".
bool IsFormattingTag(std::string_view tag) {
    return tag == "<b>" || tag == "<i>" || tag.starts_with("<color=") || tag.starts_with("<size=") || tag == "</b>" ||
           tag == "</i>" || tag == "</color>" || tag == "</size>";
}

struct SpeakerSplit {
    std::string speaker;
    std::string text;
};

struct SpeakerPattern {
    Engine::Regex pattern{DialogPopup::SpeakerTagPrefixRegex};
};

/// A leading "<name>" names the segment's speaker, unless it is a formatting tag.
SpeakerSplit ExtractSpeakerPrefix(const std::string& piece) {
    const Engine::RegexMatch match = RunState<SpeakerPattern>().pattern.Search(piece);
    if (!match.success || IsFormattingTag(Engine::Trim(match.value)))
        return {"", piece};
    return {Engine::Trim(match.groups[1].value),
            Engine::Trim(Engine::CharacterSubstring(piece, match.index + match.length))};
}

/// A sound marker found in the text, at this index of the text with the markers taken out.
struct RawTrigger {
    std::size_t at = 0;
    std::string name;
};

/// Takes the "#name#" markers out of the text.
std::u32string ParseAudioMarkers(std::u32string_view text, std::vector<RawTrigger>& triggers) {
    std::u32string kept;
    std::size_t p = 0;
    while (p < text.size()) {
        if (const auto tagEnd = ColorTagEnd(text, p)) {
            kept.append(text.substr(p, *tagEnd - p + 1));
            p = *tagEnd + 1;
            continue;
        }
        if (text[p] != U'#') {
            kept.push_back(text[p++]);
            continue;
        }
        std::optional<std::size_t> q;
        for (std::size_t j = p + 1; j < text.size();) {
            if (const auto tagEnd = ColorTagEnd(text, j)) {
                j = *tagEnd + 1;
            } else if (text[j] == U'#') {
                q = j;
                break;
            } else {
                ++j;
            }
        }
        if (!q) {
            LogManager::LogWarning("【对话音频】音频标记缺少结束的#，按普通字符显示", LogTag::UI);
            kept.push_back(text[p++]);
        } else if (*q == p + 1) {
            LogManager::LogWarning("【对话音频】空的音频标记##已忽略", LogTag::UI);
            p += 2;
        } else {
            const std::string name = Engine::Trim(Engine::EncodeUtf8(text.substr(p + 1, *q - p - 1)));
            if (DialogPopup::IsValidAudioName(name))
                triggers.push_back({kept.size(), name});
            else
                LogManager::LogWarning("【对话音频】无效的音频名称已忽略: " + name, LogTag::UI);
            p = *q + 1;
        }
    }
    return kept;
}

/// The closing tag at `at`, or empty.
std::u32string_view ClosingTagAt(std::u32string_view text, std::size_t at) {
    for (const std::u32string_view tag : {U"</color>", U"</b>", U"</i>", U"</size>"})
        if (StartsWithAt(text, at, tag))
            return tag;
    return {};
}

/// An opening colour, bold, italic or size tag: the index of its ">", and the tag that closes it.
struct OpeningTag {
    std::size_t end = 0;
    const char* closing = "";
};

std::optional<OpeningTag> OpeningTagAt(std::u32string_view text, std::size_t at) {
    if (const auto tagEnd = ColorTagEnd(text, at))
        return OpeningTag{*tagEnd, "</color>"};
    if (at + 2 < text.size() && StartsWithAt(text, at, U"<b>"))
        return OpeningTag{at + 2, "</b>"};
    if (at + 2 < text.size() && StartsWithAt(text, at, U"<i>"))
        return OpeningTag{at + 2, "</i>"};
    if (at + 6 < text.size() && StartsWithAt(text, at, U"<size="))
        if (const std::size_t tagEnd = text.find(U'>', at + 5); tagEnd != text.npos)
            return OpeningTag{tagEnd, "</size>"};
    return std::nullopt;
}

struct OpenTag {
    int start = 0;
    std::string opening;
    std::string closing;
};

struct TagScan {
    std::u32string plain;
    std::vector<DialogPopup::ColorRange> ranges;
    /// For each index of the scanned text (and its end), the length of the plain text there.
    std::vector<int> plainLengthAt;
};

/// Takes the colour, size, bold and italic tags out of the text and records the ranges they cover.
TagScan ParseRichTextColorTags(std::u32string_view text) {
    TagScan scan;
    scan.plainLengthAt.assign(text.size() + 1, 0);
    std::vector<OpenTag> open;
    const auto length = [&scan] { return static_cast<int>(scan.plain.size()); };
    const auto close = [&](const OpenTag& tag) {
        if (tag.start < length())
            scan.ranges.push_back({tag.start, length(), tag.opening, tag.closing});
    };
    const auto push = [&](std::size_t from, std::size_t to, const char* closing) {
        open.push_back({length(), Engine::EncodeUtf8(text.substr(from, to - from + 1)), closing});
    };
    const std::size_t size = text.size();
    std::size_t p = 0;
    const auto skipTo = [&](std::size_t next) {
        for (std::size_t k = p; k < next && k < size; ++k)
            scan.plainLengthAt[k] = length();
        p = next;
    };
    while (p < size) {
        if (text[p] != U'<') {
            scan.plainLengthAt[p] = length();
            scan.plain.push_back(text[p++]);
            continue;
        }
        if (const std::optional<OpeningTag> opening = OpeningTagAt(text, p)) {
            push(p, opening->end, opening->closing);
            skipTo(opening->end + 1);
        } else if (const std::u32string_view closing = ClosingTagAt(text, p); !closing.empty()) {
            skipTo(p + closing.size());
            if (!open.empty()) {
                close(open.back());
                open.pop_back();
            }
        } else {
            scan.plainLengthAt[p] = length();
            scan.plain.push_back(text[p++]);
        }
    }
    scan.plainLengthAt[size] = length();
    while (!open.empty()) {
        close(open.back());
        open.pop_back();
    }
    std::stable_sort(scan.ranges.begin(), scan.ranges.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.end > b.end;
    });
    return scan;
}

Segment MakeSegment(std::string text, std::string speaker) {
    Segment segment;
    segment.segmentSpeaker = std::move(speaker);
    segment.text = std::move(text);
    std::vector<RawTrigger> triggers;
    const std::u32string withoutMarkers = ParseAudioMarkers(Engine::DecodeUtf8(segment.text), triggers);
    const TagScan scan = ParseRichTextColorTags(withoutMarkers);
    segment.displayText = Engine::EncodeUtf8(scan.plain);
    segment.colorRanges = scan.ranges;
    for (RawTrigger& trigger : triggers)
        segment.audioTriggers.push_back({scan.plainLengthAt[trigger.at], std::move(trigger.name)});
    return segment;
}

}  // namespace

bool DialogPopup::IsValidAudioName(const std::string& name) {
    if (name.empty())
        return false;
    const std::u32string characters = Engine::DecodeUtf8(name);
    if (characters.size() > MaxAudioNameLength)
        return false;
    return characters.find_first_of(ForbiddenNameCharacters) == std::u32string::npos;
}

std::vector<DialogPopup::TextSegment> DialogPopup::ParseTextSegments(const std::string& text) {
    std::vector<TextSegment> segments;
    if (text.empty())
        return segments;
    if (text.find(DashSeparator) != std::string::npos) {
        const std::vector<std::string> pieces = Engine::Split(text, DashSeparator);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string piece = Engine::Trim(pieces[i]);
            if (piece.empty())
                continue;
            SpeakerSplit split = ExtractSpeakerPrefix(piece);
            if (split.text.empty())
                continue;
            // Counted over the raw pieces, so a text ending in the separator ends with the dash line as well.
            if (i + 1 < pieces.size())
                split.text += DashLine;
            segments.push_back(MakeSegment(std::move(split.text), std::move(split.speaker)));
        }
        return segments;
    }
    for (const std::string& raw : Engine::SplitAny(text, ";；", {.removeEmpty = true})) {
        const std::string piece = Engine::Trim(raw);
        if (piece.empty())
            continue;
        SpeakerSplit split = ExtractSpeakerPrefix(piece);
        if (split.text.empty())
            continue;
        segments.push_back(MakeSegment(std::move(split.text), std::move(split.speaker)));
    }
    return segments;
}

std::string DialogPopup::ComposeRichTextPreview(const TextSegment& segment, int count) {
    const std::u32string shown = Engine::DecodeUtf8(segment.displayText);
    if (shown.empty() || count <= 0)
        return "";
    const int length = static_cast<int>(shown.size());
    const int visible = std::min(count, length);
    std::vector<std::vector<const std::string*>> opensAt(visible + 1), closesAt(visible + 1);
    static const std::string DefaultClosing = "</color>";
    for (const ColorRange& range : segment.colorRanges) {
        const int start = std::clamp(range.start, 0, length);
        const int end = std::clamp(range.end, 0, length);
        if (start >= visible || start >= end)
            continue;
        opensAt[start].push_back(&range.openingTag);
        closesAt[std::min(end, visible)].push_back(range.closingTag.empty() ? &DefaultClosing : &range.closingTag);
    }
    std::string out;
    for (int i = 0; i < visible; ++i) {
        for (const std::string* tag : opensAt[i])
            out += *tag;
        Engine::AppendUtf8(out, shown[i]);
        for (auto tag = closesAt[i + 1].rbegin(); tag != closesAt[i + 1].rend(); ++tag)
            out += **tag;
    }
    return out;
}

}  // namespace Reelplot
