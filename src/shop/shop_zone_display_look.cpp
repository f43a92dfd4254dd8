/*
 * Gives the tile its pictures, its button style and its click sound. Avatar and background share
 * one loading path that tries a synchronous load, then an asynchronous one, and ends at the
 * default picture. The button style comes from the global UI configuration and is applied each
 * time the tile is enabled; the click sound falls back on the same configuration when the style
 * has none.
 */
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/clean_path_tool.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "progress/system_ui_config_data.h"
#include "progress/system_ui_config_manager.h"
#include "shop/shop_zone_display.h"

namespace Reelplot {

namespace {

// Log prefixes for the two stages of a failed load; the raw path is appended to them, so they end
// in a colon and a blank.
struct PictureTexts {
    const char* syncFailed;
    const char* asyncFailed;
};

constexpr PictureTexts AvatarTexts{"[ShopZoneDisplay] 无法同步加载头像，尝试异步: ",
                                   "[ShopZoneDisplay] 无法加载头像: "};
constexpr PictureTexts BackgroundTexts{"[ShopZoneDisplay] 无法同步加载背景，尝试异步: ",
                                       "[ShopZoneDisplay] 无法加载背景: "};

void ShowDefault(const Handle<Image>& image, const SpriteRef& fallback) {
    // With no default given, the picture already on the image stays.
    if (image && fallback)
        image->SetSprite(*fallback);
}

/// The picture at once when it is at hand, else when its asynchronous load delivers it, else the default.
void LoadZonePicture(Handle<Image> image, const std::string& rawPath, const std::string& resourcePath,
                     SpriteRef fallback, const PictureTexts& texts) {
    // Loading uses resourcePath, while rawPath serves only the log lines, so that a warning shows
    // the path as it was configured.
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        LogManager::LogError("[ShopZoneDisplay] LoadManager 实例不存在", LogTag::UI);
        ShowDefault(image, fallback);
        return;
    }
    if (SpriteRef sprite = loader->Load<Sprite>(resourcePath)) {
        if (image)
            image->SetSprite(*sprite);
        return;
    }
    LogManager::LogWarning(std::string(texts.syncFailed) + rawPath, LogTag::UI);
    // Everything is captured by value because the callback can run after this function has
    // returned, when the references rawPath and texts may be dangling. Copying the asyncFailed
    // pointer is enough, since it points to a string literal.
    loader->LoadAsync<Sprite>(resourcePath, [image, rawPath, fallback, failed = texts.asyncFailed](SpriteRef sprite) {
        if (sprite) {
            // The image is tested again here, as it may have been destroyed while the load was
            // under way.
            if (image)
                image->SetSprite(*sprite);
            return;
        }
        LogManager::LogWarning(std::string(failed) + rawPath, LogTag::UI);
        ShowDefault(image, fallback);
    });
}

}  // namespace

void ShopZoneDisplay::SetAvatar(const std::string& avatarPath, const SpriteRef& avatarDefault) {
    const std::optional<std::string> resourcePath = CleanPathTool::CleanPathToResourcesNoEx(avatarPath);
    if (!resourcePath) {
        LogManager::LogWarning("[ShopZoneDisplay] Avatar路径处理后为null，原始路径: " + avatarPath, LogTag::UI);
        ShowDefault(avatar, avatarDefault);
        return;
    }
    LoadZonePicture(avatar, avatarPath, *resourcePath, avatarDefault, AvatarTexts);
}

void ShopZoneDisplay::SetBG(const std::string& bgPath, const SpriteRef& bgDefault) {
    const std::optional<std::string> resourcePath = CleanPathTool::CleanPathToResourcesNoEx(bgPath);
    // A category without a background shows the default one, as a category without an avatar does.
    if (!resourcePath) {
        ShowDefault(bg, bgDefault);
        return;
    }
    LoadZonePicture(bg, bgPath, *resourcePath, bgDefault, BackgroundTexts);
}

void ShopZoneDisplay::ApplyGlobalUIConfig() {
    SystemUIConfigManager::WarmupAllSystemUIAssets();
    const SystemUIButtonConfig& config = SystemUIConfigManager::GetShopButtonConfig();
    if (!config.enabled)
        return;
    // An icon that is already set is kept; otherwise the button's own image is stored in the
    // field, which the condition passed to Apply reads later.
    if (!openShopButtonIcon)
        if (Button* button = openShopButton.Get())
            openShopButtonIcon = button->GetComponent<Image>();
    Handle<ShopZoneDisplay> self(this);
    // The condition tests the handle first, so the members behind it are not touched once the tile
    // is gone.
    openShopStyle.Apply(&config, openShopButtonIcon, true,
                        [self] { return self && self->IsActiveAndEnabled() && self->openShopButtonIcon; });
}

void ShopZoneDisplay::PlayOpenShopSound() {
    // The configuration is consulted only when the style has neither a clip nor a path that is
    // more than blanks. The path found is stored, so later clicks skip the lookup.
    if (!openShopStyle.configuredClickClip && Trim(openShopStyle.configuredClickSoundPath).empty()) {
        const SystemUIButtonConfig& config = SystemUIConfigManager::GetShopButtonConfig();
        if (config.enabled && !Trim(config.clickSoundPath).empty())
            openShopStyle.configuredClickSoundPath = config.clickSoundPath;
    }
    openShopStyle.PlayClick();
}

}  // namespace Reelplot
