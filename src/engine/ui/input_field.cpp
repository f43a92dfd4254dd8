/*
 * Edits UTF-8 text from keyboard, input method and pointer events, and draws the caret and
 * selection over a `Text`. Positions count characters; `CharacterOffsets` turns them into byte
 * offsets where the string is cut. Typing and deleting go through `Replace`, which applies the
 * limit and moves the caret, while `SetText` swaps the whole value. `Refresh` then copies the
 * result to the `Text`. Editing lasts from `ActivateInputField`, which starts text entry, to
 * `DeactivateInputField`, which stops it and raises `onEndEdit`; keyboard events outside that span
 * are ignored.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/input/text_entry.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/text/text_layout.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/utf8_text.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

// `offsets` holds one entry more than there are characters, so `to` may be the length. For "aéb"
// it is 0, 1, 3, 4, and characters 1 to 2 are bytes 1 to 3.
std::string_view Characters(std::string_view text, const std::vector<size_t>& offsets, int from, int to) {
    return text.substr(offsets[static_cast<size_t>(from)],
                       offsets[static_cast<size_t>(to)] - offsets[static_cast<size_t>(from)]);
}

}  // namespace

void InputField::SetText(std::string value) {
    // Cleaned and cut before the comparison, so a value that comes down to the current text raises
    // no event.
    value = Detail::CleanInput(value, IsMultiLine());
    if (characterLimit > 0)
        value = Detail::FirstCharacters(value, characterLimit);
    if (value == text)
        return;
    text = std::move(value);
    const int length = Length();
    // The caret and selection keep their places unless the new text is too short for them.
    selectionAnchor = std::min(selectionAnchor, length);
    selectionFocus = std::min(selectionFocus, length);
    Refresh();
    // Raised last, when text, selection and display agree, since a listener may read the field or
    // set it again.
    onValueChanged.Raise(text);
}

int InputField::Length() const {
    return Detail::CharacterCount(text);
}

void InputField::SetCharacterLimit(int limit) {
    // Zero means no limit, and negative values become zero.
    characterLimit = std::max(0, limit);
    if (characterLimit > 0 && Length() > characterLimit)
        SetText(Detail::FirstCharacters(text, characterLimit));
}

void InputField::SetLineType(LineType value) {
    // Stored first because `SetText` below reads it through `IsMultiLine`.
    lineType = value;
    if (!IsMultiLine())
        SetText(text);  // Takes out the line breaks a single line cannot hold.
    if (Text* shown = textComponent.Get())
        shown->SetHorizontalOverflow(IsMultiLine() ? Text::HorizontalOverflow::Wrap
                                                   : Text::HorizontalOverflow::Overflow);
}

void InputField::SetTextComponent(Text* value) {
    textComponent = value;
    if (value) {
        // Typed markup must show as plain characters, or caret positions would no longer match
        // what is displayed.
        value->SetRichText(false);
        if (!IsMultiLine())
            value->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    }
    EnsureCaret();
    Refresh();
}

void InputField::SetPlaceholder(Graphic* value) {
    placeholder = value;
    Refresh();
}

void InputField::EnsureCaret() {
    Text* shown = textComponent.Get();
    // The caret lives under the text's object. It is kept while that parent stays the same and is
    // made anew when the field is given another text component.
    if (!shown || (caret && &caret->Object().Parent()->Transform() == &shown->Transform()))
        return;
    if (InputFieldCaret* old = caret.Get())
        Destroy(&old->Object());
    GameObject& object = GameObject::Create("Caret", &shown->Object());
    object.Transform().Stretch();
    InputFieldCaret& made = object.AddComponent<InputFieldCaret>();
    // It covers the whole text, so it must not take the taps meant for the field.
    made.SetRaycastTarget(false);
    made.field = this;
    caret = &made;
}

// The caret's place in the displayed string, composition included: with the caret at 3 and the
// composition's cursor at 1, this is 4.
int InputField::ShownCaret() const {
    return selectionFocus +
           (composition.empty() ? 0 : std::clamp(compositionCursor, 0, Detail::CharacterCount(composition)));
}

void InputField::Refresh() {
    if (Text* shown = textComponent.Get()) {
        if (composition.empty()) {
            shown->SetText(text);
        } else {
            // The composition is spliced into the display alone; `text` does not change until the
            // input method commits. With "abcd", the caret at 2 and "xy" being composed, "abxycd"
            // is shown.
            const std::vector<size_t> offsets = Detail::CharacterOffsets(text);
            const size_t at = offsets[static_cast<size_t>(std::min(selectionFocus, Length()))];
            shown->SetText(text.substr(0, at) + composition + text.substr(at));
        }
    }
    // The placeholder goes as soon as composing starts, before `text` holds anything.
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text.empty() && composition.empty());
    if (InputFieldCaret* mark = caret.Get())
        mark->SetDirty();
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused)
        return;
    // Set before the object is selected below, since selecting leads back here through `OnSelect`
    // and must find the field already focused.
    focused = true;
    EnsureCaret();
    if (selectAllOnFocus) {
        selectionAnchor = 0;
        // The focus end is last, so the caret stands at the end of the selected text.
        selectionFocus = Length();
    } else {
        selectionAnchor = selectionFocus = Length();
    }
    blinkStart = Time().unscaledTime;
    caretShown = true;
    Refresh();
    PlaceTextEntry();
    if (EventSystem::SelectedObject() != &Object())
        EventSystem::SetSelectedObject(&Object());
}

void InputField::DeactivateInputField() {
    if (!focused)
        return;
    // Cleared before anything else, so that a second call, from a deselect or a disable for
    // instance, returns early and `onEndEdit` is raised once per edit.
    focused = false;
    // An unfinished composition is dropped, not committed; it has to be gone before `Refresh` for
    // the plain text to show.
    composition.clear();
    compositionCursor = 0;
    selectionAnchor = selectionFocus;
    caretShown = false;
    TextEntry::Stop();
    Refresh();
    onEndEdit.Raise(text);
}

// Passes the caret's screen rectangle to the text entry, or a single pixel at the field's lower
// left corner when there is no text component.
void InputField::PlaceTextEntry() const {
    const Text* shown = textComponent.Get();
    if (!shown) {
        TextEntry::Start(Transform().ToScreen({Transform().Rect().xMin, Transform().Rect().yMin}), {1, 1});
        return;
    }
    const auto layout = shown->CurrentLayout();
    const CaretPlace place = layout->Caret(ShownCaret());
    const Vector2 top = shown->LayoutToLocal(place.top);
    // Layout coordinates run downwards, so adding the height gives the caret's lower edge.
    const Vector2 bottom = shown->LayoutToLocal(place.top + Vector2{0, std::max(place.height, 1.0f)});
    const Vector2 screenBottom = shown->Transform().ToScreen(bottom);
    const Vector2 screenTop = shown->Transform().ToScreen(top);
    TextEntry::Start(screenBottom, {1, std::max(1.0f, screenTop.y - screenBottom.y)});
}

// Collapses the selection. Unlike `MoveCaret`, it does not restart the blink.
void InputField::SetCaretPosition(int position) {
    selectionAnchor = selectionFocus = std::clamp(position, 0, Length());
    Refresh();
}

void InputField::SetSelectionAnchorPosition(int position) {
    selectionAnchor = std::clamp(position, 0, Length());
    Refresh();
}

void InputField::SetSelectionFocusPosition(int position) {
    selectionFocus = std::clamp(position, 0, Length());
    Refresh();
}

void InputField::Replace(int from, int to, std::string_view replacement) {
    const std::vector<size_t> offsets = Detail::CharacterOffsets(text);
    const int length = static_cast<int>(offsets.size()) - 1;
    from = std::clamp(from, 0, length);
    // A reversed range becomes an empty one at `from`, which is why callers pass the smaller end
    // first.
    to = std::clamp(to, from, length);
    std::string inserted(replacement);
    if (characterLimit > 0) {
        // The removed characters make room: with a limit of 10 and 9 characters, replacing 2
        // leaves 10 - (9 - 2) = 3.
        const int room = characterLimit - (length - (to - from));
        inserted = Detail::FirstCharacters(inserted, std::max(0, room));
    }
    const std::string before(Characters(text, offsets, 0, from));
    const std::string after(Characters(text, offsets, to, length));
    std::string changed = before + inserted + after;
    // Counted from what went in after the limit cut it, not from what was asked for.
    selectionAnchor = selectionFocus = from + Detail::CharacterCount(inserted);
    // Restarting the blink keeps the caret visible while the user types.
    blinkStart = Time().unscaledTime;
    caretShown = true;
    if (changed != text) {
        text = std::move(changed);
        Refresh();
        onValueChanged.Raise(text);
    } else {
        // The caret may have moved even though the text is the same.
        Refresh();
    }
}

void InputField::DeleteSelection() {
    Replace(std::min(selectionAnchor, selectionFocus), std::max(selectionAnchor, selectionFocus), {});
}

void InputField::Insert(std::string_view typed) {
    // Line breaks are let in for `MultiLineNewline` alone, a narrower test than the `IsMultiLine`
    // that `SetText` uses.
    const std::string clean = Detail::CleanInput(typed, lineType == LineType::MultiLineNewline);
    // Input that cleans to nothing stops here, so it does not delete the selection.
    if (clean.empty())
        return;
    Replace(std::min(selectionAnchor, selectionFocus), std::max(selectionAnchor, selectionFocus), clean);
}

void InputField::MoveCaret(int position, bool extend) {
    // The clamp lets callers step past either end, as Left does at position 0. With `extend` the
    // anchor stays and the selection grows or shrinks.
    selectionFocus = std::clamp(position, 0, Length());
    if (!extend)
        selectionAnchor = selectionFocus;
    blinkStart = Time().unscaledTime;
    caretShown = true;
    Refresh();
}

// Goes by line breaks in the text, not by wrapped lines: in "abc\ndef", position 6 gives 4, and
// `LineEnd` of 1 gives 3.
int InputField::LineStart(int position) const {
    if (!IsMultiLine())
        return 0;
    const std::vector<size_t> offsets = Detail::CharacterOffsets(text);
    // Looking at a character's first byte is enough, since in UTF-8 a line break is a single byte
    // that never occurs inside a longer character.
    while (position > 0 && text[offsets[static_cast<size_t>(position - 1)]] != '\n')
        --position;
    return position;
}

int InputField::LineEnd(int position) const {
    const int length = Length();
    if (!IsMultiLine())
        return length;
    const std::vector<size_t> offsets = Detail::CharacterOffsets(text);
    while (position < length && text[offsets[static_cast<size_t>(position)]] != '\n')
        ++position;
    return position;
}

// Counts lines as laid out, so wrapped ones are steps too. Going above the first line gives the
// start of the text, and below the last its end; a single-line field does the same at once.
int InputField::VerticalNeighbour(int position, int lines) const {
    const Text* shown = textComponent.Get();
    if (!shown || !IsMultiLine())
        return lines < 0 ? 0 : Length();
    const auto layout = shown->CurrentLayout();
    const CaretPlace place = layout->Caret(position);
    const int target = place.line + lines;
    if (target < 0)
        return 0;
    if (target >= static_cast<int>(layout->lines.size()))
        return Length();
    const TextLine& line = layout->lines[static_cast<size_t>(target)];
    // Probes the middle of the target line at the caret's own x, to stay in the same column.
    return layout->IndexAt({place.top.x, line.top + line.height / 2});
}

void InputField::Submit() {
    // A listener may destroy the field, so the handle is checked before the object is touched
    // again. `onSubmit` comes while the field is still focused, ahead of `onEndEdit`.
    const Handle<InputField> self(this);
    onSubmit.Raise(text);
    if (self)
        DeactivateInputField();
}

void InputField::HandleKey(const InputEvent& event) {
    const Key key = event.key;
    const bool shift = event.shift, control = event.control;
    const int low = std::min(selectionAnchor, selectionFocus), high = std::max(selectionAnchor, selectionFocus);
    switch (key) {
    case Key::Backspace:
        if (HasSelection())
            DeleteSelection();
        else if (selectionFocus > 0)
            Replace(selectionFocus - 1, selectionFocus, {});
        break;
    case Key::Delete:
        if (HasSelection())
            DeleteSelection();
        else if (selectionFocus < Length())
            Replace(selectionFocus, selectionFocus + 1, {});
        break;
    // Without shift, an arrow collapses a selection to its near end instead of stepping: from
    // 2..5, Left gives 2 and Right gives 5.
    case Key::Left: MoveCaret(HasSelection() && !shift ? low : selectionFocus - 1, shift); break;
    case Key::Right: MoveCaret(HasSelection() && !shift ? high : selectionFocus + 1, shift); break;
    case Key::Home: MoveCaret(control ? 0 : LineStart(selectionFocus), shift); break;
    case Key::End: MoveCaret(control ? Length() : LineEnd(selectionFocus), shift); break;
    case Key::Up: MoveCaret(VerticalNeighbour(selectionFocus, -1), shift); break;
    case Key::Down: MoveCaret(VerticalNeighbour(selectionFocus, 1), shift); break;
    case Key::Return:
    case Key::KeypadEnter:
        // Control with Return submits even where Return alone adds a line.
        if (lineType == LineType::MultiLineNewline && !control)
            Insert("\n");
        else
            Submit();
        break;
    case Key::Escape: DeactivateInputField(); break;
    case Key::A:
        if (control) {
            // The anchor is set directly, and the extending move then leaves it there while the
            // caret goes to the end.
            selectionAnchor = 0;
            MoveCaret(Length(), true);
        }
        break;
    case Key::C:
    case Key::X:
        if (control && HasSelection()) {
            // Cut copies first, while `low` and `high` still match the text.
            const std::vector<size_t> offsets = Detail::CharacterOffsets(text);
            TextEntry::SetClipboard(std::string(Characters(text, offsets, low, high)));
            if (key == Key::X)
                DeleteSelection();
        }
        break;
    case Key::V:
        if (control)
            Insert(TextEntry::Clipboard());
        break;
    default: break;
    }
}

void InputField::SetComposition(std::string value, int cursor) {
    if (!value.empty() && composition.empty() && HasSelection())
        DeleteSelection();  // Composing over a selection replaces it.
    // The cleaned composition can be shorter than what arrived, so the cursor is clamped against
    // it and not against `value`.
    composition = Detail::CleanInput(value, false);
    compositionCursor = composition.empty() ? 0 : std::clamp(cursor, 0, Detail::CharacterCount(composition));
    blinkStart = Time().unscaledTime;
    caretShown = true;
    Refresh();
    // The caret shifts as the composition grows, so the text entry is placed again.
    PlaceTextEntry();
}

void InputField::OnKeyboard(const InputEvent& event) {
    if (!focused || !IsActiveAndEnabled())
        return;
    using Kind = InputEvent::Kind;
    switch (event.kind) {
    case Kind::Text:
        // Committed text takes the composition's place, which must be empty before `Insert`
        // refreshes the display or both would show.
        composition.clear();
        compositionCursor = 0;
        Insert(event.text);
        break;
    case Kind::Composition: SetComposition(event.text, event.compositionCursor); break;
    case Kind::KeyDown:
        // The input method owns the keys while it composes: its Enter commits, and must not submit as well.
        if (composition.empty())
            HandleKey(event);
        break;
    default: break;
    }
}

// Goes from screen to the text's local space, then to its layout, then to a character. Without a
// text component the answer is the end of the text.
int InputField::PositionAt(Vector2 screen) const {
    const Text* shown = textComponent.Get();
    if (!shown)
        return Length();
    const auto layout = shown->CurrentLayout();
    const Vector2 local = shown->Transform().FromScreen(screen);
    return std::clamp(layout->IndexAt(shown->LocalToLayout(local)), 0, Length());
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& event) {
    // Read before the base call, which may select the field and so focus it. The press that gives
    // focus must not also move the caret, as that would undo selecting everything.
    const bool wasFocused = focused;
    Selectable::OnPointerDown(event);
    if (event.button != 0 || !wasFocused || !focused || !composition.empty())
        return;
    // A tap in a field already being edited places the caret there.
    MoveCaret(PositionAt(event.position), Input::ShiftHeld());
}

void InputField::OnPointerClick(PointerEventData& event) {
    // Ending an edit leaves the event system's selection alone, so after Escape the field can
    // still be selected, and this click focuses it again.
    if (event.button == 0)
        ActivateInputField();
}

void InputField::OnBeginDrag(PointerEventData& event) {
    // Extends from the anchor, which the press left where it landed.
    if (event.button == 0 && focused && composition.empty())
        MoveCaret(PositionAt(event.position), true);
}

void InputField::OnDrag(PointerEventData& event) {
    if (event.button == 0 && focused && composition.empty())
        MoveCaret(PositionAt(event.position), true);
}

void InputField::OnEndDrag(PointerEventData& /*event*/) {}

