#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "loading/asset.h"
#include "story/ordered_map.h"
#include "story/variable_condition.h"
#include "story/variable_data.h"
#include "story/variable_effect.h"
#include "story/variable_types.h"
#include "story/variable_value.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class ConfigManager;

/// The values of the story variables for the whole game. Every condition, effect, variable display and checkpoint
/// reads or writes them here. A value lives in one of three layers, by its definition's `persistenceType`: the
/// chapter layer (per chapter id), the accumulative layer, and the shop layer, a bonus on top of the accumulative
/// value. Values persist under their keys as they change.
///
/// Reads can write: a value out of its bounds is written back, and a missed lookup may replace the definition
/// list. Handlers of `OnVariableChanged` run inside the write and may read and write again.
class VariableManager : public Component {
public:
    using Values = OrderedMap<VariableValue>;
    using Definition = std::shared_ptr<VariableData>;
    using Definitions = std::vector<Definition>;

    /// Name, old value, new value, the operation when there is one, and whether the shop layer changed.
    using ChangeEvent =
        Event<std::string, VariableValue, VariableValue, std::optional<VariableEffectOperation>, std::optional<bool>>;

    static constexpr float VariableDefinitionRefreshIntervalSeconds = 0.5f;
    static constexpr float VariablesWarnCooldownSeconds = 5;
    static constexpr std::string_view ShopVarNamesKey = "VariableManager_ShopVarNames";

    /// The registered store, else the one in the scene; never made here.
    static VariableManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Values.

    /// The current value, bounded; also "coin", "BPEXP" and "viplevel". Nothing for a name without definition.
    VariableValue GetVariable(const std::string& name);
    /// Ignored for a name without definition.
    void SetVariable(const std::string& name, const VariableValue& value);
    /// Every defined name with its value, in definition order.
    Values GetAllVariables();
    /// The definition with exactly that name. A miss reloads the definitions, at most twice a second.
    Definition FindVariableData(const std::string& name);
    /// The text as a value of the type; what does not parse gives the type's zero.
    static VariableValue ParseValue(std::string_view text, VariableType type);

    // Checkpoint snapshots of the chapter layer.

    Values GetChapterVariables(const std::string& chapterId) const;
    /// Replaces the chapter's values, stores them and announces each one that changed.
    void SetChapterVariables(const std::string& chapterId, const Values& given);
    /// Empties the chapter and deletes its keys.
    void ClearChapterVariables(const std::string& chapterId);
    /// Every chapter value, under chapter id + "_" + name.
    Values SaveState() const;
    /// Replaces the chapter layer from a `SaveState` snapshot.
    void LoadState(const Values* state);

    // Bounds.

    /// The maximum, or 1000000 when there is none that resolves.
    float GetResolvedMaxValue(const VariableData* definition);
    /// The minimum, or minus infinity when there is none that resolves.
    float GetResolvedMinValue(const VariableData* definition);
    /// The value limited to the bounds and turned into the definition's type; unchanged without bounds.
    VariableValue ClampAccordingToDefinition(const VariableData* definition, const VariableValue& value);
    static bool HasAnyClampBound(const VariableData* definition);
    static bool AreValuesEquivalent(const VariableValue& a, const VariableValue& b);
    /// Replaces the variable's maximum for good (it is stored) and limits its value to it.
    void SetVariableMax(const std::string& name, const std::string& maxValue);
    void SetVariableMin(const std::string& name, const std::string& minValue);
    /// Puts the stored bound overrides into the definitions.
    void ApplyPersistedVariableBounds();
    /// The minimum as a number; 0 when there is none or it names a variable.
    float GetGameVariableMinValue(const std::string& name) const;

    // Conditions and effects.

    bool CheckCondition(const VariableCondition& condition);
    void ApplyEffect(const VariableEffect& effect);
    /// "coin", "BPEXP" or "viplevel" (any case): a name whose value its manager keeps, not a layer of the store.
    static bool IsBoundName(std::string_view name);
    /// Applies the effects in order, storing once at the end; "coin", "BPEXP" and "viplevel" come last.
    void ApplyEffectsBatch(const std::vector<VariableEffect>& effects);

    // Readiness, the change event and monitor expressions.

    ChangeEvent OnVariableChanged;

