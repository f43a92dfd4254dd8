#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Marks a heading, a caption or a row of offers that toasts leave readable: a toast that would rest over it rests in
/// the nearest gap of the screen instead. It counts while nothing of another screen stands over it, so that the titles
/// of the shop's zones, under a page opened over them, leave the toasts where they were.
class ToastKeepOut : public Component {};

}  // namespace Reelplot
