/*
 * Turns the card settings into JSON and back, and moves that text to and from a file. Describe is
 * the single field list used for both directions, and LoadFromFile hands its text to FromJson, so
 * both fall back to the same defaults.
 */
#include "player/cards/card_system_config.h"

#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "story/vector2_field.h"

namespace Reelplot {

// These keys are the saved format. Renaming one makes existing documents lose that value, which
// then silently takes its default.
template <class Fields>
void CardSystemConfig::Describe(Fields& f) {
    DescribeVector2(f, "defaultCardSize", defaultCardSize);
    f("cardSpacing", cardSpacing);
    f("cardHorizontalOffset", cardHorizontalOffset);
    f("selectCardSoundPath", selectCardSoundPath);
    f("cardAppearSoundPath", cardAppearSoundPath);
    f("cardAppearDelay", cardAppearDelay);
    f("cardSelectMoveDuration", cardSelectMoveDuration);
    f("cardSelectStayDuration", cardSelectStayDuration);
    f("cardSelectFadeDuration", cardSelectFadeDuration);
    f("cardInitialScale", cardInitialScale);
    f("cardPopScale", cardPopScale);
    f("cardNormalScale", cardNormalScale);
    f("cardSelectScale", cardSelectScale);
    f("cardFinalScale", cardFinalScale);
    f("cardDecks", cardDecks);
}

std::string CardSystemConfig::ToJson() const {
    return Engine::WriteJson(Engine::WriteRecord(*this), 4);
}

CardSystemConfig CardSystemConfig::FromJson(const std::string& json) {
    // Empty text is treated as "no settings" and is not logged, unlike text that fails to parse.
    if (json.empty())
        return {};
    // Settings are read forgivingly: a value of another type keeps its default; only broken text fails.
    Engine::JsonResult<CardSystemConfig> parsed =
        Engine::ParseRecord<CardSystemConfig>(json, Engine::JsonReading::Lenient);
    if (!parsed.Ok()) {
        Engine::LogError("解析卡牌系统配置出错: {}", parsed.error);
        return {};
    }
    // A member of a local is not moved implicitly on return; without the move, the strings and
    // decks would be copied.
    return std::move(parsed.value);
}

void CardSystemConfig::SaveToFile(const std::string& filePath) const {
    if (!Engine::Files::WriteText(filePath, ToJson()))
        Engine::LogError("保存卡牌系统配置出错: 无法写入 {}", filePath);
}

CardSystemConfig CardSystemConfig::LoadFromFile(const std::string& filePath) {
    // A missing file is a normal case and stays silent; one that exists but cannot be read is
    // logged.
    if (!Engine::Files::Exists(filePath))
        return {};
    const std::optional<std::string> text = Engine::Files::ReadText(filePath);
    if (!text) {
        Engine::LogError("加载卡牌系统配置出错: 无法读取 {}", filePath);
        return {};
    }
    return FromJson(*text);
}

}  // namespace Reelplot
