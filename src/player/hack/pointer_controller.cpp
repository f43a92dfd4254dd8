/*
 * Swings a UI image back and forth between two end angles and converts its angle to and from a
 * 0..180 dial scale. SetAndStartPointer places the needle but leaves it paused, so ResumePointer
 * has to follow before LateUpdate moves it. LateUpdate advances one stored angle, and
 * ApplyRotation copies that angle to the transform.
 */
#include "player/hack/pointer_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace Reelplot {

float PointerController::MapAngleToZeroTo180(float rotationZ) {
    return (MaxAngle - rotationZ) * 180 / (MaxAngle - MinAngle);
}

// The dial scale runs against the angle: 45 gives t = 0.25 and 70 - 140 * 0.25 = 35 degrees.
// Values outside 0..180 stop at the nearer end.
float PointerController::MapZeroTo180ToAngle(float value) {
    const float t = value / 180;
    if (t < 0)
        return MaxAngle;
    return MaxAngle - (MaxAngle - MinAngle) * std::min(t, 1.0f);
}

bool PointerController::ResolveImage() {
    if (!targetImage)
        targetImage = GetComponent<Image>();
    if (targetImage)
        return true;
    LogError("[PointerController] 目标 Image 为空，请在 {} 上挂载 Image 组件或指定 targetImage。", Object().Name());
    return false;
}

void PointerController::SetRotationSpeed(float speed) {
    rotationSpeed = std::max(1.0f, speed);
}

void PointerController::SetAndStartPointer(float speed, float initialAngle) {
    if (!ResolveImage())
        return;
    _rectTransform = targetImage->Object().GetComponent<RectTransform>();
    if (!_rectTransform)
        return;
    // It turns about its bottom centre, the hub of the dial.
    _rectTransform->SetAnchors({0.5f, 0}, {0.5f, 0});
    _rectTransform->SetPivot({0.5f, 0});
    SetRotationSpeed(speed);
    _direction = -1;
    _currentRotationZ = MapZeroTo180ToAngle(initialAngle);
    _isPaused = true;
    _isStarted = true;
    ApplyRotation();
}

void PointerController::StopPointer() {
    _isPaused = true;
}

void PointerController::ResumePointer() {
    _isPaused = false;
}

void PointerController::ApplyRotation() {
    if (RectTransform* rect = _rectTransform.Get())
        rect->SetRotation(_currentRotationZ);
}

void PointerController::LateUpdate() {
    if (!_isStarted || _isPaused || !_rectTransform)
        return;
    _currentRotationZ += rotationSpeed * Time().deltaTime * static_cast<float>(_direction);
    if (_direction < 0 && _currentRotationZ <= MinAngle) {
        // The overshoot is dropped: a step from -69.5 to -70.5 is set back to -70, so the needle
        // is not drawn past its end.
        _currentRotationZ = MinAngle;
        _direction = 1;
    } else if (_direction > 0 && _currentRotationZ >= MaxAngle) {
        _currentRotationZ = MaxAngle;
        _direction = -1;
    }
    ApplyRotation();
}

}  // namespace Reelplot
