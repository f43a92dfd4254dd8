/*
 * Builds the row of resident variable entries in the horizontal or the vertical container,
 * whichever the global config selects. ShowResidentVariables does the main work: it fetches the
 * container, takes the active names from ResidentVariableManager and the definitions from
 * VariableManager, picks and sorts what to show, makes the entries and puts the add button last.
 * The last container, the filter key and the built flag are remembered between calls, so a
 * repeated call with nothing changed keeps the existing entries. A build can also be put off to
 * the next frame through a routine, of which at most one is pending.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_utility.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/view/resident_variable_ui.h"
#include "player/view/story_player_view.h"
#include "story/resident_variable_manager.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <climits>
#include <set>

// The row of resident variables: which variables it shows, in which order, and in which of the two rows.

namespace Reelplot {

namespace {

// A set iterates in sorted order, so equal sets give equal text: {hp, gold} becomes "gold,hp".
// This lets the result serve as part of the filter key. An empty set gives an empty string.
std::string JoinSorted(const std::set<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty())
            joined += ",";
        joined += name;
    }
    return joined;
}

/// Entries go into the row's first child, which the scene provides; a row without children holds them itself.
GameObject& EntryParent(RectTransform& container) {
    GameObject& row = container.Object();
    return row.ChildCount() > 0 ? row.Child(0) : row;
}

// The order of the tests is the rule. A name in hide is never shown; a name in show appears even
// if its definition is hidden or not resident; a non-empty show excludes everything it does not
// name. Only when show is empty do the definition's own flags decide, and then isHidden beats
// isResident.
bool IsShown(const VariableData& definition, const std::set<std::string>& show, const std::set<std::string>& hide) {
    if (hide.contains(definition.name))
        return false;
    if (!show.empty() && show.contains(definition.name))
        return true;
    if (definition.isHidden || !show.empty())
        return false;
    return definition.isResident;
}

// A negative order sorts to the end: orders 2, -1 and 0 come out as 0, 2, -1.
int SortOrder(const VariableData& definition) {
    return definition.order < 0 ? INT_MAX : definition.order;
}

/// The definitions shown, in their sort order, then by priority, highest first.
VariableManager::Definitions SelectShown(const VariableManager::Definitions& definitions,
                                         const std::set<std::string>& show, const std::set<std::string>& hide) {
    VariableManager::Definitions selected;
    for (const VariableManager::Definition& definition : definitions)
        if (definition && IsShown(*definition, show, hide))
            selected.push_back(definition);
    // The sort is stable, so definitions equal in both order and priority keep their configured
    // sequence. The lambda can dereference both sides because null definitions were dropped above.
    std::stable_sort(selected.begin(), selected.end(), [](const auto& a, const auto& b) {
        if (SortOrder(*a) != SortOrder(*b))
            return SortOrder(*a) < SortOrder(*b);
        return a->priority > b->priority;
    });
    return selected;
}

/// Names every active variable that no definition has, then the entries about to be made.
void LogSelection(const VariableManager::Definitions& definitions, const std::set<std::string>& show,
                  const VariableManager::Definitions& selected) {
    for (const std::string& name : show) {
        const bool defined = std::any_of(definitions.begin(), definitions.end(), [&name](const auto& definition) {
            return definition && definition->name == name;
        });
        if (!defined)
            LogManager::Log("[StoryPlayerView] 激活的常驻变量 " + name + " 与 Variables 配置中的变量名都不匹配",
                            LogTag::StoryPlayer);
    }
    std::string names;
    for (const auto& definition : selected)
        names += (names.empty() ? "" : ",") + definition->name;
    LogManager::Log("[StoryPlayerView] 创建常驻变量 " + std::to_string(selected.size()) + " 个: " + names,
                    LogTag::StoryPlayer);
}

}  // namespace

void StoryPlayerView::RequestShowResidentVariablesNextFrame() {
    // An earlier request is dropped first, so several requests in one frame lead to a single
    // build.
    CancelDeferredShowResidentVariables();
    deferredShowResidentVariablesCoroutine = StartRoutine(DeferredShowResidentVariables());
}

void StoryPlayerView::CancelDeferredShowResidentVariables() {
    if (deferredShowResidentVariablesCoroutine)
        StopRoutine(deferredShowResidentVariablesCoroutine);
    deferredShowResidentVariablesCoroutine = {};
}

Routine StoryPlayerView::DeferredShowResidentVariables() {
    co_await NextFrame();
    // The handle must be emptied before the build. ShowResidentVariables can reach
    // ClearResidentVariables, which cancels the pending routine, and with the handle still set
    // that would be the very routine now running.
    deferredShowResidentVariablesCoroutine = {};
    ShowResidentVariables();
}

// More than a lookup: it switches the chosen row on and the other off, and moves the chosen one to
// its offset. Null means that the config turns the display off, in which case both rows are
// hidden, or that the chosen row is not set.
RectTransform* StoryPlayerView::GetResidentVariablesContainer() {
    if (!GameGlobalConfig::DisplayReVariable()) {
        HideResidentVariables();
        return nullptr;
    }
    const bool horizontal = GameGlobalConfig::DisplalyType() == ReVariableDisPlayType::HORIZONTAL;
    if (HorReVariableContainer)
        HorReVariableContainer->Object().SetActive(horizontal);
    if (VerReVariableContainer)
        VerReVariableContainer->Object().SetActive(!horizontal);
    RectTransform* chosen = (horizontal ? HorReVariableContainer : VerReVariableContainer).Get();
    ApplyResidentVariableContainerOffset(chosen);
    return chosen;
}

void StoryPlayerView::ApplyResidentVariableContainerOffset(RectTransform* container) {
    if (!container)
        return;
    // The unshifted places of both rows are read once, before the first offset is applied. Reading
    // them later would pick up a position that already contains the offset.
    if (!residentContainerOriginalPosCached) {
        if (HorReVariableContainer)
            horResidentContainerOriginalAnchoredPos = HorReVariableContainer->AnchoredPosition();
        if (VerReVariableContainer)
            verResidentContainerOriginalAnchoredPos = VerReVariableContainer->AnchoredPosition();
        residentContainerOriginalPosCached = true;
    }
    // Always from the unshifted place, so that repeated builds do not add the offset up.
    Vector2 origin = container->AnchoredPosition();
    if (container == HorReVariableContainer.Get())
        origin = horResidentContainerOriginalAnchoredPos;
    else if (container == VerReVariableContainer.Get())
        origin = verResidentContainerOriginalAnchoredPos;
    // With an original y of 40 and an offset of -15 the row lands at 25, however often this runs.
    container->SetAnchoredPosition({origin.x, origin.y + GameGlobalConfig::ResidentVariableYOffset()});
}

// Reuses the present entries if the container, the filter key and the built flag all still match,
// and otherwise clears and rebuilds. Without a container the entries are destroyed; without a
// prefab the call returns and leaves them as they are.
void StoryPlayerView::ShowResidentVariables(const std::vector<std::string>* /*showFilter*/,
                                            const std::vector<std::string>* hideFilter) {
    residentVariableContainer = GetResidentVariablesContainer();
    if (!residentVariableContainer) {
        LogManager::Log("[StoryPlayerView] 没有可用的常驻变量容器", LogTag::StoryPlayer);
        ClearResidentVariables();
        lastResidentContainer = nullptr;
        residentUIBuilt = false;
        return;
    }
    if (!residentVariablePrefab) {
        LogManager::LogWarning("常驻变量预制体未设置", LogTag::StoryPlayer);
        return;
    }

    ResidentVariableManager* residents = ResidentVariableManager::Instance();
    const std::set<std::string> show = residents ? residents->GetActiveVariableSet() : std::set<std::string>{};
    const std::set<std::string> hide =
        hideFilter ? std::set<std::string>(hideFilter->begin(), hideFilter->end()) : std::set<std::string>{};
    // The bar keeps the two sets apart: showing {a, b} and hiding {c} gives "a,b|c", while hiding
    // all three gives "|a,b,c".
    const std::string key = JoinSorted(show) + "|" + JoinSorted(hide);
    // A handle tests false once its object is gone, so entries destroyed elsewhere force a
    // rebuild. A build that selected nothing has no entry either and is therefore tried again on
    // the next call.
    const bool anyEntry = std::any_of(residentVariableInstances.begin(), residentVariableInstances.end(),
                                      [](const Handle<GameObject>& entry) { return static_cast<bool>(entry); });
    if (residentUIBuilt && residentVariableContainer == lastResidentContainer && anyEntry &&
        key == lastResidentFilterKey) {
        // The entries keep themselves current: an unchanged set only needs its row back on.
        residentVariableContainer->Object().SetActive(true);
        return;
    }
    // This also resets the built flag, so the early return below for missing definitions leaves
    // the row marked as not built and the next call starts over.
    ClearResidentVariables();
    lastResidentFilterKey = key;

    VariableManager* variables = VariableManager::Instance();
    const VariableManager::Definitions definitions =
        variables ? variables->GetVariableDataList() : VariableManager::Definitions{};
    if (definitions.empty()) {
        LogManager::Log("[StoryPlayerView] 没有变量定义，不显示常驻变量", LogTag::StoryPlayer);
        return;
    }

    const VariableManager::Definitions selected = SelectShown(definitions, show, hide);
    LogSelection(definitions, show, selected);
    for (const auto& definition : selected)
        CreateResidentVariableUI(definition);
    // Placed after the entries have been created, since the button has to end up behind them.
    PlaceResidentVariableAddButton(*residentVariableContainer);
    lastResidentContainer = residentVariableContainer;
    residentUIBuilt = true;
}

