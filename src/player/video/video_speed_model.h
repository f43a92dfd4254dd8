#pragma once

#include <vector>

namespace Reelplot {

/// The playback speeds, the one chosen and whether the third is unlocked; the choice and the unlock persist.
class VideoSpeedModel {
public:
    static constexpr const char* TripleSpeedKey = "VideoSpeed_TripleUnlocked";
    static constexpr const char* SpeedKey = "VideoSpeed_Current";

    /// Takes the second and third speeds from the global settings, then loads.
    VideoSpeedModel();

    /// Restores the stored state; a stored speed above the second is brought down while the third is locked.
    void Load();
    /// Accepts a speed within 0.01 of an available one, kept as given; saves in any case.
    void SetSpeed(float speed);
    void Save() const;
    void UnlockTripleSpeed();

    float CurrentSpeed() const { return currentSpeed; }
    bool HasTripleSpeed() const { return hasTripleSpeed; }
    std::vector<float> AvailableSpeeds() const;

    float secondSpeed = 1.5f;
    float thirdSpeed = 3;

private:
    float currentSpeed = 1;
    bool hasTripleSpeed = false;
};

}  // namespace Reelplot
