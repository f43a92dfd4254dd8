/*
 * Records a player's session in the analytics: login and game start when the tracker starts,
 * logout when the application quits. `Awake` must settle first whether this copy counts, because
 * the `duplicate` flag it sets is what keeps `Start` and the quit handler silent. The session
 * events carry the local time as text, while the game-start key point is sent without it.
 */
#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "engine/text/date_format.h"
#include "foundation/data_analytics_manager.h"

namespace Reelplot {
namespace {

std::string LocalTimeText() {
    const LocalTime now = ToLocalTime(Now());
    // The offset is converted from seconds to minutes for the date fields: 28800 becomes 480.
    const DateTimeFields fields{now.year,   now.month,  now.day,         now.hour,
                                now.minute, now.second, now.millisecond, now.utcOffsetSeconds / 60};
    return FormatDateTime(fields, "yyyy-MM-dd HH:mm:ss");
}

}  // namespace

// The tracker survives scene loads, so a start scene loaded again brings a copy that removes itself, and the
// session is recorded once a run.
void UserSessionTracker::Awake() {
    for (const UserSessionTracker* other : FindObjectsOfType<UserSessionTracker>(true))
        if (other != this && !other->duplicate && !other->Object().IsMarkedForDestruction()) {
            // The flag is needed besides the destruction, so that a callback still reaching this
            // copy records nothing. Other copies skip a flagged one in their own search, so two
            // trackers cannot both give way to each other.
            duplicate = true;
            Destroy(&Object());
            return;
        }
    DontDestroyOnLoad(Object());
}

void UserSessionTracker::Start() {
    if (duplicate)
        return;
    RecordLogin();
    RecordGameStart();
}

void UserSessionTracker::OnApplicationQuit() {
    if (!duplicate)
        RecordLogout();
}

void UserSessionTracker::RecordLogin() {
    DataAnalyticsManager::RecordEvent("UserLogin", LocalTimeText());
}

void UserSessionTracker::RecordGameStart() {
    DataAnalyticsManager::RecordKeyPoint("启动游戏");
}

void UserSessionTracker::RecordLogout() {
    DataAnalyticsManager::RecordEvent("UserLogout", LocalTimeText());
}

void UserSessionTracker::RecordCustomSessionEvent(const std::string& eventName) {
    DataAnalyticsManager::RecordEvent(eventName, LocalTimeText());
}

}  // namespace Reelplot
