/*
 * Checks how GameGlobalConfig turns the GameFuncConfig document into typed settings. Each document
 * is a list of names with text values, written as a built-in resource or put on a local server,
 * then handed over by a ConfigManager when Initialize is called. The first eight entries must all
 * be present for Initialize to succeed, while later ones may be absent and then keep their
 * defaults. Settings are read through static getters, so tests that try several documents start a
 * new run for each one.
 */
#include "config_server.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation_run.h"
#include "support/func_config.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using Entry = FuncEntry;
using Item = GameGlobalConfig::CurrencyRechargeItemConfig;

/// The eight positional entries with every value written, as a shipped document has them.
std::vector<Entry> FullEntries() {
    // Order matters as well as names: tests below reach entries by index, with 3 for the dialogue
    // entry, 4 for the death page, 5 for the double-click skip and 8 for the first entry after
    // these.
    return {
        {"视频加速", {"是", "否", "2", "4"}},
        {"死亡广告", {"是", "Splash"}},
        {"常驻变量", {"是", "竖列", "是", "#00ff00", "12.5"}},
        {"对话", {"是", "0.08", "0.04", "1", "是"}},
        {"死亡页面", {"检查点界面"}},
        {"双击跳过", {"否"}},
        {"激励广告按钮", {"是", "coin；gem", "10;x;2.5", "3"}},
        {"跳过按钮", {"是", "否", "是", "是"}},
    };
}

class GameGlobalConfigTest : public FoundationRun {
protected:
    /// A started configuration manager, offline, with the document as its built-in copy.
    ConfigManager& ManagerWith(const std::vector<Entry>& entries) {
        // Has to come before the manager, since a run lists its built-in resources at the first
        // look-up and a file written later would not be found.
        WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", FuncConfigDocument(entries));
        return Manager();
    }

    ConfigManager& Manager(const std::function<void(ConfigManager&)>& setUp = {}) {
        ConfigManager& manager = AddOfflineConfigManager(setUp);
        // Gives the manager its first frame, so tests see it past start-up and not halfway
        // through.
        run->Frames(1);
        return manager;
    }

    /// Applies the entries on top of the full document.
    void Apply(std::vector<Entry> changes) {
        // An entry with a known name replaces the full one in place, values and all, so a shorter
        // list really shortens it and the order is kept. An unknown name is appended after the
        // eight.
        std::vector<Entry> entries = FullEntries();
        for (Entry& change : changes) {
            const auto at = std::find_if(entries.begin(), entries.end(),
                                         [&change](const Entry& entry) { return entry.first == change.first; });
            if (at != entries.end())
                *at = std::move(change);
            else
                entries.push_back(std::move(change));
        }
        ManagerWith(entries);
        GameGlobalConfig::Initialize();
    }
};

TEST_F(GameGlobalConfigTest, WithoutADocumentEverySettingKeepsItsDefault) {
    EnableLogging();
    GameGlobalConfig::Initialize();  // No manager yet: a later call tries again.
    EXPECT_TRUE(Logged("[GameGlobalConfig] ConfigManager.Instance 为空，无法加载GameFuncConfig"));
    Manager();
    GameGlobalConfig::Initialize();
    // A missing document does not count as initialised, yet the getters below still answer with
    // their defaults.
    EXPECT_FALSE(GameGlobalConfig::IsInitialized());
    EXPECT_TRUE(Logged("无法从ConfigManager或Resources获取GameFuncConfig，功能配置不可用"));
    // The table test further down relies on these same defaults, for instance 1.5 for the second
    // speed and 0.1 for the typing speed, when a value can't be read.
    EXPECT_TRUE(GameGlobalConfig::VideoAcc());
    EXPECT_EQ(GameGlobalConfig::VideoAccSecondSpeed(), 1.5f);
    EXPECT_EQ(GameGlobalConfig::DeathAdType(), DeathAdType::Rewarded);
    EXPECT_EQ(GameGlobalConfig::FontColor(), "ffffff");
    EXPECT_EQ(GameGlobalConfig::TypingSpeed(), 0.1f);
    EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::GAME);
    EXPECT_EQ(GameGlobalConfig::RewardedAdTimes(), -1);
    EXPECT_TRUE(GameGlobalConfig::IsGoStraightToGame());
    // The accelerated typing sound has no default path of its own; it follows the ordinary typing
    // sound.
    EXPECT_EQ(GameGlobalConfig::TypingAccSfxPath(), GameGlobalConfig::TypingSfxPath());
    EXPECT_EQ(GameGlobalConfig::ButtonSePath(), "Audio/UI/Notion_01");
    EXPECT_EQ(GameGlobalConfig::CurrencyAdRewardAmount(), 5);
    EXPECT_EQ(GameGlobalConfig::ButtonVibrationIntensity(), 50);
}

