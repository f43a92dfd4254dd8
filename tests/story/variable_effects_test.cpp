/*
 * Checks how effects change story variables, applied singly through ApplyEffect or as a list
 * through ApplyEffectsBatch. Each test loads definitions with InitializeVariables into the store
 * the fixture has built, applies effects, then compares the value the store reads with the part
 * StorageManager holds under a layer-prefixed key and, in some tests, with the change events
 * received. Values written to storage before InitializeVariables stand for what an earlier run
 * left behind. Tests that count events clear the list after loading, because loading can announce
 * changes of its own.
 */
#include "foundation/storage_manager.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;
using Layer = VariablePersistenceType;
using Type = VariableType;
using Op = VariableEffectOperation;

class VariableEffectsTest : public VariableFixture {};

TEST_F(VariableEffectsTest, AddsToTheAccumulativePartUnderTheShopBonus) {
    StorageManager::SetInt("Shop_gold", 2);
    store->InitializeVariables({Define("gold", Type::Integer, Layer::Accumulative, "3")});
    changes.clear();
    store->ApplyEffect(Effect("gold", Op::Add, "5"));
    // Only the game part is stored under this key, 3 + 5 = 8; the bonus of 2 stays under its own
    // key and is added on reading, which gives 10.
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gold"), 8);
    EXPECT_EQ(Read("gold"), "10");
    ASSERT_THAT(changes, SizeIs(1));
    // The old value is the game part alone, 3, while the new one already includes the bonus, 10.
    EXPECT_EQ(changes[0].oldValue, VariableValue(3));
    EXPECT_EQ(changes[0].newValue, VariableValue(10));
    EXPECT_EQ(changes[0].operation, Op::Add);
}

TEST_F(VariableEffectsTest, SetsMultipliesAndDividesInTheDefinitionsType) {
    store->InitializeVariables({Define("count", Type::Integer, Layer::Accumulative, "5"),
                                Define("rate", Type::Float, Layer::Accumulative, "5"),
                                Define("hp", Type::Integer, Layer::ChapterConstant, "9")});
    // The operand keeps its fraction and only the result is cut to the integer type: 5 * 1.5 = 7.5
    // becomes 7. Cutting the operand to 1 first would give 5.
    store->ApplyEffect(Effect("count", Op::Multiply, "1.5"));
    EXPECT_EQ(store->GetVariable("count"), VariableValue(7));
    EXPECT_EQ(StorageManager::GetInt("Accumulative_count"), 7);
    store->ApplyEffect(Effect("rate", Op::Divide, "2"));
    EXPECT_EQ(store->GetVariable("rate"), VariableValue(2.5f));
    // Division by zero yields 0 here; it neither fails nor leaves the 9 in place.
    store->ApplyEffect(Effect("hp", Op::Divide, "0"));
    EXPECT_EQ(Read("hp"), "0");
    // A value may be an expression over other variables: 0 + 2.5 = 2.5, cut to 2 because hp is an
    // integer. It is stored under the current chapter's id, ch1.
    store->ApplyEffect(Effect("hp", Op::Set, "hp + rate"));
    EXPECT_EQ(Read("hp"), "2");
    EXPECT_EQ(StorageManager::GetInt("ch1_hp"), 2);
}

TEST_F(VariableEffectsTest, StartsAChapterVariableFromItsDefault) {
    store->InitializeVariables({Define("trust", Type::Integer, Layer::ChapterConstant, "50")});
    chapters->chapters = {"ch1", "ch2"};
    chapters->current = "ch2";  // Entered after initialisation: nothing has read trust here yet.
    store->ApplyEffect(Effect("trust", Op::Add, "5"));
    EXPECT_EQ(Read("trust"), "55");

    chapters->current = "ch3";
    // Effects of a batch build on one another in list order, starting from the default: (50 + 1) *
    // 2 = 102. Were each computed from the stored value, the last would give 100.
    store->ApplyEffectsBatch({Effect("trust", Op::Add, "1"), Effect("trust", Op::Multiply, "2")});
    EXPECT_EQ(Read("trust"), "102");
    EXPECT_EQ(StorageManager::GetInt("ch3_trust"), 102);
}

