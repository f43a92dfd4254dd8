#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>

namespace Reelplot::Engine {

/// A face inside a font file (a collection holds several).
struct FontFile {
    std::string path;
    int index = 0;
};

struct FontFiles {
    FontFile regular;
    /// Empty when no bold face goes with the regular one: bold is then made by emboldening.
    std::optional<FontFile> bold;
};

/// Noto Sans CJK SC, regular and bold; else a font that covers Chinese; else any sans-serif font. Found through
/// Fontconfig once a run. Throws `std::runtime_error` when there is no font at all.
const FontFiles& FindFonts();

}  // namespace Reelplot::Engine
