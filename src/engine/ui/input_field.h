#pragma once

#include "engine/base/color.h"
#include "engine/scene/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

#include <string>

namespace Reelplot::Engine {

class Text;
class InputField;

/// Draws an input field's caret and selection over its text. The field makes it; it takes no taps.
class InputFieldCaret final : public Graphic {
public:
    void Draw(UiDrawContext& context) const override;

private:
    friend class InputField;
    Handle<InputField> field;
};

/// A field the player types into: a single line or several, a character limit, a placeholder shown while it is
/// empty, a caret and a selection edited by character (CJK included), the clipboard, and an input method's
/// composition shown inline at the caret. While a composition is in progress the keys belong to the input method:
/// Enter then does not submit.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public KeyboardHandler {
public:
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class ContentType { Standard };

    /// On every change of the text, by the player or by `SetText`.
    Event<std::string> onValueChanged;
    /// When editing ends, however it ends.
    Event<std::string> onEndEdit;
    /// When the player submits with Enter.
    Event<std::string> onSubmit;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    /// In characters; 0 for none.
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    LineType GetLineType() const { return lineType; }
    void SetLineType(LineType value);
    ContentType GetContentType() const { return ContentType::Standard; }
    bool IsMultiLine() const { return lineType != LineType::SingleLine; }

    /// The text that shows what is typed; its markup is turned off, so that typed tags show as typed.
    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* value);
    /// Shown while the field is empty.
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* value);

    bool SelectAllOnFocus() const { return selectAllOnFocus; }
    void SetSelectAllOnFocus(bool value) { selectAllOnFocus = value; }
    Color CaretColor() const { return caretColor; }
    void SetCaretColor(const Color& value) { caretColor = value; }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Character positions in the text, 0 to its length: the caret is the selection's focus.
    int CaretPosition() const { return selectionFocus; }
    void SetCaretPosition(int position);
    int SelectionAnchorPosition() const { return selectionAnchor; }
    void SetSelectionAnchorPosition(int position);
    int SelectionFocusPosition() const { return selectionFocus; }
    void SetSelectionFocusPosition(int position);
    /// What the input method is composing, not yet part of the text.
    const std::string& CompositionString() const { return composition; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnKeyboard(const InputEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class InputFieldCaret;

    int Length() const;
    bool HasSelection() const { return selectionAnchor != selectionFocus; }
    void Insert(std::string_view typed);
    void DeleteSelection();
    /// Replaces characters [from, to) with `replacement`.
    void Replace(int from, int to, std::string_view replacement);
    void HandleKey(const InputEvent& event);
    void MoveCaret(int position, bool extend);
    int LineStart(int position) const;
    int LineEnd(int position) const;
    int VerticalNeighbour(int position, int lines) const;
    void Submit();
    void SetComposition(std::string value, int cursor);
    /// The character nearest a screen point.
    int PositionAt(Vector2 screen) const;
    void Refresh();
    void PlaceTextEntry() const;
    void EnsureCaret();
    /// The caret in the shown text, which holds the composition.
    int ShownCaret() const;

    std::string text;
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    Handle<InputFieldCaret> caret;
    bool selectAllOnFocus = true;
    Color caretColor{0.2f, 0.6f, 1, 1};
    static constexpr Color selectionColor{0.66f, 0.8f, 1, 0.75f};
    /// Caret blinks a second.
    static constexpr float caretBlinkRate = 0.85f;
    static constexpr float caretWidth = 2;

    bool focused = false;
    int selectionAnchor = 0;
    int selectionFocus = 0;
    std::string composition;
    int compositionCursor = 0;
    float blinkStart = 0;
    bool caretShown = false;
};

}  // namespace Reelplot::Engine
