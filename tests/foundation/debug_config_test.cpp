/*
 * Checks how the debug document sets logging, its tags, the repeat interval and the console's
 * visibility. Most tests write a document, call StartGame and run time forward until the loader's
 * object is gone, which marks the end of its work. The loader waits for a configuration manager to
 * answer, for three seconds at most. StartUpLogConfig is tested apart from that, since it returns
 * its result directly without any frame. Each StartRun begins a new run, so managers and console
 * have to be created again after it.
 */
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/debug_config_loader.h"
#include "foundation/debug_console.h"
#include "foundation/log_manager.h"
#include "foundation_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class DebugConfigTest : public FoundationRun {
protected:
    // A development run is required: in any other the console's factory returns null, and
    // StartGame would dereference it.
    DebugConfigTest() { StartRun({.development = true}); }

    /// The managers placed in the start scene, the console of a development build, then the start hook.
    void StartGame(bool withConfigManager = true) {
        logs = &GameObject::Create("LogManager").AddComponent<LogManager>();
        if (withConfigManager) {
            // The server is switched off before the scope closes, so the manager has the setting
            // when it starts.
            ConstructionScope scope;
            ConfigManager& manager = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            manager.useServerConfigIfAvailable = false;
        }
        console = DebugConsole::CreateForDevelopmentBuild();
        // Shown on purpose before the hook runs, so that a console hidden later was hidden by the
        // loader.
        console->SetShown(true);
        DebugConfigLoader::TryApplyDebugConfig();
    }

    // Must come before StartGame, so that the document is there when the loader asks for it.
    void WriteDebugConfig(std::string_view json) { WriteResource("GameProduceFiles/Configs/DebugConfig.json", json); }

    bool LoaderGone() const { return GameObject::Find("[DebugConfigLoader]") == nullptr; }

    LogManager* logs = nullptr;
    DebugConsole* console = nullptr;
};

TEST_F(DebugConfigTest, WithoutADocumentLoggingStaysAsItWasAndTheConsoleHides) {
    StartGame();
    run->Seconds(3.1f);  // Nothing answers: the whole wait.
    EXPECT_TRUE(LoaderGone());
    EXPECT_FALSE(logs->logConfig->enableLogging);
    EXPECT_EQ(logs->DedupIntervalSeconds(), 1);
    EXPECT_FALSE(console->IsShown());
}

TEST_F(DebugConfigTest, SwitchesLoggingOnForTheListedTagsOnly) {
    // "storyplayer" matches without regard to case, and the unknown tag is dropped without
    // spoiling the others.
    WriteDebugConfig(R"({"enableLogManager": true, "enableConsole": true,
                         "enabledLogTags": ["storyplayer", "General", "NoSuchTag"], "dedupIntervalSeconds": 0.25})");
    StartGame();
    // A few frames suffice here: once a manager answers, the loader does not sit out its three
    // seconds.
    run->Frames(3);
    EXPECT_TRUE(LoaderGone());
    EXPECT_TRUE(logs->logConfig->enableLogging);
    EXPECT_TRUE(logs->enableLogging);
    // The tags do not come back in the document's order: General was listed after the other one.
    EXPECT_THAT(logs->GetEnabledTags(), ElementsAre(LogTag::General, LogTag::StoryPlayer));
    EXPECT_EQ(logs->DedupIntervalSeconds(), 0.25f);
    EXPECT_TRUE(console->IsShown());
    EXPECT_TRUE(std::any_of(console->Lines().begin(), console->Lines().end(), [](const DebugConsole::Line& line) {
        return line.text == "【日志排查】 调试控制台可见性: True";
    }));
}

// What the scene hands the log manager before anything runs: the document's switch and tags, or nothing at all
// when it leaves the log off, so that the manager's own configuration stands. Each document is read by a run of its
// own, as a start of the game reads it.
TEST_F(DebugConfigTest, TheStartUpConfigurationIsTheDocumentsWhenItSwitchesTheLogOn) {
    EXPECT_EQ(DebugConfigLoader::StartUpLogConfig(), nullptr) << "no document";
    // A document that cannot be parsed is treated like one that leaves the log off: both give
    // null.
    for (const char* off : {R"({"enableLogManager": false, "enabledLogTags": ["General"]})", "{not json"}) {
        WriteDebugConfig(off);
        StartRun({.development = true});
        EXPECT_EQ(DebugConfigLoader::StartUpLogConfig(), nullptr) << off;
    }
    WriteDebugConfig(R"({"enableLogManager": true, "enabledLogTags": ["checkpoint", "General", "NoSuchTag"]})");
    StartRun({.development = true});
    const std::shared_ptr<LogConfig> config = DebugConfigLoader::StartUpLogConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->enableLogging);
    EXPECT_THAT(config->enabledTags, ElementsAre(LogTag::General, LogTag::CheckPoint));
}

