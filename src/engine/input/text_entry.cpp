/*
 * Switches the platform's text input on and off and passes clipboard text, through SDL when its
 * video subsystem is running. Start, Stop and SetClipboard update one shared state object before
 * they look at SDL, so IsActive and Clipboard have an answer without video too.
 */
#include "engine/input/text_entry.h"

#include "engine/base/run_state.h"
#include "engine/scene/rect_transform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

struct TextEntryState {
    bool active = false;
    std::string clipboard;
};

TextEntryState& State() {
    return RunState<TextEntryState>();
}

bool HasVideo() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Casting a float that does not fit an int is undefined, so NaN and the infinities become 0 and
// the rest is clamped first.
int Pixels(float value) {
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e6f, 1e6f)) : 0;
}

}  // namespace

void TextEntry::Start(Vector2 caretBottomLeft, Vector2 caretSize) {
    State().active = true;
    if (!HasVideo())
        return;
    // Long compositions arrive whole rather than cut at SDL's fixed event size.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Window coordinates are Y down; the screen and the window may differ in scale.
    const ScreenSize screen = Screen();
    int width = screen.width, height = screen.height;
    if (SDL_Window* window = SDL_GetKeyboardFocus())
        SDL_GetWindowSize(window, &width, &height);
    const float scaleX = screen.width > 0 ? static_cast<float>(width) / static_cast<float>(screen.width) : 1;
    const float scaleY = screen.height > 0 ? static_cast<float>(height) / static_cast<float>(screen.height) : 1;
    // SDL wants the top edge, so the caret's height is subtracted as well. With a 1080-high screen
    // in a 540-high window, a caret at y 100 and 20 tall gives (1080 - 100 - 20) * 0.5 = 480.
    SDL_Rect area{Pixels(caretBottomLeft.x * scaleX),
                  Pixels((static_cast<float>(screen.height) - caretBottomLeft.y - caretSize.y) * scaleY),
                  std::max(1, Pixels(caretSize.x * scaleX)), std::max(1, Pixels(caretSize.y * scaleY))};
    SDL_SetTextInputRect(&area);
    // A repeated Start, as when the caret moves, only updates the rectangle.
    if (!SDL_IsTextInputActive())
        SDL_StartTextInput();
}

void TextEntry::Stop() {
    State().active = false;
    if (HasVideo() && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

bool TextEntry::IsActive() {
    return State().active;
}

std::string TextEntry::Clipboard() {
    if (HasVideo()) {
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        // An empty or unreadable system clipboard falls through to the text last given to
        // SetClipboard.
        if (!copy.empty())
            return copy;
    }
    return State().clipboard;
}

void TextEntry::SetClipboard(const std::string& text) {
    State().clipboard = text;
    if (HasVideo())
        SDL_SetClipboardText(text.c_str());
}

}  // namespace Reelplot::Engine
