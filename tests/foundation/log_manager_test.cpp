/*
 * Checks which lines LogManager lets through and how they look once they reach the engine's log,
 * where the fixture collects them. A line has to pass the configuration's switch and its tag,
 * Debug lines also need a development build, and repeated Debug and Info lines are dropped for an
 * interval. The manager filters direct engine log writes too, so its creation, look-up and
 * destruction change what is collected. Time stands still unless a test moves it, which makes the
 * stamps exact.
 */
#include "engine/platform/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "foundation_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

/// Counts how often it is formatted.
struct CountsFormatting {
    // Points at the test's own counter, because the formatter receives a copy of this struct.
    int* count;
};

}  // namespace
}  // namespace Reelplot::Testing

// A specialisation of a fmt template can't be declared inside Reelplot::Testing, which is why the
// namespaces close above and open again below.
template <>
struct fmt::formatter<Reelplot::Testing::CountsFormatting> : fmt::formatter<int> {
    auto format(Reelplot::Testing::CountsFormatting counted, format_context& context) const {
        // Raises the counter first, so the number in the text is the count including this
        // formatting.
        return fmt::formatter<int>::format(++*counted.count, context);
    }
};

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* missingManager = "[LogManager] 未在场景中找到实例，请确认LogManager对象已放置并启用。";

class LogManagerTest : public FoundationRun {
protected:
    /// A manager with logging on and every tag enabled.
    LogManager& AddManager(bool loggingOn = true) {
        GameObject& object = GameObject::Create("LogManager");
        LogManager& manager = object.AddComponent<LogManager>();
        // A new manager's default configuration is switched off, so without this call the tests
        // would collect nothing.
        manager.SetConfigLoggingEnabled(loggingOn);
        manager.logConfig->EnableAllTags();
        return manager;
    }
};

TEST_F(LogManagerTest, WritesEachLevelColouredByTagWithTheTime) {
    // A new run discards the old run's objects, so this must come before AddManager. The
    // development build is needed for the Debug line.
    StartRun({.development = true});
    LogManager& manager = AddManager();
    manager.enableStackTrace = true;

    LogManager::Log("[ChoiceRoute] x", LogTag::StoryPlayer);
    LogManager::LogWarning("y", LogTag::DailyVariable);
    LogManager::LogError("z", LogTag::Ad);
    LogManager::LogDebug("d", LogTag::Save);
    LogManager::Log("plain");
    LogManager::Log("g", LogTag::JumpManager, LogLevel::Info);
    LogManager::Log("u", LogTag::UI, LogLevel::Warning);

    // The trace names the calls that led to the error.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[3].text.starts_with("StackTrace: ")) << lines[3].text;
    EXPECT_NE(lines[3].text.find("LogManager::LogError"), std::string::npos) << lines[3].text;
    // The rest of the trace depends on the build, so it is cut to its fixed start before the lines
    // are compared as a whole.
    lines[3].text = "StackTrace: ";
    // The colour follows the tag and not the level. Info lines carry no level mark, and the trace
    // is a line of its own with neither colour nor stamp.
    EXPECT_THAT(lines, ElementsAre(Line{LogKind::Info, "<color=#FF2CD3>[14:03:07.000] [ChoiceRoute] x</color>"},
                                   Line{LogKind::Warning, "<color=white>[WARNING] [14:03:07.000] y</color>"},
                                   Line{LogKind::Error, "<color=#FF0000>[ERROR] [14:03:07.000] z</color>"},
                                   Line{LogKind::Error, "StackTrace: "},
                                   Line{LogKind::Info, "<color=#808080>[DEBUG] [14:03:07.000] d</color>"},
                                   Line{LogKind::Info, "<color=#FFFFFF>[14:03:07.000] plain</color>"},
                                   Line{LogKind::Info, "<color=#00FF00>[14:03:07.000] g</color>"},
                                   Line{LogKind::Warning, "<color=#FFEB04>[WARNING] [14:03:07.000] u</color>"}));
}

TEST_F(LogManagerTest, StampsTheMillisecondsOfTheWallClock) {
    AddManager();
    // 83 milliseconds must show as ".083"; without padding the stamp would lose its fixed width.
    SetWallClock(*ParseLocalTime("2026-03-05T09:05:01.083"));
    LogManager::Log("later");
    EXPECT_THAT(Texts(), ElementsAre("<color=#FFFFFF>[09:05:01.083] later</color>"));
}

