/*
 * Ties the UI to the frame loop and keeps its shared state. Constructing the UiState that Ui()
 * hands out registers the event, layout and draw steps; marking a change only raises a counter or
 * sets a flag, which those steps read later.
 */
#include "engine/ui/ui_state.h"

#include "engine/base/run_state.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"

namespace Reelplot::Engine::Detail {

UiState::UiState() {
    // The input step reads the events that the UI then hands on, so it must be in place first.
    Input::Install();
    FrameLoop::AddStep(FrameStep::Input, RunEventStep);
    FrameLoop::AddStep(FrameStep::Layout, RunLayoutStep);
    FrameLoop::AddStep(FrameStep::Draw, RunDrawStep);
}

UiState& Ui() {
    return RunState<UiState>();
}

void MarkContentChanged() {
    ++Ui().contentVersion;
}

void MarkLayoutChanged() {
    Ui().layoutRequested = true;
}

void PlaceCanvases() {
    UiState& ui = Ui();
    // Going by index and reading the size each time keeps the loop valid if the list grows while a
    // canvas is placed.
    for (size_t index = 0; index < ui.canvases.size(); ++index)
        if (Canvas* canvas = ui.canvases[index].Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            canvas->PlaceOnScreen();
}

void RunLayoutStep() {
    UiState& ui = Ui();
    PlaceCanvases();
    // Taken after the canvases are placed, so that their moves count among the changes and reach
    // the layouts in this same step.
    const RectTransform::Changes changes = RectTransform::TakeChanges();
    if (ui.layoutRequested || changes.everything)
        RunLayouts();
    else
        RunLayouts(ScopeOf(changes));
}

}  // namespace Reelplot::Engine::Detail
