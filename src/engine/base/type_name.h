#pragma once

#include "engine/base/names.h"

#include <string>
#include <typeinfo>

namespace Reelplot::Engine {

/// A class's name as written in the source, without namespaces or a pointer's star.
std::string TypeName(const std::type_info& type);

}  // namespace Reelplot::Engine