// There is one button, moved into the current row instead of being created. It is not listed in
// residentVariableInstances, so clearing the entries leaves it alive.
void StoryPlayerView::PlaceResidentVariableAddButton(RectTransform& container) {
    if (!residentVariableAddButton)
        return;
    GameObject& parent = EntryParent(container);
    GameObject& button = residentVariableAddButton->Object();
    button.SetParent(&parent, false);
    button.SetAsLastSibling();
    button.SetActive(GameGlobalConfig::IsRewardedAdButton());
    LayoutRebuilder::ForceRebuildLayoutImmediate(parent.Transform());
}

void StoryPlayerView::CreateResidentVariableUI(const std::shared_ptr<VariableData>& variableData) {
    if (!residentVariableContainer || !residentVariablePrefab || !variableData)
        return;
    GameObject& entry = Instantiate(residentVariablePrefab, &EntryParent(*residentVariableContainer));
    // Recorded here so that ClearResidentVariables can find and destroy it later.
    residentVariableInstances.push_back(&entry);
    if (auto* ui = entry.GetComponent<ResidentVariableUI>())
        ui->Initialize(variableData->name, variableData);
    entry.SetActive(true);
}

// A pending deferred build is cancelled too, otherwise it would bring the entries back on the next
// frame.
void StoryPlayerView::ClearResidentVariables() {
    CancelDeferredShowResidentVariables();
    for (const Handle<GameObject>& entry : residentVariableInstances)
        if (entry)
            Destroy(entry.Get());
    residentVariableInstances.clear();
    residentUIBuilt = false;
}

// Only switches the rows off. The entries and the built flag stay, so a later
// ShowResidentVariables can turn the same row on again.
void StoryPlayerView::HideResidentVariables() {
    CancelDeferredShowResidentVariables();
    if (HorReVariableContainer)
        HorReVariableContainer->Object().SetActive(false);
    if (VerReVariableContainer)
        VerReVariableContainer->Object().SetActive(false);
}

}  // namespace Reelplot
