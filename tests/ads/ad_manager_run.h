#pragma once

#include "ads/ad_manager.h"
#include "ads/example.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "story/variable_ports.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// The gold balance, as the currency would keep it.
class FakeGold : public Component, public GoldOwner {
public:
    int GetGold() override { return gold; }
    void SetGold(int amount) override { gold = amount; }
    void AddGold(int amount, Done done) override {
        const bool added = amount > 0;
        if (added)
            gold += amount;
        if (done)
            done(added, gold);
    }
    void SubtractGold(int amount, Done done) override {
        const bool taken = amount > 0 && amount <= gold;
        if (taken)
            gold -= amount;
        if (done)
            done(taken, gold);
    }
    bool HasEnoughGold(int amount) override { return gold >= amount; }

    int gold = 0;
};

struct AdRunSetup {
    bool withBridge = true;
    /// The bridge starts the network at once, as after the player's consent.
    bool networkStarts = true;
    /// The content's "AdConfig", read through an offline configuration manager; none without.
    std::string adConfig;
    std::string startTime = "2026-03-05T14:03:07";
    std::function<void(AdManager&)> settings;
};

/// One stepped run of the game for each test, with the ad network's stand-in, the ad bridge (started without
/// waiting for consent) and the ad manager. Every event of the manager and every toast is written into `journal` in
/// the order they happen; every log line is kept in `lines`.
class AdManagerRun : public ::testing::Test {
protected:
    ~AdManagerRun() override { run.reset(); }

    /// Starts the run and brings the manager up, with the ad network ready.
    void Start(AdRunSetup setup = {}) {
        if (!setup.adConfig.empty())
            folder.Write("content/resources/GameProduceFiles/Configs/AdConfig.json", setup.adConfig);
        run.reset();
        LaunchOptions options;
        options.dataFolder = folder / "data";
        options.contentFolder = folder / "content";
        options.startTime = setup.startTime;
        run = std::make_unique<EngineRun>(std::move(options));
        StartEngineServices();
        SetEngineLogOutput([this](LogKind, std::string_view text) { Heard(text); });
        LogManager& log = GameObject::Create("LogManager").AddComponent<LogManager>();
        log.SetConfigLoggingEnabled(true);
        log.logConfig->EnableAllTags();
        log.SetDedupIntervalSeconds(0);
        if (!setup.adConfig.empty()) {
            ConstructionScope scope;
            ConfigManager& config = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            config.forceUseLocalConfig = true;
            config.preloadConfigFiles = false;
        }
        gold = &GameObject::Create("Gold").AddComponent<FakeGold>();
        Port<GoldOwner>::Connect(*gold);
        if (setup.withBridge) {
            GameObject& bridgeObject = GameObject::Create("AdBridge");
            bridgeObject.SetActive(false);
            bridge = &bridgeObject.AddComponent<Example>();
            bridge->testMode = setup.networkStarts;
            bridgeObject.SetActive(true);
        }
        GameObject& managerObject = GameObject::Create("AdManager");
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<AdManager>();
        if (setup.settings)
            setup.settings(*manager);
        managerObject.SetActive(true);
        Listen();
        run->Frames(1);
        if (setup.withBridge && setup.networkStarts)
            run->Seconds(1);  // The network starts.
        journal.clear();
        lines.clear();
    }

    Engine::AdStandIn& Network() { return *Engine::RunningAdStandIn(); }

    /// From now on every ad ends this way after a second on screen.
    void AdsEnd(Engine::AdOutcome outcome) { Network().SetOutcome(outcome, 1); }

    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    /// The journal since the last call, and a fresh one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::unique_ptr<EngineRun> run;
    TempFolder folder;
    Handle<AdManager> manager;
    Handle<Example> bridge;
    Handle<FakeGold> gold;
    std::vector<std::string> journal;
    std::vector<std::string> lines;

private:
    void Heard(std::string_view text) {
        lines.emplace_back(text);
        // Without a toast manager in the scene, a toast is logged with its text.
        constexpr std::string_view toastMark = "无法显示Toast消息: ";
        if (const size_t at = text.find(toastMark); at != text.npos) {
            std::string_view message = text.substr(at + toastMark.size());
            message = message.substr(0, message.find("</color>"));
            journal.push_back("toast " + std::string(message));
        }
    }

    void Note(Event<>& event, std::string name) {
        event.Add(nullptr, [this, name] { journal.push_back(name); });
    }

    void Listen() {
        AdManager& ads = *manager;
        Note(ads.onRewardedVideo, "onRewardedVideo");
        Note(ads.onRewardVideoClose, "onRewardVideoClose");
        Note(ads.onSplashClose, "onSplashClose");
        Note(ads.onAdLoaded, "onAdLoaded");
        Note(ads.onAdShow, "onAdShow");
        Note(ads.onAdClose, "onAdClose");
        Note(ads.onRewardGranted, "onRewardGranted");
        Note(ads.onAdSuccess, "onAdSuccess");
        Note(ads.onSkipableRewardVideo, "onSkipableRewardVideo");
        Note(ads.onSkipableRewardVideoClose, "onSkipableRewardVideoClose");
        Note(ads.onInterstitialAdShow, "onInterstitialAdShow");
        Note(ads.onInterstitialAdClose, "onInterstitialAdClose");
        Note(ads.onDailyAdCountChanged, "onDailyAdCountChanged");
        ads.onAdError.Add(nullptr, [this](std::string message) { journal.push_back("onAdError " + message); });
    }
};

}  // namespace Reelplot::Testing
