#include "online/ai_dialog_service.h"

#include "engine/scene/scene.h"
#include "foundation/single_instance.h"

namespace Reelplot {

AIDialogService* AIDialogService::Instance() {
    return SingleInstance<AIDialogService>::Registered();
}

void AIDialogService::Awake() {
    if (!SingleInstance<AIDialogService>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void AIDialogService::OnDestroy() {
    SingleInstance<AIDialogService>::Unregister(*this);
}

}  // namespace Reelplot