void InputField::OnEnable() {
    Selectable::OnEnable();
    EnsureCaret();
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit first, so a field disabled while focused still stops text entry and raises
    // `onEndEdit`.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused)
        return;
    // The caret shows for the first half of the period: at a rate of 2 that is 0.25 seconds on and
    // 0.25 off. Unscaled time keeps it blinking while the game's time is stopped.
    const float period = 1 / caretBlinkRate;
    const float phase = std::fmod(Time().unscaledTime - blinkStart, period);
    const bool shown = phase < period / 2;
    // Marks it dirty when the state flips, not on each update, so an idle field does not force
    // every frame to be drawn.
    if (shown != caretShown) {
        caretShown = shown;
        if (InputFieldCaret* mark = caret.Get())
            mark->SetDirty();
    }
}

// Works in the coordinates of the text's layout and places its quads by the text's transform, so
// caret and selection follow the glyphs. Its colours come from the field, faded by the canvas
// groups.
void InputFieldCaret::Draw(UiDrawContext& context) const {
    const InputField* owner = field.Get();
    const Text* shown = owner ? owner->TextComponent() : nullptr;
    if (!owner || !owner->IsFocused() || !shown)
        return;
    const auto layout = shown->CurrentLayout();
    const RectTransform& place = shown->Transform();
    const auto areaOf = [shown](Vector2 topLeft, Vector2 bottomRight) {
        // Layout Y runs down and local Y up, so the area's low corner pairs the left x with the
        // bottom y.
        const Vector2 low = shown->LayoutToLocal({topLeft.x, bottomRight.y});
        const Vector2 high = shown->LayoutToLocal({bottomRight.x, topLeft.y});
        return RectTransform::Area{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    const float alpha = context.groupAlpha;

    const int low = std::min(owner->selectionAnchor, owner->selectionFocus);
    const int high = std::max(owner->selectionAnchor, owner->selectionFocus);
    if (low != high && owner->composition.empty()) {
        Color color = owner->selectionColor;
        color.a *= alpha;
        for (const TextLine& line : layout->lines) {
            const int from = std::max(low, line.first), to = std::min(high, line.end);
            // Skips lines the selection does not touch. An empty line inside it stays: with first
            // and end at 4 and a selection of 2..7, both ends are 4 but the selection runs on, so
            // a strip 4 wide is drawn.
            if (from > to || (from == to && high <= line.end))
                continue;
            const float left = layout->caretX[static_cast<size_t>(from)];
            // A position at a line's end can also be the start of the next wrapped line, where x
            // is back at the left, so the line's own end is used.
            const float right = to >= line.end ? line.caretEnd : layout->caretX[static_cast<size_t>(to)];
            context.renderer.DrawQuad(
                context.QuadOf(place, areaOf({left, line.top}, {std::max(right, left + 4), line.top + line.height})),
                color);
        }
    }
    // Comes after the selection, which therefore stays visible while the caret blinks off.
    if (!owner->caretShown)
        return;
    CaretPlace caret = layout->Caret(owner->ShownCaret());
    // With no line height to go by, it is estimated from the font size in layout units: size 20 in
    // a rectangle 150 high laid out as 300 gives 20 * 2 * 1.2 = 48.
    if (caret.height <= 0)
        caret.height =
            shown->FontSize() *
            (layout->boxSize.y > 0 && place.Rect().height > 0 ? layout->boxSize.y / place.Rect().height : 1) * 1.2f;
    // The width is scaled from local to layout units in the same way, and half of it goes to each
    // side of the caret's x.
    const float width = owner->caretWidth *
                        (layout->boxSize.x > 0 && place.Rect().width > 0 ? layout->boxSize.x / place.Rect().width : 1);
    Color color = owner->caretColor;
    color.a *= alpha;
    context.renderer.DrawQuad(context.QuadOf(place, areaOf({caret.top.x - width / 2, caret.top.y},
                                                           {caret.top.x + width / 2, caret.top.y + caret.height})),
                              color);
}

}  // namespace Reelplot::Engine