TEST_F(LogManagerTest, DebugLinesNeedADevelopmentBuild) {
    AddManager();
    // The default run is no development build, so both forms of Debug are dropped, while
    // LogDebugEditor does not depend on that.
    LogManager::LogDebug("hidden");
    LogManager::Debug(LogTag::General, "hidden {}", 1);
    LogManager::LogDebugEditor("shown");
    EXPECT_THAT(Texts(), ElementsAre("<color=#FFFFFF>[DEBUG] [14:03:07.000] shown</color>"));
}

TEST_F(LogManagerTest, PassesOnlyEnabledTagsWhileTheConfigurationSwitchIsOn) {
    LogManager& manager = AddManager();
    // Replaces the full set from AddManager with the defaults General, Security and Test, so
    // Network is off again.
    manager.logConfig->InitializeDefaultTags();
    LogManager::Log("network", LogTag::Network);
    LogManager::Log("security", LogTag::Security);
    manager.SetLoggingEnabled(false);  // The manager's own copy does not count.
    LogManager::Log("still", LogTag::Test);
    // This is the switch that counts: even an error with an enabled tag is dropped once it is off.
    manager.SetConfigLoggingEnabled(false);
    LogManager::LogError("off", LogTag::General);
    EXPECT_THAT(Texts(), ElementsAre("<color=#FF0000>[14:03:07.000] security</color>",
                                     "<color=#FFFFFF>[14:03:07.000] still</color>"));
}

TEST_F(LogManagerTest, BuildsAndFormatsTextOnlyForLinesThatPass) {
    AddManager().SetTagEnabled(LogTag::Video, false);
    int built = 0;
    // The callable must run after the tag check, not before, so that callers pay nothing for lines
    // that are dropped. Errors get no exception from the tag check.
    LogManager::Log([&] { return "built " + std::to_string(++built); }, LogTag::Video);
    LogManager::Info(LogTag::Video, "{}", CountsFormatting{&built});
    LogManager::Error(LogTag::Video, "{}", CountsFormatting{&built});
    EXPECT_EQ(built, 0);
    LogManager::Log([&] { return "built " + std::to_string(++built); }, LogTag::Audio);
    // The counter is shared with the callable above, which made it 1, so this line shows 2.
    LogManager::Warning(LogTag::Audio, "{} of {}", CountsFormatting{&built}, "三");
    EXPECT_THAT(Texts(), ElementsAre("<color=#00FF00>[14:03:07.000] built 1</color>",
                                     "<color=#00FF00>[WARNING] [14:03:07.000] 2 of 三</color>"));
}

TEST_F(LogManagerTest, DropsDebugAndInfoRepeatsWithinTheInterval) {
    // In a development build the Debug line below gets as far as the repeat check, so its absence
    // is due to the repeat and not to the build.
    StartRun({.development = true});
    AddManager();
    LogManager::Log("a");         // 0 s: written
    LogManager::LogWarning("a");  // warnings pass and leave the state alone
    run->Seconds(0.3f);
    LogManager::Log("a");                   // dropped
    LogManager::LogDebug("a");              // Debug and Info share the state: dropped
    LogManager::Log("a", LogTag::UI);       // another tag: written, the new state
    LogManager::Log("a", LogTag::UI);       // dropped
    LogManager::LogError("a", LogTag::UI);  // errors always pass
    run->Seconds(0.7f);
    LogManager::Log("a", LogTag::UI);  // 0.7 s after the last written: dropped
    run->Seconds(0.3f);
    LogManager::Log("a", LogTag::UI);  // exactly 1 s after: written
    // Five of the nine calls are written. Stamps are removed because the clock moves between them.
    EXPECT_THAT(Untimed(), ElementsAre("<color=#FFFFFF>a</color>", "<color=#FFFFFF>[WARNING] a</color>",
                                       "<color=#FFEB04>a</color>", "<color=#FFEB04>[ERROR] a</color>",
                                       "<color=#FFEB04>a</color>"));
}

