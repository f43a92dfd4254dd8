#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class Canvas;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class ScrollRect;
class Slider;
class Text;
class VideoPlayer;
}  // namespace Engine

struct ShopItem;
class ShopController;

/// The card of one shop item: its face (name, price, icon, state labels, red dot) with the expand, purchase and use
/// buttons, and its detail, which opens in place: the card glides to the centre of the screen, enlarged over a dark
/// background, beside a panel that fits the item (a card pack's pages, a repeatable item's counts, a reward's video
/// or picture, a locked item's price and effects). The shop pages, the battle pass and the product showcase all show
/// items through it.
///
/// The card never writes its item: purchases and uses go through the shop manager, and every read goes to the
/// manager's current record of the bound id, so a reloaded document never leaves the card selling a stale copy.
class ShopItemView : public Component {
public:
    // ---- card face ----
    Handle<Text> nameText;
    Handle<Text> priceText;
    Handle<Text> descriptionText;
    Handle<Image> iconImage;
    Handle<Button> expandButton;
    Handle<Button> purchaseButton;
    Handle<Button> useButton;
    Handle<GameObject> soldOutLabel;
    Handle<GameObject> purchasedLabel;
    Handle<Text> countText;
    Handle<Text> remainingCountText;
    Handle<Text> requiredAdCountText;
    Handle<Slider> progressBar;
    Handle<GameObject> lockedOverlay;
    Handle<GameObject> unlockedOverlay;
    Handle<GameObject> cardPackIcon;
    Handle<GameObject> redDot;

    // ---- detail panels ----
    Handle<GameObject> detailPanel;
    Handle<Image> detailImage;
    Handle<RawImage> detailVideoImage;
    Handle<VideoPlayer> detailVideo;
    Handle<Text> detailTitleText;
    Handle<ScrollRect> detailMediaScrollView;
    Handle<RectTransform> detailMediaContent;
    /// A picture page (with an `ImageCardView`) and a video page (with a `VideoCardView`) of the media strip.
    ObjectTemplate imageCardTemplate;
    ObjectTemplate videoCardTemplate;

    Handle<GameObject> lockedDetailPanel;
    Handle<Text> lockedNameText;
    Handle<Text> lockedDescriptionText;
    Handle<Text> lockedPriceText;
    Handle<Text> lockedEffectText;
    Handle<Text> lockedAdCountText;
    Handle<Image> lockedIconImage;
    Handle<Button> lockedPurchaseButton;
    Handle<Button> lockedWatchAdButton;
    Handle<GameObject> lockedMask;

    Handle<GameObject> detailContainer;
    Handle<Text> detailNameText;
    Handle<Text> detailDescriptionText;
    Handle<Text> detailPriceText;
    Handle<Text> detailCountText;
    Handle<Text> detailRemainingCountText;
    Handle<Text> detailEffectText;
    Handle<Button> detailPurchaseButton;
    Handle<Button> detailUseButton;
    Handle<Image> detailItemImage;

    Handle<Button> loopToggleButton;
    Handle<Image> loopToggleIcon;
    Handle<Text> loopToggleText;
    SpriteRef loopOnIcon;
    SpriteRef loopOffIcon;

    // ---- opening and closing ----
    /// Behind the opened card; tapping it closes the detail.
    Handle<GameObject> blackBackground;
    float moveDuration = 0.3f;
    float scaleDuration = 0.3f;
    /// The zoom used when the card has no rectangle or canvas.
    float targetScale = 1.5f;
    /// Multiplies the fitted zoom.
    float scaleAdjust = 1.0f;
    /// A repeatable item's panel is wide, so its card grows less.
    float repeatablePurchaseScaleFactor = 0.6666667f;
    static constexpr float BlackBgMaxAlpha = 250.0f / 255.0f;

    /// Binds the card to an item (the shop's current record of the same id when there is one) and wires its buttons.
    /// The controller may be null (the battle pass, the experience popup).
    void Initialize(const ShopItem& item, Handle<ShopController> controller);
    /// Refreshes every label, button, overlay and the icon from the bound item.
    void UpdateView();
    /// The bound item's id; empty when no item is bound.
    std::string ItemId() const;
    /// The bound item as the shop knows it now, else the one given at binding; null when none is bound. Good for the
    /// current call only.
    const ShopItem* Item() const;
    bool IsShowingDetail() const { return isShowingDetail; }
    bool IsExpanded() const { return isExpanded; }

    /// Opens the detail: the expand button's tap, and the battle pass's reward view.
    void ShowDetail();
    /// Closes the detail: the dark background's tap. A second request while closing is ignored.
    void CloseDetail();
    /// The purchase button of the locked detail.
    void OnLockedPurchaseButtonClicked();
    /// Rewrites the count labels of a repeatable item after its count changed.
    void ForceSyncRepeatableQuantityLabelsAfterDataChange();
    /// Flips whether the detail's videos loop, for the open videos and the next ones.
    void ToggleVideoLoop();
    bool IsVideoLooping() const { return isVideoLooping; }
    /// Fits one detail picture ("detail", "detailItem" or "locked") to its parent with the given scale.
    void AdjustDetailImageAspect(std::string imageType, float maxScale);
    /// The zoom of the opened card: as large as fits 90% of the canvas, never below 1.
    float CalculateMaxScaleForDetail();
    /// Scales a detail panel down, centred, when the zoomed card would show it larger than 90% of the canvas.
    void AdjustDetailPanelSize(GameObject& panel);
    /// Fits an image to its parent keeping the sprite's proportions; shared by every picture of the card and panels.
    static void AdjustImageToSpriteAspect(Image* image, float maxScale, bool centerPosition);

