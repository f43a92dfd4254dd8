#pragma once

#include "engine/base/handle.h"
#include "engine/scene/event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// What a by-hand operation answers; the console shows it under its command line.
struct DebugCommandResult {
    bool ok = true;
    std::string message;

    static DebugCommandResult Done(std::string message = "完成") { return {true, std::move(message)}; }
    static DebugCommandResult Failed(std::string message) { return {false, std::move(message)}; }
};

/// The by-hand operations and editable settings of a development build, by name. Developer components register
/// what a developer starts by hand ("CheatSystem.ManualApplySettings") and the settings a developer may change while
/// the game runs ("CheatSystem.applyDelay"); the debug console lists them and runs a typed line. A hosting page's
/// one-string message to a named object and method arrives the same way, as the command "<object>.<method>" with the
/// message as its argument. An entry goes when its owner does; a name registered again replaces the older entry.
class DebugCommands {
public:
    using Action = std::function<DebugCommandResult(const std::string& argument)>;
    using Reader = std::function<std::string()>;
    /// Takes the typed text; false when it is not a value of the setting's type, which then keeps its value.
    using Writer = std::function<bool(const std::string& text)>;

    struct Entry {
        std::string name;
        std::string help;
        bool isSetting = false;
    };

    /// The registry of this run of the game.
    static DebugCommands& Current();

    void Register(Observed owner, std::string name, std::string help, Action action);
    /// A setting, read with "get <name>" and written with "set <name> <value>"; `onChanged` runs after each write
    /// that took.
    void RegisterSetting(Observed owner, std::string name, std::string help, Reader read, Writer write,
                         std::function<void()> onChanged = {});

    /// Settings over a field of `owner`, parsed and printed by its type (bool: true/false/1/0; numbers in the
    /// invariant form).
    void RegisterField(Observed owner, std::string name, std::string help, bool& field,
                       std::function<void()> onChanged = {});
    void RegisterField(Observed owner, std::string name, std::string help, int& field,
                       std::function<void()> onChanged = {});
    void RegisterField(Observed owner, std::string name, std::string help, float& field,
                       std::function<void()> onChanged = {});
    void RegisterField(Observed owner, std::string name, std::string help, std::string& field,
                       std::function<void()> onChanged = {});

    void Unregister(std::string_view name);
    void UnregisterAllOf(Observed owner);

    /// The live entries, by name.
    std::vector<Entry> List() const;
    bool Has(std::string_view name) const;

    /// Runs a command by name with its argument (the whole rest of a line, blanks and all).
    DebugCommandResult Run(std::string_view name, const std::string& argument);
    /// Runs one typed line: "<command> [argument]", "set <setting> <value>", "get <setting>", or "help" (the list).
    /// Leading and trailing blanks of the line are ignored; the argument is the text after the first blank run.
    DebugCommandResult RunLine(std::string_view line);

    /// Raised after every run, with the line as run and its result.
    Event<const std::string&, const DebugCommandResult&> OnRan;

private:
    struct Item {
        Entry entry;
        Lifeline owner;
        Action action;
        Reader read;
        Writer write;
        std::function<void()> onChanged;

        bool IsLive() const { return !owner.IsTied() || owner.IsAlive(); }
    };

    void Insert(Item item);
    template <class Value>
    void RegisterParsedField(Observed owner, std::string name, std::string help, Value& field,
                             std::optional<Value> (*parse)(const std::string&), std::string (*print)(const Value&),
                             std::function<void()> onChanged);
    const Item* Find(std::string_view name) const;
    DebugCommandResult Set(const std::string& argument);
    DebugCommandResult Get(const std::string& name) const;
    DebugCommandResult Help() const;
    DebugCommandResult Finish(const std::string& line, DebugCommandResult result);

    std::vector<Item> items;
};

}  // namespace Reelplot
