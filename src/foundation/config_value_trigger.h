#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "foundation/config_reading.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Reelplot {

/// Compares one value of the main configuration with a value set in the scene, and tells the scene when the
/// comparison becomes true and when it stops being true; tested at start and on every configuration applied.
class ConfigValueTrigger : public Component {
public:
    enum class ComparisonOperation : std::int32_t {
        Equals = 0,
        NotEquals = 1,
        GreaterThan = 2,
        LessThan = 3,
        GreaterOrEqual = 4,
        LessOrEqual = 5,
    };
    enum class ValueType : std::int32_t { String = 0, Integer = 1, Float = 2, Boolean = 3 };

    std::string configPropertyPath;
    ComparisonOperation comparisonOperation = ComparisonOperation::Equals;
    std::string comparisonValue;
    ValueType valueType = ValueType::String;
    bool checkOnStart = true;
    bool listenForChanges = true;

    /// Bound by the scene.
    Event<> onConditionMet;
    Event<> onConditionLost;

    void CheckCondition();
    static std::string_view GetOperationSymbol(ComparisonOperation operation);

    void Start() override;
    void OnDestroy() override;

private:
    bool CompareValues(const TypedConfigValue& value) const;
    bool CompareStrings(const std::string& value) const;
    template <class Number>
    bool CompareNumbers(Number value, Number wanted, bool approximately) const;
    bool CompareBools(bool value, bool wanted) const;

    bool lastConditionState = false;
    bool hasCheckedOnce = false;
    ListenerId subscription = 0;
};

}  // namespace Reelplot
