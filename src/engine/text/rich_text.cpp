/*
 * Splits markup into visible text and styled runs in three passes. `Tokenize` cuts the input into
 * text and well-formed tags, `MatchTags` marks the tags that have a partner, and `ParseRichText`
 * walks the tokens with a stack of styles, adding whatever is not matched markup to the visible
 * text. The tokens hold views into the input, which must stay alive until the walk is done.
 */
#include "engine/text/rich_text.h"

#include "engine/text/html_color.h"

#include <charconv>
#include <cmath>

namespace Reelplot::Engine {
namespace {

enum class TagKind { Color, Size, Bold, Italic };

struct Token {
    enum class Type { Text, Open, Close };

    Type type = Type::Text;
    TagKind kind = TagKind::Bold;
    std::string_view source;
    Color color = Color::White();
    float size = 0;
    /// Set for a tag whose partner was found, which makes it markup.
    bool matched = false;
};

std::optional<TagKind> KindNamed(std::string_view name) {
    if (name == "color")
        return TagKind::Color;
    if (name == "size")
        return TagKind::Size;
    if (name == "b")
        return TagKind::Bold;
    if (name == "i")
        return TagKind::Italic;
    return std::nullopt;
}

// Removes one pair of quotes, and only if both ends are the same kind; otherwise the value keeps
// its quotes, and a size such as "'12" then fails to parse.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<float> ParseSize(std::string_view text) {
    float size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // `from_chars` also accepts "inf" and "nan", so the range is checked as well as the syntax.
    // "12px" fails because parsing stops before the end.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(size) || !(size > 0))
        return std::nullopt;
    return size;
}

/// The tag that `source` starts with (it starts with '<'), or empty when it is not a known, well-formed tag.
std::optional<Token> ReadTag(std::string_view source) {
    const std::size_t close = source.find('>');
    if (close == std::string_view::npos)
        return std::nullopt;
    Token token;
    token.source = source.substr(0, close + 1);
    std::string_view inside = source.substr(1, close - 1);
    if (inside.starts_with('/')) {
        const std::optional<TagKind> kind = KindNamed(inside.substr(1));
        if (!kind)
            return std::nullopt;
        token.type = Token::Type::Close;
        token.kind = *kind;
        return token;
    }
    const std::size_t equals = inside.find('=');
    // Without a "=", `equals` is npos and the whole inside is the name. Names must match exactly,
    // so "<B>" is plain text.
    const std::optional<TagKind> kind = KindNamed(inside.substr(0, equals));
    if (!kind)
        return std::nullopt;
    token.type = Token::Type::Open;
    token.kind = *kind;
    const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
    // A value must be present exactly when the kind needs one: "<b=1>" and "<color>" are both
    // refused.
    if (takesValue != (equals != std::string_view::npos))
        return std::nullopt;
    if (!takesValue)
        return token;
    const std::string_view value = Unquoted(inside.substr(equals + 1));
    if (*kind == TagKind::Color) {
        const std::optional<Color> color = ParseHtmlColor(value);
        if (!color)
            return std::nullopt;
        token.color = *color;
    } else {
        const std::optional<float> size = ParseSize(value);
        if (!size)
            return std::nullopt;
        token.size = *size;
    }
    return token;
}

// The sources of the tokens, put end to end, give back the whole input, so no character is lost
// when a tag turns out to be plain text.
std::vector<Token> Tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t textStart = 0, at = 0;
    const auto flushText = [&](std::size_t end) {
        if (end > textStart)
            tokens.push_back({Token::Type::Text, TagKind::Bold, markup.substr(textStart, end - textStart)});
    };
    while ((at = markup.find('<', at)) != std::string_view::npos) {
        std::optional<Token> tag = ReadTag(markup.substr(at));
        if (!tag) {
            // Only the "<" is passed over, since a real tag may start before the next ">": in "a <
            // b <b>x</b>" the first "<" is text and "<b>" is still found.
            ++at;
            continue;
        }
        flushText(at);
        at += tag->source.size();
        textStart = at;
        tokens.push_back(*tag);
    }
    flushText(markup.size());
    return tokens;
}

/// Pairs each closing tag with the innermost open tag, when that is of its kind; the rest stay text.
void MatchTags(std::vector<Token>& tokens) {
    // The pointers stay good because `tokens` does not change size here. In "<b><i>x</b></i>" the
    // "</b>" meets the open "<i>" and stays text, then "</i>" pairs with "<i>", and "<b>" is left
    // unmatched.
    std::vector<Token*> open;
    for (Token& token : tokens) {
        if (token.type == Token::Type::Open) {
            open.push_back(&token);
        } else if (token.type == Token::Type::Close && !open.empty() && open.back()->kind == token.kind) {
            open.back()->matched = true;
            token.matched = true;
            open.pop_back();
        }
    }
}

void Append(RichText& text, std::string_view part, const TextStyle& style) {
    if (part.empty())
        return;
    const std::size_t begin = text.visible.size();
    text.visible += part;
    // Neighbouring parts in the same style share one run, so an unmatched tag does not split the
    // text around it.
    if (!text.runs.empty() && text.runs.back().style == style)
        text.runs.back().end = text.visible.size();
    else
        text.runs.push_back({begin, text.visible.size(), style});
}

}  // namespace

RichText ParseRichText(std::string_view markup, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    RichText text;
    std::vector<TextStyle> styles{base};
    for (const Token& token : tokens) {
        if (!token.matched) {
            Append(text, token.source, styles.back());
            continue;
        }
        if (token.type == Token::Type::Close) {
            // Each matched closing tag follows its own opening tag, so the base style is never
            // popped.
            styles.pop_back();
            continue;
        }
        // Starting from the enclosing style makes nested tags add up, while an inner colour or
        // size replaces the outer one until its tag closes.
        TextStyle style = styles.back();
        switch (token.kind) {
        case TagKind::Color: style.color = token.color; break;
        case TagKind::Size: style.size = token.size; break;
        case TagKind::Bold: style.bold = true; break;
        case TagKind::Italic: style.italic = true; break;
        }
        styles.push_back(style);
    }
    return text;
}

RichText PlainRichText(std::string_view text, const TextStyle& base) {
    RichText plain;
    Append(plain, text, base);
    return plain;
}

std::string StripRichTextTags(std::string_view markup) {
    return ParseRichText(markup, {}).visible;
}

}  // namespace Reelplot::Engine
