/*
 * Checks how variable values combine, print and parse, and how the variable store keeps them
 * across its layers. A typical test loads definitions through InitializeVariables, writes or reads
 * through the store, and then compares three views: the text that Read gives, the keys left in
 * StorageManager, and the announcements gathered in changes. The layer decides the key, such as
 * Accumulative_gold, Shop_ticket or ch1_seen, so the key names asserted here are part of the saved
 * format. Tests that count announcements clear changes first, because setup may already have added
 * some.
 */
#include "foundation/storage_manager.h"
#include "story/variable_value_arithmetic.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using Layer = VariablePersistenceType;
using Type = VariableType;

// Gives the store tests a suite name of their own on top of the shared fixture.
class VariableStoreTest : public VariableFixture {};

// The operand kinds pick the rule. Two integers stay an integer, so 7 / 2 is 3 and -7 / 2 is -3,
// cut toward zero, while one float makes the result a float, as in 7 / 2.0 = 3.5. A text that
// reads as a number joins in as a float, so "1,000" + 1 is 1001.0, but adding "x" and "y" leaves
// the right one. An empty operand yields the other. Integer overflow wraps around, and dividing by
// zero gives zero instead of failing.
TEST(VariableValueArithmetic, CombinesByKind) {
    struct Case {
        VariableValue (*operation)(const VariableValue&, const VariableValue&);
        VariableValue a, b, expected;
    };
    // The lowest integer is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before the minus applies. The last row divides it by -1, whose true result has no
    // int, and expects the same number back.
    const std::vector<Case> cases{
        {AddValues, 2, 0.5f, 2.5f},
        {AddValues, 2, 3, 5},
        {AddValues, "x", "y", "y"},
        {AddValues, VariableValue(), 3, 3},
        {AddValues, 3, VariableValue(), 3},
        {AddValues, true, false, true},
        {AddValues, "1,000", 1, 1001.0f},
        {AddValues, 2147483647, 1, -2147483647 - 1},
        {SubtractValues, 5, 7, -2},
        {MultiplyValues, 5, 1.5f, 7.5f},
        {MultiplyValues, true, 2, 2},
        {DivideValues, 7, 2, 3},
        {DivideValues, -7, 2, -3},
        {DivideValues, 5, 0, 0},
        {DivideValues, 5.0f, 0.0f, 0.0f},
        {DivideValues, 7, 2.0f, 3.5f},
        {DivideValues, -2147483647 - 1, -1, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.operation(c.a, c.b), c.expected) << c.a.TextOrNull() << " and " << c.b.TextOrNull();
}

// A whole float prints without a decimal point, so the text "5" does not tell a float from an
// integer. An empty value prints as empty text and reports String as its type.
TEST(VariableValue, PrintsItsTextForm) {
    EXPECT_EQ(VariableValue(true).Text(), "True");
    EXPECT_EQ(VariableValue(5.0f).Text(), "5");
    EXPECT_EQ(VariableValue(0.5f).Text(), "0.5");
    EXPECT_EQ(VariableValue(1e7f).Text(), "1E+07");
    EXPECT_EQ(VariableValue(-12).Text(), "-12");
    EXPECT_EQ(VariableValue().Text(), "");
    EXPECT_EQ(VariableValue().Type(), VariableType::String);
}

// Numbers and booleans ignore blanks around them, while a String keeps them. Unreadable numbers
// become 0, integers are cut toward zero (-3.9 gives -3) and one too large stops at the int limit.
// For a Boolean, a nonzero number such as "2" is true, but a word like "yes" is false.
TEST_F(VariableStoreTest, ParsesTextsByType) {
    EXPECT_EQ(VariableManager::ParseValue("", Type::Float), VariableValue(0.0f));
    EXPECT_EQ(VariableManager::ParseValue("1,234.5", Type::Float), VariableValue(1234.5f));
    EXPECT_EQ(VariableManager::ParseValue("abc", Type::Float), VariableValue(0.0f));
    EXPECT_EQ(VariableManager::ParseValue(" 12 ", Type::Integer), VariableValue(12));
    EXPECT_EQ(VariableManager::ParseValue("-3.9", Type::Integer), VariableValue(-3));
    EXPECT_EQ(VariableManager::ParseValue("1e40", Type::Integer), VariableValue(2147483647));
    EXPECT_EQ(VariableManager::ParseValue(" TRUE ", Type::Boolean), VariableValue(true));
    EXPECT_EQ(VariableManager::ParseValue("2", Type::Boolean), VariableValue(true));
    EXPECT_EQ(VariableManager::ParseValue("yes", Type::Boolean), VariableValue(false));
    EXPECT_EQ(VariableManager::ParseValue(" red ", Type::String), VariableValue(" red "));
}

// Both names have a shop entry of 7, yet only the accumulative one gains it: gold reads 10 + 7 =
// 17 and hp stays 10. GetGameVariable gives the value without the bonus, and an undefined name
// reads as "null".
TEST_F(VariableStoreTest, ReadsEachLayerAndAddsTheShopBonusOnlyOutsideChapters) {
    StorageManager::SetInt("Shop_hp", 7);
    StorageManager::SetInt("Shop_gold", 7);
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10"),
                                Define("gold", Type::Integer, Layer::Accumulative, "10")});
    EXPECT_EQ(Read("hp"), "10");
    EXPECT_EQ(Read("gold"), "17");
    EXPECT_EQ(store->GetGameVariable("gold").Text(), "10");
    EXPECT_EQ(Read("unknown"), "null");
}

