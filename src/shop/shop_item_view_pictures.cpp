#include "engine/net/http_call.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_utility.h"
#include "foundation/http_wait.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "shop/picture_fit.h"
#include "shop/shop_item_view.h"
#include "shop/view_visibility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <span>

namespace Reelplot {

namespace {

constexpr std::string_view NoLoadManager = "[ShopItemView] LoadManager 实例不存在";

}  // namespace

// ---- the card's icon ----

void ShopItemView::SetIconSprite(SpriteRef sprite, int version, bool fitNow) {
    if (version != iconVersion || !sprite || !iconImage)
        return;
    iconImage->SetSprite(*sprite);
    if (fitNow)
        AdjustImageToSpriteAspect(iconImage.Get(), 1, true);
    else if (Object().ActiveInHierarchy())
        StartRoutine(FitNextFrame(iconImage, 1, 1));
}

void ShopItemView::LoadIconAsync(std::string path, int version) {
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        LogManager::LogError(NoLoadManager);
        return;
    }
    Handle<ShopItemView> self(this);
    loads->LoadAsync<Sprite>(path, [self, path, version](SpriteRef sprite) {
        ShopItemView* card = self.Get();
        if (!card)
            return;
        if (!sprite) {
            LogManager::LogWarning("[ShopItemView] 无法加载商品图标: " + path);
            return;
        }
        card->SetIconSprite(sprite, version, true);
    });
}

void ShopItemView::LoadIconImmediate(std::string path) {
    const int version = ++iconVersion;
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        LogManager::LogError(NoLoadManager);
        return;
    }
    if (SpriteRef sprite = loads->Load<Sprite>(path)) {
        SetIconSprite(sprite, version, true);
        return;
    }
    LoadIconAsync(path, version);
}

Routine ShopItemView::LoadIcon(std::string path) {
    const int version = ++iconVersion;
    LoadManager* loads = LoadManager::Instance();
    if (SpriteRef sprite = loads ? loads->Load<Sprite>(path) : nullptr) {
        SetIconSprite(sprite, version, false);
        co_return;
    }
    LogManager::LogWarning("[ShopItemView] 无法同步加载商品图标，尝试异步: " + path);
    LoadIconAsync(path, version);
    if (path.starts_with("http"))
        co_await DownloadIcon(path, version);
}

// A web icon that no load strategy finds is fetched as it is; a failed download leaves the icon as it was.
Routine ShopItemView::DownloadIcon(std::string url, int version) {
    HttpCall call(HttpRequest::Get(url));
    co_await UntilDone(call);
    const HttpResponse& response = call.Response();
    if (!response.IsSuccess()) {
        LogManager::LogError("[ShopItemView] 从网络加载图标失败: " +
                             (response.error.empty() ? std::string(ToString(response.result)) : response.error));
        co_return;
    }
    const std::span<const std::uint8_t> bytes = response.Bytes();
    SpriteSettings settings;
    settings.pivot = {0, 0};
    Sprite sprite =
        Sprite::FromImage(std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()), settings);
    if (!sprite) {
        LogManager::LogError("[ShopItemView] 从网络加载图标失败: " + url);
        co_return;
    }
    SetIconSprite(std::make_shared<const Sprite>(std::move(sprite)), version, false);
}

Routine ShopItemView::FitNextFrame(Handle<Image> image, float maxScale, int frames) {
    co_await WaitFrames(frames);
    if (Image* target = image.Get())
        AdjustImageToSpriteAspect(target, maxScale, true);
}

// ---- image fitting ----

