/*
 * Checks how variable definitions, effects, conditions and rate effects are read from JSON text,
 * and the small rules the records carry themselves, such as the display name and the sign of a
 * rate. It needs no engine run or store.
 */
#include "story/general_json_reader.h"
#include "story/variable_condition.h"
#include "story/variable_data.h"
#include "story/variable_rate_effect.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

template <class Record>
Record ReadText(std::string_view text) {
    // A failed read is reported but does not stop the test: the caller then gets a default record,
    // so later expectations may fail as well.
    GeneralJsonResult<Record> result = ReadGeneralJsonText<Record>(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value ? *result.value : Record{};
}

TEST(VariableRecords, TakeTheirDefaultsFromAnEmptyObject) {
    const VariableData definition = ReadText<VariableData>("{}");
    EXPECT_EQ(definition.type, VariableType::Boolean);
    EXPECT_EQ(definition.persistenceType, VariablePersistenceType::ChapterConstant);
    EXPECT_EQ(definition.minValue, "");
    EXPECT_EQ(definition.maxValue, "");
    EXPECT_EQ(definition.defaultValue, "");
    EXPECT_EQ(definition.residentDisplayMode, ResidentDisplayMode::IconAndName);
    EXPECT_FALSE(definition.useEffect);
    // An effect's layer defaults otherwise than a definition's.
    EXPECT_EQ(ReadText<VariableEffect>("{}").persistenceType, VariablePersistenceType::Accumulative);
    EXPECT_EQ(ReadText<VariableCondition>("{}").operation, VariableOperation::Equals);
}

TEST(VariableRecords, ReadTheirFieldsAndNestedEffect) {
    const VariableData definition = ReadText<VariableData>(R"({
        "name": "coin", "displayName": "", "type": 1, "persistenceType": 3, "newUserAddValueForDay": [5, 3],
        "residentDisplayMode": 0, "useEffect": {"variableName": "hp", "operation": 1, "value": "5"}
    })");
    // An empty display name falls back to the name; the named record below shows that a filled one
    // wins.
    EXPECT_EQ(definition.GetDisplayName(), "coin");
    // Enumerations are read from their numbers: layer 3 is Null, and operation 1 in the nested
    // effect is Add.
    EXPECT_EQ(definition.persistenceType, VariablePersistenceType::Null);
    EXPECT_EQ(definition.newUserAddValueForDay, (std::vector<int>{5, 3}));
    ASSERT_TRUE(definition.useEffect);
    EXPECT_EQ(definition.useEffect->operation, VariableEffectOperation::Add);
    VariableData named;
    named.name = "hp";
    named.displayName = "生命";
    EXPECT_EQ(named.GetDisplayName(), "生命");
}

TEST(VariableRecords, ARateEffectAddsOrSubtractsItsSizeAsItsOperationSays) {
    // Spaces and letter case in the operation do not matter. For add and subtract only the size of
    // the rate counts: Add with -2 gives 2, and SUBTRACT with -3 gives -3, not 3. An empty
    // operation keeps the rate's own sign, so -2 stays -2, and an unsupported word such as
    // multiply leaves 4 as it is.
    const std::vector<std::tuple<const char*, float, float>> cases{
        {" subtract ", 2, -2}, {"", -2, -2}, {"Add", -2, 2}, {"SUBTRACT", -3, -3}, {"multiply", 4, 4},
    };
    for (const auto& [operation, rate, change] : cases) {
        VariableRateEffect effect;
        effect.operation = operation;
        effect.ratePerSecond = rate;
        EXPECT_EQ(effect.ChangePerSecond(), change) << operation << " " << rate;
    }
    // Without an operation in the text the rate is taken as written.
    EXPECT_EQ(ReadText<VariableRateEffect>(R"({"variableName": "hp", "ratePerSecond": 1.5})").ChangePerSecond(), 1.5f);
}

}  // namespace
}  // namespace Reelplot::Testing
