#include "player/hack/slide_rail_controller.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "player/hack/pointer_controller.h"
#include "ui/common/custom_fill_range.h"

namespace Reelplot {

namespace {

template <class Part>
Handle<Part> PartOnChild(GameObject& dial, int index) {
    if (dial.ChildCount() <= index)
        return {};
    return Handle<Part>(dial.Child(index).GetComponent<Part>());
}

/// Where a dial position is drawn on the half disc, in degrees from its left end. The needle covers the dial's 0..180
/// with 140 degrees of swing, so a band drawn at the dial's own numbers would stray from the needle by up to 20
/// degrees, and a tap that looks inside a band would be judged outside it: each band is drawn where the needle
/// points at that position.
float DrawnAngle(float dialAngle) {
    return 90 - PointerController::MapZeroTo180ToAngle(dialAngle);
}

}  // namespace

void SlideRailController::Awake() {
    Object().SetActive(false);
}

bool SlideRailController::EnsureModulesResolved() {
    if (!criticalHit)
        criticalHit = PartOnChild<CustomFillRange>(Object(), 1);
    if (!success)
        success = PartOnChild<CustomFillRange>(Object(), 2);
    if (!pointer)
        pointer = PartOnChild<PointerController>(Object(), 3);
    if (!criticalHit)
        LogError("[SlideRailController] 未能解析 criticalHit，请在 Inspector 中手动指定或在第 2 个子物体上挂载 "
                 "CustomFillRange。");
    if (!success)
        LogError("[SlideRailController] 未能解析 Success，请在 Inspector 中手动指定或在第 3 个子物体上挂载 "
                 "CustomFillRange。");
    if (!pointer)
        LogError("[SlideRailController] 未能解析 Pointer，请在 Inspector 中手动指定或在第 4 个子物体上挂载 "
                 "PointerController。");
    return criticalHit && success && pointer;
}

void SlideRailController::Open(float criticalStartAngle, float criticalEndAngle, float successStartAngle,
                               float successEndAngle, float pointerSpeed, float initialAngle) {
    if (!EnsureModulesResolved())
        return;
    Object().SetActive(true);
    pointer->SetAndStartPointer(pointerSpeed, initialAngle);
    // The bands are set up before the dial is first drawn: unset, each would show its whole half ring.
    criticalHit->SetAndStartFill(DrawnAngle(criticalStartAngle), DrawnAngle(criticalEndAngle));
    success->SetAndStartFill(DrawnAngle(successStartAngle), DrawnAngle(successEndAngle));
    StopRoutine(bandRoutine);
    bandRoutine = StartRoutine(BandRoutine(criticalStartAngle, criticalEndAngle, successStartAngle, successEndAngle));
}

/// The bands are drawn again once the dial's layout has settled, and once more a few frames later.
Routine SlideRailController::BandRoutine(float criticalStartAngle, float criticalEndAngle, float successStartAngle,
                                         float successEndAngle) {
    co_await WaitFrames(3);
    if (!EnsureModulesResolved())
        co_return;
    if (criticalHit)
        criticalHit->SetAndStartFill(DrawnAngle(criticalStartAngle), DrawnAngle(criticalEndAngle));
    if (success)
        success->SetAndStartFill(DrawnAngle(successStartAngle), DrawnAngle(successEndAngle));
    co_await WaitFrames(3);
    if (criticalHit)
        criticalHit->SetFillRange(DrawnAngle(criticalStartAngle), DrawnAngle(criticalEndAngle));
    if (success)
        success->SetFillRange(DrawnAngle(successStartAngle), DrawnAngle(successEndAngle));
}

void SlideRailController::StartPointer() {
    if (pointer)
        pointer->ResumePointer();
}

void SlideRailController::PausePointer() {
    if (pointer)
        pointer->StopPointer();
}

void SlideRailController::Close() {
    PausePointer();
    Object().SetActive(false);
}

float SlideRailController::GetCurrentPointerAngleMapped() const {
    if (!pointer)
        return -1;
    return PointerController::MapAngleToZeroTo180(pointer->GetCurrentRotationZ());
}

}  // namespace Reelplot
