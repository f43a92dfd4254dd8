#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/ui/selectable.h"

#include <string>
#include <vector>

namespace Reelplot::Engine {

class Text;

/// A control that shows the chosen one of a list of options and, tapped, opens the list above everything else. A
/// tap on an option chooses it; a tap anywhere outside closes the list.
class Dropdown : public Selectable, public PointerClickHandler {
public:
    struct Option {
        std::string text;
        Sprite image;
    };

    /// With the index of the option chosen.
    Event<int> onValueChanged;

    const std::vector<Option>& Options() const { return options; }
    /// Replaces the options; the value is kept within the new list.
    void SetOptions(std::vector<Option> value);
    void AddOptions(const std::vector<Option>& more);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return value; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();

    Text* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* text);

    /// How one option of the open list is built. Its root holds a `Toggle` (or has one below it), the first `Text`
    /// below shows the option's text, and an `Image` on an object named "Item Image" its image.
    void SetItemTemplate(ObjectTemplate itemTemplate) { item = std::move(itemTemplate); }
    static ObjectTemplate DefaultItemTemplate(float height);
    /// In units.
    float ItemHeight() const { return itemHeight; }
    void SetItemHeight(float height) { itemHeight = std::max(1.0f, height); }
    /// The open list scrolls past this height.
    float MaxListHeight() const { return maxListHeight; }
    void SetMaxListHeight(float height) { maxListHeight = std::max(itemHeight, height); }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    /// The open list's root, while it is open.
    GameObject* List() const { return list.Get(); }

    void OnPointerClick(PointerEventData& event) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int index, bool notify);
    GameObject& BuildList(GameObject& canvas);
    void AddItem(GameObject& content, int index);
    void Choose(int index);

    std::vector<Option> options;
    int value = 0;
    Handle<Text> captionText;
    ObjectTemplate item;
    float itemHeight = 60;
    float maxListHeight = 400;
    Handle<GameObject> list;
    Handle<GameObject> blocker;
};

}  // namespace Reelplot::Engine
