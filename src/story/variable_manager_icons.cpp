/*
 * Finds the sprite for a variable's icon by trying several sources in turn, and falls back to the
 * caller's default icon. The path comes from the definition or is built from the variable's name,
 * is normalized, and is then tried with LoadManager and after that with the built-in resources,
 * first as a sprite and then as a texture. The synchronous getter goes on to the default icon
 * folder, whereas the asynchronous one asks LoadManager a second time through LoadAsync before it
 * turns to the built-in resources.
 */
#include "engine/assets/resource_index.h"
#include "foundation/log_manager.h"
#include "loading/asset_decoding.h"
#include "loading/load_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {
namespace {

constexpr std::string_view gameProduceFiles = "GameProduceFiles/";

void Trace(const std::string& line) {
    LogManager::Log(line, LogTag::UI);
}

void Warn(const std::string& line) {
    LogManager::LogWarning(line, LogTag::UI);
}

/// Sprites carry no name of their own; the trace lines name them after their file.
std::string SpriteName(const std::string& path) {
    return AssetNameOf(path);
}

// Null stands both for a path with no sprite resource and for a file that gives no sprite, so
// callers need a single test before trying the next source.
SpriteRef BuiltInSprite(const std::string& path) {
    Trace("[VariableManager] 尝试从Resources加载Sprite: " + path);
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(AssetType::Sprite));
    SpriteRef sprite = file ? AssetFromFile(AssetType::Sprite, *file).As<Sprite>() : nullptr;
    if (sprite)
        Trace("[VariableManager] ✓ 从Resources加载Sprite成功: " + path);
    return sprite;
}

SpriteRef BuiltInTextureAsSprite(const std::string& path) {
    Trace("[VariableManager] 尝试从Resources加载Texture: " + path);
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(AssetType::Texture));
    SpriteRef sprite = file ? MakeSprite(AssetFromFile(AssetType::Texture, *file).As<Texture>()) : nullptr;
    if (sprite)
        Trace("[VariableManager] ✓ 从Resources加载Texture并转换为Sprite成功: " + path);
    return sprite;
}

/// The built-in sprite of the path, else its texture as a sprite over the whole of it.
SpriteRef BuiltInIcon(const std::string& path, const std::string& originalPath, const std::string& name) {
    SpriteRef sprite = BuiltInSprite(path);
    if (!sprite)
        sprite = BuiltInTextureAsSprite(path);
    // The warning waits until both kinds have failed. It shows the original path as well, because
    // normalizing may have changed the text beyond what someone would recognize from the
    // configuration.
    if (!sprite)
        Warn("[VariableManager] 无法从指定路径加载变量图标: " + path + " (原始路径: " + originalPath +
             ") - 变量: " + name);
    return sprite;
}

// The load depends on the path alone; the name serves the log lines. A failure is passed on as
// null, which tells the caller to try its next source.
SpriteRef LoadThroughLoadManager(LoadManager& loads, const std::string& path, const std::string& name) {
    Trace("[VariableManager] 尝试LoadManager同步加载: " + path);
    SpriteRef sprite = loads.Load<Sprite>(path);
    if (sprite)
        Trace("[VariableManager] ✓ LoadManager同步加载成功 - 变量: " + name + ", 图标: " + SpriteName(path));
    else
        Warn("[VariableManager] LoadManager同步加载失败: " + path);
    return sprite;
}

}  // namespace

// An explicit icon path wins. Otherwise the path is the default folder followed by the name, even
// for a name without a definition, and it is not checked that anything exists there. Only an empty
// name gives nullopt.
std::optional<std::string> VariableManager::GetVariableIconPath(const std::string& name) {
    if (name.empty())
        return std::nullopt;
    if (const Definition definition = FindVariableData(name); definition && !definition->iconPath.empty())
        return definition->iconPath;
    return std::string(DefaultIconFolder) + name;
}

std::string VariableManager::IconPathBeforeNormalizing(const VariableData& variableData) {
    return variableData.iconPath.empty() ? GetVariableIconPath(variableData.name).value_or("") : variableData.iconPath;
}

// Turns a project path into one the loaders are given. For example,
// "Assets/Resources/GameResources/a" first loses its front part to become "GameResources/a", and
// then gains the prefix to become "GameProduceFiles/GameResources/a".
std::string VariableManager::NormalizeIconPath(const VariableData& variableData, std::string_view startLine) {
    std::string path = variableData.iconPath;
    if (path.empty()) {
        path = GetVariableIconPath(variableData.name).value_or("");
        Trace("[VariableManager] iconPath为空，通过变量名自动生成路径: " + path);
    }
    Trace(std::string(startLine) + variableData.name + ", 原始路径: " + path);
    if (path.starts_with(gameProduceFiles)) {
        Trace("[VariableManager] 路径已包含GameProduceFiles/，直接使用: " + path);
    } else if (path.find("Assets/Resources/") != std::string::npos) {
        // The search restarts from the beginning after each removal, so repeated occurrences go as
        // well, wherever they stand in the path.
        for (std::size_t at = path.find("Assets/Resources/"); at != std::string::npos;
             at = path.find("Assets/Resources/"))
            path.erase(at, std::string_view("Assets/Resources/").size());
        Trace("[VariableManager] 移除Assets/Resources/前缀后: " + path);
    } else if (const std::size_t at = path.find("Resources/");
               at != std::string::npos && path.find("GameResources/") == std::string::npos) {
        // Everything up to and including the first "Resources/" goes, so "Art/Resources/Icons/a"
        // becomes "Icons/a". Paths with "GameResources/" are kept out of this branch because that
        // folder name itself ends in "Resources/" and would be cut away.
        path.erase(0, at + std::string_view("Resources/").size());
        Trace("[VariableManager] 移除Resources/前缀后: " + path);
    }
    // This test has to follow the removals above, since they may be what brings "GameResources/"
    // to the front. A path that already starts with the prefix cannot match, so it is not added
    // twice.
    if (path.starts_with("GameResources/")) {
        path.insert(0, gameProduceFiles);
        Trace("[VariableManager] 添加GameProduceFiles/前缀后: " + path);
    }
    return path;
}

