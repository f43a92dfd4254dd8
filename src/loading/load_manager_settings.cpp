/*
 * Reads the build settings from their JSON document and works out which video strategy each host
 * gets. The text is found as a resource, parsed, and its names are looked up in tables; a failure
 * at any of these steps ends the reading without an exception of its own. The video choices are
 * drawn from the loaded settings when there are some and from a default profile otherwise, so the
 * settings must be loaded first for their choices to count.
 */
#include "engine/assets/resource_index.h"
#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"
#include "loading/build_settings_names.h"
#include "loading/load_manager.h"
#include "loading/video_cache_manager.h"

namespace Reelplot {
namespace {

constexpr std::string_view settingsDocument = "Assets/Resources/GameProduceFiles/Settings/AutoPackConfigure.json";

// The resource is looked up by its key, here "GameProduceFiles/Settings/AutoPackConfigure",
// without folder prefix and extension. An empty document counts as a missing one.
std::optional<std::string> ReadSettingsText() {
    const std::optional<std::string> file =
        FindResource(LoadManager::ToResourcesRelativePath(settingsDocument), ResourceKind::Text);
    if (!file)
        return std::nullopt;
    std::optional<std::string> text = Files::ReadText(*file);
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

// A missing name and an unknown one give the same empty result; a hit is returned as a copy,
// independent of the table.
template <class Map>
auto LookUp(const Map& map, const std::optional<std::string>& name) -> std::optional<typename Map::mapped_type> {
    if (!name)
        return std::nullopt;
    const auto found = map.find(*name);
    return found == map.end() ? std::nullopt : std::optional<typename Map::mapped_type>(found->second);
}

// Build target, storage method and bundle option must all be known names. One that is missing or
// unknown rejects the whole document with null, since no default is put in its place; the other
// fields are copied without a check.
std::shared_ptr<AutoPackConfigure> FromDocument(const AutoPackConfigJSONDTO& document) {
    const auto target = LookUp(CustomMapBuildTargetReplica::CustomMapBT(), document.BuildTarget);
    const auto method = LookUp(CustomMapStorageMethod::CustomMapSM(), document.StorageMethod);
    const auto option = LookUp(CustomMapBuildABOptionsReplica::CustomMapABO(), document.BuildAssetBundleOption);
    if (!target || !method || !option)
        return nullptr;
    auto settings = std::make_shared<AutoPackConfigure>();
    settings->GameName = document.GameName;
    settings->GameSceneName = document.GameSceneName;
    settings->BuildTarget = *target;
    settings->StorageMethod = *method;
    settings->BuildAssetBundleOption = *option;
    settings->RuntimeLoadResPathPrefix = document.RuntimeLoadResPathPrefix;
    settings->ContentServiceAppId = document.ContentServiceAppId.value_or("");
    settings->OutputPackagePath = document.OutputPackagePath;
    settings->OutputPackLogsPath = document.OutputPackLogsPath;
    settings->OutputPackProcessPath = document.OutputPackProcessPath;
    settings->GameProduceSourceFolder = document.GameProduceSourceFolder;
    // A document without a video section keeps the default profile. Once the section is there, an
    // entry missing from it becomes Auto, whatever the default profile holds for that host.
    VideoStrategyProfile profile = VideoStrategyProfile::CreateDefault();
    if (const std::optional<VideoStrategyProfileDTO>& video = document.VideoStrategy) {
        profile.WeChat = LoadManager::ParseVideoStrategyOption(video->WeChat, VideoStrategyOption::Auto);
        profile.Douyin = LoadManager::ParseVideoStrategyOption(video->Douyin, VideoStrategyOption::Auto);
        profile.StandardBrowser =
            LoadManager::ParseVideoStrategyOption(video->StandardBrowser, VideoStrategyOption::Auto);
    }
    settings->VideoStrategy = profile;
    return settings;
}

// The number is carried over as it is, so both enumerations must give 1 to 5 the same meaning. Any
// value outside that range becomes Auto.
VideoCacheManager::StrategyOption ConvertVideoStrategyOption(VideoStrategyOption option) {
    const auto value = static_cast<std::int32_t>(option);
    return value >= 1 && value <= 5 ? static_cast<VideoCacheManager::StrategyOption>(value)
                                    : VideoCacheManager::StrategyOption::Auto;
}

VideoStrategyOption RecommendedVideoStrategy() {
    return PlatformSwitchHelper::GetRecommendedVideoStrategy();
}

}  // namespace

void LoadManager::LoadConfig() {
    // The engine keeps no stored settings objects, so the settings come as their JSON document only.
    const std::optional<std::string> text = ReadSettingsText();
    // Without text or with unreadable JSON the current settings stay as they were.
    if (!text)
        return;
    const JsonResult<AutoPackConfigJSONDTO> document = ParseRecord<AutoPackConfigJSONDTO>(*text, JsonReading::Lenient);
    if (!document.Ok())
        return;
    // A document with an unknown name gives null here, which replaces whatever settings were held
    // before.
    config = FromDocument(document.value);
}

// A missing or empty value falls back silently, as a choice nobody made; a name that is not in the
// table falls back too, but leaves a warning.
VideoStrategyOption LoadManager::ParseVideoStrategyOption(const std::optional<std::string>& raw,
                                                          VideoStrategyOption fallback) {
    if (!raw || raw->empty())
        return fallback;
    const auto& names = CustomMapVideoStrategyOption::CustomMap();
    if (const auto found = names.find(*raw); found != names.end())
        return found->second;
    LogManager::Warning(LogTag::General, "[LoadManager] 无法解析视频策略: {}，使用默认值 {}", *raw,
                        CustomMapVideoStrategyOption::EnumName(fallback));
    return fallback;
}

// The running host has the first say, then the profile, and Auto is resolved last. Douyin's Auto
// becomes the recommended strategy on every other host too, while the browser's Auto is resolved
// only in a standard browser and otherwise stays Auto.
void LoadManager::ConfigureVideoCacheStrategies() {
    const VideoStrategyProfile profile =
        config && config->VideoStrategy ? *config->VideoStrategy : VideoStrategyProfile::CreateDefault();
    VideoStrategyOption douyin = profile.Douyin;
    if (PlatformSwitchHelper::IsDouyin())
        douyin = VideoStrategyOption::UrlDirect;
    else if (douyin == VideoStrategyOption::Auto)
        douyin = RecommendedVideoStrategy();
    VideoStrategyOption browser = profile.StandardBrowser;
    if (browser == VideoStrategyOption::Auto)
        browser = PlatformSwitchHelper::IsStandardBrowser() ? RecommendedVideoStrategy() : VideoStrategyOption::Auto;
    const VideoStrategyOption wechat =
        PlatformSwitchHelper::IsWeChat() ? VideoStrategyOption::DownloadPersist : profile.WeChat;

    // The values are given by position and share one type, so a swapped order would compile and
    // quietly give a host the strategy of another.
    const VideoCacheManager::VideoStrategyConfig strategies{
        ConvertVideoStrategyOption(wechat), ConvertVideoStrategyOption(douyin), ConvertVideoStrategyOption(browser)};
    // Without a video cache the strategies worked out here are dropped; nothing keeps them for
    // later.
    if (VideoCacheManager* videoCache = VideoCacheManager::Instance())
        videoCache->ApplyStrategyConfig(strategies);
}

}  // namespace Reelplot
