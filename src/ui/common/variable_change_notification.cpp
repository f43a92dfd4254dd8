/*
 * Shows a variable's change as a popup that slides in while its number counts from the old value
 * to the new one, stays a moment, slides out and destroys its object. `Show` resets the state and
 * starts both tweens, `Update` watches the clock and calls `StartHiding`, and the end of the
 * slide-out destroys the object. Icons may arrive late through an asynchronous load, so callbacks
 * hold a handle to the popup instead of a bare pointer.
 */
#include "ui/common/variable_change_notification.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rounding.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "story/variable_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/ui_tweens.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr float SlideSeconds = 0.5f;
/// How long a popup stays once its count is done.
constexpr float HoldSeconds = 1;
constexpr std::string_view GameIconsFolder = "GameProduceFiles/GameResources/GameIcons/";

/// An icon path as authors write it, made relative to the resources folder.
std::string ResourcesRelative(std::string path) {
    constexpr std::string_view fullPrefix = "Assets/Resources/";
    constexpr std::string_view folder = "Resources/";
    // The two cases treat leading text differently: this one cuts out the prefix and keeps what
    // stands before it, the next drops everything up to and including the folder.
    // "Assets/Resources/Icons/hp" and "Other/Resources/Icons/hp" both become "Icons/hp".
    if (const size_t at = path.find(fullPrefix); at != std::string::npos)
        return path.erase(at, fullPrefix.size());
    if (const size_t at = path.find(folder); at != std::string::npos)
        return path.substr(at + folder.size());
    return path;
}

/// How far the count has come: empty for no change.
float FillAt(float value, float from, float to) {
    // Works in both directions: 15 on the way from 10 to 30 gives 5 / 20 = 0.25, and 25 on the way
    // from 30 to 10 gives -5 / -20 = 0.25. Equal ends are handled first to avoid dividing zero by
    // zero.
    return from == to ? 0 : std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

std::string RoundedText(float value) {
    return FormatInt(RoundToInt(value));
}

}  // namespace

// Can be called again on a popup that is showing or sliding out: the flags and the clock start
// over, and the old tweens are killed so that they do not write against the new ones.
void VariableChangeNotification::Show(const std::string& variableName, float oldValue, float newValue, SpriteRef icon) {
    isHiding = false;
    isDestroying = false;
    showStartTime = Time().time;
    StopAllAnimations();

    if (Text* text = variableNameText.Get())
        text->SetText(variableName);
    ShowIcon(icon ? icon : FindIcon(variableName));

    currentValue = oldValue;
    targetValue = newValue;
    ShowValue(oldValue);
    // An unchanged value counts as an increase for the icon and the colour, though its bar stays
    // empty.
    if (GameObject* up = increaseIcon.Get())
        up->SetActive(oldValue <= newValue);
    if (GameObject* down = decreaseIcon.Get())
        down->SetActive(oldValue > newValue);
    if (Image* fill = fillImage.Get()) {
        fill->SetColor(oldValue > newValue ? decreaseColor : increaseColor);
        fill->SetFillAmount(0);
    }

    Handle<VariableChangeNotification> self(this);
    valueTweener = TweenTo<float>(
        this, [self] { return self->currentValue; },
        [self, oldValue, newValue](float value) {
            self->currentValue = value;
            self->ShowValue(value);
            if (Image* fill = self->fillImage.Get())
                fill->SetFillAmount(FillAt(value, oldValue, newValue));
        },
        newValue, animationDuration);
    // The bar keeps the increase or decrease colour while counting and takes the normal one at the
    // end.
    valueTweener.OnComplete([self] {
        if (self)
            if (Image* fill = self->fillImage.Get())
                fill->SetColor(self->normalColor);
    });

    RectTransform& rect = Transform();
    // Starts at `moveOffset` and slides to x = 0, leaving y as placed. `OutBack` runs slightly
    // past 0 before it settles.
    rect.SetAnchoredPosition({moveOffset, rect.AnchoredPosition().y});
    moveTweener = MoveAnchoredX(rect, 0, SlideSeconds).SetEase(Ease::OutBack);
}

