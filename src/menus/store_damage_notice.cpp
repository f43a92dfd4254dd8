#include "menus/store_damage_notice.h"

#include "engine/platform/preferences.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

namespace Reelplot {

void StoreDamageNotice::Start() {
    if (!Preferences::HasKey(Preferences::UnreadableStoreKeptAsKey))
        return;
    UIManager* ui = UIManager::Instance();
    CommonDialog* dialog = ui ? ui->ShowDialog() : nullptr;
    if (!dialog)
        return;
    const auto answered = [] {
        Preferences::DeleteKey(Preferences::UnreadableStoreKeptAsKey);
        Preferences::Save();
    };
    dialog->ShowOnce(answered, answered, "存档已损坏，无法读取。已为你开始新的存档，损坏的存档已另行保留，未被删除。",
                     "存档无法读取", false);
}

}  // namespace Reelplot
