/*
 * Keeps the chosen playback speed and the third speed's unlock, and carries both to and from
 * storage. The constructor reads the configured speeds before calling Load, because Load compares
 * the stored speed with the second one. SetSpeed and UnlockTripleSpeed both write back at once
 * through Save.
 */
#include "player/video/video_speed_model.h"

#include "foundation/game_global_config.h"
#include "foundation/storage_manager.h"

#include <cmath>

namespace Reelplot {
namespace {

bool IsNear(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

}  // namespace

VideoSpeedModel::VideoSpeedModel() {
    secondSpeed = GameGlobalConfig::VideoAccSecondSpeed();
    thirdSpeed = GameGlobalConfig::VideoAccThirdSpeed();
    Load();
}

void VideoSpeedModel::Load() {
    hasTripleSpeed = StorageManager::GetInt(TripleSpeedKey, 0) == 1;
    currentSpeed = StorageManager::GetFloat(SpeedKey, 1);
    // With a second speed of 1.5, a stored 3 becomes 1.5 while the third is locked. The lowered
    // value lives only in memory until the next Save.
    if (!hasTripleSpeed && currentSpeed > secondSpeed)
        currentSpeed = secondSpeed;
}

void VideoSpeedModel::SetSpeed(float speed) {
    if (IsNear(speed, 1) || IsNear(speed, secondSpeed) || (hasTripleSpeed && IsNear(speed, thirdSpeed)))
        currentSpeed = speed;
    Save();
}

void VideoSpeedModel::Save() const {
    StorageManager::SetInt(TripleSpeedKey, hasTripleSpeed ? 1 : 0);
    StorageManager::SetFloat(SpeedKey, currentSpeed);
    StorageManager::Save();
}

void VideoSpeedModel::UnlockTripleSpeed() {
    hasTripleSpeed = true;
    Save();
}

std::vector<float> VideoSpeedModel::AvailableSpeeds() const {
    if (hasTripleSpeed)
        return {1, secondSpeed, thirdSpeed};
    return {1, secondSpeed};
}

}  // namespace Reelplot
