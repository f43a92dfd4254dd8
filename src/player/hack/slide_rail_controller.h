#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

class CustomFillRange;
class PointerController;

/// The half dial of the lock-cracking game: a critical band drawn inside a success band, and the swinging needle.
/// It hides its object when created and shows it only while open.
class SlideRailController : public Component {
public:
    /// Else the band on child 1, the band on child 2 and the needle on child 3.
    Handle<CustomFillRange> criticalHit;
    Handle<CustomFillRange> success;
    Handle<PointerController> pointer;

    /// Shows the dial with its bands and puts the needle at `initialAngle`; nothing when a part is missing.
    void Open(float criticalStartAngle, float criticalEndAngle, float successStartAngle, float successEndAngle,
              float pointerSpeed, float initialAngle);
    void StartPointer();
    void PausePointer();
    /// Stops the needle and hides the dial.
    void Close();
    /// Where the needle stands along the dial, 0..180; -1 without a needle.
    float GetCurrentPointerAngleMapped() const;
    /// Looks up the unset parts; false, with an error logged, while one is missing.
    bool EnsureModulesResolved();

    void Awake() override;

private:
    Routine BandRoutine(float criticalStartAngle, float criticalEndAngle, float successStartAngle,
                        float successEndAngle);

    RoutineHandle bandRoutine;
};

}  // namespace Reelplot