    bool IsReady() const { return isReady; }
    bool HasVariableDefinitions() const { return !_variableDataList.empty(); }
    /// Node routing waits while definitions are there but their values are not loaded.
    bool ShouldBlockNodeRouting() const { return !isReady && !_variableDataList.empty(); }
    /// Terms separated by "|", each a list of comparisons separated by "&": true when one term holds throughout.
    bool EvaluateCompleteMonitorExpression(std::string_view expression);

    // The shop layer and the periodic additions.

    /// The shop entry, or the float 0.
    VariableValue GetShopVariable(const std::string& name) const;
    void SetShopVariable(const std::string& name, const VariableValue& value);
    void AddShopVariable(const std::string& name, float amount);
    void SubtractShopVariable(const std::string& name, float amount);
    /// Every layer as it stands, for `RestoreLayers`.
    struct Layers {
        OrderedMap<Values> chapters;
        Values accumulative;
        Values shop;
    };
    Layers HeldLayers() const { return {chapterVariables, accumulativeVariables, shopEffectVariables}; }
    /// Puts every layer back as `HeldLayers` gave it, when the writes that changed them were refused and undone: in
    /// memory only, as the store holds them already. Each variable that changes back is announced.
    void RestoreLayers(const Layers& held);
    /// The value without the shop bonus; for a chapter variable, the total over all chapters.
    VariableValue GetGameVariable(const std::string& name);
    void ApplyDailyFixedValues();
    void ApplyWeeklyFixedValues();
    void ApplyMonthlyFixedValues();
    /// `index` counts the earlier triggers of the period for this player.
    void ApplyNewUserDailyFixedValue(int index);
    void ApplyNewUserWeeklyFixedValue(int index);
    void ApplyNewUserMonthlyFixedValue(int index);
    void ResetValueDaily();

    // Definitions and initialisation.

    /// The definitions, with hidden ones for stored values that have none. A new list; the definitions are shared.
    Definitions GetVariableDataList();
    /// Installs the definitions, fills the layers from storage and becomes ready.
    void InitializeVariables(const std::vector<VariableData>& definitions);
    /// Empties the layers, reloads the definitions and initialises again.
    void ResetAllVariables();
    /// Adds a definition of the game's own (an item that a button grants). It survives reloads of the definitions.
    Definition AddVariableDefinition(VariableData definition);
    /// Takes in a variable that only storage knows of: effects on names without definition store their values, and
    /// this brings such a value back after a restart. True when the name has a definition afterwards.
    bool AdoptStoredVariable(const std::string& name);

    std::vector<VariableData> LoadVariablesFromConfigManager();
    std::optional<std::vector<VariableData>> TryReloadVariableDefinitionsFromConfigThrottled();
    std::optional<std::string> LoadConfigJson(ConfigManager* manager, const std::string& configKey,
                                              const std::string& fallbackPath);
    static std::optional<std::string> ResolveConfigKey(const std::string& candidate, const std::string& fallbackPath);
    void LoadOrphanShopVariables();
    void LogAllVariablesStatus();

    // Icons.

    static constexpr std::string_view DefaultIconFolder = "GameProduceFiles/GameResources/GameIcons/";

    /// The definition's icon path, else the default folder + the name; nothing for an empty name.
    std::optional<std::string> GetVariableIconPath(const std::string& name);
    /// The icon through the load manager, else the built-in resources, else under the default path; else
    /// `defaultIcon`.
    SpriteRef GetVariableIcon(const VariableData* variableData, SpriteRef defaultIcon);
    /// As `GetVariableIcon`, possibly in a later frame, without the default path. `callback` is called at most once.
    void GetVariableIconAsync(const VariableData* variableData, std::function<void(SpriteRef)> callback,
                              SpriteRef defaultIcon);

    // Diagnostics.

    /// The stored keys of the known variables.
    std::vector<std::string> GetAllStorageManagerKeys();
    void VerifyStorageManagerValue(const std::string& key, const VariableValue& expected, VariableType type);
    static bool IsNumericOrBoolType(VariableType type);

private:
    /// The shop layer's part of `RestoreLayers`.
    void RestoreShopLayer(const Values& layer);
    struct EffectBatch;
    enum class BoundSide { Min, Max };