// The current chapter changes after the definitions are loaded, so ch2 has no stored hp yet.
// Reading it returns the default 10 and also writes ch2_hp, which means that a read can change the
// saved data.
TEST_F(VariableStoreTest, FixesAndStoresAChapterDefaultOnTheFirstRead) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10")});
    chapters->chapters = {"ch1", "ch2"};
    chapters->current = "ch2";
    EXPECT_FALSE(StorageManager::HasKey("ch2_hp"));
    EXPECT_EQ(Read("hp"), "10");
    EXPECT_EQ(StorageManager::GetInt("ch2_hp"), 10);
}

TEST_F(VariableStoreTest, WritesEachLayerUnderItsKeyAndAnnouncesIt) {
    VariableData flag = Define("seen", Type::Boolean, Layer::ChapterConstant, "false");
    flag.usePlayerPrefs = true;
    store->InitializeVariables({Define("gold", Type::Integer, Layer::Accumulative, "0"), flag});
    // Drops whatever setup announced, so that changes[0] is the write to gold.
    changes.clear();

    store->SetVariable("gold", 12);
    store->SetVariable("seen", true);
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gold"), 12);
    EXPECT_TRUE(StorageManager::GetBool("ch1_seen"));
    ASSERT_THAT(changes, SizeIs(2));
    EXPECT_EQ(changes[0].name, "gold");
    EXPECT_EQ(changes[0].oldValue, VariableValue(0));
    EXPECT_EQ(changes[0].newValue, VariableValue(12));
    EXPECT_EQ(changes[0].operation, VariableEffectOperation::Set);
    EXPECT_EQ(changes[0].shop, std::nullopt);

    // The definitions loaded after the restart still say 0 and false, so reading 12 and True shows
    // that stored values win over defaults.
    Restart();
    store->InitializeVariables({Define("gold", Type::Integer, Layer::Accumulative, "0"), flag});
    EXPECT_EQ(Read("gold"), "12");
    EXPECT_EQ(Read("seen"), "True");
}

// With no current chapter there is no key to write to, so the write is dropped without an
// announcement and ch1_hp keeps the 10 stored while loading. A write to an undefined name is
// dropped in the same way.
TEST_F(VariableStoreTest, DropsAChapterWriteWithoutAChapter) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10")});
    chapters->current.reset();
    changes.clear();
    store->SetVariable("hp", 3);
    EXPECT_THAT(changes, IsEmpty());
    EXPECT_EQ(StorageManager::GetInt("ch1_hp"), 10);
    store->SetVariable("nobody", 3);
    EXPECT_THAT(changes, IsEmpty());
}

