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
class VideoClip;
class VideoPlayer;
}  // namespace Engine

class CurrencyManager;
struct ShopItem;
class ShopController;
class ShopManager;
class VariableManager;

/// The card of one shop item: its face (name, price, icon, state labels, red dot) with the expand, purchase and use
/// buttons, and its detail, which opens in place: the card glides to the centre of the screen, enlarged over a dark
/// background, under a panel that fits the item (a card pack's pages, a repeatable item's counts, a reward's video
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
    /// The face under the opened detail, hidden while the detail covers it, so that no edge of the enlarged face
    /// shows around a panel fitted smaller. It may carry the expand button: a refresh while the detail is open leaves
    /// both hidden.
    Handle<GameObject> cardFace;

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
    /// The zoom of the opened card: as large as fits 90% of the canvas, reckoned from the card's size as shown (its
    /// slot may scale it), never below 1.
    float CalculateMaxScaleForDetail();
    /// Scales a detail panel down, centred, when the zoomed card would show it larger than 90% of the canvas.
    void AdjustDetailPanelSize(GameObject& panel);
    /// Fits an image to its parent keeping the sprite's proportions; shared by every picture of the card and panels.
    static void AdjustImageToSpriteAspect(Image* image, float maxScale, bool centerPosition);

    /// The media pages made for the open detail, in strip order.
    const std::vector<Handle<GameObject>>& MediaCards() const { return mediaCards; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class DetailPicture { Detail, DetailItem };

    /// The shop's current record of the bound id, else the item given at binding; null when none is bound.
    ShopItem* Bound() const;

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
    static bool PassesPurchaseConditions(const ShopItem& record);
    bool AdPurchaseUnderWay(const ShopItem& record) const;
    void DropRefusedAdToast();
    bool Purchase(ShopItem& record, const std::string& successToast, std::string& failReason);
    void OnCardPurchaseClicked();
    void OnDetailPurchaseClicked();
    void OnDetailUseClicked();
    Routine SyncCountsNextFrame();
    void WriteDetailCounts(const ShopItem& shown);

    // Icon and pictures.
    void SetIconSprite(SpriteRef sprite, int version, bool fitNow);
    void LoadIconAsync(std::string path, int version);
    void LoadIconImmediate(std::string path);
    Routine LoadIcon(std::string path);
    Routine DownloadIcon(std::string url, int version);
    Routine FitNextFrame(Handle<Image> image, float maxScale, int frames);
    void LoadDetailPicture(DetailPicture which, std::string path);
    Routine LoadLockedIcon(std::string path);

    // Detail variants and media.
    void ShowDetailByType();
    void ShowCardPackDetail();
    void ShowRepeatableItemDetail();
    void ShowNormalItemDetail();
    void UpdateLockedDetail();
    void ShowLoopToggleForItem();
    void RefreshLoopToggle();
    void BuildMediaPages(const ShopItem& shown);
    void ClearMediaCards();
    void WireMediaScroll();
    void UnwireMediaScroll();
    void OnScrollValueChanged(Vector2 position);
    /// The strip's middle on the screen, and the page nearest it (-1 without one).
    Vector2 MediaStripMiddle() const;
    int MediaCardNearestMiddle() const;
    /// The page on show grows and plays; the others shrink and pause.
    void ShowMediaCard(int centre);
    /// The pages stacked above and below the one on show.
    void StackMediaCardsAround(int centre);
    Routine ScaleMediaCard(Handle<GameObject> card, float target, float duration);
    Routine MoveMediaCard(Handle<GameObject> card, Vector2 target, float duration);
    void PlayDetailClip(const VideoClip& clip);
    static void FitVideoSurface(RawImage& surface, int width, int height);
    void StopDetailVideo();
    void ReleaseDetailVideoTexture();

    // Opening and closing.
    void PrepareDetail();
    void SaveOriginalPlace();
    float OpenedZoom(bool repeatable);
    void FitOpenPanel(bool detail);
    void ShowUnlockedPanel();
    void CoverFace(bool covered);
    Routine ShowDetailAnimation();
    void PoseForOpening();
    Routine GrowToCentre(float zoom);
    Routine RevealOpenedDetail(bool unlocked);
    Routine PlaceOpenMedia();
    Routine FadeImageAlpha(Image& image, float from, float to, float duration);
    Routine VerifyPanelNextFrame(Handle<GameObject> panel, float factor);
    void StopOpenMedia();
    Routine CloseDetailAnimation();
    void FinishClosing();
    void RestoreOriginalPlace();
    void RestorePanelScales();
    void CloseAtOnce();

    /// The item given at binding, kept for an item the shop does not know.
    std::shared_ptr<ShopItem> item;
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
    Handle<ShopManager> subscribedShop;
    Handle<CurrencyManager> subscribedCurrency;
    Handle<VariableManager> subscribedVariables;
    Handle<ScrollRect> wiredMediaScroll;
    /// The page on show as the strip was last laid out, and whether a finger moved the strip since: while it drags,
    /// the pages follow it and are laid out again only when another page reaches the middle; once it lets go, they
    /// settle around the page on show.
    int mediaCentre = -1;
    bool mediaDragged = false;
    /// Counts icon requests, so that a load that lands after a newer one never overwrites it.
    int iconVersion = 0;
    /// The success toast of an ad-gated purchase, due when the shop reports the item bought.
    std::optional<std::string> pendingAdSuccessToast;

    std::vector<Handle<GameObject>> mediaCards;
    Handle<RenderTexture> detailVideoTexture;
    Handle<RectTransform> rectTransform;
    Handle<Canvas> canvas;

    // The card's slot in its list, saved at the first open request since the last close.
    Handle<GameObject> originalParent;
    int originalSiblingIndex = 0;
    float originalRotation = 0;
    Vector2 slotPosition;
    Vector2 slotScale{1, 1};
    Vector2 originalAnchorMin{0.5f, 0.5f};
    Vector2 originalAnchorMax{0.5f, 0.5f};
    Vector2 originalPivot{0.5f, 0.5f};
    bool hasRecordedOriginalState = false;
    // Where the card set out from on the canvas, saved at the start of each opening.
    Vector2 originalPosition;
    Vector2 originalScale{1, 1};
    float calculatedTargetScale = 1.5f;
    /// The opened card has reached its size and its panel was fitted to the screen: a panel switched in from now on
    /// is fitted at once.
    bool openPanelFitted = false;
    /// The open detail covers the face.
    bool faceCovered = false;
    /// Each fitted panel's own scale as first seen, kept for the card's life.
    std::map<const GameObject*, std::pair<Handle<GameObject>, Vector2>> originalPanelScales;
    RoutineHandle openingRoutine;
    RoutineHandle closingRoutine;
};

}  // namespace Reelplot
