/*
 * Moves values between VariableValue and StorageManager, and holds checks that only write to the
 * log. The type passed in, not the kind of the value, picks the setter, and loading picks its
 * getter the same way. Each completed save is flushed at once.
 */
#include "engine/text/number_rounding.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <cmath>

namespace Reelplot {

// A missing key gives false, 0 or the empty text, just as a stored value of that kind would. A
// caller that must tell them apart asks HasKey first, as VerifyStorageManagerValue does.
VariableValue VariableManager::LoadFromStorageManager(const std::string& key, VariableType type) {
    switch (type) {
    case VariableType::Boolean: return StorageManager::GetBool(key, false);
    case VariableType::Integer: return StorageManager::GetInt(key, 0);
    case VariableType::Float: return StorageManager::GetFloat(key, 0);
    case VariableType::String: return StorageManager::GetString(key, "");
    }
    return {};
}

void VariableManager::SaveToStorageManager(const std::string& key, const VariableValue& value, VariableType type) {
    switch (type) {
    case VariableType::Boolean:
        if (value.IsText()) {
            // The early return also skips the Save, so whatever the key held before stays.
            const std::optional<bool> truth = ParseBoolean(value.AsText());
            if (!truth)
                return;  // A text that is no truth value cannot be stored as one.
            StorageManager::SetBool(key, *truth);
        } else {
            // A nonzero number counts as true, so 0.5 is stored as true.
            StorageManager::SetBool(key, value.IsBool() ? value.AsBool() : ConvertToFloat(value) != 0);
        }
        break;
    case VariableType::Integer:
        if (value.IsInt())
            StorageManager::SetInt(key, value.AsInt());
        else if (value.IsFloat())
            StorageManager::SetInt(key, ToInt32(value.AsFloat()));
        else
            StorageManager::SetInt(key, ParseInteger(value.Text()).value_or(0));
        break;
    case VariableType::Float:
        // An integer goes through its text as well: 5 becomes "5" and is parsed back as a number.
        if (value.IsFloat())
            StorageManager::SetFloat(key, value.AsFloat());
        else
            StorageManager::SetFloat(key, NarrowToFloat(ParseNumberLeniently(value.Text()).value_or(0)));
        break;
    case VariableType::String: StorageManager::SetString(key, value.Text()); break;
    }
    StorageManager::Save();
}

// A float counts when it is within 0.001, so 3.9995 passes, while a text must be exactly "4", so
// "4.0" does not.
bool VariableManager::IsValueEqualToFour(const VariableValue& value) {
    if (value.IsInt())
        return value.AsInt() == 4;
    if (value.IsFloat())
        return std::fabs(value.AsFloat() - 4) < 0.001f;
    return !value.IsNothing() && value.Text() == "4";
}

void VariableManager::TraceValueOfFour(const std::string& name, const std::string& chapterId,
                                       const VariableValue& value, std::string_view source) const {
    LogManager::Info(LogTag::Debug, "[变量系统-重置调试] 变量={} 章节={} 值={} 来源={}", name,
                     chapterId.empty() ? "-" : chapterId, value.Text(), source);
}

void VariableManager::VerifyStorageManagerValue(const std::string& key, const VariableValue& expected,
                                                VariableType type) {
    if (!StorageManager::HasKey(key)) {
        LogManager::LogError("【变量效果】验证失败：StorageManager中不存在键 " + key, LogTag::General);
        return;
    }
    // Comparing texts ignores the kind: an expected integer 3 matches a stored text "3". A
    // mismatch is only logged, and the stored value stays.
    const VariableValue stored = LoadFromStorageManager(key, type);
    if (stored.Text() != expected.Text())
        LogManager::Error(LogTag::General, "【变量效果】验证失败：StorageManager中的值 {} = {} 与预期值 {} 不匹配", key,
                          stored.Text(), expected.Text());
}

}  // namespace Reelplot
