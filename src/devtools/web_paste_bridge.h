#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class InputField;
}

/// Puts text that a hosting page pastes into the input field it listens to, replacing the selection, and answers
/// clipboard requests. Outside a page it acts only when called.
class WebPasteBridge : public Component {
public:
    /// The field listened to while enabled; the one on the bridge's own object when not set.
    Handle<Engine::InputField> defaultInputField;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Pastes go into `input`, or into `defaultInputField` when none is given.
    void BeginListening(Engine::InputField* input = nullptr);
    void StopListening();
    /// Calls back at once with the system clipboard's text.
    void RequestClipboardTextAsync(std::function<void(const std::string&)> onResult);
    /// The page's paste.
    void OnBrowserPaste(const std::string& text);
    /// The page's answer to a clipboard request.
    void OnClipboardFetchCompleted(const std::string& text);

    Engine::InputField* CurrentInput() const { return currentInput.Get(); }

private:
    Handle<Engine::InputField> currentInput;
    std::function<void(const std::string&)> clipboardCallback;
};

}  // namespace Reelplot
