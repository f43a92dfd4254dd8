/*
 * Drives a fill image and a label from percent values. Each change of the fill passes through
 * SetFill, which clamps it, and the current amount is read back from the image, since no copy is
 * kept here. Open resets the run flags and shows the object; StartAddFillAmountOverTime has to
 * come after it, because Open turns automatic filling off. From then on Update adds to the fill
 * every frame and raises the end events.
 */
#include "player/hack/progress_bar_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/text/html_color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/count_down_controller.h"

#include <algorithm>

namespace Reelplot {

void ProgressBarController::Awake() {
    Object().SetActive(false);
}

bool ProgressBarController::ResolveImage() {
    // An image set beforehand or found earlier is kept, so the child lookup runs only while the
    // handle is empty.
    if (targetImage)
        return true;
    const std::string& name = Object().Name();
    if (Object().ChildCount() < 2) {
        LogError("[ProgressBarController] {} 子物体不足 2 个，无法获取 Image（需要：第二个子物体的第二个子物体）。",
                 name);
        return false;
    }
    GameObject& second = Object().Child(1);
    if (second.ChildCount() < 2) {
        LogError("[ProgressBarController] {} 的第二个子物体下子物体不足 2 个，无法获取 Image。", name);
        return false;
    }
    targetImage = second.Child(1).GetComponent<Image>();
    if (!targetImage) {
        LogError("[ProgressBarController] {} 的第二个子物体的第二个子物体上无 Image 组件。", name);
        return false;
    }
    return true;
}

bool ProgressBarController::ResolveText() {
    if (targetText)
        return true;
    const std::string& name = Object().Name();
    if (Object().ChildCount() == 0) {
        LogError("[ProgressBarController] {} 无子物体，无法获取 Text。", name);
        return false;
    }
    targetText = Object().Child(0).GetComponent<Text>();
    if (!targetText) {
        LogError("[ProgressBarController] {} 的第一个子物体上无 Text 组件。", name);
        return false;
    }
    return true;
}

float ProgressBarController::NormalizePercentValue(float value) {
    // 25 becomes 0.25, 150 becomes 1 and -10 becomes 0, so a negative argument can't turn an add
    // into a subtraction or the reverse.
    return std::clamp(value / 100, 0.0f, 1.0f);
}

std::string ProgressBarController::NormalizeHexColor(std::string_view hex) {
    return CountDownController::NormalizeHexColor(hex);
}

void ProgressBarController::SetFill(float amount) {
    if (ResolveImage())
        targetImage->SetFillAmount(std::clamp(amount, 0.0f, 1.0f));
}

float ProgressBarController::GetFillAmount() {
    return ResolveImage() ? targetImage->FillAmount() : 0;
}

void ProgressBarController::SetImageFilledHorizontalLeft() {
    if (!ResolveImage())
        return;
    targetImage->SetType(Image::Type::Filled);
    targetImage->SetFillMethod(FillMethod::Horizontal);
    targetImage->SetFillOrigin(FillOrigin::Left);
}

void ProgressBarController::SetInitialFillAmount(std::optional<float> value) {
    SetFill(NormalizePercentValue(value.value_or(defaultFillAmount)));
}

void ProgressBarController::SetText(const std::string& text) {
    if (ResolveText())
        targetText->SetText(text);
}

void ProgressBarController::SetTextStyle(int fontSize, const std::string& hexColor) {
    if (!ResolveText())
        return;
    targetText->SetFontSize(static_cast<float>(fontSize));
    // When no colour can be parsed, the text keeps the one it has.
    if (const std::optional<Color> color = ParseHtmlColor(NormalizeHexColor(hexColor)))
        targetText->SetColor(*color);
}

void ProgressBarController::Open(const std::string& text, int fontSize, const std::string& hexColor,
                                 std::optional<float> initialFill) {
    SetImageFilledHorizontalLeft();
    SetInitialFillAmount(initialFill);
    SetText(text);
    SetTextStyle(fontSize, hexColor);
    _isAddingFillOverTime = false;
    isProgressBarStartFilling = false;
    isSubtractFillAmount = false;
    // Shown last, when fill, text and flags already belong to the new run.
    Object().SetActive(true);
}

void ProgressBarController::Close() {
    _isAddingFillOverTime = false;
    isProgressBarStartFilling = false;
    isSubtractFillAmount = false;
    Object().SetActive(false);
}

void ProgressBarController::StartAddFillAmountOverTime(std::optional<float> rate) {
    // A rate of 20 is stored as 0.2 per second, which fills an empty bar in 5 seconds; rates above
    // 100 count as 100.
    _fillRate = NormalizePercentValue(rate.value_or(defaultFillRatePerSecond));
    _isAddingFillOverTime = true;
}

void ProgressBarController::PauseAddFillAmountOverTime() {
    _isAddingFillOverTime = false;
}

void ProgressBarController::AddFillAmount(std::optional<float> value) {
    SetFill(GetFillAmount() + NormalizePercentValue(value.value_or(defaultAddValue)));
}

void ProgressBarController::AddCriticalFillAmount(std::optional<float> value) {
    SetFill(GetFillAmount() + NormalizePercentValue(value.value_or(defaultCriticalAddValue)));
}

void ProgressBarController::SubtractFillAmount(std::optional<float> value) {
    // Set even when the amount taken is 0, and kept until Open or Close clears it; Update reports
    // an empty bar only while it is set.
    isSubtractFillAmount = true;
    SetFill(GetFillAmount() - NormalizePercentValue(value.value_or(defaultSubtractValue)));
}

/// The ends are tested only from the frame after the bar first rose above empty, so that a bar opened empty is not
/// lost at once.
void ProgressBarController::Update() {
    // Hits and misses still move the bar while filling is paused, but no event is raised until
    // filling resumes.
    if (!_isAddingFillOverTime)
        return;
    SetFill(GetFillAmount() + _fillRate * Time().deltaTime);
    // Read back from the image after SetFill has clamped the sum; without an image it is 0, which
    // can't arm the bar.
    const float fill = GetFillAmount();
    if (isProgressBarStartFilling) {
        if (fill >= 1) {
            isProgressBarStartFilling = false;
            onProgressBarOver.Raise();
        } else if (fill <= 0 && isSubtractFillAmount) {
            isProgressBarStartFilling = false;
            onProgressBarFail.Raise();
        }
    } else if (fill > 0) {
        isProgressBarStartFilling = true;
    }
}

}  // namespace Reelplot