    /// The media pages made for the open detail, in strip order.
    const std::vector<Handle<GameObject>>& MediaCards() const { return mediaCards; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct SavedPlace;

    // Binding and refresh.
    void Rebind();
    void RebindTo(const ShopItem& record);
    void UpdateCountLabels(const ShopItem& shown);
    void UpdateButtonState();
    void UpdateAdStatus();
    void UpdateRedDotDisplay();
    void SetPurchaseLabel(const ShopItem& shown);
    void RefreshLayout();
    Routine RebuildLayoutNextFrame();
    void SubscribeShop();
    void UnsubscribeShop();
    void SettleCurrencyDisplay();
    void ResetDetailState();

    // Event reactions.
    void OnAdCountChanged(int count);
    void OnItemUpdated(const ShopItem& updated);
    void OnItemPurchased(const ShopItem& purchased);
    void OnCurrencyChanged(std::string type, int oldAmount, int newAmount, int change);
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> shopLayer);

    // Purchases and uses.
    void OnCardPurchaseClicked();
    void OnDetailPurchaseClicked();
    void OnDetailUseClicked();
    bool PurchaseCurrent(std::string& failReason);
    void AwaitAdPurchase(std::string announcement);
    void WriteDetailCounts(const ShopItem& shown);

    // Icon and pictures.
    void LoadIconImmediate(std::string path);
    Routine LoadIcon(std::string path);
    Routine DownloadIcon(std::string url, int version);
    void SetIconSprite(SpriteRef sprite, int version);
    Routine FitNextFrame(Handle<Image> image, float maxScale, int frames);
    void LoadDetailPicture(Handle<Image> image, std::string path, int kind);
    Routine LoadLockedIcon(std::string path);

    // Detail variants and media.
    void ShowDetailByType();
    void ShowCardPackDetail();
    void ShowRepeatableItemDetail();
    void ShowNormalItemDetail();
    void UpdateLockedDetail();
    std::string EffectLines(const ShopItem& shown, std::string heading) const;
    void ClearMediaCards();
    void BuildMediaPages(const ShopItem& shown);
    Routine AddSinglePicturePage(std::string path);
    void WireMediaScroll();
    void UnwireMediaScroll();
    void OnScrollValueChanged(Vector2 position);
    Routine ScaleMediaCard(Handle<GameObject> card, float target, float duration);
    Routine MoveMediaCard(Handle<GameObject> card, Vector2 target, float duration);
    void PlayDetailClip(const VideoClip& clip);
    void StopDetailVideo();
    void RefreshLoopToggle();
    void ShowLoopToggleForItem();

    // Opening and closing.
    Routine ShowDetailAnimation();
    Routine CloseDetailAnimation();
    Routine FadeImageAlpha(Handle<Image> image, float from, float to, float duration);
    Routine VerifyPanelNextFrame(Handle<GameObject> panel, float factor);
    void SaveOriginalPlace();
    void RestoreOriginalPlace();
    void RestorePanelScales();

    /// The item given at binding, kept for an item the shop does not know.
    std::shared_ptr<const ShopItem> item;
    Handle<ShopController> controller;
    bool isShowingDetail = false;
    bool isExpanded = false;
    float lastClickTime = -1000.0f;
    bool shopDetailRequestedCurrencyDisplay = false;
    bool isVideoLooping = true;
    bool shopSubscribed = false;
    bool variableSubscribed = false;
    bool mediaScrollWired = false;
    bool detailPrepared = false;
    /// Counts icon requests, so that a load that lands after a newer one never overwrites it.
    int iconVersion = 0;
    /// The ad-gated purchase whose success toast waits for the shop to report the item bought.
    std::optional<std::string> pendingAdSuccessToast;

    std::vector<Handle<GameObject>> mediaCards;
    Handle<RenderTexture> detailVideoTexture;
    Handle<RectTransform> rectTransform;
    Handle<Canvas> canvas;

    Handle<GameObject> originalParent;
    int originalSiblingIndex = 0;
    float originalRotation = 0;
    Vector2 originalPosition;
    Vector2 originalScale{1, 1};
    Vector2 originalAnchorMin{0.5f, 0.5f};
    Vector2 originalAnchorMax{0.5f, 0.5f};
    Vector2 originalPivot{0.5f, 0.5f};
    bool hasRecordedOriginalState = false;
    float calculatedTargetScale = 1.5f;
    std::map<const GameObject*, std::pair<Handle<GameObject>, Vector2>> originalPanelScales;
    RoutineHandle openingRoutine;
    RoutineHandle closingRoutine;
};

}  // namespace Reelplot
