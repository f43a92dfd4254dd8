#include "menus/variable_view.h"

#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "foundation/port.h"
#include "menus/variable_item_ui.h"
#include "progress/chapter_manager.h"
#include "progress/running_story.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace Reelplot {

namespace {

/// An order below 0, or the largest, puts a variable last.
int SortOrder(const VariableData& variable) {
    return variable.order < 0 || variable.order == INT_MAX ? INT_MAX : variable.order;
}

bool ChaptersAndVariablesReady(VariableManager& variables) {
    ChapterManager* chapters = ChapterManager::Instance();
    return chapters && !chapters->GetAllChapters().empty() && !variables.GetVariableDataList().empty();
}

}  // namespace

// ---- Lifetime ----

void VariableView::Awake() {
    if (Button* back = backButton.Get())
        back->onClick.Add(this, [this] { Object().SetActive(false); });
    if (VariableManager* variables = VariableManager::Instance())
        variables->OnVariableChanged.Add(this, &VariableView::OnVariableChanged);
}

void VariableView::OnDestroy() {
    if (VariableManager* variables = VariableManager::Instance())
        variables->OnVariableChanged.Remove(this, &VariableView::OnVariableChanged);
}

void VariableView::OnEnable() {
    if (VariableManager::Instance())
        StartRoutine(WaitForVariablesAndRefresh());
    else
        LogError("[变量系统] VariableManager未初始化");
    if (RunningStory* story = Story())
        story->PauseStory();
}

void VariableView::OnDisable() {
    if (RunningStory* story = Story())
        story->ResumeStory();
}

RunningStory* VariableView::Story() const {
    return storyPlayer ? storyPlayer.Get() : Port<RunningStory>::Get();
}

// ---- Opening and closing ----

void VariableView::Show() {
    if (VariableManager* variables = VariableManager::Instance())
        variables->LogAllVariablesStatus();
    Object().SetActive(true);
    RefreshVariables();
    if (RunningStory* story = Story())
        story->PauseStory();
}

void VariableView::Hide() {
    Object().SetActive(false);
    if (RunningStory* story = Story())
        story->ResumeStory();
}

Routine VariableView::WaitForVariablesAndRefresh() {
    co_await NextFrame();
    for (int frame = 0;; ++frame) {
        VariableManager* variables = VariableManager::Instance();
        if (variables && ChaptersAndVariablesReady(*variables))
            break;
        if (frame >= LoadWaitFrames) {
            LogWarning("[变量系统] 等待变量加载超时，尝试刷新");
            break;
        }
        co_await NextFrame();
    }
    RefreshVariables();
}

// ---- The rows ----

void VariableView::ReloadVariables() {
    if (VariableManager::Instance())
        RefreshVariables();
}

void VariableView::RefreshVariables() {
    // Off at once, as they go only at the end of the frame and the new rows come now.
    if (RectTransform* content = contentContainer.Get())
        for (int index = content->Object().ChildCount() - 1; index >= 0; --index) {
            GameObject& row = content->Object().Child(index);
            row.SetActive(false);
            Destroy(&row);
        }
    variableItems.clear();

    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    const VariableManager::Definitions definitions = variables->GetVariableDataList();
    LogInfo("[变量系统] GetVariableDataList 返回: 共 {} 个变量", definitions.size());
    const auto isStamina = [](const VariableManager::Definition& variable) {
        return variable && variable->name == StaminaVariableName;
    };
    const auto stamina = std::find_if(definitions.begin(), definitions.end(), isStamina);
    if (stamina == definitions.end())
        LogWarning("[变量系统] ❌ 未找到体力Te变量！");

    ChapterManager* chapters = ChapterManager::Instance();
    if (!chapters || chapters->GetAllChapters().empty()) {
        LogError("[变量系统] 无法获取章节列表");
        return;
    }

    VariableManager::Definitions shown;
    for (const VariableManager::Definition& variable : definitions)
        if (variable && !variable->isHidden)
            shown.push_back(variable);
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        if (SortOrder(*a) != SortOrder(*b))
            return SortOrder(*a) < SortOrder(*b);
        return a->priority > b->priority;
    });
    LogInfo("[变量系统] 过滤后(isHidden=false): {} 个，将创建 {} 个变量项", shown.size(), shown.size());

    if (std::none_of(shown.begin(), shown.end(), isStamina)) {
        LogWarning("[变量系统] ❌ 体力Te不在最终列表中！");
        if (stamina != definitions.end()) {
            if ((*stamina)->isHidden)
                LogWarning("[变量系统] ❌ 原因: isHidden=true");
            if ((*stamina)->order < 0)
                LogWarning("[变量系统] ❌ 原因: order={} < 0", (*stamina)->order);
        }
    }
    for (const VariableManager::Definition& variable : shown)
        if (!variableItems.contains(variable->name))
            CreateVariableItem(variable);
}

void VariableView::CreateVariableItem(std::shared_ptr<const VariableData> variable) {
    RectTransform* content = contentContainer.Get();
    if (!variable || !content || !variableItemTemplate)
        return;
    GameObject& row = Instantiate(variableItemTemplate, &content->Object());
    VariableItemUI* item = row.GetComponent<VariableItemUI>();
    if (!item) {
        LogError("[变量系统] 变量项 {} 的UI组件获取失败", variable->name);
        return;
    }
    item->Initialize(variable);
    variableItems[variable->name] = item;
}

void VariableView::OnVariableChanged(std::string name, VariableValue, VariableValue,
                                     std::optional<VariableEffectOperation>, std::optional<bool>) {
    const auto found = variableItems.find(name);
    if (found != variableItems.end() && found->second)
        found->second->UpdateValue();
}

}  // namespace Reelplot
