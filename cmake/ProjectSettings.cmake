# One interface target that every project target links: language level and warnings.
option(TOLVANE_WERROR "Treat compiler warnings as errors" OFF)
option(TOLVANE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TOLVANE_FUZZ "Build only the libFuzzer targets and the libraries without Qt (clang)" OFF)

add_library(tolvane_settings INTERFACE)
target_compile_features(tolvane_settings INTERFACE cxx_std_20)
target_compile_options(tolvane_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wold-style-cast
    $<$<BOOL:${TOLVANE_WERROR}>:-Werror>)
target_include_directories(tolvane_settings INTERFACE ${PROJECT_SOURCE_DIR})

if(TOLVANE_SANITIZE)
    target_compile_options(tolvane_settings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(tolvane_settings INTERFACE -fsanitize=address,undefined)
endif()

if(TOLVANE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TOLVANE_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Every library is instrumented for the fuzzer's coverage; only the fuzz targets link its
    # main (-fsanitize=fuzzer, see fuzz/CMakeLists.txt).
    target_compile_options(tolvane_settings INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    target_link_options(tolvane_settings INTERFACE -fsanitize=address,undefined)
endif()
