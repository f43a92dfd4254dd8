#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// The ad network's application id and ad slot ids: those of the "pangle" object of "AdConfig" where it gives
/// them, else the ids of the game's own ad account. Loads itself from the configuration at the first read, once;
/// `SetFromAdConfigJson` replaces the ids whenever the ad manager has read the document again.
class CSJMDAdPositionId {
public:
    /// The "pangle" object of "AdConfig"; every field is text, empty when absent.
    struct PangleConfigJson {
        std::string appId;
        std::string csjRewardVId;
        std::string csjRewardHId;
        std::string mRewardVideoVId;
        std::string mRewardVideoHId;
        std::string csjNativeExpressId;
        std::string csjNativeId;
        std::string mNativeNormalId;
        std::string mNativeExpressId;
        std::string csjExpressFullScreenVId;
        std::string csjExpressFullScreenHId;
        std::string mInterstitalFullScreenId;
        std::string mInterstitalFullScreenId2;
        std::string mInterstitalFullScreenId3;
        std::string csjSplashVId;
        std::string csjSplashHId;
        std::string mSplashExpressId;
        std::string mSplashBaselineAppid;
        std::string mSplashBaselineId;
        std::string csjBannerId;
        std::string csjNativeBannerId;
        std::string mBannerId;
        std::string csjDrawId;
        std::string mDrawId;

        template <class Fields>
        void Describe(Fields& f);
    };

    /// The document's root, as far as the table reads it.
    struct AdConfigPangleRoot {
        std::optional<PangleConfigJson> pangle;

        template <class Fields>
        void Describe(Fields& f) {
            f("pangle", pangle);
        }
    };

    static void EnsureLoaded();
    /// Takes the "pangle" object of a whole "AdConfig" text; a text without one changes nothing.
    static void SetFromAdConfigJson(const std::string& adConfigJson);
    /// `fromConfig` unless it is empty, else `defaultValue`.
    static std::string V(const std::string& fromConfig, const std::string& defaultValue);

    static std::string APP_ID();
    static std::string CSJ_REWARD_V_ID();
    static std::string M_REWARD_VIDEO_V_ID();
    static std::string CSJ_NATIVE_EXPRESS_ID();
    static std::string CSJ_NATIVE_ID();
    static std::string M_NATIVE_NORMAL_ID();
    static std::string CSJ_ExpressFullScreen_V_ID();
    static std::string M_INTERSTITAL_FULL_SCREEN_ID();
    static std::string CSJ_SPLASH_V_ID();
    static std::string M_SPLASH_EXPRESS_ID();
    static std::string M_SPLASH_BASELINE_APPID();
    static std::string M_SPLASH_BASELINE_ID();
    static std::string CSJ_BANNER_ID();
    static std::string CSJ_NATIVE_BANNER_ID();
    static std::string M_BANNER_ID();
    static std::string M_DRAW_ID();

    // The game's own ad account.
    static std::string DefaultAppId();
    static std::string DefaultCsjRewardVId();
    static std::string DefaultMRewardVideoVId();
    static std::string DefaultCsjNativeExpressId();
    static std::string DefaultCsjNativeId();
    static std::string DefaultMNativeNormalId();
    static std::string DefaultCsjExpressFullScreenVId();
    static std::string DefaultMInterstitalFullScreenId();
    static std::string DefaultCsjSplashVId();
    static std::string DefaultMSplashExpressId();
    static std::string DefaultMSplashBaselineAppid();
    static std::string DefaultMSplashBaselineId();
    static std::string DefaultCsjBannerId();
    static std::string DefaultCsjNativeBannerId();
    static std::string DefaultMBannerId();
    static std::string DefaultMDrawId();
};

template <class Fields>
void CSJMDAdPositionId::PangleConfigJson::Describe(Fields& f) {
    f("appId", appId);
    f("csjRewardVId", csjRewardVId);
    f("csjRewardHId", csjRewardHId);
    f("mRewardVideoVId", mRewardVideoVId);
    f("mRewardVideoHId", mRewardVideoHId);
    f("csjNativeExpressId", csjNativeExpressId);
    f("csjNativeId", csjNativeId);
    f("mNativeNormalId", mNativeNormalId);
    f("mNativeExpressId", mNativeExpressId);
    f("csjExpressFullScreenVId", csjExpressFullScreenVId);
    f("csjExpressFullScreenHId", csjExpressFullScreenHId);
    f("mInterstitalFullScreenId", mInterstitalFullScreenId);
    f("mInterstitalFullScreenId2", mInterstitalFullScreenId2);
    f("mInterstitalFullScreenId3", mInterstitalFullScreenId3);
    f("csjSplashVId", csjSplashVId);
    f("csjSplashHId", csjSplashHId);
    f("mSplashExpressId", mSplashExpressId);
    f("mSplashBaselineAppid", mSplashBaselineAppid);
    f("mSplashBaselineId", mSplashBaselineId);
    f("csjBannerId", csjBannerId);
    f("csjNativeBannerId", csjNativeBannerId);
    f("mBannerId", mBannerId);
    f("csjDrawId", csjDrawId);
    f("mDrawId", mDrawId);
}

}  // namespace Reelplot