TEST_F(VariableEffectsTest, ReadsWordsAsWordsForFlagsAndTexts) {
    StorageManager::SetInt("Accumulative_saved", 7);  // A variable that only an earlier run's effect made.
    store->InitializeVariables({Define("open", Type::Boolean, Layer::Accumulative, "false"),
                                Define("color", Type::String, Layer::Accumulative, "blue"),
                                Define("hp", Type::Integer, Layer::Accumulative, "4")});
    store->ApplyEffect(Effect("open", Op::Set, "TRUE"));
    EXPECT_EQ(Read("open"), "True");
    store->ApplyEffect(Effect("open", Op::Set, "false"));
    EXPECT_EQ(Read("open"), "False");
    // A number sets a flag by being non-zero, so 2 reads as True.
    store->ApplyEffect(Effect("open", Op::Set, "2"));
    EXPECT_EQ(Read("open"), "True");

    store->ApplyEffect(Effect("color", Op::Set, "red"));
    EXPECT_EQ(Read("color"), "red");
    EXPECT_EQ(StorageManager::GetString("Accumulative_color"), "red");
    // This has the form of a subtraction, but neither side names a variable, so the text is kept
    // whole.
    store->ApplyEffect(Effect("color", Op::Set, "dark-red"));
    EXPECT_EQ(Read("color"), "dark-red");
    // Here the expression can be worked out, so the text variable receives the result, 4 * 2, as
    // "8".
    store->ApplyEffect(Effect("color", Op::Set, "hp * 2"));
    EXPECT_EQ(Read("color"), "8");
    store->ApplyEffect(Effect("color", Op::Set, "hp"));
    EXPECT_EQ(Read("color"), "4");
    // The name has no definition, yet it resolves to the 7 in storage and is not taken as a plain
    // word.
    store->ApplyEffect(Effect("color", Op::Set, "saved"));
    EXPECT_EQ(Read("color"), "7");
}

TEST_F(VariableEffectsTest, TakesAnExpressionAloneWhateverItsFlagButInABatchOnlyWhenFlagged) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "1")});
    VariableEffect effect = Effect("hp", Op::Set, "5");
    // Value and expression differ on purpose, 5 against 20, so the result shows which of them was
    // used.
    effect.expression = "2 * 10";
    store->ApplyEffect(effect);
    EXPECT_EQ(Read("hp"), "20");
    // With the flag unset the batch takes the value: 5 + 1 = 6. Once it is set below, the
    // expression counts: 20 + 1 = 21.
    store->ApplyEffectsBatch({effect, Effect("hp", Op::Add, "1")});
    EXPECT_EQ(Read("hp"), "6");
    effect.useExpression = true;
    store->ApplyEffectsBatch({effect, Effect("hp", Op::Add, "1")});
    EXPECT_EQ(Read("hp"), "21");
}

TEST_F(VariableEffectsTest, SubtractsFromTheGamePartThenFromTheBonus) {
    StorageManager::SetInt("Shop_gem", 4);
    store->InitializeVariables({Define("gem", Type::Integer, Layer::Accumulative, "3", "0"),
                                Define("debt", Type::Integer, Layer::Accumulative, "3")});
    changes.clear();
    // The game part gives its 3 down to the minimum of 0, and the remaining 2 come out of the
    // bonus, 4 - 2 = 2. Each part announces its own change, the game part first and without a shop
    // mark.
    store->ApplyEffect(Effect("gem", Op::Subtract, "5"));
    EXPECT_EQ(Read("gem"), "2");
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gem"), 0);
    EXPECT_EQ(store->GetShopVariable("gem").Text(), "2");
    ASSERT_THAT(changes, SizeIs(2));
    EXPECT_EQ(changes[0].shop, std::nullopt);
    EXPECT_EQ(changes[1].shop, std::optional<bool>(true));
    EXPECT_EQ(changes[1].operation, Op::Subtract);

    // With no minimum and no bonus, the game part itself goes negative: 3 - 5 = -2.
    store->ApplyEffect(Effect("debt", Op::Subtract, "5"));
    EXPECT_EQ(Read("debt"), "-2");
    EXPECT_EQ(StorageManager::GetInt("Accumulative_debt"), -2);
}