// A shop write sets the shop flag of its announcement, whereas an accumulative write leaves that
// flag empty.
TEST_F(VariableStoreTest, WritesAShopVariableToTheShopEntryItReads) {
    store->InitializeVariables(
        {Define("ticket", Type::Integer, Layer::Shop, "0"), Define("echo", Type::Integer, Layer::Null, "0")});
    store->SetVariable("ticket", 4);
    EXPECT_EQ(Read("ticket"), "4");
    EXPECT_EQ(StorageManager::GetInt("Shop_ticket"), 4);
    EXPECT_EQ(changes.back().shop, std::optional<bool>(true));

    // A NULL variable reads the shop and accumulative layers but writes its chapter's.
    store->SetVariable("echo", 4);
    EXPECT_EQ(Read("echo"), "null");
    EXPECT_EQ(store->GetChapterVariables("ch1").Find("echo")->Text(), "4");
}

// A written number is converted to the type in the definition before it is kept: the integer 5
// becomes 5.0 for speed, and 7.9 becomes 7 for count. Reading after a restart checks that storage
// holds the converted value too.
TEST_F(VariableStoreTest, KeepsANumberInTheDefinitionsTypeInMemoryAndStorage) {
    store->InitializeVariables({Define("speed", Type::Float, Layer::Accumulative, "1.5"),
                                Define("count", Type::Integer, Layer::Accumulative, "0")});
    store->SetVariable("speed", 5);
    store->SetVariable("count", 7.9f);
    EXPECT_EQ(store->GetVariable("speed"), VariableValue(5.0f));
    EXPECT_EQ(store->GetVariable("count"), VariableValue(7));

    Restart();
    store->InitializeVariables({Define("speed", Type::Float, Layer::Accumulative, "1.5"),
                                Define("count", Type::Integer, Layer::Accumulative, "0")});
    EXPECT_EQ(Read("speed"), "5");
    EXPECT_EQ(Read("count"), "7");
}

// A default that starts with "=" or "+" is a formula and is worked out again on each read. With
// score at 3, "=score*2.5" is 7.5, cut to 7 for an Integer. Plain numbers, including "1e3", are
// ordinary defaults.
TEST_F(VariableStoreTest, ComputesFormulaDefaultsOnEveryRead) {
    store->InitializeVariables({Define("score", Type::Integer, Layer::Accumulative, "3"),
                                Define("double", Type::Integer, Layer::ChapterConstant, "=score*2.5"),
                                Define("bonus", Type::Integer, Layer::Accumulative, "+10"),
                                Define("plain", Type::Integer, Layer::Accumulative, "10"),
                                Define("exp", Type::Integer, Layer::Accumulative, "1e3"),
                                Define("neg", Type::Integer, Layer::Accumulative, "-5")});
    EXPECT_EQ(Read("double"), "7");
    // This write has no lasting effect: once score is 4, the next read computes 4 * 2.5 = 10, not
    // 100.
    store->SetVariable("double", 100);
    store->SetVariable("score", 4);
    EXPECT_EQ(Read("double"), "10");

    // The formula "+10" wins over the written 3, while the plain "10" gives way to it.
    store->SetVariable("bonus", 3);
    store->SetVariable("plain", 3);
    EXPECT_EQ(Read("bonus"), "10");
    EXPECT_EQ(Read("plain"), "3");
    EXPECT_EQ(Read("exp"), "1000");
    EXPECT_EQ(Read("neg"), "-5");
}

// Reading a needs b, which needs a again. The inner a counts as 0, so b is 1 and a is 2, and the
// recursion ends.
TEST_F(VariableStoreTest, StopsAFormulaThatReachesItself) {
    store->InitializeVariables({Define("a", Type::Integer, Layer::Accumulative, "=b+1"),
                                Define("b", Type::Integer, Layer::Accumulative, "=a+1")});
    EXPECT_EQ(Read("a"), "2");
}

