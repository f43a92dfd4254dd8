/*
 * Gives the cheat its console commands: settable fields, by-hand operations, and editors for
 * single chapter and variable entries. The editors parse their argument text and change the
 * settings lists, not the live chapters or variables. Field changes and successful chapter edits
 * go through OnSettingsChanged, which applies the lists only when a one-shot switch is set.
 * Otherwise an edit takes effect at the next apply, for example through ManualApplySettings.
 */
#include "devtools/cheat_system.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/debug_commands.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

// Matching is exact and case-sensitive, so "True" or "yes" gives an empty result, which callers
// report as a bad value.
std::optional<bool> ParseFlag(const std::string& text) {
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

// Accepts the type's name or its position in this table, so "Float" and "2" both give Float.
// Reordering the table would change what the numbers mean.
std::optional<VariableType> ParseType(const std::string& text) {
    static constexpr std::pair<const char*, VariableType> names[] = {{"Boolean", VariableType::Boolean},
                                                                     {"Integer", VariableType::Integer},
                                                                     {"Float", VariableType::Float},
                                                                     {"String", VariableType::String}};
    for (int index = 0; const auto& [name, type] : names) {
        if (text == name || text == fmt::format("{}", index))
            return type;
        ++index;
    }
    return std::nullopt;
}

/// "<chapterId> isLocked|setProgress|progress <value>" onto the chapter's entry.
DebugCommandResult EditChapter(std::vector<ChapterSetting>& settings, const std::string& argument) {
    const std::vector<std::string> parts = Engine::Split(argument, " ", {true, true});
    // The count must be exact, so a chapter id containing a space cannot be addressed here.
    if (parts.size() != 3)
        return DebugCommandResult::Failed("用法: CheatSystem.chapter <章节ID> isLocked|setProgress|progress <值>");
    auto entry = std::find_if(settings.begin(), settings.end(),
                              [&parts](const ChapterSetting& setting) { return setting.chapterId == parts[0]; });
    if (entry == settings.end())
        return DebugCommandResult::Failed("没有这个章节的设置: " + parts[0]);
    const std::string& field = parts[1];
    if (field == "progress") {
        const std::optional<float> value = Engine::ParseFloat(parts[2]);
        if (!value)
            return DebugCommandResult::Failed("进度应为数字: " + parts[2]);
        // Stored as given, even outside 0 to 1; ApplyChapterSettings limits it when it writes the
        // chapter. The value has no effect until setProgress is also true for this entry.
        entry->progress = *value;
    } else {
        // The value is parsed before the field name is judged, so an unknown field and a bad flag
        // give the same answer. The entry stays unchanged in both cases.
        const std::optional<bool> value = ParseFlag(parts[2]);
        if (!value || (field != "isLocked" && field != "setProgress"))
            return DebugCommandResult::Failed("无法设置: " + field + " " + parts[2]);
        (field == "isLocked" ? entry->isLocked : entry->setProgress) = *value;
    }
    return DebugCommandResult::Done(fmt::format("{}: isLocked={} setProgress={} progress={}", entry->chapterId,
                                                entry->isLocked, entry->setProgress, entry->progress));
}

/// "<name> <type> <value>": the variable's entry, made when missing, forced to that value.
DebugCommandResult EditVariable(std::vector<VariableSetting>& settings, const std::string& argument) {
    std::vector<std::string> parts = Engine::Split(argument, " ", {true, true});
    // Two parts are enough because the value may be left out. A String then becomes empty, while
    // ParseFlag rejects the empty text for a Boolean.
    if (parts.size() < 2)
        return DebugCommandResult::Failed("用法: CheatSystem.variable <变量名> Boolean|Integer|Float|String <值>");
    const std::optional<VariableType> type = ParseType(parts[1]);
    if (!type)
        return DebugCommandResult::Failed("未知的变量类型: " + parts[1]);
    // Joins the remaining parts with single spaces, so "title String a b c" stores "a b c" as the
    // value.
    std::string text;
    for (std::size_t index = 2; index < parts.size(); ++index)
        text += (index > 2 ? " " : "") + parts[index];
    // The third initializer is setValue, so an entry made here is forced at the next apply. The
    // value fields of the other types keep their defaults.
    VariableSetting edited{parts[0], *type, true};
    if (*type == VariableType::String) {
        edited.stringValue = text;
    } else if (*type == VariableType::Boolean) {
        const std::optional<bool> value = ParseFlag(text);
        if (!value)
            return DebugCommandResult::Failed("应为 true 或 false: " + text);
        edited.boolValue = *value;
    } else if (*type == VariableType::Integer) {
        const std::optional<std::int32_t> value = Engine::ParseInt(text);
        if (!value)
            return DebugCommandResult::Failed("应为整数: " + text);
        edited.intValue = *value;
    } else {
        const std::optional<float> value = Engine::ParseFloat(text);
        if (!value)
            return DebugCommandResult::Failed("应为数字: " + text);
        edited.floatValue = *value;
    }
    // The list is touched only after the value has parsed, so a failed command leaves it as it
    // was. An existing entry is replaced whole, its type included, which lets a variable change
    // from Integer to String.
    auto entry = std::find_if(settings.begin(), settings.end(), [&edited](const VariableSetting& setting) {
        return setting.variableName == edited.variableName;
    });
    if (entry == settings.end())
        settings.push_back(edited);
    else
        *entry = edited;
    return DebugCommandResult::Done(
        fmt::format("{} = {}（执行 CheatSystem.ManualApplySettings 应用）", edited.variableName, text));
}

}  // namespace

