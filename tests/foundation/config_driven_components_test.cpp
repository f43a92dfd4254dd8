/*
 * Checks the two components that turn configuration values into events: a trigger that reports
 * when a comparison starts or stops holding, and a listener that reports equality and changes. The
 * fixture starts a ConfigManager on a small local document, adds a component that is set up before
 * it comes up, and runs one frame for its first test. After that, SetConfigValue makes the
 * components test again within the call, and the names of the raised events collect in one list in
 * the order they came.
 */
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/config_value_trigger.h"
#include "foundation/config_variable_listener.h"
#include "foundation_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ConfigDrivenComponentsTest : public FoundationRun {
protected:
    ConfigDrivenComponentsTest() {
        WriteResource("Config/local_config.json", R"({"mode": "night", "level": 3, "ratio": 100, "on": true})");
        {
            // Components made inside the scope come up when it closes, so the two flags below are
            // already set by then and the manager works from the local document alone.
            ConstructionScope scope;
            manager = &GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            manager->useServerConfigIfAvailable = false;
            manager->preloadConfigFiles = false;
        }
        run->Frames(1);
    }

    // Creates a component on an object of its own and runs setUp before the component comes up, so
    // its fields and event handlers are ready for the first test. The frame afterwards carries out
    // that first test, so its events are already recorded on return.
    template <class T>
    T& Add(const std::function<void(T&)>& setUp) {
        T* component = nullptr;
        {
            ConstructionScope scope;
            component = &GameObject::Create("Component").AddComponent<T>();
            setUp(*component);
        }
        run->Frames(1);
        return *component;
    }

    // The name is captured by value because the handler outlives this call; the list belongs to
    // the fixture.
    void Record(Event<>& event, const std::string& name) {
        event.AddBound(nullptr, [this, name] { raised.push_back(name); });
    }

    ConfigValueTrigger& Trigger(const std::string& path, ConfigValueTrigger::ValueType type,
                                ConfigValueTrigger::ComparisonOperation operation, const std::string& value) {
        return Add<ConfigValueTrigger>([&](ConfigValueTrigger& trigger) {
            trigger.configPropertyPath = path;
            trigger.valueType = type;
            trigger.comparisonOperation = operation;
            trigger.comparisonValue = value;
            Record(trigger.onConditionMet, "met");
            Record(trigger.onConditionLost, "lost");
        });
    }

    ConfigManager* manager = nullptr;
    std::vector<std::string> raised;
};

using Type = ConfigValueTrigger::ValueType;
using Operation = ConfigValueTrigger::ComparisonOperation;

TEST_F(ConfigDrivenComponentsTest, ATriggerTellsWhenItsConditionIsMetAndLost) {
    Trigger("level", Type::Integer, Operation::GreaterOrEqual, "5");
    EXPECT_THAT(raised, IsEmpty());  // False at the first test: nothing.
    // From 3 to 7 the condition "at least 5" becomes true, from 7 to 8 it stays true and raises
    // nothing, and at 1 it is lost.
    manager->SetConfigValue("level", std::int32_t{7});
    manager->SetConfigValue("level", std::int32_t{8});
    manager->SetConfigValue("level", std::int32_t{1});
    EXPECT_THAT(raised, ElementsAre("met", "lost"));
}

