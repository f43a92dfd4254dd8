/*
 * Looks for node ids in free text and runs debug commands against a live engine. The first test is
 * a table over one static function. The second is a single sequence: it registers a command and a
 * field under one owner object, runs lines against them and then destroys the owner, so each step
 * depends on the state the previous one left.
 */
#include "devtools/node_jump_controller.h"
#include "engine/scene/game_object.h"
#include "foundation/debug_commands.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <string>

namespace Reelplot::Testing {
namespace {

TEST(NodeJumpController, CleaningFindsTheIdInsideLogLinesAndCompilerNoise) {
    struct Case {
        std::string raw;
        std::optional<std::string> id;
    };
    // Marks the length limit: 100 characters come back unchanged, 101 give no id at all rather
    // than a shortened one.
    const std::string hundred(100, 'n');
    const Case cases[] = {
        {"see 0A1b2C3d-0000-4000-8000-00000000AbCd and 11111111-2222-3333-4444-555555555555",
         "0A1b2C3d-0000-4000-8000-00000000AbCd"},
        {"<color=red>[NodeJumpController] 节点 'start_A'</color>", "start_A"},
        {R"(C:\game\Story.cs (3,14) node42)", "node42"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {hundred, hundred},
        {hundred + "x", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NodeJumpController::CleanNodeId(c.raw), c.id) << c.raw;
}

TEST(DebugCommands, RunsLinesSetsTypedFieldsAndForgetsWhatBelongedToAGoneOwner) {
    EngineRun run;
    DebugCommands& commands = DebugCommands::Current();
    GameObject& owner = GameObject::Create("Owner");
    std::string heard;
    float delay = 0.5f;
    int changes = 0;
    commands.Register(&owner, "Tool.Echo", "", [&heard](const std::string& argument) {
        heard = argument;
        return DebugCommandResult::Done();
    });
    commands.RegisterField(&owner, "Tool.delay", "", delay, [&changes] { ++changes; });

    // Blanks around the argument are trimmed but the double blanks inside it stay.
    EXPECT_TRUE(commands.RunLine("  Tool.Echo  a log line  with  blanks ").ok);
    EXPECT_EQ(heard, "a log line  with  blanks");
    EXPECT_EQ(commands.RunLine("set Tool.delay 1.5").message, "Tool.delay = 1.5");
    EXPECT_EQ(delay, 1.5f);
    EXPECT_FALSE(commands.RunLine("set Tool.delay soon").ok);
    EXPECT_EQ(delay, 1.5f);
    // Only `1.5` counted; the rejected `soon` neither changed the field nor ran the callback.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(commands.RunLine("Tool.Missing").ok);

    DestroyImmediate(&owner);
    EXPECT_FALSE(commands.Has("Tool.Echo"));
    EXPECT_FALSE(commands.RunLine("Tool.Echo again").ok);
    EXPECT_EQ(heard, "a log line  with  blanks");
}

}  // namespace
}  // namespace Reelplot::Testing