TEST_F(VariableEffectsTest, NeverTakesMoreOfAnItemThanIsHeld) {
    VariableData potion = Define("potion", Type::Integer, Layer::Accumulative, "3");
    potion.isInventoryItem = true;
    store->InitializeVariables({potion});
    changes.clear();
    // Asking for more than is held refuses the whole subtraction: the 3 are not used up and no
    // event is sent.
    store->ApplyEffect(Effect("potion", Op::Subtract, "5"));
    EXPECT_EQ(Read("potion"), "3");
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(VariableEffectsTest, SubtractsAShopItemFromItsShopEntry) {
    VariableData ticket = Define("ticket", Type::Integer, Layer::Shop, "0");
    ticket.isInventoryItem = true;
    store->InitializeVariables({ticket});
    store->SetShopVariable("ticket", 2);
    store->ApplyEffect(Effect("ticket", Op::Subtract, "1"));
    EXPECT_EQ(Read("ticket"), "1");
    EXPECT_EQ(StorageManager::GetInt("Shop_ticket"), 1);
    store->ApplyEffect(Effect("ticket", Op::Subtract, "1"));
    // The entry is already at 0 here, so a further subtraction must leave it there.
    store->ApplyEffect(Effect("ticket", Op::Subtract, "1"));
    EXPECT_EQ(Read("ticket"), "0");
    // An item of the shop layer must not leave an entry among the chapter's variables.
    EXPECT_TRUE(store->GetChapterVariables("ch1").Empty());
}

TEST_F(VariableEffectsTest, StoresEachKeyOfABatchOnceWithItsFinalValue) {
    store->InitializeVariables({Define("gold", Type::Integer, Layer::Accumulative, "0")});
    changes.clear();
    store->ApplyEffectsBatch({Effect("gold", Op::Add, "1"), Effect("gold", Op::Add, "2")});
    EXPECT_EQ(Read("gold"), "3");
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gold"), 3);
    // Each of the two effects is announced, although they end in a single value, 1 + 2 = 3.
    EXPECT_THAT(changes, SizeIs(2));

    store->ApplyEffectsBatch({Effect("gold", Op::Add, "5"), Effect("gold", Op::Subtract, "3")});
    EXPECT_EQ(Read("gold"), "5");
    EXPECT_EQ(StorageManager::GetInt("Accumulative_gold"), 5);
}

TEST_F(VariableEffectsTest, DefinesAnUnknownNameAndBringsItsValueBackAfterARestart) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "0")});
    // Adding to a name that no definition knows starts from nothing and creates a hidden
    // definition with an upper bound of 999.
    store->ApplyEffect(Effect("key", Op::Add, "2"));
    EXPECT_EQ(Read("key"), "2");
    const auto hidden = store->FindVariableData("key");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->isHidden);
    EXPECT_EQ(hidden->maxValue, "999");

    Restart();
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "0")});
    // The definitions loaded after the restart do not mention this name, so its 2 can only come
    // from storage: 2 + 1 = 3.
    store->ApplyEffect(Effect("key", Op::Add, "1"));
    EXPECT_EQ(Read("key"), "3");
}

TEST_F(VariableEffectsTest, SkipsEmptyEffects) {
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "0")});
    changes.clear();
    store->ApplyEffect(Effect("", Op::Add, "2"));
    store->ApplyEffectsBatch({});
    // The nameless effect is passed over without ending the batch, so hp still gets its 1 and
    // sends the only event.
    store->ApplyEffectsBatch({Effect("", Op::Add, "1"), Effect("hp", Op::Add, "1")});
    EXPECT_EQ(Read("hp"), "1");
    EXPECT_THAT(changes, SizeIs(1));
}

}  // namespace
}  // namespace Reelplot::Testing
