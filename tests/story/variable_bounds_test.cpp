/*
 * These tests cover the minimum and maximum of story variables: how a bound is resolved from a
 * number or another variable's name, how a read clamps a value, and when the result is written
 * back to storage and announced. Values are put into StorageManager under prefixed keys before
 * InitializeVariables, so they count as left by an earlier run. The changes list collects the
 * announcements, which tells a silent clamp from one that was stored.
 */
#include "foundation/storage_manager.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

namespace Reelplot::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using Layer = VariablePersistenceType;
using Type = VariableType;

class VariableBoundsTest : public VariableFixture {};

TEST_F(VariableBoundsTest, LimitsAReadAndWritesTheLimitBack) {
    // Must come before InitializeVariables, which would otherwise start hp from its default of 0
    // and find nothing to clamp.
    StorageManager::SetInt("Accumulative_hp", 150);
    // Entering reads every variable once, which finds the value out of bounds.
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "0", "", "100")});
    ASSERT_THAT(changes, SizeIs(1));
    EXPECT_EQ(changes[0].oldValue, VariableValue(150));
    EXPECT_EQ(changes[0].newValue, VariableValue(100));
    EXPECT_EQ(changes[0].operation, VariableEffectOperation::Set);
    EXPECT_EQ(Read("hp"), "100");
    // Still one entry: the value is now 100, within its bound, so a second read announces nothing.
    EXPECT_THAT(changes, SizeIs(1));
    EXPECT_EQ(StorageManager::GetInt("Accumulative_hp"), 100);
}

TEST_F(VariableBoundsTest, ResolvesABoundNamedByAnotherVariable) {
    StorageManager::SetInt("Accumulative_hp", 45);
    store->InitializeVariables({Define("limit", Type::Integer, Layer::Accumulative, "30"),
                                Define("hp", Type::Integer, Layer::Accumulative, "0", "", "limit"),
                                Define("free", Type::Integer, Layer::Accumulative, "0", "", "nosuch")});
    EXPECT_EQ(Read("hp"), "30");
    store->SetVariable("limit", 60);
    EXPECT_EQ(Read("hp"), "30");  // The clamping read lowered it for good.
    const auto free = store->FindVariableData("free");
    // A bound that names an unknown variable doesn't fail; the maximum becomes 1000000. The
    // minimum was given as an empty text and is unlimited.
    EXPECT_EQ(store->GetResolvedMaxValue(free.get()), 1000000);
    EXPECT_EQ(store->GetResolvedMinValue(free.get()), -std::numeric_limits<float>::infinity());
}

// a and b limit each other, and self names itself, so following the names without a stop would
// never end. Here a drops from 50 to b's 20, b stays at 20, and self keeps its 7.
TEST_F(VariableBoundsTest, EndsBoundsThatReachBackToTheirOwnVariable) {
    StorageManager::SetInt("Accumulative_a", 50);
    StorageManager::SetInt("Accumulative_b", 20);
    store->InitializeVariables({Define("a", Type::Integer, Layer::Accumulative, "0", "", "b"),
                                Define("b", Type::Integer, Layer::Accumulative, "0", "", "a"),
                                Define("self", Type::Integer, Layer::Accumulative, "7", "", "self")});
    EXPECT_EQ(Read("a"), "20");
    EXPECT_EQ(Read("b"), "20");
    EXPECT_EQ(Read("self"), "7");
}

TEST_F(VariableBoundsTest, KeepsBoundingAVariableAfterAHandlerThrewInTheMiddleOfItsClamp) {
    store->InitializeVariables({Define("cap", Type::Integer, Layer::Accumulative, "100"),
                                Define("limit", Type::Integer, Layer::Accumulative, "100", "", "cap"),
                                Define("hp", Type::Integer, Layer::Accumulative, "80", "", "limit")});
    bool armed = true;
    // Throws once, on the first change of limit, and disarms itself before that so that later
    // reads run through.
    store->OnVariableChanged.Add(nullptr, [&armed](std::string name, VariableValue, VariableValue,
                                                   std::optional<VariableEffectOperation>, std::optional<bool>) {
        if (armed && name == "limit") {
            armed = false;
            throw std::runtime_error("a display failed");
        }
    });
    // Lowers cap only; limit and hp still hold 100 and 80 until a read clamps them.
    store->SetVariable("cap", 40);
    // Reading hp resolves its bound, whose own clamped value is written back and announced to the failing handler.
    EXPECT_THROW(Read("hp"), std::runtime_error);
    // The exception left in the middle of resolving a bound. Any mark that hp or limit is being
    // worked on must be gone by now, or this read would skip the bound and return 80 instead of
    // 40.
    EXPECT_EQ(Read("hp"), "40");
    store->SetVariable("cap", 30);
    EXPECT_EQ(Read("limit"), "30");
    EXPECT_EQ(StorageManager::GetInt("Accumulative_limit"), 30);
}

