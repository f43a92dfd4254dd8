/*
 * Reports which accumulative and shop effect keys exist in storage. It cannot list storage itself,
 * so it builds candidate keys from loaded definitions, three fixed names and the battle pass
 * owner's item effects, and probes each.
 */
#include "foundation/port.h"
#include "foundation/storage_manager.h"
#include "story/variable_manager.h"
#include "story/variable_ports.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

std::vector<std::string> VariableManager::GetAllStorageManagerKeys() {
    std::vector<std::string> keys;
    const auto addExisting = [&keys](const std::string& name) {
        for (const char* prefix : {"Accumulative_", "ShopEffect_"}) {
            const std::string key = prefix + name;
            // A name can come from several sources; testing the result first keeps its key from
            // being listed twice and spares a lookup.
            if (std::find(keys.begin(), keys.end(), key) == keys.end() && StorageManager::HasKey(key))
                keys.push_back(key);
        }
    };
    try {
        const Definitions definitions = _variableDataList;
        for (const Definition& definition : definitions)
            addExisting(definition->name);
        for (const char* legacy : {"青岚好感度", "白芷好感度", "好感度"})
            addExisting(legacy);
        if (BattlePassOwner* shop = Port<BattlePassOwner>::Get())
            for (const std::string& name : shop->OwnedItemEffectVariableNames())
                addExisting(name);
    } catch (const std::exception&) {
        // A diagnostic: what was found so far is the answer.
    }
    return keys;
}

}  // namespace Reelplot
