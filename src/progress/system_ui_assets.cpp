/*
 * Turns configured paths into loaded sprites and sounds and keeps them in the shared run state. A
 * path is normalized first, because the cleaned form is the key of the caches, the pending sets
 * and the callback lists. The preload methods ask the load manager and fall back to the built-in
 * resources; the matching finish step then fills the cache and ends the pending mark. The load
 * methods need an answer at once, so they start a preload and, if that has not delivered yet, read
 * the built-in resources themselves.
 */
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "progress/built_in_assets.h"
#include "progress/system_ui_config_state.h"

#include <array>
#include <stdexcept>

namespace Reelplot {
namespace {

constexpr std::string_view logPrefix = "[SystemUIConfig] ";
constexpr std::array<std::string_view, 6> droppedExtensions{".png", ".jpg", ".jpeg", ".mp3", ".wav", ".ogg"};

void Warn(const std::string& message) {
    LogManager::LogWarning(std::string(logPrefix) + message, LogTag::General);
}

// The switch is read on each call, so a change takes effect with the next message.
void Verbose(const std::string& message) {
    if (SystemUIConfigManager::EnableVerboseLogs())
        LogManager::Log(std::string(logPrefix) + message);
}

/// The raw path as a skipped load names it.
std::string RawForLog(std::string_view path) {
    const std::string cleaned = ReplaceAll(Trim(path), "\\", "/");
    return cleaned.empty() ? "<empty>" : cleaned;
}

}  // namespace

// Cleans in a fixed order: trim, unify the separators, cut one extension, strip the leading
// slashes. For example, " \UI\shop.PNG " becomes "/UI/shop.PNG", then "/UI/shop", then "UI/shop".
// Two spellings that clean to the same text share one cache entry and one load.
std::string SystemUIConfigManager::NormalizeResourcePath(std::string_view path) {
    if (IsEmptyOrWhiteSpace(path))
        return {};
    std::string normalized = ReplaceAll(Trim(path), "\\", "/");
    for (const std::string_view extension : droppedExtensions) {
        const std::size_t dot = normalized.rfind('.');
        // A dot in first place is not taken as the start of an extension, so ".png" stays whole
        // instead of becoming empty.
        if (dot != std::string::npos && dot > 0 && EndsWithIgnoreCase(normalized, extension) &&
            normalized.size() - dot == extension.size()) {
            normalized.resize(dot);
            // One extension at most is cut: "a.jpg.png" becomes "a.jpg". Without the break the
            // loop would go on to ".jpg" and leave "a".
            break;
        }
    }
    // A path of slashes alone ends up empty, which the callers treat as no path.
    const std::size_t first = normalized.find_first_not_of('/');
    return first == std::string::npos ? std::string() : normalized.substr(first);
}

void SystemUIConfigManager::WarmupAllSystemUIAssets() {
    SystemUIConfigState& state = SystemUIState();
    if (state.warmupRequested)
        return;
    state.warmupRequested = true;
    EnsureInitialized();
    // Works on a copy, so the pointers and references taken below stay on one configuration even
    // if a refresh replaces the shared one.
    const SystemUIConfigData data = state.configData;
    for (const SystemUIButtonConfig* button : {&data.shopButton, &data.backpackButton}) {
        if (!button->enabled)
            continue;
        if (!IsEmptyOrWhiteSpace(button->iconPath))
            PreloadSprite(button->iconPath, nullptr);
        if (!IsEmptyOrWhiteSpace(button->clickSoundPath))
            PreloadAudioClip(button->clickSoundPath);
    }
    const SystemUICurrencyConfig& currency = data.currency;
    // The currency comes last, so being disabled can end the method; a disabled button above only
    // skips to the next one.
    if (!currency.enabled)
        return;
    if (!IsEmptyOrWhiteSpace(currency.iconPath))
        PreloadSprite(currency.iconPath, nullptr);
    for (const std::string* sound :
         {&currency.addSoundPath, &currency.subtractSoundPath, &currency.updateNumberSoundPath})
        if (!IsEmptyOrWhiteSpace(*sound))
            PreloadAudioClip(*sound);
}

// Answers from the cache, joins a load already running, or starts one. The callback may run before
// this method returns: on an empty path, a cached sprite or a missing load manager.
void SystemUIConfigManager::PreloadSprite(const std::string& rawPath, SpriteCallback callback) {
    const std::string path = NormalizeResourcePath(rawPath);
    if (path.empty()) {
        Warn("PreloadSprite 跳过：路径为空 raw=" + RawForLog(rawPath));
        if (callback)
            callback(nullptr);
        return;
    }
    SystemUIConfigState& state = SystemUIState();
    // Null is never cached, so a path that failed earlier gets past this test and is tried again.
    if (const auto cached = state.spriteCache.find(path); cached != state.spriteCache.end()) {
        if (callback)
            callback(cached->second);
        return;
    }
    // Queued before the pending test, so that a caller who joins a running load is still answered
    // by it. Two requests for the same path in a row make one load and two callbacks.
    if (callback)
        state.pendingSpriteCallbacks[path].push_back(std::move(callback));
    if (state.pendingSpriteLoads.contains(path))
        return;
    // Marked before the load starts, because the load can finish within this call. Marking it
    // afterwards would leave the path pending for good and block later loads of it.
    state.pendingSpriteLoads.insert(path);
    Verbose("PreloadSprite 开始加载: " + path);
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        SpriteRef sprite = LoadBuiltInSprite(path);
        Warn((sprite ? "PreloadSprite 无LoadManager，Resources兜底命中: "
                     : "PreloadSprite 无LoadManager，Resources未命中: ") +
             path);
        FinishSpriteLoad(path, std::move(sprite));
        return;
    }
    // The path is captured by value, since the completion may run after this call has returned.
    loader->LoadAsync<Sprite>(path, [path](SpriteRef sprite) {
        if (!sprite) {
            sprite = LoadBuiltInSprite(path);
            Warn((sprite ? "PreloadSprite LoadManager未命中，Resources兜底命中: " : "PreloadSprite 全部未命中: ") +
                 path);
        }
        FinishSpriteLoad(path, std::move(sprite));
    });
}

