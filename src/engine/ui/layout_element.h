#pragma once

#include "engine/scene/component.h"
#include "engine/ui/layout_element_source.h"

namespace Reelplot::Engine {

/// Sizes for layouts set by hand, overriding what the object's graphic would ask (-1 leaves a size to others), or
/// taking the object out of its parent's layout altogether.
class LayoutElement final : public Component, public LayoutElementSource {
public:
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);

    float MinWidth() const override { return minWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredWidth() const override { return preferredWidth; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleWidth() const override { return flexibleWidth; }
    /// Above a graphic's own sizes.
    int LayoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed(float& field, float value);

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1;
};

}  // namespace Reelplot::Engine
