// Image-overlay choices: a choice drawn as a picture over the clip, tapped where the picture is opaque, layered by
// tier; and the simulated mask that the screen sizes when it is enabled.

#include "engine/render/pixel_buffer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/ads/overlay_image_ad_monitor.h"
#include "player/story_player.h"
#include "player/view/auto_width.h"
#include "player/view/overlay_tier_index.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"
#include "ui/common/transparent_click_handler.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Reelplot {

namespace {

constexpr float DefaultGeometryTolerance = 1e-4f;
constexpr float ClickThreshold = 0.05f;
constexpr float NoSpriteAlpha = 0.01f;
constexpr float UnavailableAlpha = 0.5f;

bool Near(float value, float target) {
    return std::abs(value - target) <= DefaultGeometryTolerance;
}

bool IsDefaultGeometry(const ChoiceNode& node) {
    return Near(node.overlayCenterX, 0.5f) && Near(node.overlayCenterY, 0.5f) && Near(node.overlayWidth, 1) &&
           Near(node.overlayHeight, 1) && Near(node.overlayRotationDeg, 0);
}

void SetAlpha(Graphic& graphic, float alpha) {
    Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

/// Sibling positions by tier under the parent, lowest first; equal tiers keep their order.
void SortByTier(GameObject& parent) {
    std::vector<OverlayTierIndex*> tiers;
    for (int index = 0; index < parent.ChildCount(); ++index) {
        GameObject& child = parent.Child(index);
        if (auto* tier = child.GetComponent<OverlayTierIndex>(); tier && child.ActiveInHierarchy())
            tiers.push_back(tier);
    }
    std::stable_sort(tiers.begin(), tiers.end(), [](const OverlayTierIndex* left, const OverlayTierIndex* right) {
        return left->TierIndex() < right->TierIndex();
    });
    for (std::size_t position = 0; position < tiers.size(); ++position)
        tiers[position]->Object().SetSiblingIndex(static_cast<int>(position));
}

void PlaceOverlay(RectTransform& rect, const ChoiceNode& node, const RectTransform* reference) {
    const float centerX = std::clamp(node.overlayCenterX, 0.0f, 1.0f);
    const float centerY = std::clamp(node.overlayCenterY, 0.0f, 1.0f);
    rect.SetAnchors({centerX, 1 - centerY}, {centerX, 1 - centerY});
    rect.SetAnchoredPosition({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    const ScreenSize screen = Screen();
    const float width = reference ? reference->Rect().width : static_cast<float>(screen.width);
    const float height = reference ? reference->Rect().height : static_cast<float>(screen.height);
    rect.SetSizeDelta({std::max(node.overlayWidth, 0.05f) * width, std::max(node.overlayHeight, 0.05f) * height});
    // The node turns clockwise on screen; the rectangle's angle counts the other way.
    rect.SetRotation(-node.overlayRotationDeg);
}

/// Puts the overlay under the parent in its tier's place, at the node's geometry: the whole parent, fitted to the
/// picture's proportions (the fitter is returned), or the node's own rectangle.
AspectRatioFitter* PlaceInTier(GameObject& overlay, GameObject& parent, const ChoiceNode& node) {
    overlay.AddComponent<OverlayTierIndex>().SetTierIndex(node.tierIndex);
    overlay.SetParent(&parent, false);
    SortByTier(parent);
    RectTransform& rect = overlay.Transform();
    if (!IsDefaultGeometry(node)) {
        PlaceOverlay(rect, node, &parent.Transform());
        return nullptr;
    }
    rect.Stretch();
    AspectRatioFitter* fitter = &overlay.AddComponent<AspectRatioFitter>();
    fitter->SetAspectMode(AspectRatioFitter::Mode::FitInParent);
    return fitter;
}

/// The sprite with its alpha kept at hand: taps are tested against the picture's own shape, which a sprite from the
/// asset loader does not carry.
Sprite WithKeptAlpha(const Sprite& sprite) {
    if (sprite.alpha || !sprite.texture)
        return sprite;
    const PixelBuffer pixels = sprite.texture.ReadPixels();
    return Sprite::FromTexture(
        sprite.texture, {.region = sprite.region, .pivot = sprite.pivot, .borders = sprite.borders, .keepAlpha = true},
        &pixels);
}

}  // namespace

void StoryPlayerView::CreateOverlayImageChoice(NodeRef<ChoiceNode> node, std::string targetNodeId,
                                               ChoiceCallback onClick) {
    if (!node) {
        LogManager::LogError("[StoryPlayerView] CreateOverlayImageChoice - node为null", LogTag::StoryPlayer);
        return;
    }
    const std::string name = std::string(OverlayImageChoicePrefix) + node->nodeId;
    // The look-up passes over an overlay cleared earlier in this frame, which stays a child until the frame ends:
    // the choice offered again gets a new one.
    if (overlayImageContainer && overlayImageContainer->Object().FindChild(name)) {
        ChoiceRouteTrace::Write("叠加选项已存在，跳过创建: " + node->nodeId);
        return;
    }
    Canvas* canvas = FindObjectOfType<Canvas>();
    if (!canvas) {
        LogManager::LogError("[叠加选项排查]未找到Canvas，无法创建叠加图片选项");
        return;
    }

    GameObject& parent = overlayImageContainer ? overlayImageContainer->Object() : canvas->Object();
    GameObject& overlay = GameObject::Create(name);
    AspectRatioFitter* fitter = PlaceInTier(overlay, parent, *node);

    Image& image = overlay.AddComponent<Image>();
    image.SetColor({1, 1, 1, 1});
    image.SetPreserveAspect(true);
    TryLoadOverlaySprite(node->overlayImagePath, &overlay, &image, fitter, node->nodeId, node->hideOverlayDisplay);
    if (node->hideOverlayDisplay) {
        SetAlpha(image, 0);
        ChoiceRouteTrace::Write("叠加选项隐藏显示但仍可点击: " + node->nodeId);
    }

    WireOverlayTap(overlay, image, node, targetNodeId, onClick);

    overlayImageChoices.push_back(&overlay);
    if (std::string owner = StoryPlayerCurrentNodeId(); !owner.empty())
        choiceToVideoNodeMap[node->nodeId] = owner;
    if (overlayImageContainer)
        overlayImageContainer->Object().SetActive(true);
    overlay.SetActive(true);
    // The monitor dims or shows the overlay as it is enabled; a hidden hotspot stays unseen all the same.
    if (node->isClickable && node->requireAd && node->hideOverlayDisplay)
        SetAlpha(image, 0);
    if (node->isNewbieGuide && newbieGuideManager) {
        const Vector2 offset = newbieGuideConfig ? newbieGuideConfig->overlayImageOffset : Vector2{0, 0};
        newbieGuideManager->CreateGuideForOverlayImage(&overlay, offset, node->nodeId, [] {});
    }
}

/// Taps where the picture is opaque take the choice, and a choice behind an ad follows the ad's availability; a
/// choice that cannot be clicked lets every tap through.
void StoryPlayerView::WireOverlayTap(GameObject& overlay, Image& image, NodeRef<ChoiceNode> node,
                                     const std::string& targetNodeId, const ChoiceCallback& onClick) {
    TransparentClickHandler& click = overlay.AddComponent<TransparentClickHandler>();
    if (!node->isClickable) {
        image.SetRaycastTarget(false);
        click.OnTransparentClick = [] {};
        click.SetTransparencyThreshold(1);
        click.SetTransparencyCheckEnabled(false);
        return;
    }
    image.SetRaycastTarget(true);
    Handle<StoryPlayerView> self = this;
    click.OnTransparentClick = [self, node, targetNodeId, onClick] {
        if (self)
            self->OnOverlayTapped(node, targetNodeId, onClick);
    };
    click.SetTransparencyThreshold(ClickThreshold);
    // A choice shown while its conditions fail is seen but cannot be taken, as its button would be disabled.
    const bool available = !node->showWhenUnavailable || node->CheckConditions(VariableManager::Instance());
    if (!available) {
        click.SetTransparencyCheckEnabled(false);
    } else if (node->requireAd) {
        OverlayImageAdMonitor& monitor = overlay.AddComponent<OverlayImageAdMonitor>();
        monitor.overlayImageObject = &overlay;
        const Handle<GameObject> target = &overlay;
        const bool hidden = node->hideOverlayDisplay;
        monitor.OnAdStateChanged = [target, hidden](bool isAdAvailable) {
            if (GameObject* current = target.Get())
                ApplyOverlayAdState(*current, isAdAvailable, hidden);
        };
    }
}

void StoryPlayerView::OnOverlayTapped(NodeRef<ChoiceNode> node, std::string target, ChoiceCallback onClick) {
    ChoiceRouteTrace::Write("叠加选项被点击: " + (node ? node->nodeId : std::string()) + " 目标=" + target);
    if (onClick)
        onClick(node, target);
    else if (OnChoiceSelected.HasListeners())
        OnChoiceSelected.Raise(node, target);
}

// What the ad's availability leaves of an ad-gated overlay: taps only with an ad to show, and dimmed without one. A
// hidden overlay stays invisible whatever the availability: its hotspot is tapped where the story means it, never
// seen.
void StoryPlayerView::ApplyOverlayAdState(GameObject& overlay, bool isAdAvailable, bool hidden) {
    if (auto* click = overlay.GetComponent<TransparentClickHandler>())
        click->SetTransparencyCheckEnabled(isAdAvailable);
    Image* image = overlay.GetComponent<Image>();
    if (hidden) {
        if (image)
            SetAlpha(*image, 0);
        return;
    }
    if (image)
        SetAlpha(*image, isAdAvailable ? 1 : UnavailableAlpha);
    Text* notice = overlay.GetComponentInChildren<Text>(true);
    if (isAdAvailable) {
        if (notice)
            notice->SetText("");
        return;
    }
    if (!notice)
        notice = &CreateAdStatusText(overlay);
    notice->SetText("<color=red><size=24>广告暂不可用</size></color>");
}

Text& StoryPlayerView::CreateAdStatusText(GameObject& overlay) {
    GameObject& object = GameObject::Create("AdStatusText", &overlay);
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(24);
    text.SetColor({1, 0, 0, 1});
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRichText(true);
    text.SetRaycastTarget(false);
    return text;
}

void StoryPlayerView::TryLoadOverlaySprite(const std::string& imagePath, Handle<GameObject> overlayObj,
                                           Handle<Image> image, Handle<AspectRatioFitter> aspectRatioFitter,
                                           const std::string& nodeId, bool keepHidden) {
    if (!image) {
        LogManager::LogWarning("[叠加选项排查]Image组件缺失，无法加载叠加图片: " + nodeId);
        return;
    }
    if (imagePath.empty()) {
        image->SetColor({1, 1, 1, keepHidden ? 0 : NoSpriteAlpha});
        LogManager::LogWarning("[叠加选项排查]节点 " + nodeId + " 未配置overlayImagePath");
        return;
    }
    LoadManager* loads = LoadManager::Instance();
    SpriteRef sprite;
    try {
        if (loads)
            sprite = loads->Load<Sprite>(imagePath);
    } catch (const std::exception& error) {
        LogManager::LogError("[叠加选项排查]同步加载图片异常: " + imagePath + ", 节点: " + nodeId +
                             ", 错误: " + error.what());
    }
    if (sprite) {
        ApplyLoadedOverlaySprite(*sprite, image.Get(), aspectRatioFitter.Get(), imagePath, keepHidden);
        return;
    }
    SetAlpha(*image, 0);
    LogManager::LogWarning("[叠加选项排查]同步加载未命中缓存，开始异步加载图片: " + imagePath);
    if (!loads) {
        LogManager::LogError("[叠加选项排查]LoadManager实例为空，无法异步加载图片: " + imagePath);
        return;
    }
    loads->LoadAsync<Sprite>(
        imagePath, [overlayObj, image, aspectRatioFitter, imagePath, nodeId, keepHidden](SpriteRef loaded) {
            if (!overlayObj || !image) {
                LogManager::LogWarning("[叠加选项排查]异步加载完成时对象已销毁或缺失，节点: " + nodeId);
                return;
            }
            if (loaded) {
                ApplyLoadedOverlaySprite(*loaded, image.Get(), aspectRatioFitter.Get(), imagePath, keepHidden);
                return;
            }
            LogManager::LogWarning("[叠加选项排查]异步加载图片失败: " + imagePath + ", 节点: " + nodeId);
            image->SetColor({1, 1, 1, keepHidden ? 0 : NoSpriteAlpha});
        });
}

void StoryPlayerView::ApplyLoadedOverlaySprite(const Sprite& sprite, Image* image, AspectRatioFitter* aspectRatioFitter,
                                               const std::string& /*imagePath*/, bool keepHidden) {
    if (!sprite || !image)
        return;
    image->SetSprite(WithKeptAlpha(sprite));
    image->SetPreserveAspect(true);
    if (aspectRatioFitter && sprite.Size().y > 0)
        aspectRatioFitter->SetAspectRatio(sprite.Size().x / sprite.Size().y);
    SetAlpha(*image, keepHidden ? 0 : 1);
}

void StoryPlayerView::ClearOverlayImageChoices(const std::string& caller) {
    if (overlayImageContainer) {
        GameObject& container = overlayImageContainer->Object();
        for (int index = 0; index < container.ChildCount(); ++index) {
            GameObject& child = container.Child(index);
            const std::string& childName = child.Name();
            const std::string id = childName.starts_with(OverlayImageChoicePrefix)
                                       ? childName.substr(OverlayImageChoicePrefix.size())
                                       : childName;
            ChoiceRouteTrace::Write("清除叠加选项 " + id + " 调用方=" + (caller.empty() ? "未知" : caller));
            Destroy(&child);
        }
    }
    overlayImageChoices.clear();
    if (overlayImageContainer)
        overlayImageContainer->Object().SetActive(false);
}

void StoryPlayerView::RefreshOverlayImageSimulatedMask() {
    if (!OverlayImageSimulatedMask)
        OverlayImageSimulatedMask = GameObject::Find("OverlayImageSimulatedMask");
    if (!OverlayImageSimulatedMask) {
        LogManager::LogError("无法找到OverlayImageSimulatedMask（叠加图片的模拟遮罩）！", LogTag::StoryPlayer);
        return;
    }
    if (auto* autoWidth = OverlayImageSimulatedMask->GetComponent<AutoWidth>())
        autoWidth->RefreshSizeAndCenter();
}

}  // namespace Reelplot
