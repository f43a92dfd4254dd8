#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// The bar that decides a lock-cracking game. It fills by itself at a rate, rises with hits and falls with misses,
/// and reports once when it becomes full, or empty after something was taken from it. Values are percent.
class ProgressBarController : public Component {
public:
    /// Else the text on child 0.
    Handle<Text> targetText;
    /// Else the image on child 1 of child 1: a horizontal fill from the left.
    Handle<Image> targetImage;
    float defaultFillAmount = 0;
    float defaultAddValue = 10;
    float defaultCriticalAddValue = 25;
    float defaultSubtractValue = 10;
    float defaultFillRatePerSecond = 20;
    /// Armed for the end tests.
    bool isProgressBarStartFilling = false;
    /// Something was taken from the bar since it opened.
    bool isSubtractFillAmount = false;
    Event<> onProgressBarOver;
    Event<> onProgressBarFail;

    void Open(const std::string& text, int fontSize, const std::string& hexColor,
              std::optional<float> initialFill = std::nullopt);
    void Close();
    void StartAddFillAmountOverTime(std::optional<float> rate = std::nullopt);
    void PauseAddFillAmountOverTime();
    void AddFillAmount(std::optional<float> value = std::nullopt);
    void AddCriticalFillAmount(std::optional<float> value = std::nullopt);
    void SubtractFillAmount(std::optional<float> value = std::nullopt);
    /// 0..1; 0 without an image.
    float GetFillAmount();
    void SetText(const std::string& text);
    void SetTextStyle(int fontSize, const std::string& hexColor);
    void SetImageFilledHorizontalLeft();
    void SetInitialFillAmount(std::optional<float> value = std::nullopt);
    /// "#" and six upper-case digits; "#FFFFFF" for anything else.
    static std::string NormalizeHexColor(std::string_view hex);
    /// A percent as a fill amount, 0..1.
    static float NormalizePercentValue(float value);


    void Awake() override;
    void Update() override;

private:
    bool ResolveImage();
    bool ResolveText();
    void SetFill(float amount);

    float _fillRate = 0;
    bool _isAddingFillOverTime = false;
};

}  // namespace Reelplot