TEST_F(LogManagerTest, RepeatsAreLetThroughOnceTheIntervalHasPassedSinceTheLastWritten) {
    LogManager& manager = AddManager();
    // Ticks come at 0, 0.5 and 1.2 s. The dropped one at 0.5 s must not restart the interval, or
    // the one at 1.2 s, just 0.7 s later, would be dropped as well.
    for (int step = 0; step < 3; ++step) {
        LogManager::Log("tick");
        run->Seconds(step == 0 ? 0.5f : 0.7f);
    }
    EXPECT_EQ(lines.size(), 2u);  // 0 s and 1.2 s

    lines.clear();
    // An interval of 0 turns the repeat check off, so two equal lines at the same moment both
    // pass.
    manager.SetDedupIntervalSeconds(0);
    LogManager::Log("tick");
    LogManager::Log("tick");
    EXPECT_EQ(lines.size(), 2u);
    manager.SetDedupIntervalSeconds(100);
    // The interval is capped at 60 seconds.
    EXPECT_EQ(manager.DedupIntervalSeconds(), 60);
}

TEST_F(LogManagerTest, PrefixesWrapTheSourceInBrackets) {
    AddManager();
    // The prefix belongs to the message, so it follows the level mark and the stamp.
    LogManager::LogWithPrefix("Ad", "ready", LogTag::Ad, LogLevel::Warning);
    LogManager::LogWithPrefix("", "bare");
    LogManager::LogVarBarAlign("row 2");
    // Writes nothing in this run, although the tag filter and the switch are open.
    LogManager::LogMobile("never");
    EXPECT_THAT(Texts(), ElementsAre("<color=#FF0000>[WARNING] [14:03:07.000] [Ad] ready</color>",
                                     "<color=#FFFFFF>[14:03:07.000] bare</color>",
                                     "<color=#FFFFFF>[14:03:07.000] [VarBarAlign] row 2</color>"));
}

TEST_F(LogManagerTest, WithoutAManagerEveryCallLooksAgainAndWarns) {
    // The message itself is lost and a warning takes its place. The warning is not subject to the
    // repeat check, so two calls give two.
    LogManager::Log("a");
    LogManager::Info(LogTag::General, "{}", 1);
    EXPECT_THAT(lines, ElementsAre(Line{LogKind::Warning, missingManager}, Line{LogKind::Warning, missingManager}));
    lines.clear();
    AddManager();
    LogManager::Log("a");
    // One line means the new manager was found without a restart; a failed look-up would have left
    // the warning instead.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LogManagerTest, SilencesTheEngineLogWhileLoggingIsOffAndForGoodOnceTheManagerIsGone) {
    LogManager& manager = AddManager(false);
    // Goes straight to the engine's log and not through LogManager, yet is filtered by the same
    // switch, exceptions included.
    WriteLog(LogKind::Warning, "direct");
    WriteLog(LogKind::Exception, "thrown");
    EXPECT_THAT(lines, IsEmpty());

    manager.SetConfigLoggingEnabled(true);
    WriteLog(LogKind::Exception, "thrown");
    EXPECT_THAT(lines, ElementsAre(Line{LogKind::Exception, "thrown"}));

    Destroy(&manager.Object());
    // Destruction takes effect with the next frame; until then the manager would still be in
    // place.
    run->Frames(1);
    WriteLog(LogKind::Error, "after");
    // The filter outlives the manager and now lets nothing through, so the count stays at the one
    // line from before.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(LogManagerTest, StartsWithTheDefaultConfigurationSwitchedOff) {
    // Created directly, because AddManager would change the switch and the tags under test.
    LogManager& manager = GameObject::Create("LogManager").AddComponent<LogManager>();
    ASSERT_TRUE(manager.logConfig);
    EXPECT_FALSE(manager.logConfig->enableLogging);
    EXPECT_THAT(manager.GetEnabledTags(), ElementsAre(LogTag::General, LogTag::Security, LogTag::Test));
    EXPECT_EQ(manager.GetTagColors().size(), 16u);
    EXPECT_TRUE(manager.Object().IsPersistent());
    LogManager::LogError("nothing");
    EXPECT_THAT(lines, IsEmpty());
}

/// Looks the manager up as it is created, before a manager placed after it on the same object.
class EarlyLogUser : public Component {
public:
    LogManager* found = nullptr;
    // The look-up finds and registers a manager on the same object whose own Awake has not run
    // yet.
    void Awake() override { found = LogManager::Instance(); }
};

