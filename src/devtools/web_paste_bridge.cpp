/*
 * Keeps track of one input field and splices pasted text into it. Enabling the component starts
 * tracking the default field and disabling it clears the handle, so the debug command registered
 * in Awake refuses a paste while nothing is tracked. A clipboard request is answered synchronously
 * and touches neither the tracked field nor the stored callback.
 */
#include "devtools/web_paste_bridge.h"

#include "engine/input/text_entry.h"
#include "engine/text/utf8.h"
#include "engine/ui/input_field.h"
#include "foundation/debug_commands.h"

#include <algorithm>

namespace Reelplot {

void WebPasteBridge::Awake() {
    if (!defaultInputField)
        defaultInputField = GetComponent<Engine::InputField>();
    // A page's paste reaches the latest bridge as its one-string message.
    DebugCommands::Current().Register(this, "WebPasteBridge.OnBrowserPaste", "页面消息: 粘贴文本到正在监听的输入框",
                                      [this](const std::string& text) {
                                          // Checked here as well because OnBrowserPaste returns
                                          // silently without a field, and the sender would
                                          // otherwise be told the paste was done.
                                          if (!currentInput)
                                              return DebugCommandResult::Failed("没有正在监听的输入框");
                                          OnBrowserPaste(text);
                                          return DebugCommandResult::Done("已粘贴");
                                      });
}

void WebPasteBridge::OnEnable() {
    if (defaultInputField)
        BeginListening(defaultInputField.Get());
}

void WebPasteBridge::OnDisable() {
    StopListening();
}

void WebPasteBridge::BeginListening(Engine::InputField* input) {
    currentInput = input ? Handle<Engine::InputField>(input) : defaultInputField;
}

void WebPasteBridge::StopListening() {
    currentInput = nullptr;
}

void WebPasteBridge::RequestClipboardTextAsync(std::function<void(const std::string&)> onResult) {
    if (onResult)
        onResult(Engine::TextEntry::Clipboard());
}

void WebPasteBridge::OnBrowserPaste(const std::string& text) {
    Engine::InputField* field = currentInput.Get();
    if (!field || text.empty())
        return;
    const std::string current = field->GetText();
    const int length = Engine::CharacterCount(current);
    const int anchor = field->SelectionAnchorPosition();
    const int focus = field->SelectionFocusPosition();
    // The anchor lies after the focus when the user selects backwards, hence min and max; the
    // clamp covers positions left over from a longer text. Positions count characters, not bytes.
    // With "hello", anchor 4 and focus 1, pasting "XY" gives "hXYo" and puts the caret at 3.
    const int start = std::clamp(std::min(anchor, focus), 0, length);
    const int end = std::clamp(std::max(anchor, focus), 0, length);
    field->SetText(Engine::CharacterSubstring(current, 0, start) + text + Engine::CharacterSubstring(current, end));
    const int caret = start + Engine::CharacterCount(text);
    field->SetCaretPosition(caret);
    field->SetSelectionAnchorPosition(caret);
    field->SetSelectionFocusPosition(caret);
}

void WebPasteBridge::OnClipboardFetchCompleted(const std::string& text) {
    if (!clipboardCallback)
        return;
    const std::function<void(const std::string&)> callback = std::move(clipboardCallback);
    // A moved-from std::function has an unspecified state, so this explicit reset is what makes a
    // second answer return early.
    clipboardCallback = nullptr;
    callback(text);
}

}  // namespace Reelplot
