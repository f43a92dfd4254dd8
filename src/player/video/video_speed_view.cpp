/*
 * Shows the speed choices and turns presses into events; it does not decide or store the speed
 * itself. Init takes the speeds and the unlock state, labels the buttons, remembers their tints
 * and then marks the current speed. BindEvents is a separate call. Labels, tints and press
 * handlers all look up availableSpeeds by button position, so the order of that list is what ties
 * them together.
 */
#include "player/video/video_speed_view.h"

#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/ui/image.h"

#include <cmath>

namespace Reelplot {
namespace {

void SetShown(Button* button, bool shown) {
    if (button)
        button->Object().SetActive(shown);
}

void SetPressable(Button* button, bool pressable) {
    if (button)
        button->SetInteractable(pressable);
}

/// A button's tint is that of the graphic it tints.
Graphic* TintOf(Button* button) {
    if (!button)
        return nullptr;
    if (Graphic* target = button->TargetGraphic())
        return target;
    return button->GetComponent<Image>();
}

Color TintColor(Button* button) {
    Graphic* graphic = TintOf(button);
    return graphic ? graphic->GetColor() : Color::White();
}

void Tint(Button* button, const Color& color) {
    if (Graphic* graphic = TintOf(button))
        graphic->SetColor(color);
}

void Label(Button* button, float speed) {
    if (!button)
        return;
    if (Text* text = button->GetComponentInChildren<Text>(true))
        text->SetText(VideoSpeedView::FormatSpeed(speed));
}

}  // namespace

std::string VideoSpeedView::FormatSpeed(float speed) {
    std::string text = FormatFixed(speed, 1);
    // A speed of 1 is formatted as "1.0" and cut to "1x", while 1.5 has no ".0" to lose and gives
    // "1.5x".
    if (text.size() > 2 && text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text + "x";
}

void VideoSpeedView::Init(bool hasTriple, float currentSpeed, const std::vector<float>& speeds) {
    // A list of fewer than two speeds is ignored and the previous list stays in use.
    if (speeds.size() > 1)
        availableSpeeds = speeds;
    SetShown(btn1x.Get(), true);
    SetShown(btn2x.Get(), true);
    SetShown(btn3x.Get(), true);
    if (GameObject* panel = unlock3xPanel.Get())
        panel->SetActive(!hasTriple);
    SetShown(btnUnlock3x.Get(), !hasTriple);
    SetPressable(btn3x.Get(), hasTriple);
    UpdateButtonTexts();
    // The tints are read on the first Init only. By a later one the chosen button already wears
    // selectedColor, which would then be taken for its original tint.
    if (!colorInited) {
        btn1xOriginColor = TintColor(btn1x.Get());
        btn2xOriginColor = TintColor(btn2x.Get());
        btn3xOriginColor = TintColor(btn3x.Get());
        colorInited = true;
    }
    UpdateCurrentSpeed(currentSpeed);
}

void VideoSpeedView::UpdateButtonTexts() {
    if (availableSpeeds.size() > 0)
        Label(btn1x.Get(), availableSpeeds[0]);
    if (availableSpeeds.size() > 1)
        Label(btn2x.Get(), availableSpeeds[1]);
    if (availableSpeeds.size() > 2)
        Label(btn3x.Get(), availableSpeeds[2]);
}

void VideoSpeedView::UpdateCurrentSpeed(float speed) {
    if (Text* label = txtCurrentSpeed.Get())
        label->SetText(FormatSpeed(speed));
    SetPressable(btn1x.Get(), true);
    SetPressable(btn2x.Get(), true);
    const auto tintFor = [&](Button* button, std::size_t index, const Color& origin) {
        if (!button || index >= availableSpeeds.size())
            return;
        Tint(button, std::fabs(availableSpeeds[index] - speed) < 0.01f ? selectedColor : origin);
    };
    tintFor(btn1x.Get(), 0, btn1xOriginColor);
    tintFor(btn2x.Get(), 1, btn2xOriginColor);
    if (availableSpeeds.size() > 2)
        tintFor(btn3x.Get(), 2, btn3xOriginColor);
}

void VideoSpeedView::BindEvents() {
    // Every listener on these buttons goes, not only this view's, so that binding again does not
    // raise an event twice for one press.
    for (Button* button : {btn1x.Get(), btn2x.Get(), btn3x.Get(), btnUnlock3x.Get()})
        if (button)
            button->onClick.RemoveAll();
    const auto bindSpeed = [this](Button* button, std::size_t index) {
        if (button)
            button->onClick.Add(this, [this, index] { OnSpeedChange.Raise(availableSpeeds[index]); });
    };
    bindSpeed(btn1x.Get(), 0);
    bindSpeed(btn2x.Get(), 1);
    // The third button is bound only if the list holds a third speed at this moment. When the list
    // grows from two to three later, BindEvents has to run again.
    if (availableSpeeds.size() > 2)
        bindSpeed(btn3x.Get(), 2);
    if (Button* unlock = btnUnlock3x.Get())
        unlock->onClick.Add(this, [this] { OnUnlockTripleSpeed.Raise(); });
}

void VideoSpeedView::ShowUnlockPanel(bool show) {
    if (GameObject* panel = unlock3xPanel.Get())
        panel->SetActive(show);
    SetPressable(btn3x.Get(), !show);
}

}  // namespace Reelplot
