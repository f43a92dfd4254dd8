#pragma once

#include <set>
#include <string>

namespace Reelplot {

/// Puts a name on a set of names being worked on, and takes it off however the work ends: a change handler that
/// throws must not leave the name marked for the rest of the run.
class NameStackEntry {
public:
    NameStackEntry(std::set<std::string>& stack, std::string name) : stack(stack), name(std::move(name)) {
        this->stack.insert(this->name);
    }
    ~NameStackEntry() { stack.erase(name); }
    NameStackEntry(const NameStackEntry&) = delete;
    NameStackEntry& operator=(const NameStackEntry&) = delete;

private:
    std::set<std::string>& stack;
    std::string name;
};

}  // namespace Reelplot
