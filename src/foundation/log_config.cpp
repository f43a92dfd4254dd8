/*
 * Builds log configurations and answers two questions for the log manager: whether a tag passes,
 * and in which colour. Both factories end in OnEnable, which supplies the default colours that the
 * JSON resource does not carry. The enabled tags are a vector used as a set, so additions go
 * through a membership test. ColorToHexDigits turns a colour into the text a rich-text tag needs.
 */
#include "foundation/log_config.h"

#include "engine/json/json_record.h"
#include "foundation/built_in_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reelplot {
namespace {

constexpr Color white{1, 1, 1, 1};
constexpr Color cyan{0, 1, 1, 1};
// The float divisors matter: in integer arithmetic 235 / 255 and 4 / 255 would both be 0.
constexpr Color yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color magenta{1, 0, 1, 1};
constexpr Color blue{0, 0, 1, 1};
constexpr Color grey{0.5f, 0.5f, 0.5f, 1};
constexpr Color red{1, 0, 0, 1};
constexpr Color pink = Color::FromBytes(0xFF, 0x2C, 0xD3);
constexpr Color lime = Color::FromBytes(0x00, 0xFF, 0x00);

// DailyVariable, Donation and ProductShowcase have no colour of their own and open with a plain white tag.
constexpr std::pair<LogTag, Color> defaultColors[] = {
    {LogTag::General, white},  {LogTag::Network, cyan},     {LogTag::UI, yellow},          {LogTag::Audio, green},
    {LogTag::Video, magenta},  {LogTag::Gameplay, blue},    {LogTag::Save, grey},          {LogTag::Ad, red},
    {LogTag::Analytics, cyan}, {LogTag::Debug, grey},       {LogTag::Performance, yellow}, {LogTag::Security, red},
    {LogTag::Test, white},     {LogTag::StoryPlayer, pink}, {LogTag::CheckPoint, white},   {LogTag::JumpManager, lime},
};

// Rounds first and clamps afterwards: 0.5 gives 127.5 and then 128, while 1.2 gives 306 and then
// 255.
int ChannelByte(float channel) {
    const float scaled = std::nearbyint(channel * 255.0f);
    return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
}

}  // namespace

// Missing text and text that fails to parse both give null, so a caller needs just one check
// before falling back.
std::shared_ptr<LogConfig> LogConfig::LoadResource(std::string_view name) {
    const std::optional<std::string> text = LoadBuiltInText(name);
    if (!text)
        return nullptr;
    JsonResult<LogConfig> parsed = ParseRecord<LogConfig>(*text, JsonReading::Lenient);
    if (!parsed.Ok())
        return nullptr;
    auto config = std::make_shared<LogConfig>(std::move(parsed.value));
    config->OnEnable();
    return config;
}

std::shared_ptr<LogConfig> LogConfig::Create() {
    auto config = std::make_shared<LogConfig>();
    config->OnEnable();
    return config;
}

// A map with even one colour is left untouched, so colours set earlier survive and repeated calls
// are harmless.
void LogConfig::OnEnable() {
    if (tagColors.empty())
        InitializeDefaultColors();
}

void LogConfig::InitializeDefaultColors() {
    tagColors.clear();
    for (const auto& [tag, color] : defaultColors)
        tagColors[tag] = color;
}

void LogConfig::InitializeDefaultTags() {
    enabledTags = {LogTag::General, LogTag::Security, LogTag::Test};
    InitializeDefaultColors();
}

// Casts every integer from 0 to logTagCount - 1, so the LogTag values must stay contiguous from 0
// and the count must follow when a tag is added.
void LogConfig::EnableAllTags() {
    enabledTags.clear();
    for (int value = 0; value < logTagCount; ++value)
        enabledTags.push_back(static_cast<LogTag>(value));
}

void LogConfig::EnableTag(LogTag tag) {
    if (!IsTagEnabled(tag))
        enabledTags.push_back(tag);
}

void LogConfig::DisableTag(LogTag tag) {
    std::erase(enabledTags, tag);
}

// Uses find because operator[] would insert an entry and cannot be called on a const map.
Color LogConfig::GetTagColor(LogTag tag) const {
    const auto found = tagColors.find(tag);
    return found == tagColors.end() ? white : found->second;
}

bool LogConfig::IsTagEnabled(LogTag tag) const {
    return std::find(enabledTags.begin(), enabledTags.end(), tag) != enabledTags.end();
}

// Alpha is dropped. Two-digit padding keeps the length at six: yellow has the bytes 255, 235 and 4
// and becomes "FFEB04".
std::string ColorToHexDigits(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

}  // namespace Reelplot