TEST_F(GameGlobalConfigTest, ReadsThePositionalEntries) {
    ManagerWith(FullEntries());
    GameGlobalConfig::Initialize();
    EXPECT_TRUE(GameGlobalConfig::IsInitialized());
    EXPECT_TRUE(GameGlobalConfig::VideoAcc());
    EXPECT_FALSE(GameGlobalConfig::VideoAccSecondTimeOnly());
    EXPECT_EQ(GameGlobalConfig::VideoAccSecondSpeed(), 2);
    EXPECT_EQ(GameGlobalConfig::VideoAccThirdSpeed(), 4);
    EXPECT_EQ(GameGlobalConfig::DeathAdType(), DeathAdType::Splash);
    EXPECT_EQ(GameGlobalConfig::DisplalyType(), ReVariableDisPlayType::VERTICAL);
    EXPECT_TRUE(GameGlobalConfig::IsAllDisplay());
    // The leading "#" is dropped, so callers get six bare hex digits.
    EXPECT_EQ(GameGlobalConfig::FontColor(), "00ff00");
    EXPECT_EQ(GameGlobalConfig::ResidentVariableYOffset(), 12.5f);
    EXPECT_EQ(GameGlobalConfig::TypingSpeed(), 0.08f);
    EXPECT_EQ(GameGlobalConfig::TypingSpeedAcc(), 0.04f);
    EXPECT_EQ(GameGlobalConfig::TextWaitTime(), 1);
    EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::CHECKPOINT);
    EXPECT_FALSE(GameGlobalConfig::IsTwoClickSkipVideo());
    EXPECT_TRUE(GameGlobalConfig::IsRewardedAdButton());
    // The full-width semicolon separates list items just as the ASCII one does.
    EXPECT_THAT(GameGlobalConfig::RewardedAdVariableNameArr(), ElementsAre("coin", "gem"));
    // The item "x" is no number and is dropped rather than read as 0, so three written items give
    // two values.
    EXPECT_THAT(GameGlobalConfig::RewardedAdVariableAddValueArr(), ElementsAre(10, 2.5f));
    EXPECT_EQ(GameGlobalConfig::RewardedAdTimes(), 3);
    EXPECT_TRUE(GameGlobalConfig::IsSkipVideoButton());
    EXPECT_FALSE(GameGlobalConfig::IsOnlyVideoSkip());
    // Needs the fourth value: the table test gives this entry three times "是" and expects false.
    EXPECT_TRUE(GameGlobalConfig::IsSecondTimeSkip());
    EXPECT_TRUE(GameGlobalConfig::IsGoStraightToGame());  // Only eight entries: the later ones keep their defaults.
    EXPECT_FALSE(GameGlobalConfig::IsButtonSE());
}

