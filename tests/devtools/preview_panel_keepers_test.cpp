/*
 * Covers how the devtools flag is read from a settings file and how long a panel's helper keeps
 * its watch running. The flag is tested twice, first through the bare parser and then through a
 * loader component that reads a file written into the run's own folder. The panel test follows the
 * helper's routine by comparing scheduler counts over time.
 */
#include "devtools/preview_panel_keepers.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "foundation/foundation_run.h"

#include <gtest/gtest.h>

#include <optional>

namespace Reelplot::Testing {
namespace {

TEST(PreviewDevtoolsConfigLoader, OnlyASettingsObjectDecidesTheFlag) {
    struct Case {
        const char* json;
        bool before;
        bool after;
    };
    // Unusable input and a non-object leave the flag alone, so those rows start from true to
    // expose a reset. In the last three rows `before` differs from `after`, so a parser that wrote
    // nothing would fail; `{}` counts as a decision for false.
    const Case cases[] = {
        {"", true, true},
        {"not json", true, true},
        {"[true]", true, true},
        {"{}", true, false},
        {R"({"enableDevtools": true, "other": 1})", false, true},
        {R"({"enableDevtools": false})", true, false},
    };
    for (const Case& c : cases) {
        bool flag = c.before;
        PreviewDevtoolsConfigLoader::ParseEnableDevtools(c.json, flag);
        EXPECT_EQ(flag, c.after) << c.json;
    }
}

class PreviewKeepers : public FoundationRun {
protected:
    void WriteSettings(std::string_view text) const {
        folder.Write("content/streaming/" + std::string(PreviewDevtoolsConfigLoader::SettingsPath), text);
    }

    // Makes a new loader per call, because one loader answers only its first Initialize. The
    // callback writes to a local vector, so it has to run before Initialize returns.
    std::vector<bool> Load() {
        std::vector<bool> heard;
        GameObject::Create("Loader").AddComponent<PreviewDevtoolsConfigLoader>().Initialize(
            [&heard](bool enabled) { heard.push_back(enabled); });
        return heard;
    }
};

TEST_F(PreviewKeepers, TheExportSettingsAreReadOnceAndALaterCallbackIsNeverCalled) {
    WriteSettings(R"({"enableDevtools": true})");
    PreviewDevtoolsConfigLoader& loader = GameObject::Create("Loader").AddComponent<PreviewDevtoolsConfigLoader>();
    std::vector<bool> first, second;
    loader.Initialize([&first](bool enabled) { first.push_back(enabled); });
    EXPECT_EQ(first, (std::vector<bool>{true})) << "before Initialize returns";
    loader.Initialize([&second](bool enabled) { second.push_back(enabled); });
    run->Frames(2);
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(loader.started);
}

TEST_F(PreviewKeepers, AMissingOrBrokenSettingsFileGivesFalseWithoutAWord) {
    EXPECT_EQ(Load(), (std::vector<bool>{false}));
    WriteSettings("{ broken");
    EXPECT_EQ(Load(), (std::vector<bool>{false}));
    for (const Line& line : lines)
        EXPECT_EQ(line.kind, LogKind::Info) << line.text;
}

TEST_F(PreviewKeepers, OutsideAPreviewThePanelMayBeHiddenAndItsWatchEndsAfterHalfASecond) {
    run->Frames(2);
    // Taken as a baseline, since other routines may already be running; the helper must add
    // exactly one and later give it back.
    const int before = RoutineScheduler::Count();
    GameObject& panel = GameObject::Create("PreviewPanel");
    panel.AddComponent<PreviewPanelBootstrapperHelper>();
    run->Frames(1);
    EXPECT_EQ(RoutineScheduler::Count(), before + 1);
    panel.SetActive(false);
    run->Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
    panel.SetActive(true);
    run->Seconds(0.6f);
    EXPECT_EQ(RoutineScheduler::Count(), before);
    panel.SetActive(false);
    run->Seconds(1);
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