// level has its minimum 10 above its maximum 5; the two are swapped, giving the range 5 to 10. So
// 3.7 rises to 5, 7 stays and 12 falls to 10, while abc is no number and comes back unchanged.
TEST_F(VariableBoundsTest, ConvertsAndSwapsAsItClamps) {
    store->InitializeVariables({Define("level", Type::Integer, Layer::Accumulative, "0", "10", "5"),
                                Define("flag", Type::Boolean, Layer::Accumulative, "false", "", "0"),
                                Define("name", Type::String, Layer::Accumulative, "", "0", "1")});
    const auto level = store->FindVariableData("level");
    EXPECT_EQ(store->ClampAccordingToDefinition(level.get(), 3.7f), VariableValue(5));
    EXPECT_EQ(store->ClampAccordingToDefinition(level.get(), "7"), VariableValue(7));
    EXPECT_EQ(store->ClampAccordingToDefinition(level.get(), 12), VariableValue(10));
    EXPECT_EQ(store->ClampAccordingToDefinition(level.get(), "abc"), VariableValue("abc"));
    const auto flag = store->FindVariableData("flag");
    EXPECT_EQ(store->ClampAccordingToDefinition(flag.get(), false), VariableValue(false));
    // For a Boolean the maximum 0 allows only false, so 3 is limited to 0 and returned as a
    // Boolean.
    EXPECT_EQ(store->ClampAccordingToDefinition(flag.get(), 3), VariableValue(false));
    const auto name = store->FindVariableData("name");
    // A String is not clamped, even when its text and both bounds are numeric.
    EXPECT_EQ(store->ClampAccordingToDefinition(name.get(), "25"), VariableValue("25"));
}

TEST_F(VariableBoundsTest, StoresAnOverrideThatOutlivesARestart) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "80", "", "100")});
    changes.clear();
    store->SetVariableMax("hp", "50");
    EXPECT_EQ(Read("hp"), "50");
    EXPECT_EQ(StorageManager::GetString("VarMax_hp"), "50");
    // The read wrote the limit back, then the override announced the unchanged value once more.
    ASSERT_THAT(changes, SizeIs(2));
    EXPECT_EQ(changes[0].operation, VariableEffectOperation::Set);
    EXPECT_EQ(changes[1].operation, std::nullopt);

    changes.clear();
    store->SetVariableMax("hp", "50");
    ASSERT_THAT(changes, SizeIs(1));
    EXPECT_EQ(changes[0].oldValue, changes[0].newValue);

    // An empty override is stored as well and means no maximum. It wins over the 100 in the
    // definition even after the restart, so 500 is kept.
    store->SetVariableMax("hp", "");
    Restart();
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "80", "", "100")});
    EXPECT_EQ(store->FindVariableData("hp")->maxValue, "");
    store->SetVariable("hp", 500);
    EXPECT_EQ(Read("hp"), "500");
}

// A read adds the shop amount: 8 + 5 = 13, limited to 10. Writing 10 back into the accumulative
// layer would count the shop's 5 twice, so the stored 8 stays and nothing is announced.
TEST_F(VariableBoundsTest, DoesNotWriteBackForAVariableWithAShopEntry) {
    StorageManager::SetInt("Accumulative_gem", 8);
    StorageManager::SetInt("Shop_gem", 5);
    store->InitializeVariables({Define("gem", Type::Integer, Layer::Accumulative, "0", "", "10")});
    changes.clear();
    EXPECT_EQ(Read("gem"), "10");
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gem"), 8);
}

// This query does not follow names: b has a as its minimum and yields 0, not -5. An unknown
// variable yields 0 too.
TEST_F(VariableBoundsTest, ReadsTheGameMinimumAsANumberOnly) {
    store->InitializeVariables({Define("a", Type::Integer, Layer::Accumulative, "0", "-5"),
                                Define("b", Type::Integer, Layer::Accumulative, "0", "a")});
    EXPECT_EQ(store->GetGameVariableMinValue("a"), -5);
    EXPECT_EQ(store->GetGameVariableMinValue("b"), 0);
    EXPECT_EQ(store->GetGameVariableMinValue("none"), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
