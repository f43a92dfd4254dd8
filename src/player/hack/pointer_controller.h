#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot {

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

/// The needle of the lock-cracking dial. It turns about its bottom centre between +70 degrees (the dial's left end)
/// and -70 (its right end), bouncing at each end. Along the dial that is 0..180: +70 is 0, upright is 90.
class PointerController : public Component {
public:
    static constexpr float MinAngle = -70;
    static constexpr float MaxAngle = 70;

    /// Else the image on its own object.
    Handle<Image> targetImage;
    /// Degrees per second.
    float rotationSpeed = 60;

    /// Puts the needle at `initialAngle` along the dial, heading right, paused until resumed.
    void SetAndStartPointer(float speed, float initialAngle);
    /// At least 1 degree per second.
    void SetRotationSpeed(float speed);
    void StopPointer();
    void ResumePointer();
    /// Its turn about the screen axis, in degrees; positive leans left.
    float GetCurrentRotationZ() const { return _currentRotationZ; }
    bool IsPaused() const { return _isPaused; }

    static float MapZeroTo180ToAngle(float value);
    static float MapAngleToZeroTo180(float rotationZ);

    void LateUpdate() override;

private:
    bool ResolveImage();
    void ApplyRotation();

    Handle<RectTransform> _rectTransform;
    float _currentRotationZ = 0;
    int _direction = -1;
    bool _isPaused = false;
    bool _isStarted = false;
};

}  // namespace Reelplot