TEST_F(GameGlobalConfigTest, AppliesTheValueRulesOfEachSetting) {
    // A case is one entry laid over the full document and the checks to run once it has been
    // applied. The checks need no captures, since the getters are static.
    struct Case {
        Entry entry;
        std::function<void()> check;
    };
    const Case cases[] = {
        {{"视频加速", {""}}, [] { EXPECT_TRUE(GameGlobalConfig::VideoAcc()); }},
        {{"视频加速", {"abc", "maybe", " ", "0.01"}},
         [] {
             // Text that is neither yes nor no leaves the default, which differs by setting: "abc"
             // keeps true here, while "maybe" keeps false for the next one.
             EXPECT_TRUE(GameGlobalConfig::VideoAcc());
             EXPECT_FALSE(GameGlobalConfig::VideoAccSecondTimeOnly());
             // A blank keeps the default 1.5, while a readable number below the minimum is raised
             // to it: 0.01 becomes 0.1.
             EXPECT_EQ(GameGlobalConfig::VideoAccSecondSpeed(), 1.5f);
             EXPECT_EQ(GameGlobalConfig::VideoAccThirdSpeed(), 0.1f);
         }},
        {{"视频加速", {"否", "是", "0,5"}},
         [] {
             EXPECT_FALSE(GameGlobalConfig::VideoAcc());
             EXPECT_TRUE(GameGlobalConfig::VideoAccSecondTimeOnly());
             EXPECT_EQ(GameGlobalConfig::VideoAccSecondSpeed(), 1.5f);  // Only "." marks decimals.
         }},
        {{"死亡广告", {"否", ""}},
         [] {
             EXPECT_FALSE(GameGlobalConfig::DeathAd());
             EXPECT_EQ(GameGlobalConfig::DeathAdType(), DeathAdType::Rewarded);
         }},
        {{"常驻变量", {"否", "斜排", "否", " #FF 00aa", ""}},
         [] {
             EXPECT_FALSE(GameGlobalConfig::DisplayReVariable());
             // An unknown layout name falls back to horizontal and does not make the document
             // fail.
             EXPECT_EQ(GameGlobalConfig::DisplalyType(), ReVariableDisPlayType::HORIZONTAL);
             // Inner blanks and the "#" are removed and letters lowered before the digits are
             // judged. The five digits "12345" in the next case fail that test and give white.
             EXPECT_EQ(GameGlobalConfig::FontColor(), "ff00aa");
             EXPECT_EQ(GameGlobalConfig::ResidentVariableYOffset(), 0);
         }},
        {{"常驻变量", {"是", "横排", "是", "12345"}}, [] { EXPECT_EQ(GameGlobalConfig::FontColor(), "ffffff"); }},
        {{"对话", {"否", "0.03", "0.08", "-2", "否"}},
         [] {
             // The two speeds are put in order, whichever way round they are written: the longer
             // delay, 0.08, becomes the normal one and the shorter, 0.03, the accelerated one.
             EXPECT_EQ(GameGlobalConfig::TypingSpeed(), 0.08f);
             EXPECT_EQ(GameGlobalConfig::TypingSpeedAcc(), 0.03f);
             // A negative wait is raised to 0.
             EXPECT_EQ(GameGlobalConfig::TextWaitTime(), 0);
             EXPECT_FALSE(GameGlobalConfig::IsClickVideoSkip());
         }},
        {{"对话", {"是", "", "x", "", "是"}},
         [] {
             EXPECT_EQ(GameGlobalConfig::TypingSpeed(), 0.1f);
             EXPECT_EQ(GameGlobalConfig::TypingSpeedAcc(), 0.05f);
         }},
        {{"死亡页面", {"回到起点"}}, [] { EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::START_POINT); }},
        {{"死亡页面", {"别处"}}, [] { EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::GAME); }},
        {{"激励广告按钮", {"", " ", "", "many"}},
         [] {
             EXPECT_FALSE(GameGlobalConfig::IsRewardedAdButton());
             EXPECT_TRUE(GameGlobalConfig::RewardedAdVariableNameArr().empty());
             // A count that is no number gives -1, the same value as without a document.
             EXPECT_EQ(GameGlobalConfig::RewardedAdTimes(), -1);
         }},
        {{"跳过按钮", {"是", "是", "是"}}, [] { EXPECT_FALSE(GameGlobalConfig::IsSecondTimeSkip()); }},
    };
    for (const Case& item : cases) {
        // Names the entry and its values in a failure message, since the checks share the same few
        // lines for every case.
        SCOPED_TRACE(item.entry.first + ": " + FuncConfigDocument({item.entry}));
        // A fresh run removes the previous case's manager and document, so that the next one is
        // neither read from the old copy nor refused as a second manager.
        StartRun();
        Apply({item.entry});
        EXPECT_TRUE(GameGlobalConfig::IsInitialized());
        item.check();
    }
}

