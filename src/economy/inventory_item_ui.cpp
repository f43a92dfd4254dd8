/*
 * Binds one inventory item to a tile and runs its two tween sequences. Awake fills in the
 * component handles, hooks the button and builds the icon's mask, so it has to run before
 * Initialize, which copies the item, stores the callback and draws everything through
 * UpdateDisplay. The copied item is the state shared by the drawing methods and the tap handler,
 * and while there is none the tile shows no name and taps report nothing. Icons may arrive in two
 * steps, a sprite available at once and a later one from an asynchronous request.
 */
#include "economy/inventory_item_ui.h"

#include "economy/circle_mask_sprite.h"
#include "economy/inventory_tweens.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "story/variable_manager.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {
namespace {

// Overshoot is how far an out-back ease runs past its target before settling, so the tap's rebound
// springs further than the appearance does.
constexpr float AppearOvershoot = 1.2f;
constexpr float ClickOvershoot = 2;

// A single item carries no number: 1 gives an empty string, 2 gives "2".
std::string CountText(int count) {
    return count >= 2 ? FormatInt(count) : std::string();
}

}  // namespace

void InventoryItemUI::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    // The appear animation and Initialize use canvasGroup without testing it, so one is added when
    // the object has none.
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    if (!itemButton)
        itemButton = GetComponent<Button>();
    if (Button* button = itemButton.Get())
        button->onClick.Add(this, &InventoryItemUI::OnTapped);
    BuildCircleMask();
}

// A mask clips the children of its object, so the circle goes on the icon's parent. When that
// parent is the tile itself nothing is built, because the circle would then cut the name, count
// and border too. A mask already on the tile is removed for the same reason.
void InventoryItemUI::BuildCircleMask() {
    if (Mask* own = GetComponent<Mask>())
        DestroyImmediate(own);
    Image* icon = iconImage.Get();
    if (!icon || !icon->Object().Parent() || icon->Object().Parent() == &Object())
        return;
    GameObject& holder = *icon->Object().Parent();
    Mask* mask = holder.GetComponent<Mask>();
    if (!mask)
        mask = &holder.AddComponent<Mask>();
    // The circle image still shapes the clipping but is not drawn itself.
    mask->SetShowMaskGraphic(false);
    Image* shape = holder.GetComponent<Image>();
    if (!shape)
        shape = &holder.AddComponent<Image>();
    shape->SetSprite(MakeCircleMaskSprite());
    shape->SetColor({1, 1, 1, 1});
    shape->SetType(Image::Type::Simple);
}

void InventoryItemUI::Start() {
    ApplyStaticLook();
}

void InventoryItemUI::OnDestroy() {
    // Stops both sequences so that neither goes on driving the scale, alpha or colour of a
    // destroyed tile.
    appearSequence.Kill();
    clickSequence.Kill();
}

// Runs from Start and again on each UpdateDisplay, so it must give the same result when repeated.
// The name is taken from the bound item, which lets Start follow Initialize without wiping it.
void InventoryItemUI::ApplyStaticLook() {
    // A layout group would keep repositioning the tile's children, so it is removed at once rather
    // than disabled.
    if (HorizontalLayoutGroup* row = GetComponent<HorizontalLayoutGroup>())
        DestroyImmediate(row);
    if (Text* name = nameText.Get()) {
        name->SetText(itemData ? itemData->variableName : std::string());
        name->Object().SetActive(true);
    }
    if (Image* border = borderImage.Get()) {
        border->SetColor({1, 1, 1, 1});
        border->SetType(Image::Type::Simple);
        border->SetPreserveAspect(false);
        border->Object().SetActive(true);
        border->SetEnabled(true);
    }
    if (Image* icon = iconImage.Get()) {
        icon->SetPreserveAspect(true);
        icon->SetColor({1, 1, 1, 1});
        icon->SetType(Image::Type::Simple);
    }
}

void InventoryItemUI::Initialize(const InventoryItemData& data, ClickCallback onClick, bool playAnimation) {
    itemData = data;
    onItemClick = std::move(onClick);
    // Activation stays ahead of the code below, which relies on the canvasGroup that Awake sets.
    Object().SetActive(true);
    UpdateDisplay();
    if (playAnimation) {
        PlayAppearAnimation();
        return;
    }
    // An earlier appearance may have been cut off halfway, so its end state of full scale and full
    // alpha is set by hand.
    appearSequence.Kill();
    Transform().SetLocalScale({1, 1});
    canvasGroup->SetAlpha(1);
}

void InventoryItemUI::UpdateDisplay() {
    if (!itemData)
        return;
    ApplyStaticLook();
    ShowCount(itemData->count);
    LoadIcon();
}