    // Values.
    std::optional<std::string> CurrentChapterId() const;
    std::vector<std::string> ChapterIds() const;
    VariableValue ChapterEntry(const std::string& chapterId, const std::string& name) const;
    void PutChapterEntry(const std::string& chapterId, const std::string& name, const VariableValue& value);
    VariableValue AccumulativeEntry(const std::string& name) const;
    VariableValue AccumulativePart(const std::string& name, const VariableData& definition, bool isFormula);
    VariableValue ChapterPart(const std::string& name, const VariableData& definition, bool isFormula);
    VariableValue PreviousChaptersEntry(const std::string& currentChapterId, const std::string& name) const;
    void WriteBackClampedValue(const std::string& name, const VariableValue& clamped);
    void SetAccumulativeVariable(const std::string& name, const VariableValue& value);
    void SetVariableForCurrentChapter(const std::string& name, const VariableValue& value);
    void SetShopVariableFromWrite(const std::string& name, const VariableData& definition, const VariableValue& value);
    void EnsureCurrentChapterVariableInitialized(const std::string& name, const VariableData& definition);
    bool ShopEffectVariableHasEntry(const std::string& name) const;
    static VariableType GetVariableType(const VariableValue& value);
    static float ConvertToFloat(const VariableValue& value);
    static VariableValue ConformToType(const VariableValue& value, VariableType type);
    static std::string ChapterKey(const std::string& chapterId, const std::string& name);
    std::optional<std::pair<std::string, std::string>> SplitStateKey(const std::string& key) const;

    // Formula defaults.
    static bool IsDynamicDefaultFormula(const VariableData* definition);
    static std::string ExtractDynamicDefaultExpression(std::string_view text);
    VariableValue EvaluateDynamicDefaultValue(const VariableData* definition);
    VariableValue DefaultOf(const VariableData& definition);

    // Storage.
    static VariableValue LoadFromStorageManager(const std::string& key, VariableType type);
    static void SaveToStorageManager(const std::string& key, const VariableValue& value, VariableType type);
    static bool IsValueEqualToFour(const VariableValue& value);
    void TraceValueOfFour(const std::string& name, const std::string& chapterId, const VariableValue& value,
                          std::string_view source) const;

    // Bounds.
    float ResolveBound(const VariableData* definition, BoundSide side, float fallback);
    static void ApplyStoredBounds(const Definitions& definitions);
    void SetVariableBound(const std::string& name, const std::string& text, BoundSide side);

    // Conditions.
    static bool IsPureNumericLiteral(std::string_view trimmed);
    static bool RequiresLeftExpressionEvaluation(const VariableCondition& condition, std::string_view expression,
                                                 std::string_view name);
    bool UsesSimplePath(const VariableCondition& condition);
    bool CheckSimpleVariableCondition(const VariableCondition& condition);
    bool CheckComplexExpressionCondition(const VariableCondition& condition);
    VariableValue SimpleLeftSide(const std::string& name);
    VariableValue SimpleRightSide(const std::string& value, const VariableValue& left);
    VariableValue DefinedValueOrDefault(const std::string& name, const VariableData& definition);
    std::optional<VariableValue> TryGetVariableValueWithoutDefinition(const std::string& name);
    bool ShouldLogSingleConditionTrace(const VariableCondition& condition);
    static std::string FormatConditionForLog(const VariableCondition& condition);

    // Effects.
    void ApplyOrdinaryEffect(const VariableEffect& effect, EffectBatch* batch);
    Definition DefinitionForEffect(const VariableEffect& effect);
    VariableValue ValueBeforeEffect(const std::string& name, const VariableData& definition);
    VariableValue EffectOperand(const VariableEffect& effect, const VariableData& definition, bool useExpression);
    void StoreEffectResult(const std::string& name, const VariableData& definition, const VariableValue& result,
                           VariableEffectOperation operation, EffectBatch* batch);
    void StoreLayerValue(const std::string& name, const std::optional<std::string>& chapterId,
                         const VariableValue& value, VariableType type, EffectBatch* batch);
    void FlushEffectBatch(const EffectBatch& batch);
    VariableValue ParseEffectValue(std::string_view text, const VariableData& definition);
    VariableValue ParseEffectValuePreserveDecimal(std::string_view text);
    VariableValue ParseComplexExpressionEffect(const VariableEffect& effect);
    std::optional<VariableValue> ValueOfNamedVariable(const std::string& name);
    bool IsComputableOverKnownVariables(std::string_view text);
    VariableValue SmartSubtractValues(const std::string& name, const VariableValue& amount,
                                      const VariableData& definition);
    void SubtractFromGamePart(const std::string& name, const VariableData& definition, float amount, float game,
                              const VariableValue& before);
    void SubtractFromShopPart(const std::string& name, const VariableData& definition, float amount, float bonus,
                              const VariableValue& before);

