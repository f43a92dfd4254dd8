/*
 * Shows one picture with a page number and fits the picture into its parent. SetImage tries a
 * synchronous load first and falls back to an asynchronous one; both end in ShowSprite, which
 * starts the fitting routine. The version counter ties an asynchronous answer to the request that
 * asked for it.
 */
#include "shop/image_card_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "shop/picture_fit.h"

#include <fmt/format.h>

namespace Reelplot {

void ImageCardView::SetImage(std::string imagePath) {
    if (!image)
        image = GetComponentInChildren<Image>(true);
    // Raised on every call, so that a late answer cannot replace a newer picture: if request 1 is
    // still loading when request 2 is made, its callback finds version 2 and returns.
    const int request = ++version;
    LoadManager* loads = LoadManager::Instance();
    if (SpriteRef sprite = loads ? loads->Load<Sprite>(imagePath) : nullptr) {
        ShowSprite(sprite);
        return;
    }
    LogManager::LogWarning("[ImageCardView] 无法同步加载图片，尝试异步: " + imagePath);
    if (!loads) {
        LogManager::LogError("[ImageCardView] LoadManager 实例不存在");
        if (image)
            image->Object().SetActive(false);
        return;
    }
    // The load may finish after the page is gone, so the callback holds a handle and not the bare
    // pointer.
    Handle<ImageCardView> self(this);
    loads->LoadAsync<Sprite>(imagePath, [self, imagePath, request](SpriteRef sprite) {
        ImageCardView* page = self.Get();
        if (!page || page->version != request)
            return;
        if (!sprite || !page->image) {
            LogManager::LogWarning("[ImageCardView] 无法加载图片: " + imagePath);
            if (page->image)
                page->image->Object().SetActive(false);
            return;
        }
        page->ShowSprite(sprite);
    });
}

void ImageCardView::ShowSprite(const SpriteRef& sprite) {
    if (!image)
        return;
    image->SetSprite(*sprite);
    image->Object().SetActive(true);
    // Fitting needs a running routine, so it is left out while the page is inactive; the sprite is
    // set all the same.
    if (Object().ActiveInHierarchy())
        StartRoutine(AdjustImageAspect());
}

void ImageCardView::SetPageNumber(int current, int total) {
    if (!pageNumberText)
        return;
    pageNumberText->SetText(fmt::format("{}/{}", current, total));
    pageNumberText->Object().SetActive(true);
}

// Waits a frame, so that the page has its size from the layout.
Routine ImageCardView::AdjustImageAspect() {
    co_await NextFrame();
    // Looked up after the wait, since the image or its sprite may have gone during that frame.
    Image* target = image.Get();
    if (!target || !target->GetSprite())
        co_return;
    RectTransform& rect = target->Object().Transform();
    // With both anchors on one point, the size delta set below is the picture's actual size and
    // not an offset from the parent's.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    const Vector2 size = target->GetSprite().Size();
    if (size.x <= 0 || size.y <= 0) {
        LogManager::LogError(fmt::format("[ImageCardView] 图片尺寸无效 - 宽:{}, 高:{}", size.x, size.y));
        co_return;
    }
    GameObject* parent = target->Object().Parent();
    if (!parent) {
        LogManager::LogError("[ImageCardView] 父容器RectTransform为空");
        co_return;
    }
    Vector2 box = parent->Transform().Rect().Size();
    if (box.x <= 0 || box.y <= 0) {
        LogManager::LogWarning(fmt::format("[ImageCardView] 父容器尺寸无效 - 宽:{}, 高:{}", box.x, box.y));
        // A parent the layout has not sized yet would leave no room to fit into, so a fixed box
        // stands in.
        box = {400, 300};
    }
    rect.SetSizeDelta(FitPictureInside(size, box, 0.95f));
    rect.SetAnchoredPosition({0, 0});
    target->SetType(Image::Type::Simple);
    target->SetPreserveAspect(true);
}

}  // namespace Reelplot
