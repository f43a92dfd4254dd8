/*
 * Stores layout sizes set by hand and asks for a new layout only when a stored value differs from
 * the new one. The size setters share one compare-then-write helper. Enabling or disabling asks
 * too, because layouts skip disabled sources when they read sizes.
 */
#include "engine/ui/layout_element.h"

#include "engine/ui/ui_state.h"

namespace Reelplot::Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (ignoreLayout != value)
        ignoreLayout = value, Detail::MarkLayoutChanged();
}

void LayoutElement::Changed(float& field, float value) {
    if (field != value)
        field = value, Detail::MarkLayoutChanged();
}

void LayoutElement::SetMinWidth(float value) {
    Changed(minWidth, value);
}

void LayoutElement::SetMinHeight(float value) {
    Changed(minHeight, value);
}

void LayoutElement::SetPreferredWidth(float value) {
    Changed(preferredWidth, value);
}

void LayoutElement::SetPreferredHeight(float value) {
    Changed(preferredHeight, value);
}

void LayoutElement::SetFlexibleWidth(float value) {
    Changed(flexibleWidth, value);
}

void LayoutElement::OnEnable() {
    Detail::MarkLayoutChanged();
}

void LayoutElement::OnDisable() {
    Detail::MarkLayoutChanged();
}

}  // namespace Reelplot::Engine
