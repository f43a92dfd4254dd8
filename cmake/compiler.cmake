set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Paths are made relative, so that several checkouts share one compiler cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Error lines can carry the calls that led to them, by name.
add_link_options(-rdynamic)

# Story arithmetic must round alike in every build, so multiply-adds are not fused.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -ffp-contract=off)

if(REELPLOT_STRICT)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr,alignment
                   -fno-sanitize-recover=all)
    add_compile_options(-Werror -fno-omit-frame-pointer ${sanitizers})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

# Every library the fuzzers link is instrumented for coverage; only the fuzzers themselves get libFuzzer's main.
if(REELPLOT_FUZZ)
    set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,alignment -fno-sanitize-recover=all)
    add_compile_options(-fno-omit-frame-pointer -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    add_link_options(${fuzz_sanitizers})
endif()
