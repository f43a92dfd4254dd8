#include "economy/daily_variable_claim_button.h"

#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/daily_variable_manager.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {

void DailyVariableClaimButton::Start() {
    if (Button* target = button.Get()) {
        target->onClick.Add(this, &DailyVariableClaimButton::OnClick);
        wired = true;
    }
    Refresh();
}

void DailyVariableClaimButton::OnDestroy() {
    if (Button* target = button.Get(); target && wired)
        target->onClick.Remove(this, &DailyVariableClaimButton::OnClick);
}

void DailyVariableClaimButton::Update() {
    // The reward comes back at midnight, also while the hub is on screen.
    DailyVariableManager* manager = DailyVariableManager::Instance();
    if (manager && manager->CanClaimDailyReward() != lastClaimable)
        Refresh();
}

void DailyVariableClaimButton::OnClick() {
    DailyVariableManager* manager = DailyVariableManager::Instance();
    if (!manager)
        return;
    if (!manager->CanClaimDailyReward()) {
        ToastManager::Show("今日已领取过每日奖励");
    } else if (manager->ClaimDailyReward()) {
        std::string gained;
        for (const DailyVariableConfig& line : manager->GetDailyVariableConfigs()) {
            gained += gained.empty() ? "" : "，";
            gained += line.variableName + " " + DailyVariableManager::GetOperationSymbol(line.operation) +
                      FormatFloat(line.value);
        }
        ToastManager::Show(gained.empty() ? "每日奖励领取成功！" : "每日奖励领取成功！获得：" + gained);
    } else {
        ToastManager::Show("每日奖励暂不可领取");
    }
    Refresh();
}

void DailyVariableClaimButton::Refresh() {
    DailyVariableManager* manager = DailyVariableManager::Instance();
    lastClaimable = manager && manager->CanClaimDailyReward();
    if (Text* label = stateText.Get())
        label->SetText(lastClaimable ? "可领取" : "今日已领取");
    if (GameObject* dot = badge.Get())
        dot->SetActive(lastClaimable);
}

}  // namespace Reelplot
