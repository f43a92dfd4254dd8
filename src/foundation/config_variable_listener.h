#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "foundation/config_reading.h"

#include <cstdint>
#include <string>

namespace Reelplot {

/// Tests one value of the main configuration for equality with a value set in the scene, and tells the scene when
/// it is equal, not equal, changed, became equal or stopped being equal; tested at start and on every configuration
/// applied.
class ConfigVariableListener : public Component {
public:
    enum class VariableType : std::int32_t { String = 0, Integer = 1, Float = 2, Boolean = 3 };

    std::string configVariablePath;
    std::string equalToValue;
    VariableType variableType = VariableType::String;
    bool checkOnStart = true;

    /// Bound by the scene.
    Event<> onValueEqual;
    Event<> onValueNotEqual;
    Event<> onValueChanged;
    Event<> onValueBecameEqual;
    Event<> onValueBecameNotEqual;

    void CheckVariable();

    void Start() override;
    void OnDestroy() override;

private:
    bool IsEqual(const TypedConfigValue& value) const;
    bool IsValuesEqual(const TypedConfigValue& left, const TypedConfigValue& right) const;

    bool wasEqual = false;
    bool hasCheckedOnce = false;
    TypedConfigValue lastValue;
    ListenerId subscription = 0;
};

}  // namespace Reelplot
