#pragma once

#include "loading/asset.h"
#include "progress/system_ui_config_data.h"

#include <functional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The icons and sounds of the shop and backpack buttons and the currency display, from "SystemUIConfig" (the
/// configuration manager's copy, else the built-in one), refreshed when the configuration manager holds a newer
/// text; and the configured sprites and sounds, loaded once each and kept for the run.
class SystemUIConfigManager {
public:
    using SpriteCallback = std::function<void(SpriteRef)>;

    static constexpr std::string_view ConfigName = "SystemUIConfig";
    static constexpr std::string_view ConfigResourcePath = "GameProduceFiles/Configs/SystemUIConfig";

    /// Also writes the step-by-step information lines.
    static bool EnableVerboseLogs();
    static void SetEnableVerboseLogs(bool enable);

    static const SystemUIButtonConfig& GetShopButtonConfig();
    static const SystemUIButtonConfig& GetBackpackButtonConfig();
    static const SystemUICurrencyConfig& GetCurrencyConfig();
    /// Preloads every configured asset of the enabled records, once for each configuration.
    static void WarmupAllSystemUIAssets();
    /// Loads the sprite once; `callback` (may be null) gets it, or null, when it is there.
    static void PreloadSprite(const std::string& path, SpriteCallback callback);
    static void PreloadAudioClip(const std::string& path);
    /// At once from the cache or the built-in resources; null otherwise (a preload is started then).
    static SpriteRef LoadSprite(const std::string& path);
    static AudioClipRef LoadAudioClip(const std::string& path);
    /// Trimmed, with "/" separators, without a picture or sound extension or leading "/".
    static std::string NormalizeResourcePath(std::string_view path);

private:
    static void EnsureInitialized();
    static void TryRefreshConfigFromConfigManager();
    static void ApplyJsonConfig(const std::string& text, std::string_view source);
    static std::string CurrencySummary();
    static void FinishSpriteLoad(const std::string& path, SpriteRef sprite);
    static void FinishAudioLoad(const std::string& path, AudioClipRef clip);
};

}  // namespace Reelplot