    // The change event and monitor expressions.
    void NotifyVariableChanged(const std::string& name, const VariableValue& oldValue, const VariableValue& newValue,
                               std::optional<VariableEffectOperation> operation, std::optional<bool> shopChanged);
    static std::vector<std::string> SplitByOperator(std::string_view text, char separator);
    bool EvaluateMonitorTerm(std::string_view term);
    bool EvaluateBracketedGroup(std::string_view group);
    bool EvaluateSingleCondition(std::string_view text);
    static bool IsComplexExpression(std::string_view text);
    static std::optional<std::string> ExtractFirstVariableName(std::string_view text);

    // Bound names and the shop layer.
    std::optional<VariableValue> BoundVariableValue(std::string_view name) const;
    void ApplyBoundEffect(const VariableEffect& effect);
    void ApplyCoinEffect(const VariableEffect& effect);
    void ApplyBPEXPEffect(const VariableEffect& effect);
    void ApplyVIPLevelEffect(const VariableEffect& effect);
    static std::optional<int> ParseCoinEffectAmount(const VariableEffect& effect);
    static void RegisterShopVariableName(const std::string& name);
    static VariableEffectOperation InferNotifyOperationFromMergedTotals(const VariableValue& oldValue,
                                                                        const VariableValue& newValue);
    static bool TryParseNotifyNumber(const VariableValue& value, float& number);
    void StoreShopEntry(const std::string& name, const VariableValue& value, const VariableData* definition);
    void ApplyFixedValue(int VariableData::*selector);
    void ApplyNewUserFixedValue(std::vector<int> VariableData::*selector, int index);
    VariableValue SumOverChapters(const std::string& name, const VariableData& definition);

    // Icons.
    std::string IconPathBeforeNormalizing(const VariableData& variableData);
    std::string NormalizeIconPath(const VariableData& variableData, std::string_view startLine);

    // Definitions.
    Definition FindLoadedDefinition(std::string_view name) const;
    void ReplaceDefinitions(const std::vector<VariableData>& fresh);
    Definitions WithAppendedDefinitions(Definitions list) const;
    bool IsAppended(const std::string& name) const;
    static VariableData HiddenDefinition(const std::string& name, VariableType type,
                                         VariablePersistenceType persistence, std::string maxValue, int order);
    void AddLegacyDefinitions(Definitions& list);
    void InitializeDefinition(const VariableData& definition, const std::optional<std::string>& currentChapterId,
                              const std::vector<std::string>& chapters);
    void LogResetSource(const Definitions& list, bool fromConfig) const;
    static double Now();

    /// Chapter id to that chapter's values.
    OrderedMap<Values> chapterVariables;
    Values accumulativeVariables;
    /// A bonus added on top of the accumulative value.
    Values shopEffectVariables;
    Definitions _variableDataList;
    /// Names of the definitions that the game itself added, kept when the list is replaced.
    std::vector<std::string> appendedDefinitionNames;
    double _lastVariableDefinitionRefreshTime = -999;
    double _lastVariableConfigFetchAttemptTime = -999;
    double _lastVariablesFallbackWarnTime = -999;
    double _lastVariablesEmptyConfigWarnTime = -999;
    bool isReady = false;
    /// Names whose default formula is being evaluated, to stop a formula that reaches itself.
    std::set<std::string> _dynamicDefaultEvalStack;
    /// Names whose bounds are being resolved, to stop a bound that reaches itself.
    std::set<std::string> boundResolutionStack;
    /// Names whose clamped value is being written back, so that a handler's read cannot write it again.
    std::set<std::string> clampWriteBackStack;
    /// How deep the bracketed groups of the monitor expression being evaluated go.
    int monitorNesting = 0;
    /// Names found in no stored key, by chapter, so that every frame's conditions do not ask storage again.
    std::set<std::string> absentFromStorage;
};

}  // namespace Reelplot
