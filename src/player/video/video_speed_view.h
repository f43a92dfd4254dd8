/*
 * Declares the speed selector, whose buttons are handles that may be empty and whose presses leave
 * through two events.
 */
#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <vector>

namespace Reelplot {

/// The speed selector on the in-play screen: three speed buttons, the current speed and the third speed's unlock.
class VideoSpeedView final : public Component {
public:
    void Init(bool hasTriple, float currentSpeed, const std::vector<float>& speeds);
    void UpdateButtonTexts();
    void UpdateCurrentSpeed(float speed);
    void BindEvents();
    // Also sets whether the third button can be pressed: not while the panel shows, and again once
    // it is hidden.
    void ShowUnlockPanel(bool show);

    /// "1x", "1.5x".
    static std::string FormatSpeed(float speed);

    Handle<Button> btn1x;
    Handle<Button> btn2x;
    Handle<Button> btn3x;
    Handle<Text> txtCurrentSpeed;
    Handle<GameObject> unlock3xPanel;
    Handle<Button> btnUnlock3x;
    Color selectedColor{1, 0.4f, 0.7f, 1};
    // Raised with the pressed button's speed. The highlight moves only when UpdateCurrentSpeed is
    // called.
    Event<float> OnSpeedChange;
    Event<> OnUnlockTripleSpeed;
    // The tints found at the first Init, put back on buttons that are not the current speed.
    Color btn1xOriginColor = Color::White();
    Color btn2xOriginColor = Color::White();
    Color btn3xOriginColor = Color::White();
    bool colorInited = false;
    Color unselectedColor = Color::White();
    std::vector<float> availableSpeeds{1, 1.5f, 3};
};

}  // namespace Reelplot