SpriteRef VariableManager::GetVariableIcon(const VariableData* variableData, SpriteRef defaultIcon) {
    if (!variableData) {
        Warn("[VariableManager] GetVariableIcon: variableData为null");
        return defaultIcon;
    }
    // Finding the default path looks the name up, which may replace the definition the caller pointed at.
    const VariableData definition = *variableData;
    const std::string name = definition.name;
    const std::string originalPath = IconPathBeforeNormalizing(definition);
    const std::string path = NormalizeIconPath(definition, "[VariableManager] GetVariableIcon开始 - 变量: ");

    LoadManager* loads = LoadManager::Instance();
    SpriteRef sprite;
    if (loads)
        sprite = LoadThroughLoadManager(*loads, path, name);
    else
        Warn("[VariableManager] LoadManager.Instance为null，跳过LoadManager加载");
    if (!sprite)
        sprite = BuiltInIcon(path, originalPath, name);

    // A configured path that fails does not rule out an icon filed under the variable's name, so
    // the default folder is tried with the same two sources. This path is used as built, without
    // normalizing.
    if (!sprite && !name.empty()) {
        const std::string fallback = std::string(DefaultIconFolder) + name;
        Trace("[VariableManager] 尝试备用路径: " + fallback);
        if (loads)
            sprite = LoadThroughLoadManager(*loads, fallback, name);
        if (!sprite)
            sprite = BuiltInIcon(fallback, originalPath, name);
        if (sprite)
            Trace("[VariableManager] ✓ 通过备用路径加载成功: " + fallback);
    }

    if (!sprite) {
        Warn("[VariableManager] 所有加载方式均失败，返回默认图标 - 变量: " + name);
        return defaultIcon;
    }
    Trace("[VariableManager] ✓ 返回加载的图标 - 变量: " + name + ", 图标: " + SpriteName(path));
    return sprite;
}

// The callback may run before this method returns: that happens for null data, without a
// LoadManager, and when the synchronous load succeeds. Otherwise it runs when LoadAsync answers.
// Callers must be ready for both.
void VariableManager::GetVariableIconAsync(const VariableData* variableData, std::function<void(SpriteRef)> callback,
                                           SpriteRef defaultIcon) {
    // The callback is captured by value so that it outlives this call, and it is tested because
    // calling an empty std::function throws.
    const auto deliver = [callback](SpriteRef sprite) {
        if (callback)
            callback(std::move(sprite));
    };
    if (!variableData) {
        Warn("[VariableManager] GetVariableIconAsync: variableData为null");
        deliver(defaultIcon);
        return;
    }
    const VariableData definition = *variableData;
    const std::string name = definition.name;
    const std::string originalPath = IconPathBeforeNormalizing(definition);
    const std::string path = NormalizeIconPath(definition, "[VariableManager] GetVariableIconAsync开始 - 变量: ");

    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        Warn("[VariableManager] LoadManager.Instance为null，跳过LoadManager同步加载");
        Warn("[VariableManager] LoadManager.Instance为null，直接从Resources加载: " + path);
        SpriteRef sprite = BuiltInIcon(path, originalPath, name);
        deliver(sprite ? sprite : defaultIcon);
        return;
    }
    if (SpriteRef sprite = LoadThroughLoadManager(*loads, path, name)) {
        deliver(std::move(sprite));
        return;
    }
    Trace("[VariableManager] 尝试LoadManager异步加载: " + path);
    // The answer may come in a later frame: only copies travel with it.
    loads->LoadAsync<Sprite>(path, [deliver, path, originalPath, name, defaultIcon](SpriteRef sprite) {
        if (sprite) {
            Trace("[VariableManager] ✓ LoadManager异步加载成功 - 变量: " + name + ", 图标: " + SpriteName(path));
            deliver(std::move(sprite));
            return;
        }
        // After a failed asynchronous load the built-in resources are still tried under the same
        // path, and the default icon is delivered only if they give nothing either.
        Warn("[VariableManager] LoadManager异步加载失败，改从Resources加载: " + path);
        SpriteRef builtIn = BuiltInIcon(path, originalPath, name);
        deliver(builtIn ? builtIn : defaultIcon);
    });
}

}  // namespace Reelplot
