#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// One operation that a developer starts by hand, as the console lists it.
struct ByHandOperation {
    std::string name;
    std::string help;
    std::function<void()> run;
};

/// Registers each operation as the console command "<component>.<operation>", owned by `owner`: it runs the
/// operation and answers "完成".
void RegisterByHandOperations(Component& owner, std::string_view component, std::vector<ByHandOperation> operations);

/// "<component>.Show" and "<component>.Hide": activate and deactivate `object`, for a developer component that draws
/// on the screen and so waits, inactive, until a developer asks for it.
void RegisterShowAndHide(GameObject& object, std::string_view component);

}  // namespace Reelplot
