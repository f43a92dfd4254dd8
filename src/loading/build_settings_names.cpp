/*
 * Translates build settings between enumeration values, display names and enumerator names. One
 * constant table per enumeration feeds both directions, so they cannot drift apart. The lookup
 * maps are built from these tables on first use and kept as function-local statics, which makes
 * the first build thread-safe and lets callers hold the returned references for the rest of the
 * run. Finding a name in a map, and handling one that is missing, is left to the caller; the
 * EnumName functions fall back to the number instead.
 */
#include "loading/build_settings_names.h"

#include <array>
#include <string_view>

namespace Reelplot {
namespace {

// A table row for an enumeration whose values have a single display name. ValueToName and
// NameToValue work on arrays of these rows.
template <class Enum>
struct Named {
    Enum value;
    // Views a string literal, so it stays valid for the whole run; the maps make their own copies.
    std::string_view name;
};

// The array size has to follow the number of rows. Too many rows do not compile, but too few leave
// a zeroed row, whose empty name would then enter the name map.
constexpr std::array<Named<StorageMethod>, 4> storageMethodNames{{
    {StorageMethod::Local, "本地存储"},
    {StorageMethod::Cloud, "云端存储"},
    {StorageMethod::Original, "原生存储"},
    {StorageMethod::CloudNoCache, "云端存储（无本地缓存）"},
}};

// "全压缩" stands for the uncompressed option: that is how the packer has always written it.
constexpr std::array<Named<BuildAssetBundleOptionsReplica>, 3> bundleOptionNames{{
    {BuildAssetBundleOptionsReplica::None, "不压缩"},
    {BuildAssetBundleOptionsReplica::ChunkBasedCompression, "块压缩"},
    {BuildAssetBundleOptionsReplica::UncompressedAssetBundle, "全压缩"},
}};

// A build target needs two names, because the display name often differs from the enumerator:
// StandaloneWindows64 is shown as "Win64".
struct TargetNames {
    BuildTargetReplica value;
    std::string_view display;
    std::string_view enumName;
};

// The row order is visible to callers through CustomMapzh: WeChat and TikTok come before WSAPlayer
// although their numbers are higher.
constexpr std::array<TargetNames, 18> buildTargetNames{{
    {BuildTargetReplica::StandaloneOSX, "MacOS", "StandaloneOSX"},
    {BuildTargetReplica::StandaloneWindows, "Win32", "StandaloneWindows"},
    {BuildTargetReplica::iOS, "iOS", "iOS"},
    {BuildTargetReplica::Android, "Android", "Android"},
    {BuildTargetReplica::StandaloneWindows64, "Win64", "StandaloneWindows64"},
    {BuildTargetReplica::WebGL, "WebGL", "WebGL"},
    {BuildTargetReplica::WeChat, "WeChat", "WeChat"},
    {BuildTargetReplica::TikTok, "TikTok", "TikTok"},
    {BuildTargetReplica::WSAPlayer, "WSA", "WSAPlayer"},
    {BuildTargetReplica::StandaloneLinux64, "Linux64", "StandaloneLinux64"},
    {BuildTargetReplica::PS4, "PlayStation 4", "PS4"},
    {BuildTargetReplica::XboxOne, "XboxOne", "XboxOne"},
    {BuildTargetReplica::tvOS, "AppleTV", "tvOS"},
    {BuildTargetReplica::Switch, "Switch", "Switch"},
    {BuildTargetReplica::Stadia, "Stadia", "Stadia"},
    {BuildTargetReplica::LinuxHeadlessSimulatio, "LinuxHeadless", "LinuxHeadlessSimulatio"},
    {BuildTargetReplica::PS5, "PS5", "PS5"},
    {BuildTargetReplica::EmbeddedLinux, "EmbeddedLinux", "EmbeddedLinux"},
}};

// The Chinese and English names are both keys for looking a strategy up; the enumerator name is
// used by EnumName alone.
struct VideoNames {
    VideoStrategyOption value;
    std::string_view chinese;
    std::string_view english;
    std::string_view enumName;
};

// The English name of UrlDirect is spelt "URLDirect", unlike the enumeration.
constexpr std::array<VideoNames, 6> videoStrategyNames{{
    {VideoStrategyOption::Auto, "自动", "Auto", "Auto"},
    {VideoStrategyOption::UrlDirect, "URL直连", "URLDirect", "UrlDirect"},
    {VideoStrategyOption::Download, "下载临时目录", "Download", "Download"},
    {VideoStrategyOption::DownloadPersist, "下载持久化", "DownloadPersist", "DownloadPersist"},
    {VideoStrategyOption::HttpCache, "浏览器HTTP缓存", "HttpCache", "HttpCache"},
    {VideoStrategyOption::IndexedDB, "IndexedDB缓存", "IndexedDB", "IndexedDB"},
}};

// The size is deduced, so one template serves the tables of four and three rows. If a value were
// listed twice, emplace would keep the first row's name.
template <class Enum, std::size_t size>
std::map<Enum, std::string> ValueToName(const std::array<Named<Enum>, size>& table) {
    std::map<Enum, std::string> map;
    for (const auto& entry : table)
        map.emplace(entry.value, entry.name);
    return map;
}

// The transparent comparison std::less<> lets callers search with a string view or a literal
// without building a string. Here too the first of two equal names would win.
template <class Enum, std::size_t size>
std::map<std::string, Enum, std::less<>> NameToValue(const std::array<Named<Enum>, size>& table) {
    std::map<std::string, Enum, std::less<>> map;
    for (const auto& entry : table)
        map.emplace(entry.name, entry.value);
    return map;
}

}  // namespace

const std::map<StorageMethod, std::string>& CustomMapStorageMethod::CustomMapzh() {
    static const auto map = ValueToName(storageMethodNames);
    return map;
}

const std::map<std::string, StorageMethod, std::less<>>& CustomMapStorageMethod::CustomMapSM() {
    static const auto map = NameToValue(storageMethodNames);
    return map;
}

const std::map<BuildAssetBundleOptionsReplica, std::string>& CustomMapBuildABOptionsReplica::CustomMapzh() {
    static const auto map = ValueToName(bundleOptionNames);
    return map;
}

const std::map<std::string, BuildAssetBundleOptionsReplica, std::less<>>&
CustomMapBuildABOptionsReplica::CustomMapABO() {
    static const auto map = NameToValue(bundleOptionNames);
    return map;
}

const std::vector<std::pair<BuildTargetReplica, std::string>>& CustomMapBuildTargetReplica::CustomMapzh() {
    // A vector keeps the order of the table, which a map would replace with the order of the
    // enumeration numbers.
    static const auto list = [] {
        std::vector<std::pair<BuildTargetReplica, std::string>> names;
        names.reserve(buildTargetNames.size());
        for (const TargetNames& entry : buildTargetNames)
            names.emplace_back(entry.value, entry.display);
        return names;
    }();
    return list;
}

const std::map<std::string, BuildTargetReplica, std::less<>>& CustomMapBuildTargetReplica::CustomMapBT() {
    static const auto map = [] {
        std::map<std::string, BuildTargetReplica, std::less<>> values;
        // Only display names become keys, so "Win64" is found and "StandaloneWindows64" is not.
        for (const TargetNames& entry : buildTargetNames)
            values.emplace(entry.display, entry.value);
        return values;
    }();
    return map;
}

std::string CustomMapBuildTargetReplica::EnumName(BuildTargetReplica target) {
    for (const TargetNames& entry : buildTargetNames)
        if (entry.value == target)
            return std::string(entry.enumName);
    // A value outside the table, such as one cast from an unlisted number, comes back as its
    // decimal text: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(target));
}

const std::map<VideoStrategyOption, std::string>& CustomMapVideoStrategyOption::CustomMapzh() {
    static const auto map = [] {
        std::map<VideoStrategyOption, std::string> names;
        // Only the Chinese name is taken, so each strategy has exactly one name in this direction.
        for (const VideoNames& entry : videoStrategyNames)
            names.emplace(entry.value, entry.chinese);
        return names;
    }();
    return map;
}

const std::map<std::string, VideoStrategyOption, std::less<>>& CustomMapVideoStrategyOption::CustomMap() {
    static const auto map = [] {
        std::map<std::string, VideoStrategyOption, std::less<>> values;
        for (const VideoNames& entry : videoStrategyNames) {
            // Both names of a row lead to the same value: "URL直连" and "URLDirect" each give
            // UrlDirect. The six rows make twelve keys, none of them repeated.
            values.emplace(entry.chinese, entry.value);
            values.emplace(entry.english, entry.value);
        }
        return values;
    }();
    return map;
}

// Returns the enumerator's spelling, not the English display name: UrlDirect gives "UrlDirect",
// whereas the map above knows it as "URLDirect". An unlisted value gives its number as text.
std::string CustomMapVideoStrategyOption::EnumName(VideoStrategyOption option) {
    for (const VideoNames& entry : videoStrategyNames)
        if (entry.value == option)
            return std::string(entry.enumName);
    return std::to_string(static_cast<std::int32_t>(option));
}

}  // namespace Reelplot
