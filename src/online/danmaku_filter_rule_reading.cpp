/*
 * Builds a filter rule from one of two sources: a stored configuration record, read strictly, or a
 * JSON object, read leniently. Both overloads start from the same blank rule and overwrite only
 * what the source supplies, so a missing member keeps its default. The strict readers throw on a
 * number or flag they cannot convert, while the lenient ones settle for a fallback value. Times
 * that do not parse are passed over on both paths.
 */
#include "online/danmaku_filter_rule_reading.h"

#include "engine/json/json_numbers.h"
#include "engine/platform/random.h"
#include "engine/text/number_rounding.h"
#include "story/local_date_time.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Reelplot {
namespace {

constexpr std::string_view unnamedRule = "未命名规则";

/// What every rule starts from before its members are read: the defaults of a missing member.
DanmakuFilterRule BlankRule() {
    DanmakuFilterRule rule;
    rule.name = unnamedRule;
    rule.isEnabled = true;
    rule.type = FilterType::Contains;
    rule.action = FilterAction::Block;
    // One clock reading serves both stamps, so a rule without stored times has equal creation and
    // update times.
    const Engine::DateTimeFields now = LocalDateTimeNow();
    rule.createTime = now;
    rule.updateTime = now;
    return rule;
}

// Leaves the field untouched when the text is missing or does not parse, so the current time from
// the blank rule survives. A malformed time is no error here, even in a strict record.
void ReadTime(std::optional<std::string> text, Engine::DateTimeFields& field) {
    if (!text)
        return;
    if (std::optional<Engine::DateTimeFields> parsed = ParseLocalDateTime(*text))
        field = *parsed;
}

// Null counts as 0, not as an error. The numeric kinds are widened to double, which holds any
// 32-bit integer exactly, and share one rounding and range check; text has to parse as an integer
// by itself, else it falls through to the throw.
int StrictWholeNumber(const ConfigValue& value, std::string_view member) {
    if (value.IsNull())
        return 0;
    std::optional<double> number;
    if (const auto* whole = value.As<std::int32_t>())
        number = *whole;
    else if (const auto* single = value.As<float>())
        number = *single;
    else if (const auto* wide = value.As<double>())
        number = *wide;
    else if (const auto* text = value.As<std::string>()) {
        if (std::optional<int> parsed = Engine::ParseIntegerText<int>(*text))
            return *parsed;
    }
    if (number && std::isfinite(*number)) {
        // Ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The range test stands
        // before the cast because casting a double outside int's range is undefined.
        const double rounded = RoundHalfToEven(*number);
        if (rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())
            return static_cast<int>(rounded);
    }
    throw FilterRuleError("\"" + std::string(member) + "\" is no whole number");
}

bool StrictBool(const ConfigValue& value) {
    if (value.IsNull())
        return false;
    if (const auto* flag = value.As<bool>())
        return *flag;
    if (const auto* whole = value.As<std::int32_t>())
        return *whole != 0;
    if (const auto* single = value.As<float>())
        return *single != 0;
    if (const auto* wide = value.As<double>())
        return *wide != 0;
    if (const auto* text = value.As<std::string>()) {
        if (std::optional<bool> parsed = Engine::ParseBoolText(*text))
            return *parsed;
    }
    throw FilterRuleError("\"isEnabled\" is no boolean");
}

/// A member's text in a JSON rule: a string as it stands, anything else as its JSON ("5", "null").
std::string LenientText(const Engine::Json& value) {
    return value.is_string() ? value.get<std::string>() : Engine::WriteJson(value);
}

int LenientWholeNumber(const Engine::Json& value) {
    if (value.is_null())
        return 0;
    return Engine::ParseIntegerText<int>(LenientText(value)).value_or(0);
}

bool LenientBool(const Engine::Json& value) {
    if (value.is_null())
        return false;
    const std::string text = LenientText(value);
    if (std::optional<bool> parsed = Engine::ParseBoolText(text))
        return *parsed;
    // Text that is not recognised as a boolean counts as true unless it is empty.
    return !text.empty();
}

}  // namespace

DanmakuFilterRule ReadFilterRule(const ConfigValueMap& record) {
    DanmakuFilterRule rule = BlankRule();
    // Gives nothing both for a missing key and for a value that yields no text, so `value_or`
    // keeps the default in either case.
    const auto text = [&record](std::string_view key) -> std::optional<std::string> {
        const ConfigValue* value = record.Find(key);
        return value ? value->Text() : std::nullopt;
    };
    rule.id = text("id").value_or(rule.id);
    rule.name = text("name").value_or(rule.name);
    rule.description = text("description").value_or(rule.description);
    rule.pattern = text("pattern").value_or(rule.pattern);
    if (const ConfigValue* type = record.Find("type"))
        rule.type = static_cast<FilterType>(StrictWholeNumber(*type, "type"));
    if (const ConfigValue* enabled = record.Find("isEnabled"))
        rule.isEnabled = StrictBool(*enabled);
    if (const ConfigValue* action = record.Find("action"))
        rule.action = static_cast<FilterAction>(StrictWholeNumber(*action, "action"));
    ReadTime(text("createTime"), rule.createTime);
    ReadTime(text("updateTime"), rule.updateTime);
    return rule;
}

DanmakuFilterRule ReadFilterRule(const Engine::Json& object) {
    DanmakuFilterRule rule = BlankRule();
    const auto member = [&object](std::string_view key) -> const Engine::Json* {
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    };
    // A member that is present replaces the default even when it is null: a null name becomes the
    // text "null", not the placeholder name.
    for (auto [key, field] : {std::pair{"id", &rule.id}, std::pair{"name", &rule.name},
                              std::pair{"description", &rule.description}, std::pair{"pattern", &rule.pattern}}) {
        if (const Engine::Json* value = member(key))
            *field = LenientText(*value);
    }
    if (const Engine::Json* type = member("type"))
        rule.type = static_cast<FilterType>(LenientWholeNumber(*type));
    if (const Engine::Json* enabled = member("isEnabled"))
        rule.isEnabled = LenientBool(*enabled);
    if (const Engine::Json* action = member("action"))
        rule.action = static_cast<FilterAction>(LenientWholeNumber(*action));
    if (const Engine::Json* created = member("createTime"))
        ReadTime(LenientText(*created), rule.createTime);
    if (const Engine::Json* updated = member("updateTime"))
        ReadTime(LenientText(*updated), rule.updateTime);
    return rule;
}

}  // namespace Reelplot
