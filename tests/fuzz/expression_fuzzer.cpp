// The variable expressions and conditions of story documents: computed, validated, tested and applied over a
// variable store holding one variable of each type, as the nodes' conditions and effects do.

#include "engine/scene/game_object.h"
#include "fuzz_run.h"
#include "story/arithmetic_engine.h"
#include "story/expression_evaluator.h"
#include "story/node_conditions.h"
#include "story/variable_manager.h"

#include <string>
#include <vector>

namespace Reelplot::Fuzzing {
namespace {

// Defaults and bounds are texts whatever the variable's type. Only a has bounds, and one name is
// not ASCII, so that names of several bytes are looked up too. The names must match those used in
// the conditions and effects below.
const char* const variablesDocument = R"([
    {"name": "a", "type": 1, "defaultValue": "3", "minValue": "-100", "maxValue": "100"},
    {"name": "力量", "type": 2, "defaultValue": "1.5"},
    {"name": "flag", "type": 0, "defaultValue": "true"},
    {"name": "s", "type": 3, "defaultValue": "12"}])";

// Brought up once per process, at the first input. The document has to be in place before the
// manager comes up and reads it, and the run is static so that it outlives the lambda.
VariableManager* Store() {
    static VariableManager* store = [] {
        WriteContent("GameProduceFiles/Configs/Variables/Variables.json", variablesDocument);
        static SteppedRun run;
        VariableManager& variables = GameObject::Create("Variables").AddComponent<VariableManager>();
        run.Frames(1);
        return &variables;
    }();
    return store;
}

// Puts the variables back before each input. Without it the effects of one input would reach the
// next, and a failing input might not fail when replayed alone. The definitions are loaded once
// and reused.
void Reset(VariableManager& store) {
    static const std::vector<VariableData> definitions = store.LoadVariablesFromConfigManager();
    store.InitializeVariables(definitions);
}

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot;
    VariableManager* store = Fuzzing::Store();
    Fuzzing::Reset(*store);
    // One byte picks a pair out of 6 operations and 5 effects.
    const auto [choice, text] = Fuzzing::Choose(data, size, 6 * 5);
    const std::string expression(text);

    ExpressionEvaluator::EvaluateExpression(expression);
    ExpressionEvaluator::ValidateExpression(expression);
    ExpressionEvaluator::VariableNamesIn(expression);
    ComputeArithmetic(expression);
    for (VariableType type : {VariableType::Boolean, VariableType::Integer, VariableType::Float, VariableType::String})
        VariableManager::ParseValue(expression, type);

    // Choice 17 gives operation 17 % 6 = 5 and effect 17 / 6 = 2. The factors here and in the call
    // to Choose must change together.
    const auto operation = static_cast<VariableOperation>(choice % 6);
    const auto effect = static_cast<VariableEffectOperation>(choice / 6);
    // The first condition computes the input as an expression and names no variable; the other two
    // take it as the plain value to compare with a and s.
    AllConditionsHold({{.operation = operation, .value = expression, .expression = expression, .useExpression = true},
                       {.variableName = "a", .operation = operation, .value = expression},
                       {.variableName = "s", .operation = operation, .value = expression}},
                      store);
    // Each variable receives the input twice, as a literal value and then as an expression, so the
    // second effect works on what the first one left.
    for (const char* name : {"a", "力量", "flag", "s"})
        ApplyEachEffect({{.variableName = name, .value = expression, .operation = effect},
                         {.variableName = name, .operation = effect, .expression = expression, .useExpression = true}},
                        store);
    return 0;
}