void ShopItemView::AdjustImageToSpriteAspect(Image* image, float maxScale, bool centerPosition) {
    if (!image) {
        LogManager::LogError("[ShopItemView] AdjustImageToSpriteAspect: Image组件为空");
        return;
    }
    const Sprite& sprite = image->GetSprite();
    if (!sprite) {
        LogManager::LogWarning("[ShopItemView] AdjustImageToSpriteAspect: Sprite为空");
        return;
    }
    RectTransform& rect = image->Object().Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    const Vector2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0) {
        LogManager::LogError(
            fmt::format("[ShopItemView] AdjustImageToSpriteAspect: 图片尺寸无效 - 宽:{}, 高:{}", size.x, size.y));
        return;
    }
    GameObject* parent = image->Object().Parent();
    if (!parent) {
        LogManager::LogError("[ShopItemView] AdjustImageToSpriteAspect: 父容器RectTransform为空");
        return;
    }
    Vector2 container = parent->Transform().Rect().Size();
    if (container.x <= 0 || container.y <= 0) {
        LogManager::LogWarning(fmt::format("[ShopItemView] AdjustImageToSpriteAspect: 父容器尺寸无效 - 宽:{}, 高:{}",
                                           container.x, container.y));
        container = {400, 300};
    }
    rect.SetSizeDelta(FitPictureInside(size, container, maxScale));
    if (centerPosition)
        rect.SetAnchoredPosition({0, 0});
    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
}

// ---- detail pictures ----

void ShopItemView::LoadDetailPicture(DetailPicture which, std::string path) {
    Handle<Image> image = which == DetailPicture::Detail ? detailImage : detailItemImage;
    const float scale = which == DetailPicture::Detail ? 0.95f : 0.9f;
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        LogManager::LogError(NoLoadManager);
        if (which == DetailPicture::DetailItem)
            ShowOwner(image, false);
        return;
    }
    if (SpriteRef sprite = loads->Load<Sprite>(path)) {
        if (Image* target = image.Get()) {
            target->SetSprite(*sprite);
            if (which == DetailPicture::DetailItem)
                target->Object().SetActive(true);
            StartRoutine(FitNextFrame(image, scale, 1));
        }
        return;
    }
    const bool itemPicture = which == DetailPicture::DetailItem;
    loads->LoadAsync<Sprite>(path, [image, path, scale, itemPicture](SpriteRef sprite) {
        Image* target = image.Get();
        if (!target)
            return;
        if (!sprite) {
            LogManager::LogWarning(
                (itemPicture ? "[ShopItemView] 无法加载详情商品图片: " : "[ShopItemView] 无法加载详情图片: ") + path);
            if (itemPicture)
                target->Object().SetActive(false);
            return;
        }
        target->SetSprite(*sprite);
        if (itemPicture)
            target->Object().SetActive(true);
        AdjustImageToSpriteAspect(target, scale, true);
    });
}

// The locked icon waits for its panel's layout to settle before it is fitted.
Routine ShopItemView::LoadLockedIcon(std::string path) {
    co_await NextFrame();
    LoadManager* loads = LoadManager::Instance();
    if (!loads) {
        LogManager::LogError(NoLoadManager);
        co_return;
    }
    Handle<Image> image = lockedIconImage;
    if (SpriteRef sprite = loads->Load<Sprite>(path)) {
        if (!image)
            co_return;
        image->SetSprite(*sprite);
        co_await WaitFrames(3);
        if (!image)
            co_return;
        if (GameObject* parent = image->Object().Parent()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(parent->Transform());
            co_await NextFrame();
        }
        if (Image* target = image.Get())
            AdjustImageToSpriteAspect(target, 0.9f, true);
        co_return;
    }
    loads->LoadAsync<Sprite>(path, [image, path](SpriteRef sprite) {
        Image* target = image.Get();
        if (!target)
            return;
        if (!sprite) {
            LogManager::LogWarning("[ShopItemView] 无法加载未解锁状态商品图标: " + path);
            return;
        }
        target->SetSprite(*sprite);
        AdjustImageToSpriteAspect(target, 0.9f, true);
    });
}

void ShopItemView::AdjustDetailImageAspect(std::string imageType, float maxScale) {
    std::string lowered = imageType;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Image* image = nullptr;
    if (lowered == "detail")
        image = detailImage.Get();
    else if (lowered == "detailitem")
        image = detailItemImage.Get();
    else if (lowered == "locked")
        image = lockedIconImage.Get();
    else {
        LogManager::LogWarning("[ShopItemView] 未知的图片类型: " + imageType);
        return;
    }
    if (image && image->GetSprite())
        AdjustImageToSpriteAspect(image, maxScale, true);
}

}  // namespace Reelplot