TEST_F(DebugConfigTest, HoldsRepeatsBackForTheConfiguredIntervalWithinBounds) {
    // Zero and negative intervals fall back to the default of 1, 90 is capped at 60, and 0.25 lies
    // within the bounds and is kept.
    for (const auto& [written, expected] :
         std::vector<std::pair<std::string, float>>{{"0", 1}, {"-3", 1}, {"90", 60}, {"0.25", 0.25f}}) {
        StartRun({.development = true});
        // The log stays off in these documents, which shows that the interval is applied
        // regardless of that switch.
        WriteDebugConfig(R"({"enableLogManager": false, "dedupIntervalSeconds": )" + written + "}");
        // Also points logs and console at the objects of the new run; the old pointers belong to
        // the previous one.
        StartGame();
        run->Frames(3);
        EXPECT_EQ(logs->DedupIntervalSeconds(), expected) << written;
        EXPECT_FALSE(logs->logConfig->enableLogging);
    }
}

TEST_F(DebugConfigTest, AnEmptyTagListLetsOnlyTheEngineLogThrough) {
    WriteDebugConfig(R"({"enableLogManager": true, "enabledLogTags": []})");
    StartGame();
    run->Frames(3);
    EXPECT_TRUE(logs->logConfig->enableLogging);
    EXPECT_TRUE(logs->GetEnabledTags().empty());
    // Removes what was logged during the start, so that only the two calls below are compared.
    lines.clear();
    // Even an error is held back here, because no tag is enabled. The line written straight to the
    // engine log carries no tag and passes.
    LogManager::LogError("through the front");
    WriteLog(LogKind::Warning, "straight to the engine");
    EXPECT_THAT(Texts(), ElementsAre("straight to the engine"));
    // The document does not mention the console, and that hides it just as an explicit false
    // would.
    EXPECT_FALSE(console->IsShown());
}

TEST_F(DebugConfigTest, WithoutAConfigurationManagerItWaitsThreeSecondsThenUsesTheBuiltInCopy) {
    WriteDebugConfig(R"({"enableLogManager": true, "enabledLogTags": ["Ad"]})");
    StartGame(false);
    // Just short of the limit: 2.9 seconds leave the loader waiting and logging untouched, and the
    // next 0.2 carry it past 3.
    run->Seconds(2.9f);
    EXPECT_FALSE(LoaderGone());
    EXPECT_FALSE(logs->logConfig->enableLogging);
    run->Seconds(0.2f);
    EXPECT_TRUE(LoaderGone());
    EXPECT_THAT(logs->GetEnabledTags(), ElementsAre(LogTag::Ad));
}

TEST_F(DebugConfigTest, AManagerThatCannotAnswerInTimeEndsTheWaitAtThreeSeconds) {
    StartGame(false);
    // The manager turns up half a second before the limit. The checks at 2.9 and 3.1 seconds show
    // that its arrival does not restart the wait, which would otherwise last until 5.5.
    run->Seconds(2.5f);
    {
        ConstructionScope scope;
        GameObject::Create("ConfigManager").AddComponent<ConfigManager>().useServerConfigIfAvailable = false;
    }
    run->Seconds(0.4f);
    EXPECT_FALSE(LoaderGone());
    run->Seconds(0.2f);
    EXPECT_TRUE(LoaderGone());
    EXPECT_FALSE(console->IsShown());
}

TEST_F(DebugConfigTest, TheConsoleKeepsTheLatestLinesThatPassTheFilter) {
    logs = &GameObject::Create("LogManager").AddComponent<LogManager>();
    console = DebugConsole::CreateForDevelopmentBuild();
    ASSERT_TRUE(console);
    EXPECT_FALSE(console->IsShown());
    EXPECT_EQ(console->Object().Tag(), "DebugConsole");
    // Three lines will pass the filter, so the oldest must give way.
    console->maxLines = 2;
    int changes = 0;
    console->OnLinesChanged.Add(nullptr, [&changes] { ++changes; });
    // Neither kept nor counted as a change, since logging is still off.
    WriteLog(LogKind::Info, "muted while logging is off");
    logs->SetConfigLoggingEnabled(true);
    for (const char* text : {"one", "two", "three"})
        WriteLog(LogKind::Warning, text);
    EXPECT_THAT(console->Lines(), ElementsAre(DebugConsole::Line{LogKind::Warning, "two"},
                                              DebugConsole::Line{LogKind::Warning, "three"}));
    // One notification for each accepted line; dropping "one" to make room for "three" does not
    // raise another.
    EXPECT_EQ(changes, 3);
    console->Toggle();
    EXPECT_TRUE(console->IsShown());
    console->Clear();
    EXPECT_TRUE(console->Lines().empty());

    // Default options make a run that is not a development build, where no console is created.
    StartRun();
    EXPECT_EQ(DebugConsole::CreateForDevelopmentBuild(), nullptr);
}

}  // namespace
}  // namespace Reelplot::Testing
