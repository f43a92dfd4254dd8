#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/achievement_data.h"

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

/// One achievement unlock popup: it slides down from above the top edge, stays, slides back while fading, and
/// destroys its object. It runs on game time, so it stands still while the game's time is stopped.
class AchievementUnlockView : public Component {
public:
    // Scene settings.
    Handle<Engine::Image> iconImage;
    Handle<Engine::Text> titleText;
    /// Both taken from the popup's own object when not set.
    Handle<Engine::CanvasGroup> canvasGroup;
    Handle<Engine::RectTransform> rectTransform;
    float showDuration = 2;
    float slideDuration = 0.4f;

    /// Rests 20 units under the anchor, starts 100 units above it plus its own height, invisible.
    void InitLayout();
    /// An empty `icon` keeps the picture that the template shows.
    void Show(const AchievementData& data, SpriteRef icon);

    Vector2 OnScreenPos() const { return onScreenPos; }
    Vector2 OffScreenPos() const { return offScreenPos; }

private:
    Routine PlayAnim();

    Vector2 onScreenPos;
    Vector2 offScreenPos;
};

}  // namespace Reelplot
