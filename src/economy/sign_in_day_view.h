#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot::Engine {
class Button;
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class SignInDayController;
class SignInDayModel;

/// Draws one sign-in day from its model and turns a tap on it into a claim.
class SignInDayView : public Component {
public:
    Handle<SignInDayModel> model;
    Handle<SignInDayController> controller;
    Handle<Image> bg;
    Handle<Text> titleDay;
    Handle<Image> propIcon;
    Handle<Image> propFrame;
    Handle<Text> propNameAndCount;
    Handle<Button> hotZoneButton;
    /// The tap area's image, used as a shade over the day.
    Handle<Image> hotZoneImage;
    Handle<Text> receivedState;

    void ForceUpdateView();
    void UpdateTitle();
    void UpdateNameAndCount();
    void UpdateIcon();
    void UpdateState();
    void UpdateBackground();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTap();

    bool listening = false;
};

}  // namespace Reelplot
