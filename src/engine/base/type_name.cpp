/*
 * Demangles a type's name and cuts it down to the bare class name.
 */
#include "engine/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Reelplot::Engine {

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                          std::free);
    std::string name = readable ? readable.get() : type.name();
    if (name.ends_with('*'))
        name.pop_back();
    // Searches backwards from the first '<', so scopes inside template arguments don't count:
    // "Engine::Pool<Game::Card>" gives "Pool<Game::Card>". Without '<' the search starts at the
    // end.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Reelplot::Engine
