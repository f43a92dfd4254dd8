/*
 * Captures the call stack with backtrace and turns each symbol line into readable text, demangling
 * C++ names where one is present.
 */
#include "engine/base/stack_trace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Reelplot::Engine {
namespace {

/// "program(_ZN4Name6methodEv+0x1c) [0x55…]" with the mangled name made readable.
std::string Readable(const char* symbol) {
    std::string line = symbol;
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open);
    // A line such as "program(+0x1c)" has no name between the bracket and the plus, so it stays as
    // it is.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                      std::free);
    // Plain C names such as main fail to demangle, and their line is kept unchanged.
    return status == 0 && name ? line.substr(0, open + 1) + name.get() + line.substr(plus) : line;
}

}  // namespace

std::string CurrentStackTrace(int skipFrames) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // backtrace_symbols allocates one block for the whole array, so the strings are not freed
    // singly. On null the trace is empty.
    const std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string trace;
    for (int index = skipFrames; symbols && index < count; ++index) {
        trace += Readable(symbols.get()[index]);
        trace += '\n';
    }
    return trace;
}

}  // namespace Reelplot::Engine
