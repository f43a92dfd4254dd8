/*
 * Shows a formatted time in a text element and styles it. Open and Close first find the text
 * through EnsureTextResolved and return false without one, whereas SetTime, SetColor and
 * SetFontSize silently do nothing until a text is known. Nothing here counts down: the caller
 * passes each new value to SetTime.
 */
#include "ui/common/count_down_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/text/html_color.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"

namespace Reelplot {

void CountDownController::Awake() {
    // Only a text already assigned is hidden here; one on the component's own object is looked up
    // later, by EnsureTextResolved.
    if (Text* text = targetText.Get())
        text->Object().SetActive(false);
}

bool CountDownController::EnsureTextResolved() {
    if (targetText)
        return true;
    targetText = GetComponent<Text>();
    if (targetText)
        return true;
    LogError("[CountDownController] {} 上无 Text 组件，且未在 Inspector 中指定。", Object().Name());
    return false;
}

bool CountDownController::Open(float time, const std::string& hexColor, int fontSize) {
    if (!EnsureTextResolved())
        return false;
    SetTime(time);
    SetColor(hexColor);
    SetFontSize(fontSize);
    targetText->Object().SetActive(true);
    return true;
}

bool CountDownController::Close() {
    if (!EnsureTextResolved())
        return false;
    targetText->Object().SetActive(false);
    return true;
}

void CountDownController::SetTime(float value) {
    if (Text* text = targetText.Get())
        text->SetText(FormatFixed(value, 2) + " s");
}

void CountDownController::SetColor(const std::string& hexColor) {
    Text* text = targetText.Get();
    if (!text)
        return;
    const std::string normalized = NormalizeHexColor(hexColor.empty() ? defaultHexColor : hexColor);
    if (const std::optional<Color> color = ParseHtmlColor(normalized))
        text->SetColor(*color);
}

void CountDownController::SetFontSize(std::optional<int> fontSize) {
    if (Text* text = targetText.Get())
        text->SetFontSize(static_cast<float>(fontSize.value_or(defaultFontSize)));
}

std::string CountDownController::NormalizeHexColor(std::string_view hex) {
    if (hex.empty())
        return "#FFFFFF";
    std::string digits = Trim(hex);
    if (digits.starts_with('#'))
        digits.erase(0, 1);
    digits = ToUpper(digits);
    // Only the length is tested: "#ff8800" becomes "#FF8800", "#fff" falls back to white, and
    // "zzzzzz" passes as "#ZZZZZZ", which SetColor leaves to ParseHtmlColor to judge.
    return CharacterCount(digits) == 6 ? "#" + digits : "#FFFFFF";
}

}  // namespace Reelplot