void VariableChangeNotification::ShowValue(float value) {
    if (Text* text = valueText.Get())
        text->SetText(RoundedText(value));
}

void VariableChangeNotification::ShowIcon(SpriteRef icon) {
    Image* image = variableIcon.Get();
    if (!image)
        return;
    if (icon)
        image->SetSprite(*icon);
    // Without an icon the image's object is switched off, so the previous sprite does not remain
    // on view.
    image->Object().SetActive(icon != nullptr);
}

/// The definition's icon, else the one named after the variable, else the default; none without a definition.
SpriteRef VariableChangeNotification::FindIcon(const std::string& variableName) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return nullptr;
    const VariableManager::Definitions definitions = variables->GetVariableDataList();
    // The list may contain null entries, which the test on `data` passes over.
    const auto definition = std::ranges::find_if(
        definitions, [&](const VariableManager::Definition& data) { return data && data->name == variableName; });
    if (definition == definitions.end())
        return nullptr;

    SpriteRef icon;
    if (const std::string& iconPath = (*definition)->iconPath; !iconPath.empty()) {
        icon = LoadIconAt(ResourcesRelative(iconPath));
        // Reached when there is neither a sprite at once nor a built-in copy; the load begun in
        // `LoadIconAt` may still deliver one.
        if (!icon)
            LogManager::LogWarning("【变量系统】无法从指定路径加载变量图标: " + iconPath, LogTag::General);
    }
    if (!icon)
        icon = LoadIconAt(std::string(GameIconsFolder) + variableName);
    if (!icon && DefaultIcon)
        icon = std::make_shared<const Sprite>(DefaultIcon);
    return icon;
}

/// At once if it can; otherwise a load that shows the icon when it arrives, and meanwhile the built-in copy.
SpriteRef VariableChangeNotification::LoadIconAt(const std::string& path) {
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        return nullptr;
    if (SpriteRef sprite = loads->Load<Sprite>(path))
        return sprite;
    Handle<VariableChangeNotification> self(this);
    loads->LoadAsync<Sprite>(path, [self](SpriteRef sprite) {
        // The popup may be gone by the time the load ends. A failed load leaves the current icon
        // as it is.
        if (!self || !sprite)
            return;
        if (Image* image = self->variableIcon.Get()) {
            image->SetSprite(*sprite);
            image->SetPreserveAspect(true);
            // `ShowIcon` may have switched the object off for want of an icon, so it is switched
            // on again here.
            image->Object().SetActive(true);
        }
    });
    SpriteRef builtIn = BuiltInResources::LoadSprite(path);
    if (!builtIn)
        builtIn = BuiltInResources::LoadTextureAsSprite(path);
    return builtIn;
}

void VariableChangeNotification::Update() {
    // The count and the hold both run from `Show`: with an `animationDuration` of 1, hiding starts
    // after 2 seconds and the slide-out takes another 0.5.
    if (!isHiding && !isDestroying && Time().time - showStartTime >= animationDuration + HoldSeconds)
        StartHiding();
}

void VariableChangeNotification::StartHiding() {
    if (isHiding)
        return;
    isHiding = true;
    // Ends a slide-in that may still be running, since both tweens would write x. The new one sets
    // off from wherever the popup is.
    moveTweener.Kill(false);
    Handle<VariableChangeNotification> self(this);
    moveTweener = MoveAnchoredX(Transform(), moveOffset, SlideSeconds).SetEase(Ease::InBack).OnComplete([self] {
        if (!self || self->isDestroying)
            return;
        self->isDestroying = true;
        Destroy(&self->Object());
    });
}

void VariableChangeNotification::StopAllAnimations() {
    valueTweener.Kill(false);
    moveTweener.Kill(false);
}

void VariableChangeNotification::OnDestroy() {
    // Set before the tweens are killed, so a slide-out completion that still runs sees the flag
    // and does not destroy the object again.
    isDestroying = true;
    StopAllAnimations();
}

}  // namespace Reelplot
