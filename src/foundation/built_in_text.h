#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The text of a built-in resource by logical path ("GameProduceFiles/Configs/GameFuncConfig": no extension, any
/// letter case). Null when there is none or it cannot be read.
std::optional<std::string> LoadBuiltInText(std::string_view logicalPath);

}  // namespace Reelplot
