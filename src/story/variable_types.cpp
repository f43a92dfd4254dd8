/*
 * Names comparison operators by symbol, falling back to the number where no symbol exists.
 */
#include "story/variable_types.h"

namespace Reelplot {

std::string_view OperatorSymbol(VariableOperation operation) {
    switch (operation) {
    case VariableOperation::Equals: return "==";
    case VariableOperation::NotEquals: return "!=";
    case VariableOperation::GreaterThan: return ">";
    case VariableOperation::LessThan: return "<";
    case VariableOperation::GreaterOrEqual: return ">=";
    case VariableOperation::LessOrEqual: return "<=";
    }
    // Reached by a number cast from outside 0 to 5; the empty result makes OperatorSymbolOrNumber
    // print the number, so 9 gives "9".
    return {};
}

std::string OperatorSymbolOrNumber(VariableOperation operation) {
    const std::string_view symbol = OperatorSymbol(operation);
    return symbol.empty() ? std::to_string(static_cast<int>(operation)) : std::string(symbol);
}

}  // namespace Reelplot
