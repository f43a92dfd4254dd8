#pragma once

#include "engine/base/names.h"

#include <string>

namespace Reelplot::Engine {

/// The usual name of an HTTP status code, as status enumerations spell it ("NotFound", "InternalServerError"), or
/// the code's number when it has none.
std::string HttpStatusName(int code);

}  // namespace Reelplot::Engine
