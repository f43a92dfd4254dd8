/*
 * Builds, settles and awaits a comment send whose copies share one state record, so a Finish on
 * one copy ends the wait on another.
 */
#include "online/danmaku_send_task.h"

namespace Reelplot {

DanmakuSendTask DanmakuSendTask::Finished(bool accepted) {
    DanmakuSendTask task = Pending();
    task.Finish(accepted);
    return task;
}

DanmakuSendTask DanmakuSendTask::Pending() {
    DanmakuSendTask task;
    task.state = std::make_shared<State>();
    return task;
}

void DanmakuSendTask::Finish(bool accepted) const {
    // The first answer stays: after Finish(true), a later Finish(false) changes nothing.
    if (!state || state->done)
        return;
    state->accepted = accepted;
    state->done = true;
}

void DanmakuSendTask::await_suspend(Engine::Routine::CoroutineHandle waiting) const {
    Engine::RoutineWait wait = Engine::WaitUntil([task = *this] { return task.IsDone(); });
    wait.await_suspend(waiting);
}

}  // namespace Reelplot
