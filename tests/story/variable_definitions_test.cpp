/*
 * These tests follow variable definitions from the JSON document into the store, and what happens
 * when the store reads that document again. Publish supplies the document and restarts; after
 * that, a lookup that misses or a request for the full list can trigger a reload, limited by time.
 * The tests therefore advance the run's clock between calls. They also pin down what survives a
 * reload, which stored values appear as definitions, and how defaults give way to stored values.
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

// The second entry spells Name, TYPE and VariableName differently from the first on purpose, to
// test that keys match regardless of case.
constexpr const char* variablesDocument = R"([
    {"name": "hp", "type": 1, "persistenceType": 1, "defaultValue": "10", "maxValue": "100"},
    {"Name": "mood", "TYPE": 2, "persistenceType": 0, "defaultValue": "0.5",
     "useEffect": {"VariableName": "hp", "operation": 1, "value": "5"}}
])";

class VariableDefinitionsTest : public VariableFixture {
protected:
    // The restart follows the write so that the test goes on with a store that has not yet read an
    // earlier document.
    void Publish(const char* document = variablesDocument) {
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", document);
        Restart();
    }

    // Returns the first match or null. The pointer is borrowed from the list, so the list has to
    // be kept in a variable while the result is used.
    static const VariableData* Named(const VariableManager::Definitions& list, const std::string& name) {
        for (const auto& definition : list)
            if (definition->name == name)
                return definition.get();
        return nullptr;
    }
};

TEST_F(VariableDefinitionsTest, ReadsTheVariablesDocumentWithLooselySpeltKeys) {
    Publish();
    const std::vector<VariableData> definitions = store->LoadVariablesFromConfigManager();
    ASSERT_THAT(definitions, SizeIs(2));
    EXPECT_EQ(definitions[0].maxValue, "100");
    EXPECT_EQ(definitions[1].name, "mood");
    EXPECT_EQ(definitions[1].type, Type::Float);
    ASSERT_TRUE(definitions[1].useEffect);
    EXPECT_EQ(definitions[1].useEffect->variableName, "hp");
    // useEffect names no persistenceType, and the nested record fills in Accumulative.
    EXPECT_EQ(definitions[1].useEffect->persistenceType, Layer::Accumulative);

    // One value of the wrong type drops the whole list, not just that entry, and the failure
    // appears in the log instead of as an exception.
    Publish(R"([{"name": "hp", "type": "many"}])");
    EXPECT_THAT(store->LoadVariablesFromConfigManager(), IsEmpty());
    EXPECT_TRUE(Logged("[变量系统] 加载Variables.json失败: "));
    Publish("not json");
    EXPECT_THAT(store->LoadVariablesFromConfigManager(), IsEmpty());
}

TEST_F(VariableDefinitionsTest, ReloadsOnAMissAtMostTwiceASecond) {
    Publish();
    // The miss itself loads the document, which is why hp is found on the next line without any
    // InitializeVariables.
    EXPECT_FALSE(store->FindVariableData("nosuch"));
    EXPECT_TRUE(store->FindVariableData("hp"));
    // Definitions came from a lookup before any initialisation: routing waits for the values.
    EXPECT_TRUE(store->ShouldBlockNodeRouting());

    // Without "hp" in memory, a lookup of it shows whether the document was read again.
    store->InitializeVariables({Define("other", Type::Integer, Layer::Accumulative, "0")});
    // At 0.3 seconds after the first load a new reload is still held back, so hp is a plain miss.
    // After another 0.3 seconds, 0.6 in all, the half second has passed and the miss reads the
    // document again.
    run->Seconds(0.3f);
    EXPECT_FALSE(store->FindVariableData("hp"));
    run->Seconds(0.3f);
    EXPECT_TRUE(store->FindVariableData("hp"));
}

TEST_F(VariableDefinitionsTest, KeepsAppendedDefinitionsAndStoredBoundsAcrossAReload) {
    // A stored maximum belongs to the variable and not to one set of definitions, so it has to be
    // applied again to hp when the document, which says 100, is reloaded.
    StorageManager::SetString("VarMax_hp", "50");
    Publish();
    store->InitializeVariables({Define("other", Type::Integer, Layer::Accumulative, "0")});
    VariableData granted = Define("sword", Type::Integer, Layer::Accumulative, "0", "0", "999");
    granted.isHidden = true;
    // Definitions added this way are carried over a reload, unlike other, which came from
    // InitializeVariables and is missing from the document.
    store->AddVariableDefinition(granted);
    store->SetVariable("sword", 1);

    EXPECT_FALSE(store->FindVariableData("nosuch"));  // A miss replaces the definitions.
    EXPECT_TRUE(store->FindVariableData("hp"));
    EXPECT_EQ(store->FindVariableData("hp")->maxValue, "50");
    EXPECT_EQ(Read("sword"), "1");
    EXPECT_FALSE(store->FindVariableData("other"));
}

// Two values have no definition: ad_bonus exists only as a shop value and 好感度 only in storage.
// Both still appear in the list through definitions made up for them.
TEST_F(VariableDefinitionsTest, ListsDefinitionsAsTheStoreUsesThemAndHiddenOnesForBareValues) {
    StorageManager::SetString("VarMax_hp", "50");
    StorageManager::SetInt("Accumulative_好感度", 7);
    Publish();
    store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "10", "", "100")});
    store->AddVariableDefinition(Define("sword", Type::Integer, Layer::Accumulative, "0"));
    store->SetShopVariable("ad_bonus", 2);

    // Lets the waiting time pass, so the next call reads the document again instead of answering
    // from memory; mood, found only there, proves it.
    run->Seconds(1);
    const VariableManager::Definitions reloaded = store->GetVariableDataList();
    ASSERT_TRUE(Named(reloaded, "hp"));
    EXPECT_EQ(Named(reloaded, "hp")->maxValue, "50");
    EXPECT_TRUE(Named(reloaded, "mood"));
    EXPECT_TRUE(Named(reloaded, "sword"));
    const VariableData* bonus = Named(reloaded, "ad_bonus");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->persistenceType, Layer::ChapterConstant);
    EXPECT_EQ(bonus->maxValue, "100");
    EXPECT_TRUE(bonus->isHidden);
    const VariableData* legacy = Named(reloaded, "好感度");
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->maxValue, "999");

    // Throttled: the store's own list, where the legacy value now sits in the accumulative layer.
    const VariableManager::Definitions cached = store->GetVariableDataList();
    ASSERT_TRUE(Named(cached, "好感度"));
    EXPECT_EQ(Named(cached, "好感度")->maxValue, "100");
    EXPECT_EQ(Named(cached, "好感度")->persistenceType, Layer::Accumulative);
    EXPECT_EQ(Read("好感度"), "null");
}

// ch1 is not current, so only the trust stored there is loaded, with its 4 instead of the default
// 9, and fresh is not created. In the current chapter ch2 the default 3 of fresh is also written
// to storage.
TEST_F(VariableDefinitionsTest, InitialisesChapterValuesOnlyWhereTheyAreStoredOrCurrent) {
    chapters->chapters = {"ch1", "ch2"};
    chapters->current = "ch2";
    StorageManager::SetInt("ch1_trust", 4);
    store->InitializeVariables({Define("trust", Type::Integer, Layer::ChapterConstant, "9"),
                                Define("fresh", Type::Integer, Layer::ChapterConstant, "3")});
    EXPECT_EQ(store->GetChapterVariables("ch1").Find("trust")->Text(), "4");
    EXPECT_FALSE(store->GetChapterVariables("ch1").Contains("fresh"));
    EXPECT_EQ(StorageManager::GetInt("ch2_fresh"), 3);
    EXPECT_FALSE(StorageManager::HasKey("ch1_fresh"));
}

// The nameless entry sits in the middle, so the stored value of last shows that the loop went on
// past it.
TEST_F(VariableDefinitionsTest, SkipsADefinitionWithoutNameAndStillBecomesReady) {
    store->InitializeVariables({Define("first", Type::Integer, Layer::Accumulative, "1"),
                                Define("", Type::Integer, Layer::Accumulative, "2"),
                                Define("last", Type::Integer, Layer::Accumulative, "3")});
    EXPECT_TRUE(store->IsReady());
    EXPECT_FALSE(store->ShouldBlockNodeRouting());
    EXPECT_EQ(StorageManager::GetInt("Accumulative_last"), 3);
}

TEST_F(VariableDefinitionsTest, ResetsFromTheDocumentAndReloadsStoredValues) {
    Publish();
    store->InitializeVariables(store->LoadVariablesFromConfigManager());
    store->SetVariable("hp", 40);
    store->SetShopVariable("hp", 5);
    // Despite the name, stored values survive: hp is read back as 40 and the shop's 5 is added,
    // giving 45. Only after DeleteAll does the document's default of 10 apply.
    store->ResetAllVariables();
    EXPECT_EQ(Read("hp"), "45");

    StorageManager::DeleteAll();
    store->ResetAllVariables();
    EXPECT_EQ(Read("hp"), "10");
}

// The fallback path is used when the first argument is empty. The json ending is removed from
// either one, whatever its case, and two empty texts give no key at all.
TEST(VariableConfigKey, TakesTheFallbacksLastSegmentWithoutJson) {
    EXPECT_EQ(VariableManager::ResolveConfigKey("", "GameProduceFiles/Configs/Variables/Variables.json"), "Variables");
    EXPECT_EQ(VariableManager::ResolveConfigKey("Variables.JSON", ""), "Variables");
    EXPECT_EQ(VariableManager::ResolveConfigKey("", ""), std::nullopt);
}

}  // namespace
}  // namespace Reelplot::Testing
