/*
 * Draws an arc as the difference of two half-circle fills. SetAndStartFill finds the images, sets
 * them up and fills them; SetFillRange skips the set-up and so relies on images that already have
 * it. UpdateFill gives the smaller angle to fillStart and the larger to fillEnd, and MaskInverter
 * flips the mask so that the part between them shows.
 */
#include "ui/common/custom_fill_range.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"

#include <algorithm>

namespace Reelplot {

float CustomFillRange::ConvertToFloat(float degrees) {
    // 90 degrees gives 0.5; angles below 0 or above 180 are held to the ends.
    return std::clamp(degrees / 180, 0.0f, 1.0f);
}

bool CustomFillRange::ResolveImages() {
    if (fillStart && fillEnd)
        return true;
    const std::string& name = Object().Name();
    if (Object().ChildCount() == 0) {
        LogError("[CustomFillRange] {} 无子物体，无法解析 fillStart。", name);
        return false;
    }
    GameObject& first = Object().Child(0);
    if (!fillStart)
        fillStart = first.GetComponent<Image>();
    if (!fillStart) {
        LogError("[CustomFillRange] {} 的第一个子物体上无 Image 组件。", name);
        return false;
    }
    if (first.ChildCount() == 0) {
        LogError("[CustomFillRange] {} 的第一个子物体下无子物体，无法解析 fillEnd。", name);
        return false;
    }
    if (!fillEnd)
        fillEnd = first.Child(0).GetComponent<Image>();
    if (!fillEnd) {
        LogError("[CustomFillRange] {} 的第一个子物体的第一个子物体上无 Image 组件。", name);
        return false;
    }
    return true;
}

void CustomFillRange::SetUpImages() {
    // Both handles are dereferenced unchecked here and in UpdateFill, so ResolveImages must have
    // returned true first.
    for (Image* image : {fillStart.Get(), fillEnd.Get()}) {
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(FillMethod::Radial180);
        image->SetFillOrigin(FillOrigin::Bottom);
        image->SetFillClockwise(true);
    }
    // Added once, however often the set-up runs.
    if (!fillEnd->GetComponent<MaskInverter>())
        fillEnd->Object().AddComponent<MaskInverter>();
}

void CustomFillRange::SetAndStartFill(float startValue, float endValue) {
    if (!ResolveImages())
        return;
    SetUpImages();
    UpdateFill(startValue, endValue);
}

void CustomFillRange::SetFillRange(float startValue, float endValue) {
    if (ResolveImages())
        UpdateFill(startValue, endValue);
}

void CustomFillRange::UpdateFill(float startValue, float endValue) {
    const float a = ConvertToFloat(startValue);
    const float b = ConvertToFloat(endValue);
    // The order of the angles does not matter: 135 and 45 give fills of 0.25 and 0.75, while equal
    // angles leave no arc.
    fillStart->SetFillAmount(std::min(a, b));
    fillEnd->SetFillAmount(std::max(a, b));
    fillStart->SetDirty();
    fillEnd->SetDirty();
}

/// The mask is the nearest one above the image: turned inside out, it shows the image only outside its shape.
void MaskInverter::OnEnable() {
    // The search starts at the parent, so a mask on the image's own object is not the one flipped.
    if (GameObject* parent = Object().Parent())
        if (Mask* mask = parent->GetComponentInParent<Mask>(true))
            mask->SetInverted(true);
}

}  // namespace Reelplot