TEST_F(GameGlobalConfigTest, ReadsTheLaterEntriesWhenTheListHoldsThem) {
    std::vector<Entry> entries = FullEntries();
    // Blanks around the word and its case are ignored, so this reads as yes.
    entries.push_back({"直接进入游戏", {" TRUE "}});
    // The typing sound keeps just the file name: folder and ".wav" go, and "click" is placed under
    // the sound effects folder. The button sound below keeps its folder and loses only the
    // extension.
    entries.push_back({"打字音效", {"否", "Assets/Resources/Audio/click.wav", "", "1.5", "-1"}});
    entries.push_back({"按钮音效", {"是", "GameProduceFiles/Audio/tick.mp3", "0.25"}});
    ManagerWith(entries);
    GameGlobalConfig::Initialize();
    EXPECT_TRUE(GameGlobalConfig::IsGoStraightToGame());
    EXPECT_FALSE(GameGlobalConfig::TypingSfxEnabled());
    EXPECT_EQ(GameGlobalConfig::TypingSfxPath(),
              "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/click");
    EXPECT_EQ(GameGlobalConfig::TypingAccSfxPath(), GameGlobalConfig::TypingSfxPath());
    // Out-of-range numbers are brought to the nearest limit: volume 1.5 becomes 1 and interval -1
    // becomes 0.
    EXPECT_EQ(GameGlobalConfig::TypingSfxVolume(), 1);
    EXPECT_EQ(GameGlobalConfig::TypingSfxMinInterval(), 0);
    EXPECT_TRUE(GameGlobalConfig::IsButtonSE());
    EXPECT_EQ(GameGlobalConfig::ButtonSePath(), "GameProduceFiles/Audio/tick");
    EXPECT_EQ(GameGlobalConfig::ButtonSeVolume(), 0.25f);

    for (const auto& [written, expected] :
         std::vector<std::pair<std::string, bool>>{{"1", true}, {"否", false}, {"No", true}, {"0", false}}) {
        // The values alternate between true and false, so a setting carried over from the previous
        // round would show up as a wrong result.
        StartRun();
        // Index 8 is the entry appended first above; replacing it in place leaves the sound
        // entries where they were.
        entries[8] = {"直接进入游戏", {written}};
        ManagerWith(entries);
        GameGlobalConfig::Initialize();
        EXPECT_EQ(GameGlobalConfig::IsGoStraightToGame(), expected) << written;  // "No" keeps the default.
    }
}

TEST_F(GameGlobalConfigTest, ReadsTheNamedEntries) {
    // An item is price, gold and address. The text splits at the first two bars, so "6|60|pay/a|b"
    // keeps the bar in its address; the item with price 0 is dropped and the last address is
    // trimmed.
    Apply({{"金币充值面板配置", {"是", "6|60|pay/a|b；0|10|x;12|130| https://pay/c ", "是", "否", "-3", "0"}},
           {"货币广告奖励配置", {"否", "12"}},
           {"按钮震动", {"是", "250", "-5"}},
           {"自动进入下一节点", {"是"}},
           {"Legacy自动停止BGM", {"是"}}});
    EXPECT_TRUE(GameGlobalConfig::IsCurrencyRechargeEnabled());
    EXPECT_THAT(GameGlobalConfig::CurrencyRechargeItems(),
                ElementsAre(Item{6, 60, "pay/a|b"}, Item{12, 130, "https://pay/c"}));
    EXPECT_TRUE(GameGlobalConfig::IsCurrencyRechargeAuditMode());
    EXPECT_FALSE(GameGlobalConfig::IsCurrencyAdRewardEnabled());
    // A negative daily limit such as -3 is brought to -1.
    EXPECT_EQ(GameGlobalConfig::CurrencyAdDailyMaxCount(), -1);
    // The recharge entry also carries an amount, here "0", but the separate reward entry's 12
    // takes precedence.
    EXPECT_EQ(GameGlobalConfig::CurrencyAdRewardAmount(), 12);
    EXPECT_TRUE(GameGlobalConfig::IsButtonVibration());
    // Intensity is capped at 100 and the duration can't fall below 0.
    EXPECT_EQ(GameGlobalConfig::ButtonVibrationIntensity(), 100);
    EXPECT_EQ(GameGlobalConfig::ButtonVibrationDurationMs(), 0);
    EXPECT_TRUE(GameGlobalConfig::IsAutoNextNode());
    EXPECT_TRUE(GameGlobalConfig::LegacyAutoStopBgm());

    StartRun();
    Apply({{"金币充值面板配置",
            {"", R"({"list":[{"price":6,"gold":60,"url":" u "},{"price":0,"gold":1},{"price":3,"gold":30}]})", "", "",
             "4", "0"}}});
    EXPECT_FALSE(GameGlobalConfig::IsCurrencyRechargeEnabled());
    // The items may also be written as JSON. A price of 0 drops the item here too, while a missing
    // address does not.
    EXPECT_THAT(GameGlobalConfig::CurrencyRechargeItems(), ElementsAre(Item{6, 60, "u"}, Item{3, 30, ""}));
    EXPECT_TRUE(GameGlobalConfig::IsCurrencyAdRewardEnabled());
    EXPECT_EQ(GameGlobalConfig::CurrencyAdDailyMaxCount(), 4);
    // With no separate reward entry, the recharge entry's own amount counts, and 0 is raised to 1.
    EXPECT_EQ(GameGlobalConfig::CurrencyAdRewardAmount(), 1);
}

