/*
 * Reads the gold amounts when the component awakes and answers queries from that stored copy. A
 * query takes the section for its ad kind, or a fixed amount when the document or the section is
 * absent, so the getters also work before loading. A failed load is logged and replaced by the
 * fixed amounts.
 */
#include "ads/ad_reward_config_manager.h"

#include "engine/json/json_record.h"
#include "foundation/built_in_text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <stdexcept>

namespace Reelplot {

namespace {

constexpr int defaultRewardAdGold = 2;
constexpr int defaultSplashAdGold = 3;
constexpr int defaultFullScreenAdGold = 4;
constexpr int defaultEditorModeGold = 2;

// The member pointer picks the section. If the document gives only `rewardAd`, with 5 gold, the
// rewarded query returns 5 and the splash query falls back to 3. A section that is present counts
// as it stands, even with 0 gold.
int GoldOf(const std::optional<AdRewardConfig>& config, std::optional<RewardConfig> AdRewardConfig::*section,
           int fallback) {
    if (!config || !((*config).*section))
        return fallback;
    return ((*config).*section)->gold;
}

}  // namespace

AdRewardConfigManager* AdRewardConfigManager::Instance() {
    return SingleInstance<AdRewardConfigManager>::FindOrCreate("AdRewardConfigManager");
}

void AdRewardConfigManager::Awake() {
    // A second instance removes its whole object and returns before it loads anything.
    if (!SingleInstance<AdRewardConfigManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    LoadConfig();
}

void AdRewardConfigManager::OnDestroy() {
    SingleInstance<AdRewardConfigManager>::Unregister(*this);
}

// A reload that fails replaces amounts read earlier with the fixed ones.
void AdRewardConfigManager::ReloadConfig() {
    LoadConfig();
}

void AdRewardConfigManager::LoadConfig() {
    try {
        std::optional<std::string> text = LoadBuiltInText(ConfigResourcePath);
        if (!text) {
            LogManager::LogError("【广告配置】无法找到广告奖励配置文件", LogTag::Ad);
            config = Defaults();
        } else {
            JsonResult<AdRewardConfigWrapper> document =
                ParseRecord<AdRewardConfigWrapper>(*text, JsonReading::Lenient);
            // Thrown so that a parse error ends like other failures: logged below, then the fixed
            // amounts.
            if (!document.Ok())
                throw std::runtime_error(document.error);
            // A valid document without the root section leaves this empty and logs nothing;
            // `GoldOf` then falls back for each kind.
            config = std::move(document.value.adRewardConfig);
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("【广告配置】加载配置文件失败: ") + failure.what(), LogTag::Ad);
        config = Defaults();
    }
    // Set after a fallback too, so it tells that a load ran, not that the document was read.
    isInitialized = true;
}

AdRewardConfig AdRewardConfigManager::Defaults() {
    return {.rewardAd = RewardConfig{defaultRewardAdGold, "激励视频广告金币奖励"},
            .splashAd = RewardConfig{defaultSplashAdGold, "开屏广告金币奖励"},
            .fullScreenAd = RewardConfig{defaultFullScreenAdGold, "插屏广告金币奖励"},
            .editorMode = RewardConfig{defaultEditorModeGold, "编辑器模式金币奖励"}};
}

int AdRewardConfigManager::GetRewardAdGold() const {
    return GoldOf(config, &AdRewardConfig::rewardAd, defaultRewardAdGold);
}

int AdRewardConfigManager::GetSplashAdGold() const {
    return GoldOf(config, &AdRewardConfig::splashAd, defaultSplashAdGold);
}

int AdRewardConfigManager::GetFullScreenAdGold() const {
    return GoldOf(config, &AdRewardConfig::fullScreenAd, defaultFullScreenAdGold);
}

int AdRewardConfigManager::GetEditorModeGold() const {
    return GoldOf(config, &AdRewardConfig::editorMode, defaultEditorModeGold);
}

}  // namespace Reelplot
