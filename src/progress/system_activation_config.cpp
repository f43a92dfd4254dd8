/*
 * Sets the systems' default states from the function configuration, whose chosen entry names the
 * systems that start switched off. LoadSystemActivationFromConfig reads and parses the text, turns
 * the default of each named system on and lets ApplyOffByDefault turn the listed ones off. Only
 * defaults change here; LoadSystemStates applies them and reads configLoadedFromFile to decide
 * between them and the stored states.
 */
#include "engine/base/log.h"
#include "engine/json/json_record.h"
#include "engine/text/utf8.h"
#include "foundation/config_manager.h"
#include "foundation/game_global_config.h"
#include "foundation/single_instance.h"
#include "progress/system_activation_manager.h"

namespace Reelplot {
namespace {

constexpr std::string_view funcConfigName = "GameFuncConfig";
constexpr std::string_view funcConfigFallbackPath = "GameProduceFiles/Configs/GameFuncConfig";
/// The entry taken when none is named for system activation, in a document long enough to have it.
constexpr std::size_t positionalSystemEntry = 12;

const FuncConfig* FindSystemEntry(const std::vector<FuncConfig>& entries) {
    for (const FuncConfig& entry : entries)
        if (entry.name.find("系统激活") != std::string::npos ||
            entry.name.find("SystemActivation") != std::string::npos)
            return &entry;
    // The positional choice needs at least 13 entries, since index 12 is the thirteenth.
    return entries.size() > positionalSystemEntry ? &entries[positionalSystemEntry] : nullptr;
}

}  // namespace

void SystemActivationManager::LoadSystemActivationFromConfig() {
    // Lowered first, so that each early return leaves the earlier defaults in place and lets
    // stored states count.
    configLoadedFromFile = false;
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    if (!manager)
        return;
    manager->InitializeConfig();
    std::string text;
    if (!manager->TryGetConfigFileText(std::string(funcConfigName), text, std::string(funcConfigFallbackPath), false) ||
        text.empty())
        return;
    const JsonResult<FuncConfigs> parsed = ParseRecord<FuncConfigs>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        WriteLog(LogKind::Warning,
                 "[SystemActivationManager] 加载系统激活配置时出错: " + parsed.error + "，将使用 Inspector 中的默认值");
        return;
    }
    const FuncConfig* entry = FindSystemEntry(parsed.value.funcConfigs);
    if (!entry || !entry->config)
        return;
    // Only the first element is read. An empty list switches nothing off, yet still counts as a
    // loaded configuration.
    const std::string offByDefault = entry->config->empty() ? std::string() : entry->config->front();
    // Defaults go back to on before the names are applied, so a system dropped from the list since
    // the last load is on again.
    for (SystemConfig& system : systemConfigs)
        if (!system.systemName.empty())
            system.defaultActive = true;
    ApplyOffByDefault(offByDefault);
    configLoadedFromFile = true;
}

void SystemActivationManager::ApplyOffByDefault(const std::string& names) {
    if (IsEmptyOrWhiteSpace(names))
        return;
    // Both the ASCII and the full-width semicolon separate names: "A; B；；C" gives A, B and C. A
    // name must match exactly, and one that matches no system is ignored.
    for (const std::string& piece : SplitAny(names, ";；", {.removeEmpty = true})) {
        const std::string name = Trim(piece);
        if (name.empty())
            continue;
        for (SystemConfig& system : systemConfigs) {
            if (system.systemName == name) {
                system.defaultActive = false;
                // Stops at the first system of that name, the same one InitializeSystemDictionary
                // keeps among duplicates.
                break;
            }
        }
    }
}

}  // namespace Reelplot
