/*
 * Creates the AdManager object and lays the content's settings over its fields. Each reader leaves
 * its target alone when the key is absent or of the wrong type, so the defaults declared in
 * AdManager stand.
 */
#include "app/scenes/ad_placement.h"

#include "ads/ad_manager.h"
#include "app/scene_settings.h"
#include "engine/scene/game_object.h"

namespace Reelplot {
namespace {

const Json* Setting(const char* field) {
    return CurrentSceneSettings().Field("AdManager", field);
}

void ReadFlag(const char* field, bool& target) {
    if (const Json* value = Setting(field); value && value->is_boolean())
        target = value->get<bool>();
}

void ReadInt(const char* field, int& target) {
    if (const Json* value = Setting(field); value && value->is_number_integer())
        target = value->get<int>();
}

// Starts from the current value, so a missing key passes the range test and changes nothing. With
// last = 3, a setting of 2 is taken, while 7 or -1 keeps the default. The caller must raise last
// when the enumeration grows.
template <class Enumeration>
void ReadEnumeration(const char* field, Enumeration& target, int last) {
    int number = static_cast<int>(target);
    ReadInt(field, number);
    if (number >= 0 && number <= last)
        target = static_cast<Enumeration>(number);
}

}  // namespace

void PlaceAdManager() {
    AdManager& ads = GameObject::Create("AdManager").AddComponent<AdManager>();
    ReadFlag("autoSelectPlatform", ads.autoSelectPlatform);
    ReadEnumeration("manualPlatformChoice", ads.manualPlatformChoice, 3);
    ReadFlag("allowSkipAndGetReward", ads.allowSkipAndGetReward);
    ReadFlag("useInterstitialForRewardAd", ads.useInterstitialForRewardAd);
    ReadEnumeration("startupAdType", ads.startupAdType, 3);
    ReadInt("maxDailyRewardAdCount", ads.maxDailyRewardAdCount);
    ReadInt("WELCOME_BACK_REWARD_AMOUNT", ads.WELCOME_BACK_REWARD_AMOUNT);
    ReadFlag("enableEditorLogManager", ads.enableEditorLogManager);
}

}  // namespace Reelplot
