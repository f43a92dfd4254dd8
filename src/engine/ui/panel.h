#pragma once

#include "engine/render/panel_mesh.h"
#include "engine/ui/graphic.h"

namespace Reelplot::Engine {

/// A rounded rectangle drawn without an image: the theme's translucent panels. The style's colours are multiplied by
/// the graphic's colour, so that a control's tint reaches them; the radius and border are in units.
class Panel final : public Graphic {
public:
    const PanelStyle& Style() const { return style; }
    void SetStyle(const PanelStyle& value);

    void Draw(UiDrawContext& context) const override;

private:
    PanelStyle style{12, Color{0, 0, 0, 0.6f}, 0, Color{1, 1, 1, 1}};
};

}  // namespace Reelplot::Engine
