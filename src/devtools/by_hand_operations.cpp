/*
 * Turns plain callbacks into console commands named "<component>.<operation>". Each command
 * ignores its argument text, runs its action and answers Done.
 */
#include "devtools/by_hand_operations.h"

#include "engine/scene/game_object.h"
#include "foundation/debug_commands.h"

namespace Reelplot {

void RegisterByHandOperations(Component& owner, std::string_view component, std::vector<ByHandOperation> operations) {
    DebugCommands& commands = DebugCommands::Current();
    for (ByHandOperation& operation : operations) {
        // The help text and the callback are moved out of the vector, which is taken by value for
        // this. The lambda then owns the callback after this function returns.
        commands.Register(&owner, std::string(component) + "." + operation.name, std::move(operation.help),
                          [run = std::move(operation.run)](const std::string&) {
                              run();
                              return DebugCommandResult::Done();
                          });
    }
}

void RegisterShowAndHide(GameObject& object, std::string_view component) {
    DebugCommands& commands = DebugCommands::Current();
    // Both lambdas copy this handle, so neither captures the reference parameter. The commands
    // belong to the object itself, not to one of its components.
    const Handle<GameObject> target(&object);
    commands.Register(&object, std::string(component) + ".Show", "显示并运行", [target](const std::string&) {
        target->SetActive(true);
        return DebugCommandResult::Done();
    });
    commands.Register(&object, std::string(component) + ".Hide", "隐藏", [target](const std::string&) {
        target->SetActive(false);
        return DebugCommandResult::Done();
    });
}

}  // namespace Reelplot
