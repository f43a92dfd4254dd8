/*
 * Answers each ad id query from a shared record taken from the configuration, falling back field
 * by field to built-in ids. The first query loads the record through `EnsureLoaded`, while
 * `SetFromAdConfigJson` can fill or replace it at any time. Both writers hold the table's lock and
 * parse with `ReadPangle`, and both turn a parse failure into a warning. The `Default` functions
 * bypass the record altogether.
 */
#include "ads/csj_md_ad_position_id.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/json/json_record.h"
#include "foundation/config_manager.h"
#include "foundation/single_instance.h"

#include <mutex>

namespace Reelplot {

namespace {

// The game's own ad account. Several slots share an id.
constexpr const char* appId = "5618723";
constexpr const char* rewardId = "964021587";
constexpr const char* nativeExpressId = "964021603";
constexpr const char* nativeId = "964021611";
constexpr const char* fullScreenId = "964021629";
constexpr const char* splashId = "889403517";
constexpr const char* bannerId = "964021644";
constexpr const char* drawId = "964021652";

// An empty `cache` means that the built-in ids apply. `loaded` is kept apart from it, because a
// finished attempt may have found no record.
struct Table {
    std::mutex lock;
    std::optional<CSJMDAdPositionId::PangleConfigJson> cache;
    bool loaded = false;
};

Table& State() {
    return RunState<Table>();
}

/// The "pangle" object of a whole "AdConfig" text; throws on text that is not JSON or not such a record.
std::optional<CSJMDAdPositionId::PangleConfigJson> ReadPangle(const std::string& text) {
    // Lenient reading, of the root's "pangle" member alone; the result stays empty when the text
    // has none.
    JsonResult<CSJMDAdPositionId::AdConfigPangleRoot> root =
        ParseRecord<CSJMDAdPositionId::AdConfigPangleRoot>(text, JsonReading::Lenient);
    // Turns the parser's error into an exception, which both callers catch and log.
    if (!root.Ok())
        throw std::runtime_error(root.error);
    return std::move(root.value.pangle);
}

/// A field of the taken record, else the built-in id.
std::string Read(std::string CSJMDAdPositionId::PangleConfigJson::*field, const char* defaultValue) {
    // Comes before the record is looked at; without it the first query would see an empty `cache`
    // and return the built-in id.
    CSJMDAdPositionId::EnsureLoaded();
    const Table& table = State();
    // The fallback works per field: with a record that holds only `appId`, `APP_ID` returns the
    // configured value while `M_DRAW_ID` still returns the built-in one.
    return CSJMDAdPositionId::V(table.cache ? (*table.cache).*field : std::string(), defaultValue);
}

}  // namespace

void CSJMDAdPositionId::EnsureLoaded() {
    Table& table = State();
    if (table.loaded)
        return;
    std::scoped_lock guard(table.lock);
    // Checked again under the lock, because another call may have filled the table while this one
    // waited, and a second load could overwrite newer ids.
    if (table.loaded)
        return;
    try {
        // Looks for an existing manager and does not create one. Without it the attempt still
        // counts as done, and the built-in ids apply.
        if (ConfigManager* config = SingleInstance<ConfigManager>::Find()) {
            std::string text;
            if (config->TryGetConfigFileText("AdConfig", text, "GameProduceFiles/Configs/AdConfig", false) &&
                !text.empty()) {
                // Assigned only when the text has a "pangle" object, so `cache` is never
                // overwritten with nothing.
                if (std::optional<PangleConfigJson> pangle = ReadPangle(text))
                    table.cache = std::move(pangle);
            }
        }
    } catch (const std::exception& error) {
        LogWarning("[CSJMDAdPositionId] 从 ConfigManager 加载 AdConfig 失败: {}", error.what());
    }
    // Reached after a failure as well, so a missing or broken document is not read again at every
    // query. From then on only `SetFromAdConfigJson` changes the ids.
    table.loaded = true;
}

void CSJMDAdPositionId::SetFromAdConfigJson(const std::string& adConfigJson) {
    if (adConfigJson.empty())
        return;
    Table& table = State();
    std::scoped_lock guard(table.lock);
    try {
        // The new record replaces the old one whole: a field that the new text leaves out goes
        // back to its built-in id, not to the earlier configured one. If parsing throws, the
        // earlier record stays.
        if (std::optional<PangleConfigJson> pangle = ReadPangle(adConfigJson)) {
            table.cache = std::move(pangle);
            // Keeps a later first query from loading the document over these ids. A text without
            // the object leaves the flag alone, so that load can still happen.
            table.loaded = true;
        }
    } catch (const std::exception& error) {
        LogWarning("[CSJMDAdPositionId] 解析 AdConfig.pangle 失败: {}", error.what());
    }
}

// An id written as "" therefore counts the same as one left out; a configuration cannot blank a
// slot.
std::string CSJMDAdPositionId::V(const std::string& fromConfig, const std::string& defaultValue) {
    return fromConfig.empty() ? defaultValue : fromConfig;
}

std::string CSJMDAdPositionId::APP_ID() {
    return Read(&PangleConfigJson::appId, appId);
}
std::string CSJMDAdPositionId::CSJ_REWARD_V_ID() {
    return Read(&PangleConfigJson::csjRewardVId, rewardId);
}
// Has its own field but shares its fallback with `CSJ_REWARD_V_ID`, so the two differ only when
// the configuration sets them apart.
std::string CSJMDAdPositionId::M_REWARD_VIDEO_V_ID() {
    return Read(&PangleConfigJson::mRewardVideoVId, rewardId);
}
std::string CSJMDAdPositionId::CSJ_NATIVE_EXPRESS_ID() {
    return Read(&PangleConfigJson::csjNativeExpressId, nativeExpressId);
}
std::string CSJMDAdPositionId::CSJ_NATIVE_ID() {
    return Read(&PangleConfigJson::csjNativeId, nativeId);
}
std::string CSJMDAdPositionId::M_NATIVE_NORMAL_ID() {
    return Read(&PangleConfigJson::mNativeNormalId, nativeId);
}
std::string CSJMDAdPositionId::CSJ_ExpressFullScreen_V_ID() {
    return Read(&PangleConfigJson::csjExpressFullScreenVId, fullScreenId);
}
// Shares `fullScreenId` as its fallback with the express full-screen slot above.
std::string CSJMDAdPositionId::M_INTERSTITAL_FULL_SCREEN_ID() {
    return Read(&PangleConfigJson::mInterstitalFullScreenId, fullScreenId);
}
std::string CSJMDAdPositionId::CSJ_SPLASH_V_ID() {
    return Read(&PangleConfigJson::csjSplashVId, splashId);
}
std::string CSJMDAdPositionId::M_SPLASH_EXPRESS_ID() {
    return Read(&PangleConfigJson::mSplashExpressId, splashId);
}
std::string CSJMDAdPositionId::M_SPLASH_BASELINE_APPID() {
    return Read(&PangleConfigJson::mSplashBaselineAppid, splashId);
}
std::string CSJMDAdPositionId::M_SPLASH_BASELINE_ID() {
    return Read(&PangleConfigJson::mSplashBaselineId, splashId);
}
std::string CSJMDAdPositionId::CSJ_BANNER_ID() {
    return Read(&PangleConfigJson::csjBannerId, bannerId);
}
std::string CSJMDAdPositionId::CSJ_NATIVE_BANNER_ID() {
    return Read(&PangleConfigJson::csjNativeBannerId, bannerId);
}
// The third banner query; each has a field of its own, and all three fall back to `bannerId`.
std::string CSJMDAdPositionId::M_BANNER_ID() {
    return Read(&PangleConfigJson::mBannerId, bannerId);
}
std::string CSJMDAdPositionId::M_DRAW_ID() {
    return Read(&PangleConfigJson::mDrawId, drawId);
}

// This and the functions below return the built-in ids without loading or locking anything, so
// they can differ from the queries above once a record is present.
std::string CSJMDAdPositionId::DefaultAppId() {
    return appId;
}
std::string CSJMDAdPositionId::DefaultCsjRewardVId() {
    return rewardId;
}
std::string CSJMDAdPositionId::DefaultMRewardVideoVId() {
    return rewardId;
}
std::string CSJMDAdPositionId::DefaultCsjNativeExpressId() {
    return nativeExpressId;
}
std::string CSJMDAdPositionId::DefaultCsjNativeId() {
    return nativeId;
}
std::string CSJMDAdPositionId::DefaultMNativeNormalId() {
    return nativeId;
}
std::string CSJMDAdPositionId::DefaultCsjExpressFullScreenVId() {
    return fullScreenId;
}
std::string CSJMDAdPositionId::DefaultMInterstitalFullScreenId() {
    return fullScreenId;
}
std::string CSJMDAdPositionId::DefaultCsjSplashVId() {
    return splashId;
}
std::string CSJMDAdPositionId::DefaultMSplashExpressId() {
    return splashId;
}
std::string CSJMDAdPositionId::DefaultMSplashBaselineAppid() {
    return splashId;
}
std::string CSJMDAdPositionId::DefaultMSplashBaselineId() {
    return splashId;
}
std::string CSJMDAdPositionId::DefaultCsjBannerId() {
    return bannerId;
}
std::string CSJMDAdPositionId::DefaultCsjNativeBannerId() {
    return bannerId;
}
std::string CSJMDAdPositionId::DefaultMBannerId() {
    return bannerId;
}
std::string CSJMDAdPositionId::DefaultMDrawId() {
    return drawId;
}

}  // namespace Reelplot
