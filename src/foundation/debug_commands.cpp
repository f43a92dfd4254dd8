/*
 * Keeps a list of named commands and settings and runs them from typed lines. RunLine splits a
 * line and handles "help", "set" and "get" itself; other words go to Run, which calls an action or
 * treats a setting as a read or a write. Finish logs each result and raises OnRan. Entries are
 * tied to their owner's lifeline: look-ups skip dead ones, and they are erased at the next Insert
 * or UnregisterAllOf. Actions and callbacks may change the list while they run, so pointers from
 * Find must not be used after calling one.
 */
#include "foundation/debug_commands.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/json/json_numbers.h"
#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Reelplot {

namespace {

/// The command word and the rest of a line after the first run of blanks.
std::pair<std::string, std::string> SplitCommand(const std::string& line) {
    // The argument keeps its inner blanks: "set a.b  1 2" gives "set" and "a.b  1 2". A line
    // without an argument gives an empty second part.
    const std::size_t blank = line.find_first_of(" \t");
    if (blank == std::string::npos)
        return {line, ""};
    const std::size_t rest = line.find_first_not_of(" \t", blank);
    return {line.substr(0, blank), rest == std::string::npos ? "" : line.substr(rest)};
}

std::optional<bool> ParseFlag(const std::string& text) {
    const std::string trimmed = Engine::Trim(text);
    if (trimmed == "1")
        return true;
    if (trimmed == "0")
        return false;
    return Engine::ParseBoolText(trimmed);
}

std::optional<int> ParseWhole(const std::string& text) {
    const std::string trimmed = Engine::Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    // The whole text has to be a number that fits an int. "12a" stops before the "a" and fails the
    // end check, "99999999999" reports out of range, and "+5" fails because from_chars takes no
    // plus sign.
    const auto [last, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

std::optional<float> ParseDecimal(const std::string& text) {
    const std::optional<double> value = Engine::ParseNumberText(text);
    // Infinity and NaN are refused here, so neither can reach a field through a typed line.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return Engine::GuardedFloat(*value);
}

template <class Number>
std::string PrintNumber(const Number& value) {
    return fmt::format("{}", value);
}

}  // namespace

DebugCommands& DebugCommands::Current() {
    return Engine::RunState<DebugCommands>();
}

void DebugCommands::Insert(Item item) {
    // Keeps names unique among the entries and clears out dead ones on the way. Both the erase and
    // the push_back can move items, which invalidates pointers from an earlier Find.
    std::erase_if(items,
                  [&item](const Item& present) { return !present.IsLive() || present.entry.name == item.entry.name; });
    items.push_back(std::move(item));
}

void DebugCommands::Register(Observed owner, std::string name, std::string help, Action action) {
    // The braces follow the member order of Item: entry, owner, action, read, write, onChanged. A
    // command leaves the last three empty and a setting leaves the action empty, so isSetting has
    // to be checked before any of them is called.
    Insert({{std::move(name), std::move(help), false}, std::move(owner.life), std::move(action), {}, {}, {}});
}

void DebugCommands::RegisterSetting(Observed owner, std::string name, std::string help, Reader read, Writer write,
                                    std::function<void()> onChanged) {
    Insert({{std::move(name), std::move(help), true},
            std::move(owner.life),
            {},
            std::move(read),
            std::move(write),
            std::move(onChanged)});
}

// The fields belong to the owner, and an entry is never used once its owner is gone.
template <class Value>
void DebugCommands::RegisterParsedField(Observed owner, std::string name, std::string help, Value& field,
                                        std::optional<Value> (*parse)(const std::string&),
                                        std::string (*print)(const Value&), std::function<void()> onChanged) {
    // Both lambdas refer to the owner's field itself, not to a copy, so a read shows its present
    // value. A failed parse leaves the field as it was and returns false, which makes Set skip
    // onChanged.
    RegisterSetting(
        std::move(owner), std::move(name), std::move(help), [&field, print] { return print(field); },
        [&field, parse](const std::string& text) {
            const std::optional<Value> value = parse(text);
            if (value)
                field = *value;
            return value.has_value();
        },
        std::move(onChanged));
}

void DebugCommands::RegisterField(Observed owner, std::string name, std::string help, bool& field,
                                  std::function<void()> onChanged) {
    // The type is spelled out because a lambda does not convert to a function pointer while
    // template arguments are being deduced. For the same reason the lambdas here must capture
    // nothing.
    RegisterParsedField<bool>(
        std::move(owner), std::move(name), std::move(help), field, ParseFlag,
        [](const bool& value) { return std::string(value ? "true" : "false"); }, std::move(onChanged));
}

void DebugCommands::RegisterField(Observed owner, std::string name, std::string help, int& field,
                                  std::function<void()> onChanged) {
    RegisterParsedField<int>(std::move(owner), std::move(name), std::move(help), field, ParseWhole, PrintNumber<int>,
                             std::move(onChanged));
}

void DebugCommands::RegisterField(Observed owner, std::string name, std::string help, float& field,
                                  std::function<void()> onChanged) {
    RegisterParsedField<float>(std::move(owner), std::move(name), std::move(help), field, ParseDecimal,
                               PrintNumber<float>, std::move(onChanged));
}

void DebugCommands::RegisterField(Observed owner, std::string name, std::string help, std::string& field,
                                  std::function<void()> onChanged) {
    // Takes any text as it is, the empty one included: "set" with a name and no value empties the
    // field.
    RegisterParsedField<std::string>(
        std::move(owner), std::move(name), std::move(help), field,
        [](const std::string& text) { return std::optional<std::string>(text); },
        [](const std::string& value) { return value; }, std::move(onChanged));
}

void DebugCommands::Unregister(std::string_view name) {
    std::erase_if(items, [name](const Item& item) { return item.entry.name == name; });
}

void DebugCommands::UnregisterAllOf(Observed owner) {
    // Dead entries of other owners go too, since the list is being walked anyway.
    std::erase_if(items, [&owner](const Item& item) { return !item.IsLive() || item.owner == owner.life; });
}

std::vector<DebugCommands::Entry> DebugCommands::List() const {
    std::vector<Entry> entries;
    for (const Item& item : items)
        if (item.IsLive())
            entries.push_back(item.entry);
    // Plain byte order, so upper-case names come before lower-case ones. The entries are copies,
    // which stay usable when the registry changes.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& left, const Entry& right) { return left.name < right.name; });
    return entries;
}

bool DebugCommands::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

// The pointer leads into the list and holds only until an entry is added or removed. Null for an
// unknown name and for an entry whose owner is gone.
const DebugCommands::Item* DebugCommands::Find(std::string_view name) const {
    for (const Item& item : items)
        if (item.IsLive() && item.entry.name == name)
            return &item;
    return nullptr;
}

DebugCommandResult DebugCommands::Run(std::string_view name, const std::string& argument) {
    const std::string line = argument.empty() ? std::string(name) : fmt::format("{} {}", name, argument);
    const Item* item = Find(name);
    if (!item)
        return Finish(line, DebugCommandResult::Failed(fmt::format("没有这个命令: {}", name)));
    // The bare name of a setting reads it, and a name with an argument writes it, so "set" and
    // "get" may be left out.
    if (item->entry.isSetting)
        return Finish(line, argument.empty() ? Get(std::string(name)) : Set(fmt::format("{} {}", name, argument)));
    // A copy: the action may register or remove commands, its own included.
    const Action action = item->action;
    return Finish(line, action(argument));
}

DebugCommandResult DebugCommands::RunLine(std::string_view line) {
    const std::string trimmed = Engine::Trim(line);
    // A blank line is answered without Finish, so it is neither logged nor raised through OnRan.
    if (trimmed.empty())
        return DebugCommandResult::Failed("请输入命令");
    auto [word, argument] = SplitCommand(trimmed);
    // These three words are matched before any registered name, so a command registered as "help"
    // can be reached through Run but not through a typed line.
    if (word == "help")
        return Finish(trimmed, Help());
    if (word == "set")
        return Finish(trimmed, Set(argument));
    if (word == "get")
        return Finish(trimmed, Get(Engine::Trim(argument)));
    return Run(word, argument);
}

DebugCommandResult DebugCommands::Set(const std::string& argument) {
    auto [name, value] = SplitCommand(argument);
    const Item* item = Find(name);
    if (!item || !item->entry.isSetting)
        return DebugCommandResult::Failed(fmt::format("没有这个设置: {}", name));
    // Copies, because the write or the callback may register or remove entries and leave the item
    // pointer dangling.
    const Writer write = item->write;
    const std::function<void()> onChanged = item->onChanged;
    if (!write(value))
        return DebugCommandResult::Failed(fmt::format("{} 不接受这个值: {}", name, value));
    if (onChanged)
        onChanged();
    // Looked up again because the callback may have removed the setting; the typed text then
    // stands in. Otherwise the answer shows what was stored: typing 007 for a whole number answers
    // 7, and 1 for a flag answers true.
    const Item* after = Find(name);
    return DebugCommandResult::Done(fmt::format("{} = {}", name, after ? after->read() : value));
}

DebugCommandResult DebugCommands::Get(const std::string& name) const {
    const Item* item = Find(name);
    if (!item || !item->entry.isSetting)
        return DebugCommandResult::Failed(fmt::format("没有这个设置: {}", name));
    return DebugCommandResult::Done(fmt::format("{} = {}", name, item->read()));
}

DebugCommandResult DebugCommands::Help() const {
    std::string text;
    for (const Entry& entry : List())
        text += fmt::format("{}{} {}  {}\n", entry.isSetting ? "set " : "", entry.name, entry.isSetting ? "<值>" : "",
                            entry.help);
    if (text.empty())
        return DebugCommandResult::Done("没有可用的命令");
    // Drops the newline after the last entry. The empty check above has to stay ahead of it, as
    // pop_back on an empty string is undefined.
    text.pop_back();
    return DebugCommandResult::Done(text);
}

DebugCommandResult DebugCommands::Finish(const std::string& line, DebugCommandResult result) {
    if (result.ok)
        Engine::LogInfo("[DebugConsole] > {}: {}", line, result.message);
    else
        Engine::LogWarning("[DebugConsole] > {}: {}", line, result.message);
    // Raised after the command has done its work, so listeners see the registry as the command
    // left it.
    OnRan.Raise(line, result);
    return result;
}

}  // namespace Reelplot
