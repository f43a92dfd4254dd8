/*
 * Answers requests for named documents from what this device holds, and keeps the copies that make
 * it possible. In server mode a lookup goes from configFileCache to the stored copy in the data
 * folder and then to the built-in resource, moving on when a source has no text; otherwise only
 * built-in resources are read. Cache and loaded flags share a normalised key, whereas stored files
 * keep the requester's spelling and are matched ignoring letter case.
 */
#include "engine/platform/files.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"

namespace Reelplot {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

/// A stored copy's name must stay one plain file of the data folder, whatever a document's name holds.
bool IsPlainFileName(std::string_view name) {
    // Both kinds of slash are refused on every platform, as are the two names that mean a folder.
    // A zero character is refused because system calls would end the name there.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

bool ConfigManager::TryGetConfigFileText(const std::string& name, std::string& jsonText,
                                         const std::string& fallbackResourcePath, bool logWarning) {
    // Cleared first, so a failed lookup never leaves the caller with the text of an earlier one.
    jsonText.clear();
    if (name.empty()) {
        if (logWarning)
            LogManager::LogWarning("【在线配置-engine】配置文件名称不能为空", LogTag::Network);
        return false;
    }
    // The cache may hold server texts, so it is asked only in server mode; after a switch to local
    // mode the built-in documents are read instead.
    if (IsOnline())
        if (std::optional<std::string> cached = TryGetCachedConfigFile(name)) {
            if (logWarning)
                LogManager::Info(LogTag::Network, "【在线配置-engine】从内存缓存获取配置文件: {}", name);
            jsonText = std::move(*cached);
            return true;
        }
    // A local document without text counts as a miss and lets the lookup continue.
    if (std::optional<std::string> local = LoadConfigFileFromLocal(name, fallbackResourcePath);
        local && !local->empty()) {
        LogManager::Info(LogTag::Network, "【在线配置-engine】从本地获取配置文件: {}", name);
        if (IsOnline())
            CacheConfigFileText(name, *local);
        jsonText = std::move(*local);
        return true;
    }
    // Reached when the local load gave nothing or an empty text. Emptiness is not tested here, so
    // a fallback resource that exists but is empty yields true with an empty text.
    if (!fallbackResourcePath.empty())
        if (std::optional<std::string> builtIn = LoadBuiltInText(fallbackResourcePath)) {
            LogManager::Info(LogTag::Network, "【在线配置-engine】从内置资源获取配置文件: {} ({})", name,
                             fallbackResourcePath);
            CacheConfigFileText(name, *builtIn);
            jsonText = std::move(*builtIn);
            return true;
        }
    if (logWarning)
        LogManager::Warning(LogTag::Network, "【在线配置-engine】无法获取配置文件: {}", name);
    return false;
}

std::optional<std::string> ConfigManager::GetConfigFileText(const std::string& name,
                                                            const std::string& fallbackResourcePath, bool logWarning) {
    std::string text;
    if (!TryGetConfigFileText(name, text, fallbackResourcePath, logWarning))
        return std::nullopt;
    return text;
}

bool ConfigManager::IsConfigFileLoaded(std::string_view name) const {
    if (name.empty())
        return false;
    // Not trimmed, unlike the other keys: a name with blanks around it is another document here.
    std::string key = ToLower(name);
    // The key is lower case by now, so a plain comparison also covers ".JSON".
    if (key.ends_with(".json"))
        key.resize(key.size() - 5);
    const auto found = loadedConfigFiles.find(key);
    // A document that was never asked for and one whose load failed both give false.
    return found != loadedConfigFiles.end() && found->second;
}

// Online, the copy of the last server answer comes first. An empty copy (an interrupted write) counts as none, so
// that it never hides the built-in copy from a caller that gives no fallback path.
std::optional<std::string> ConfigManager::LoadConfigFileFromLocal(const std::string& name,
                                                                  const std::string& fallbackResourcePath) {
    if (IsOnline()) {
        bool readFailed = false;
        // A name that cannot be a file name leaves readFailed down, so the built-in copy is tried
        // without a warning about the stored one.
        if (const std::optional<std::string> fileName = PersistedCopyName(name))
            if (std::optional<std::string> stored = ReadPersistedCopy(*fileName, readFailed);
                stored && !stored->empty()) {
                // Keeping the text in memory spares the next lookup in server mode the folder
                // listing and the file read.
                CacheConfigFileText(name, *stored);
                return stored;
            }
        if (readFailed)
            LogManager::Warning(LogTag::Network, "【在线配置-engine】从在线配置（持久化缓存）加载失败: {}", name);
    } else {
        LogManager::Info(LogTag::Network, "【在线配置-engine】离线模式，跳过持久化缓存: {}", name);
    }

    const std::string path = BuiltInPathOf(name, fallbackResourcePath);
    if (std::optional<std::string> builtIn = LoadBuiltInText(path)) {
        if (IsOnline())
            CacheConfigFileText(name, *builtIn);
        return builtIn;
    }
    LogManager::Warning(LogTag::Network, "【在线配置-engine】未找到配置文件 {} 的内置资源: {}", name, path);
    LogManager::Warning(LogTag::Network, "【在线配置-engine】无法加载配置文件: {}.json，返回null", name);
    return std::nullopt;
}

std::string ConfigManager::BuiltInPathOf(const std::string& name, const std::string& fallbackResourcePath) const {
    // The caller's path beats any mapping. Without either, the name itself leads to the resource:
    // "Variables" gives "Config/Variables".
    if (!fallbackResourcePath.empty())
        return fallbackResourcePath;
    for (const ConfigFileMapping& mapping : configFileMappings)
        if (EqualsIgnoreCase(mapping.configFileName, name) && !mapping.localConfigPath.empty())
            return mapping.localConfigPath;
    return "Config/" + name;
}

void ConfigManager::CacheConfigFileText(const std::string& name, const std::string& text) {
    // An empty text is not stored and does not replace an earlier entry, so the cache cannot turn
    // a known document into an empty one.
    if (name.empty() || text.empty())
        return;
    configFileCache[NormalizeConfigFileName(name)] = text;
}

std::optional<std::string> ConfigManager::TryGetCachedConfigFile(const std::string& name) const {
    const auto found = configFileCache.find(NormalizeConfigFileName(name));
    if (found == configFileCache.end() || found->second.empty())
        return std::nullopt;
    return found->second;
}

void ConfigManager::MarkConfigFileAsLoaded(const std::string& name, bool loaded) {
    if (name.empty())
        return;
    // The flag is set before the event, so a handler can already ask for it. The key is normalised
    // while the event passes the requester's spelling: "Variables.JSON" is flagged as "variables".
    loadedConfigFiles[NormalizeConfigFileName(name)] = loaded;
    if (loaded)
        OnConfigFileLoaded.Raise(name);
    else
        LogManager::Warning(LogTag::Network, "【在线配置-engine】配置文件加载失败: {}", name);
}

void ConfigManager::ClearConfigCache(const std::string& name) {
    if (name.empty())
        return;
    // Any spelling of the name clears the same entries. Only memory is affected: the stored file
    // stays, and the next lookup in server mode can read it back.
    const std::string normalized = NormalizeConfigFileName(name);
    if (configFileCache.erase(normalized))
        LogManager::Info(LogTag::Network, "【ConfigManager】已清除配置文件缓存: {} (规范化: {})", name, normalized);
    if (loadedConfigFiles.erase(normalized))
        LogManager::Info(LogTag::Network, "【ConfigManager】已清除配置文件加载标记: {} (规范化: {})", name, normalized);
}

std::string ConfigManager::MainPersistedCopyName() {
    // Project and document name keep the copies of different settings apart: "Demo" and "Main"
    // give "server_config_Demo_Main.json", and with both empty it is "server_config.json".
    std::string fileName = "server_config";
    if (!ProjectName().empty())
        fileName += "_" + ProjectName();
    if (!configFileName.empty())
        fileName += "_" + configFileName;
    return fileName + ".json";
}

// The name as the requester spelled it, ".json" and all; a name that would lead out of the data folder (a story's
// jump target can be any text) gets no stored copy.
std::optional<std::string> ConfigManager::PersistedCopyName(const std::string& name) {
    std::string fileName = "server_config";
    if (!ProjectName().empty())
        fileName += "_" + ProjectName();
    fileName += "_" + name + ".json";
    // Tests the finished name, so a slash in the project name rules out a stored copy just as one
    // in the document name does.
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    return fileName;
}

// Stored copies are found ignoring letter case, so that "ChapterList" and "chapterlist" share one on any file
// system. An exact match wins.
std::optional<std::string> ConfigManager::FindPersistedCopy(const std::string& fileName) const {
    if (!IsPlainFileName(fileName))
        return std::nullopt;
    const std::string folder = Files::DataFolder();
    std::optional<std::string> match;
    for (const Files::FolderEntry& entry : Files::ListFolder(folder)) {
        if (entry.isFolder || !EqualsIgnoreCase(entry.name, fileName))
            continue;
        // The first match is kept until an exact one turns up, whatever the order of the listing:
        // looking for "ChapterList.json", "chapterlist.json" is taken first and then replaced if
        // the exact name follows.
        if (entry.name == fileName || !match)
            match = entry.name;
    }
    if (!match)
        return std::nullopt;
    return Files::ResolveInside(folder, *match);
}

std::optional<std::string> ConfigManager::ReadPersistedCopy(const std::string& fileName, bool& readFailed) const {
    readFailed = false;
    const std::optional<std::string> path = FindPersistedCopy(fileName);
    if (!path)
        return std::nullopt;
    std::optional<std::string> text = Files::ReadText(*path);
    // Tells the two empty results apart: with the flag down there is no such file, with it up the
    // file was found but could not be read.
    readFailed = !text;
    return text;
}

bool ConfigManager::WritePersistedCopy(const std::string& fileName, const std::string& text,
                                       std::string& reason) const {
    const std::string folder = Files::DataFolder();
    if (!IsPlainFileName(fileName)) {
        reason = "文件名无效: " + fileName;
        return false;
    }
    if (!Files::CreateFolders(folder)) {
        reason = "无法创建目录: " + folder;
        return false;
    }
    // An existing copy is overwritten under the spelling it already has. Writing straight to
    // fileName could put a second file beside it that differs only in letter case, and lookups
    // would then have to choose.
    std::optional<std::string> path = FindPersistedCopy(fileName);
    if (!path)
        path = Files::ResolveInside(folder, fileName);
    if (!path || !Files::WriteText(*path, std::string(byteOrderMark) + text)) {
        reason = "无法写入文件: " + fileName;
        return false;
    }
    return true;
}

void ConfigManager::SaveServerConfigToLocal(const std::string& text) {
    std::string reason;
    // A failed write is only logged, so the caller carries on with the text it has.
    if (!WritePersistedCopy(MainPersistedCopyName(), text, reason))
        LogManager::Error(LogTag::Network, "【在线配置-engine】保存服务器配置到本地失败: {}", reason);
}

// The memory cache takes the server's text even when the file cannot be written, as the document is announced as
// fresh right after.
void ConfigManager::SaveConfigFileToLocal(const std::string& name, const std::string& text) {
    CacheConfigFileText(name, text);
    std::string reason;
    const std::optional<std::string> fileName = PersistedCopyName(name);
    if (!fileName)
        reason = "文件名无效: " + name;
    // An unusable name and a failed write end in the same message; the first test also keeps the
    // empty optional from being read.
    if (!fileName || !WritePersistedCopy(*fileName, text, reason))
        LogManager::Error(LogTag::Network, "【在线配置-engine】保存配置文件到本地失败: {}", reason);
}

}  // namespace Reelplot
