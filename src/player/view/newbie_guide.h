#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

namespace Engine {
class Component;
class RectTransform;
}  // namespace Engine

/// The newbie guide's settings, held by the in-play screen.
struct NewbieGuideConfig {
    /// The guide icon, copied for each guide.
    ObjectTemplate guideTemplate;
    /// The icon's position on a choice button.
    Vector2 buttonOffset{40, 0};
    /// For card choices; nothing places a guide on a card.
    Vector2 cardOffset{40, 0};
    /// The icon's offset from the opaque centre of an overlay image.
    Vector2 overlayImageOffset{0, 0};
};

/// The pointer that the in-play screen puts on a choice marked as a newbie guide, until the player taps that choice
/// once; the tap is remembered per node, so the guide never comes again.
class NewbieGuide {
public:
    virtual ~NewbieGuide() = default;

    virtual bool IsNewbieGuideCompleted(const std::string& nodeId) = 0;
    virtual void MarkNewbieGuideAsCompleted(const std::string& nodeId) = 0;
    /// The icon on a choice button, at `offset`; a tap on the button hides it, completes the guide and runs
    /// `onButtonClick`.
    virtual void CreateGuideForButton(Engine::RectTransform* target, Vector2 offset, const std::string& nodeId,
                                      std::function<void()> onButtonClick) = 0;
    /// The icon on an image-overlay choice, at the centre of its opaque pixels plus `offset`, once its picture is
    /// there; a tap on the overlay hides it and completes the guide before the overlay's own tap action.
    virtual void CreateGuideForOverlayImage(GameObject* overlayObj, Vector2 offset, const std::string& nodeId,
                                            std::function<void()> onOverlayClick) = 0;
};

/// Makes the in-play screen's newbie guide, with the screen as the component that runs its waits. The menus
/// implement it; the app connects it as `Port<NewbieGuideFactory>`.
class NewbieGuideFactory {
public:
    virtual ~NewbieGuideFactory() = default;

    virtual std::unique_ptr<NewbieGuide> CreateNewbieGuide(NewbieGuideConfig config,
                                                           Engine::Component& routineRunner) = 0;
};

}  // namespace Reelplot