void CheatSystem::RegisterCommands() {
    DebugCommands& commands = DebugCommands::Current();
    // Shared by all the field commands, so setting any of them also pushes debug mode, refreshes
    // the chapter list and acts on the switches.
    const auto changed = [this] { OnSettingsChanged(); };
    commands.RegisterField(this, "CheatSystem.applyOnStart", "启动时自动应用", applyOnStart, changed);
    commands.RegisterField(this, "CheatSystem.applyDelay", "每次应用前等待的秒数", applyDelay, changed);
    commands.RegisterField(this, "CheatSystem.enableDebugMode", "只解锁前几章", enableDebugMode, changed);
    commands.RegisterField(this, "CheatSystem.defaultUnlockChapters", "调试模式解锁的章节数", defaultUnlockChapters,
                           changed);
    commands.RegisterField(this, "CheatSystem.unlockAllChapters", "解锁全部章节（一次）", unlockAllChapters, changed);
    commands.RegisterField(this, "CheatSystem.lockAllChapters", "锁定全部章节（一次）", lockAllChapters, changed);
    commands.RegisterField(this, "CheatSystem.completeAllChapters", "完成全部章节（一次）", completeAllChapters,
                           changed);
    commands.RegisterField(this, "CheatSystem.persistentUnlock", "下次应用后永久解锁全部章节", persistentUnlock,
                           changed);
    // Wraps a member function that takes no argument as a command. The returned lambda holds its
    // own copies of `this` and the member pointer, because `run` is gone once registration ends.
    // The operations return nothing and log their own failures, so the command answers Done as
    // soon as the call returns.
    const auto run = [this](void (CheatSystem::*operation)()) {
        return [this, operation](const std::string&) {
            (this->*operation)();
            return DebugCommandResult::Done();
        };
    };
    // The answer comes before the settings are applied, since the operation only starts the
    // coroutine, which first waits applyDelay seconds.
    commands.Register(this, "CheatSystem.ManualApplySettings", "重新应用全部设置",
                      run(&CheatSystem::ManualApplySettings));
    commands.Register(this, "CheatSystem.RefreshChapterSettings", "按章节列表刷新章节设置",
                      run(&CheatSystem::RefreshChapterSettings));
    commands.Register(this, "CheatSystem.AddVariableSetting", "添加一条空的变量设置",
                      run(&CheatSystem::AddVariableSetting));
    commands.Register(this, "CheatSystem.ResetAllChapters", "重置全部章节", run(&CheatSystem::ResetAllChapters));
    commands.Register(this, "CheatSystem.chapter", "设置章节 <章节ID> isLocked|setProgress|progress <值>",
                      [this](const std::string& argument) {
                          // Refreshing first gives every listed chapter an entry, so EditChapter
                          // can find one that had no setting before.
                          UpdateChapterList();
                          DebugCommandResult result = EditChapter(chapterSettings, argument);
                          // A failed edit changed nothing, so the follow-up work is skipped. After
                          // a good one, the refresh inside OnSettingsChanged keeps the edited
                          // entry.
                          if (result.ok)
                              OnSettingsChanged();
                          return result;
                      });
    // Unlike the chapter command, this does not call OnSettingsChanged; its answer tells the
    // developer to run ManualApplySettings.
    commands.Register(this, "CheatSystem.variable", "强制变量 <变量名> Boolean|Integer|Float|String <值>",
                      [this](const std::string& argument) { return EditVariable(variableSettings, argument); });
    commands.Register(this, "CheatSystem.list", "列出章节和变量设置", [this](const std::string&) {
        std::string text;
        for (const ChapterSetting& setting : chapterSettings)
            text += fmt::format("{} {}: isLocked={} setProgress={} progress={}\n", setting.chapterId,
                                setting.chapterName, setting.isLocked, setting.setProgress, setting.progress);
        // Prints the type as its enum number and leaves out the forced value.
        for (const VariableSetting& setting : variableSettings)
            text += fmt::format("{} ({}): setValue={}\n", setting.variableName, static_cast<int>(setting.variableType),
                                setting.setValue);
        // Drops the last line's newline; the check guards against calling pop_back on an empty
        // string when both lists are empty.
        if (!text.empty())
            text.pop_back();
        return DebugCommandResult::Done(text.empty() ? "没有设置" : text);
    });
}

}  // namespace Reelplot
