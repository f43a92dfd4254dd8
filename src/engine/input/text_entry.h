#pragma once

#include "engine/base/vector2.h"

#include <string>

namespace Reelplot::Engine {

/// The platform's text entry: the input method (or on-screen keyboard) and the clipboard. Without a window the
/// clipboard is kept in the program, so that copying and pasting still work under the test driver.
class TextEntry {
public:
    /// Asks for text input, with the input method's candidates placed near the caret (screen pixels, Y up: the
    /// caret's bottom-left corner and size).
    static void Start(Vector2 caretBottomLeft, Vector2 caretSize);
    static void Stop();
    static bool IsActive();

    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
};

}  // namespace Reelplot::Engine