TEST_F(ConfigDrivenComponentsTest, ATriggerComparesByItsValueType) {
    struct Case {
        std::string path;
        Type type;
        Operation operation;
        std::string value;
        bool met;
    };
    // An absent integer reads as 0. Strings and booleans know equality alone, so "night" is not
    // greater than "a" here. Floats compare with a tolerance, which lets 100.00001 equal 100. Text
    // that is no integer never matches, and a boolean is read regardless of case and surrounding
    // spaces.
    const Case cases[] = {
        {"absent", Type::Integer, Operation::Equals, "0", true},
        {"mode", Type::String, Operation::Equals, "night", true},
        {"mode", Type::String, Operation::NotEquals, "night", false},
        {"mode", Type::String, Operation::GreaterThan, "a", false},
        {"ratio", Type::Float, Operation::Equals, "100.00001", true},
        {"ratio", Type::Float, Operation::GreaterThan, "99.5", true},
        {"level", Type::Integer, Operation::LessThan, "3", false},
        {"level", Type::Integer, Operation::Equals, "three", false},
        {"on", Type::Boolean, Operation::Equals, " TRUE ", true},
        {"on", Type::Boolean, Operation::GreaterThan, "true", false},
    };
    for (const Case& item : cases) {
        // Triggers of earlier cases stay alive, but no value changes in this loop, so after
        // clearing, the list holds the events of the new trigger alone.
        raised.clear();
        lines.clear();
        Trigger(item.path, item.type, item.operation, item.value);
        EXPECT_EQ(raised == std::vector<std::string>{"met"}, item.met) << item.path << " " << item.value;
    }
    EXPECT_EQ(ConfigValueTrigger::GetOperationSymbol(Operation::LessOrEqual), "<=");
    // A value outside the enumeration gives a placeholder and not a failure.
    EXPECT_EQ(ConfigValueTrigger::GetOperationSymbol(static_cast<Operation>(9)), "?");
}

TEST_F(ConfigDrivenComponentsTest, ATriggerWithAnUnsupportedOperationWarnsOnEveryTest) {
    Trigger("on", Type::Boolean, Operation::GreaterThan, "true");
    // The first test ran as the trigger was added and this change causes the second, which makes
    // the two warnings counted below.
    manager->SetConfigValue("on", false);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Line{LogKind::Warning, "布尔值只支持相等和不相等操作"}), 2);
}

TEST_F(ConfigDrivenComponentsTest, ATriggerWithoutAPathDoesNothing) {
    // An absent value equals 0, as the case table above shows, so without the check for an empty
    // path this trigger would be met.
    Trigger("", Type::Integer, Operation::Equals, "0");
    manager->SetConfigValue("x", true);
    EXPECT_THAT(raised, IsEmpty());
    EXPECT_THAT(lines, testing::Contains(Line{LogKind::Error, "未设置配置属性路径！"}));
}

TEST_F(ConfigDrivenComponentsTest, AListenerTellsEqualityAndChanges) {
    Add<ConfigVariableListener>([this](ConfigVariableListener& listener) {
        listener.configVariablePath = "ratio";
        listener.variableType = ConfigVariableListener::VariableType::Float;
        listener.equalToValue = "100";
        Record(listener.onValueEqual, "equal");
        Record(listener.onValueNotEqual, "not equal");
        Record(listener.onValueChanged, "changed");
        Record(listener.onValueBecameEqual, "became equal");
        Record(listener.onValueBecameNotEqual, "became not equal");
    });
    // The first test reports the value as changed and equal, but not as having become equal, since
    // there was no earlier state to come from.
    EXPECT_THAT(raised, ElementsAre("changed", "equal"));
    raised.clear();
    manager->SetConfigValue("ratio", 100.00001f);  // The same, within a millionth.
    EXPECT_THAT(raised, IsEmpty());
    // Leaving and returning each raise three events in a fixed order: the change, the present
    // state, then the transition.
    manager->SetConfigValue("ratio", 5.0f);
    manager->SetConfigValue("ratio", 100.0f);
    EXPECT_THAT(raised, ElementsAre("changed", "not equal", "became not equal", "changed", "equal", "became equal"));
}

TEST_F(ConfigDrivenComponentsTest, AListenerWithAnUnreadableValueCountsAsNotEqual) {
    Add<ConfigVariableListener>([this](ConfigVariableListener& listener) {
        listener.configVariablePath = "level";
        listener.variableType = ConfigVariableListener::VariableType::Integer;
        // The value is 3, yet "3.0" is not readable as an integer, so the comparison fails and
        // counts as not equal.
        listener.equalToValue = "3.0";
        Record(listener.onValueNotEqual, "not equal");
    });
    // Changing another value tests the listener again: the error is logged a second time, but the
    // unchanged result is not raised again.
    manager->SetConfigValue("other", true);
    EXPECT_THAT(raised, ElementsAre("not equal"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Line& line) { return line.text.starts_with("比较值时出错: "); }),
              2);
}

}  // namespace
}  // namespace Reelplot::Testing
