#include "menus/store_damage_notice.h"

#include "engine/base/run_state.h"
#include "engine/platform/preferences.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

#include <functional>
#include <string_view>

namespace Reelplot {
namespace {

using Problem = Preferences::OpenProblem;

/// A problem of this run's store is told once, however often the game scene starts.
struct StoreNoticeState {
    bool told = false;
};

struct Notice {
    std::string_view title;
    std::string_view message;
};

/// What the player is told of a store that this run could not use as it was.
Notice NoticeOf(Problem::Kind kind) {
    switch (kind) {
    case Problem::Kind::Unreadable:
        return {"存档无法读取", "存档已损坏，无法读取。已为你开始新的存档，损坏的存档已另行保留，未被删除。"};
    case Problem::Kind::Unopenable:
        return {"存档无法打开", "无法打开存档，本次游戏的进度只保留到退出游戏为止。磁盘上的存档未被改动。"};
    case Problem::Kind::ReadOnly:
        return {"存档无法写入", "存档无法写入，本次游戏的进度只保留到退出游戏为止。原有的存档未被改动。"};
    case Problem::Kind::DiskFull: break;
    }
    return {"存储空间不足", "存储空间不足，游戏进度无法保存。请清理存储空间，原有的存档未被改动。"};
}

}  // namespace

void StoreDamageNotice::Start() {
    // A damaged store is told by the news it left, which outlives a run that ends before the player sees it.
    const bool damageLeft = Preferences::HasKey(Preferences::UnreadableStoreKeptAsKey);
    const auto problem = Preferences::OpeningProblem();
    StoreNoticeState& state = RunState<StoreNoticeState>();
    if (!damageLeft && (!problem || state.told))
        return;
    UIManager* ui = UIManager::Instance();
    CommonDialog* dialog = ui ? ui->ShowDialog() : nullptr;
    if (!dialog)
        return;
    const Notice notice = NoticeOf(damageLeft ? Problem::Kind::Unreadable : problem->kind);
    state.told = true;
    std::function<void()> answered = [] {};
    if (damageLeft)
        answered = [] {
            Preferences::DeleteKey(Preferences::UnreadableStoreKeptAsKey);
            Preferences::Save();
        };
    dialog->ShowOnce(answered, answered, std::string(notice.message), std::string(notice.title), false);
}

}  // namespace Reelplot