// The formula gives 50 * 3 = 150, held to the maximum of 100. Reading must not announce that
// clamping, since the listener below reads capped itself and would set off another announcement
// from inside the first. The final count of 1 comes from the write to base alone.
TEST_F(VariableStoreTest, ReturnsAFormulasClampedValueWithoutWritingIt) {
    store->InitializeVariables({Define("base", Type::Integer, Layer::Accumulative, "50"),
                                Define("capped", Type::Integer, Layer::Accumulative, "=base*3", "", "100")});
    int reads = 0;
    store->OnVariableChanged.Add(nullptr, [&](std::string, VariableValue, VariableValue,
                                              std::optional<VariableEffectOperation>, std::optional<bool>) {
        ++reads;
        store->GetVariable("capped");  // A bar that shows the variable reads it on every change.
    });
    changes.clear();
    EXPECT_EQ(Read("capped"), "100");
    EXPECT_THAT(changes, IsEmpty());
    store->SetVariable("base", 10);
    EXPECT_EQ(Read("capped"), "30");
    EXPECT_EQ(reads, 1);
}

TEST_F(VariableStoreTest, TakesAndRestoresChapterSnapshots) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10"),
                                Define("mood", Type::Float, Layer::ChapterConstant, "3")});
    store->SetVariable("hp", 25);
    const VariableManager::Values saved = store->GetChapterVariables("ch1");

    // Resuming a checkpoint: clear the chapter, then put the saved values back.
    changes.clear();
    // Clearing removes the stored keys and announces both variables with an empty new value and no
    // operation, so listeners can tell it from a Set.
    store->ClearChapterVariables("ch1");
    EXPECT_FALSE(StorageManager::HasKey("ch1_hp"));
    ASSERT_THAT(changes, SizeIs(2));
    EXPECT_EQ(changes[0].newValue, VariableValue());
    EXPECT_EQ(changes[0].operation, std::nullopt);

    changes.clear();
    store->SetChapterVariables("ch1", saved);
    EXPECT_THAT(changes, SizeIs(2));
    changes.clear();
    // Only entries that differ are announced: hp is still 25 and stays silent, while mood changes
    // its type.
    VariableManager::Values retyped = saved;
    retyped.Set("mood", 3);  // The integer 3 is not the float 3.
    store->SetChapterVariables("ch1", retyped);
    ASSERT_THAT(changes, SizeIs(1));
    EXPECT_EQ(changes[0].name, "mood");

    // The restored values are stored, so a reload of the definitions finds them.
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10"),
                                Define("mood", Type::Float, Layer::ChapterConstant, "3")});
    EXPECT_EQ(Read("hp"), "25");
}

// An empty id names no chapter, so the call must leave the keys of the other chapters alone.
TEST_F(VariableStoreTest, RefusesToClearAChapterWithoutId) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::ChapterConstant, "10")});
    EXPECT_EQ(Read("hp"), "10");
    store->ClearChapterVariables("");
    EXPECT_TRUE(StorageManager::HasKey("ch1_hp"));
}

// State keys join chapter id and variable name with an underscore, which both parts may contain.
// The longest known id wins: ch_1_b_max_hp also begins with ch_1_, but goes to ch_1_b as max_hp.
// With no known id the split is at the first underscore, so other_max_hp becomes max_hp of other.
// A key without an underscore is skipped, hence five entries in and four out.
TEST_F(VariableStoreTest, SnapshotsTheChapterLayerFlatAndSplitsItAtKnownChapterIds) {
    chapters->chapters = {"ch1", "ch_1", "ch_1_b"};
    VariableManager::Values state;
    state.Set("ch1_hp", 5);
    state.Set("ch_1_hp", 6);
    state.Set("ch_1_b_max_hp", 7);
    state.Set("other_max_hp", 8);
    state.Set("nounderscore", 9);
    store->LoadState(&state);

    EXPECT_EQ(store->GetChapterVariables("ch1").Find("hp")->Text(), "5");
    EXPECT_EQ(store->GetChapterVariables("ch_1").Find("hp")->Text(), "6");
    EXPECT_EQ(store->GetChapterVariables("ch_1_b").Find("max_hp")->Text(), "7");
    EXPECT_EQ(store->GetChapterVariables("other").Find("max_hp")->Text(), "8");
    EXPECT_EQ(store->SaveState().Size(), 4u);
    EXPECT_TRUE(store->SaveState().Contains("ch_1_b_max_hp"));
    // A null state leaves the loaded values as they are.
    store->LoadState(nullptr);
    EXPECT_EQ(store->SaveState().Size(), 4u);
}

}  // namespace
}  // namespace Reelplot::Testing
