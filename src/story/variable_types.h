#pragma once

#include <string>
#include <string_view>

namespace Reelplot {

// The numbers are what story documents write.

enum class VariableType : int {
    Boolean = 0,
    Integer = 1,
    Float = 2,
    String = 3,
};

/// The layer that holds a variable's value.
enum class VariablePersistenceType : int {
    ChapterConstant = 0,
    Accumulative = 1,
    Shop = 2,
    /// Documents call it NULL; the word is taken in C++.
    Null = 3,
};

enum class VariableOperation : int {
    Equals = 0,
    NotEquals = 1,
    GreaterThan = 2,
    LessThan = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5,
};

/// "==", "!=", ">", "<", ">=" or "<="; empty for a value outside the enumeration.
std::string_view OperatorSymbol(VariableOperation operation);
/// As `OperatorSymbol`, with the number itself for a value outside the enumeration, as log lines name it.
std::string OperatorSymbolOrNumber(VariableOperation operation);

enum class VariableEffectOperation : int {
    Set = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
};

enum class ResidentDisplayMode : int {
    IconOnly = 0,
    NameOnly = 1,
    IconAndName = 2,
};

}  // namespace Reelplot