TEST_F(LogManagerTest, TakesTheBuiltInConfigurationWhenTheSceneGivesNone) {
    // Written before the first look-up of a resource. Tags are stored as numbers, here 1 for
    // Network and 7 for Ad.
    WriteResource("LogConfig.json", R"({"enabledTags": [1, 7], "enableLogging": true, "enableStackTrace": true})");
    LogManager& manager = GameObject::Create("LogManager").AddComponent<LogManager>();
    EXPECT_THAT(manager.GetEnabledTags(), ElementsAre(LogTag::Network, LogTag::Ad));
    EXPECT_TRUE(manager.enableLogging);
    EXPECT_TRUE(manager.enableStackTrace);
    LogManager::Log("n", LogTag::Network);
    LogManager::Log("g");
    // The General line is missing because the resource's tags replace the defaults and are not
    // added to them.
    EXPECT_THAT(Texts(), ElementsAre("<color=#00FFFF>[14:03:07.000] n</color>"));
}

TEST_F(LogManagerTest, AManagerRegisteredByALookUpBeforeItsCreationStillInitialisesOnce) {
    GameObject* object = nullptr;
    EarlyLogUser* user = nullptr;
    LogManager* manager = nullptr;
    {
        // Holds back Awake until both components are on the object. Without the scope the user
        // would wake, and search, before the manager was added.
        ConstructionScope scope;
        object = &GameObject::Create("Managers");
        // Added first so that it wakes first; the other way round, the manager would already be
        // initialised at the look-up.
        user = &object->AddComponent<EarlyLogUser>();
        manager = &object->AddComponent<LogManager>();
    }
    EXPECT_EQ(user->found, manager);
    // A manager that finds itself registered must not take itself for a duplicate and skip its
    // set-up: configuration, persistence and the engine log filter.
    ASSERT_TRUE(manager->logConfig);
    EXPECT_TRUE(object->IsPersistent());
    WriteLog(LogKind::Error, "muted");  // The bridge is in place.
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(LogManagerTest, ASecondManagerDestroysItsOwnObject) {
    LogManager& first = AddManager();
    GameObject& second = GameObject::Create("Other");
    second.AddComponent<LogManager>();
    // The later manager marks its whole object, not just itself, and the object goes with the next
    // frame. The first manager stays the registered one.
    EXPECT_TRUE(second.IsMarkedForDestruction());
    run->Frames(1);
    EXPECT_EQ(LogManager::Instance(), &first);
}

TEST_F(LogManagerTest, ChoiceRouteTraceFollowsItsSwitchAndTheStoryPlayerTag) {
    LogManager& manager = AddManager();
    ChoiceRouteTrace::Write("a");
    // The trace needs both its own switch and the StoryPlayer tag. "b" is stopped by the first and
    // "c" by the second, after the switch is on again.
    ChoiceRouteTrace::SetEnabled(false);
    ChoiceRouteTrace::Write("b");
    ChoiceRouteTrace::SetEnabled(true);
    manager.SetTagEnabled(LogTag::StoryPlayer, false);
    ChoiceRouteTrace::Write("c");
    EXPECT_THAT(Texts(), ElementsAre("<color=#FF2CD3>[14:03:07.000] [ChoiceRoute] a</color>"));
}

TEST_F(LogManagerTest, LogSystemInitializerMakesAManagerOnlyWhenNoneExists) {
    GameObject::Create("Init").AddComponent<LogSystemInitializer>();
    LogManager* made = LogManager::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Object().Name(), "LogManager");
    GameObject::Create("Init2").AddComponent<LogSystemInitializer>();
    // The second initializer finds the manager made by the first and adds none, so there is no
    // duplicate to clean up.
    EXPECT_EQ(FindObjectsOfType<LogManager>().size(), 1u);
}

TEST(LogColors, ChannelsRoundHalfToEvenAndClamp) {
    // 0.5 is 127.5 of 255 and rounds to 128, hex 80. Alpha is not written.
    EXPECT_EQ(ColorToHexDigits({0.5f, 1, 0, 1}), "80FF00");
    // Channels outside 0 to 1 are clamped first, so 2 gives FF and -1 gives 00, while 235 of 255
    // comes back exactly as EB.
    EXPECT_EQ(ColorToHexDigits({2, -1, 235 / 255.0f, 1}), "FF00EB");
    LogConfig config;
    // A tag without a colour of its own is white.
    EXPECT_EQ(config.GetTagColor(LogTag::Donation), Color(1, 1, 1, 1));
    config.EnableTag(LogTag::UI);
    // Enabling a tag twice must leave a single entry in the list.
    config.EnableTag(LogTag::UI);
    EXPECT_THAT(config.enabledTags, ElementsAre(LogTag::UI));
}

}  // namespace
}  // namespace Reelplot::Testing