// Ends a load, successful or not. The cache and the pending mark are settled before the callbacks
// run, so a callback that asks for the same path finds the sprite or can start a new load.
void SystemUIConfigManager::FinishSpriteLoad(const std::string& path, SpriteRef sprite) {
    SystemUIConfigState& state = SystemUIState();
    if (sprite)
        state.spriteCache[path] = sprite;
    state.pendingSpriteLoads.erase(path);
    std::vector<SpriteCallback> waiting;
    if (const auto found = state.pendingSpriteCallbacks.find(path); found != state.pendingSpriteCallbacks.end()) {
        // The list is taken out of the map before the calls, because a callback may queue another
        // request for this path and change the list while it is being walked.
        waiting = std::move(found->second);
        state.pendingSpriteCallbacks.erase(found);
    }
    for (const SpriteCallback& callback : waiting) {
        // Each callback has its own guard, so a standard exception from one does not keep the
        // sprite from those after it.
        try {
            callback(sprite);
        } catch (const std::exception& failure) {
            Warn(std::string("Sprite回调执行失败: ") + failure.what());
        }
    }
}

void SystemUIConfigManager::PreloadAudioClip(const std::string& rawPath) {
    const std::string path = NormalizeResourcePath(rawPath);
    if (path.empty()) {
        Warn("PreloadAudioClip 跳过：路径为空 raw=" + RawForLog(rawPath));
        return;
    }
    SystemUIConfigState& state = SystemUIState();
    // Sounds have no callbacks, so a request for a clip that is cached or on its way has nothing
    // left to do.
    if (state.audioCache.contains(path) || state.pendingAudioLoads.contains(path))
        return;
    state.pendingAudioLoads.insert(path);
    Verbose("PreloadAudioClip 开始加载: " + path);
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        AudioClipRef clip = LoadBuiltInAudioClip(path);
        Warn((clip ? "PreloadAudioClip 无LoadManager，Resources兜底命中: "
                   : "PreloadAudioClip 无LoadManager，Resources未命中: ") +
             path);
        FinishAudioLoad(path, std::move(clip));
        return;
    }
    loader->LoadAsync<AudioClip>(path, [path](AudioClipRef clip) {
        if (!clip) {
            clip = LoadBuiltInAudioClip(path);
            Warn((clip ? "PreloadAudioClip LoadManager未命中，Resources兜底命中: " : "PreloadAudioClip 全部未命中: ") +
                 path);
        }
        FinishAudioLoad(path, std::move(clip));
    });
}

void SystemUIConfigManager::FinishAudioLoad(const std::string& path, AudioClipRef clip) {
    SystemUIConfigState& state = SystemUIState();
    if (clip)
        state.audioCache[path] = std::move(clip);
    // Cleared after a failure too, which lets a later request try the clip again.
    state.pendingAudioLoads.erase(path);
}

// Tries the cache, then a preload that may deliver at once, then the built-in resources. Null
// therefore means not available now; a load still running can fill the cache for a later call.
SpriteRef SystemUIConfigManager::LoadSprite(const std::string& rawPath) {
    const std::string path = NormalizeResourcePath(rawPath);
    if (path.empty()) {
        Warn("LoadSprite 跳过：路径为空 raw=" + RawForLog(rawPath));
        return nullptr;
    }
    SystemUIConfigState& state = SystemUIState();
    if (const auto cached = state.spriteCache.find(path); cached != state.spriteCache.end()) {
        Verbose("LoadSprite 命中缓存: " + path);
        return cached->second;
    }
    PreloadSprite(path, nullptr);
    // The preload may have finished at once.
    if (const auto cached = state.spriteCache.find(path); cached != state.spriteCache.end())
        return cached->second;
    if (SpriteRef sprite = LoadBuiltInSprite(path)) {
        // Holds the built-in sprite for later calls. If the preload is still running and brings a
        // sprite, FinishSpriteLoad puts that one in its place, so later callers may get a
        // different sprite.
        state.spriteCache[path] = sprite;
        Verbose("LoadSprite 同步命中 Resources: " + path);
        return sprite;
    }
    Warn("LoadSprite 同步未命中: " + path);
    return nullptr;
}

// Takes the same steps as LoadSprite, with the sound cache and PreloadAudioClip.
AudioClipRef SystemUIConfigManager::LoadAudioClip(const std::string& rawPath) {
    const std::string path = NormalizeResourcePath(rawPath);
    if (path.empty()) {
        Warn("LoadAudioClip 跳过：路径为空 raw=" + RawForLog(rawPath));
        return nullptr;
    }
    SystemUIConfigState& state = SystemUIState();
    if (const auto cached = state.audioCache.find(path); cached != state.audioCache.end()) {
        Verbose("LoadAudioClip 命中缓存: " + path);
        return cached->second;
    }
    PreloadAudioClip(path);
    if (const auto cached = state.audioCache.find(path); cached != state.audioCache.end())
        return cached->second;
    if (AudioClipRef clip = LoadBuiltInAudioClip(path)) {
        state.audioCache[path] = clip;
        Verbose("LoadAudioClip 同步命中 Resources: " + path);
        return clip;
    }
    Warn("LoadAudioClip 同步未命中: " + path);
    return nullptr;
}

}  // namespace Reelplot