void InventoryItemUI::ShowCount(int count) {
    if (Text* text = countText.Get()) {
        text->SetText(CountText(count));
        text->Object().SetActive(true);
    }
}

// Changes the count without reloading the icon or replaying the appearance. Unlike ShowCount, it
// also deactivates the label for counts of 1 or less.
void InventoryItemUI::UpdateCount(int newCount) {
    if (itemData)
        itemData->count = newCount;
    if (Text* text = countText.Get()) {
        text->SetText(CountText(newCount));
        text->Object().SetActive(newCount > 1);
    }
}

void InventoryItemUI::LoadIcon() {
    Image* icon = iconImage.Get();
    if (!icon) {
        LogManager::LogWarning("[背包物品] iconImage 未设置，无法显示图标");
        return;
    }
    if (!itemData || !itemData->variableData) {
        LogManager::LogWarning("[背包物品] 物品数据或变量定义为空，无法加载图标");
        if (defaultIcon)
            ApplyIcon(defaultIcon);
        return;
    }
    icon->Object().SetActive(true);
    VariableManager* variables = VariableManager::Instance();
    const SpriteRef found = variables ? variables->GetVariableIcon(&*itemData->variableData, defaultIcon) : defaultIcon;
    if (found)
        ApplyIcon(found);
    // The asynchronous request is made only when the first lookup gave nothing or just the default
    // icon; a real icon found at once is final.
    if (variables && (!found || (defaultIcon && found == defaultIcon))) {
        // The answer may come after the tile is gone, so the callback holds a handle and tests it
        // instead of capturing this.
        Handle<InventoryItemUI> self(*this);
        const SpriteRef fallback = defaultIcon;
        variables->GetVariableIconAsync(
            &*itemData->variableData,
            [self, fallback](SpriteRef sprite) {
                // Getting the default back is no improvement on what is already shown, so it is
                // ignored.
                if (self && sprite && sprite != fallback)
                    self->ApplyIcon(sprite);
            },
            defaultIcon);
    }
    icon->SetEnabled(true);
}

// A null sprite leaves the current icon as it is.
void InventoryItemUI::ApplyIcon(const SpriteRef& sprite) {
    if (Image* icon = iconImage.Get(); icon && sprite) {
        icon->SetSprite(*sprite);
        icon->Object().SetActive(true);
        icon->SetEnabled(true);
    }
}

void InventoryItemUI::PlayAppearAnimation() {
    appearSequence.Kill();
    RectTransform& rect = Transform();
    rect.SetLocalScale({0, 0});
    canvasGroup->SetAlpha(0);
    // The fade ends before the scaling: with a duration of 0.3 it takes 0.24 seconds, so the
    // overshoot plays on an opaque tile.
    Tween fade = FadeAlpha(*canvasGroup, 1, appearDuration * 0.8f);
    fade.SetEase(Ease::OutQuad);
    appearSequence = MakeSequence();
    appearSequence.Append(ScaleToOutBack(rect, 1, appearDuration, AppearOvershoot));
    appearSequence.Join(fade);
    appearSequence.SetTarget(Observed(*this));
}

// Plays a press and a release, splitting the duration 40 to 60: 0.2 seconds gives 0.08 down to the
// pressed scale and 0.12 back to 1. Append starts a new step, and Join runs a tween alongside the
// step just appended.
void InventoryItemUI::OnTapped() {
    clickSequence.Kill();
    RectTransform& rect = Transform();
    const float press = clickScaleDuration * 0.4f;
    const float release = clickScaleDuration * 0.6f;
    Tween down = ScaleTo(rect, clickScaleAmount, press);
    down.SetEase(Ease::OutQuad);
    clickSequence = MakeSequence();
    clickSequence.Append(down);
    Image* icon = iconImage.Get();
    const Color original = icon ? icon->GetColor() : Color();
    if (icon) {
        // Only the colour channels are scaled, so transparency is kept: 0.5 at a brightness of 1.2
        // becomes 0.6.
        const float b = clickBrightness;
        Tween brighten = ColorTo(*icon, {original.r * b, original.g * b, original.b * b, original.a}, press);
        brighten.SetEase(Ease::OutQuad);
        clickSequence.Join(brighten);
    }
    clickSequence.Append(ScaleToOutBack(rect, 1, release, ClickOvershoot));
    if (icon) {
        Tween restore = ColorTo(*icon, original, release);
        restore.SetEase(Ease::OutQuad);
        clickSequence.Join(restore);
    }
    clickSequence.SetTarget(Observed(*this));
    // The callback does not wait for the animation. It comes last, so nothing here touches the
    // tile after the caller's code has run.
    if (onItemClick && itemData)
        onItemClick(*itemData);
}

}  // namespace Reelplot