TEST_F(GameGlobalConfigTest, ATooShortDocumentIsAppliedUpToTheGapAndLoggedAsFailed) {
    std::vector<Entry> entries = FullEntries();
    // Cuts the dialogue entry from five values to two, so reading breaks off in the middle of the
    // list: entry 1, the death ad, has been applied by then, while entry 4, the death page, has
    // not.
    entries[3].second.resize(2);
    ManagerWith(entries);
    // Added after the configuration manager but before Initialize, which writes the line checked
    // below.
    EnableLogging();
    GameGlobalConfig::Initialize();
    EXPECT_FALSE(GameGlobalConfig::IsInitialized());
    EXPECT_EQ(GameGlobalConfig::DeathAdType(), DeathAdType::Splash);  // Read before the gap.
    EXPECT_TRUE(GameGlobalConfig::IsClickAcc());
    EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::GAME);  // After it.
    EXPECT_TRUE(Logged("[GameGlobalConfig] 解析GameFuncConfig失败（来源:"));

    StartRun();
    // Now the gap is a missing sixth entry. With the dialogue entry whole again, reading gets as
    // far as the death page, the last of the five, and then fails.
    entries.resize(5);
    entries[3] = FullEntries()[3];
    ManagerWith(entries);
    GameGlobalConfig::Initialize();
    EXPECT_FALSE(GameGlobalConfig::IsInitialized());
    EXPECT_EQ(GameGlobalConfig::DeathPage(), DeathPage::CHECKPOINT);
}

TEST_F(GameGlobalConfigTest, AppliesAFreshCopyThatTheConfigurationManagerAnnounces) {
    ConfigServer server;
    std::vector<Entry> entries = FullEntries();
    // The built-in copy is written before entry 5 is changed, so it says no to the double-click
    // skip while the server's copy says yes.
    WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", FuncConfigDocument(entries));
    entries[5] = {"双击跳过", {"是"}};
    server.Set("GameFuncConfig.json", FuncConfigDocument(entries));
    ConfigManager* manager = nullptr;
    {
        // The address and the mapping must be set before the manager starts, or it would start
        // with its own values for both.
        ConstructionScope scope;
        manager = &GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
        manager->serverUrl = server.Url();
        manager->configFileMappings = {{"GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"}};
    }
    GameGlobalConfig::Initialize();  // As the start-up manager does, before the manager's first frame.
    EXPECT_TRUE(GameGlobalConfig::IsInitialized());
    // Still the built-in answer: Initialize does not wait for the server.
    EXPECT_FALSE(GameGlobalConfig::IsTwoClickSkipVideo());
    // Frames of this run wait for new requests, which lets a fixed number of them cover the
    // download.
    run->Frames(3);
    // Initialize is not called again; the manager's announcement alone applies the newer copy.
    EXPECT_TRUE(GameGlobalConfig::IsTwoClickSkipVideo());
    EXPECT_TRUE(GameGlobalConfig::IsInitialized());
    EXPECT_TRUE(manager->IsConfigFileLoaded("GameFuncConfig"));
}

TEST(GameGlobalConfigNames, NormalisesDocumentNames) {
    // Outer blanks, the folder and the extension in either case are removed and the rest is
    // lowered, so different spellings of one document compare equal.
    EXPECT_EQ(GameGlobalConfig::NormalizeConfigName(" Configs/GameFuncConfig.JSON "), "gamefuncconfig");
    EXPECT_EQ(GameGlobalConfig::NormalizeConfigName("GameFuncConfig2"), "gamefuncconfig2");
    // With nothing after the slash there is no file name to take, so the text stays as it is.
    EXPECT_EQ(GameGlobalConfig::NormalizeConfigName("a/"), "a/");
    EXPECT_EQ(GameGlobalConfig::NormalizeConfigName(""), "");
}

}  // namespace
}  // namespace Reelplot::Testing
