# What makes the build fast, in one place, and all of it switched off by -DVOREN_FAST_BUILD=OFF
# (declared in the top CMakeLists.txt) for anyone who suspects it:
#
# - ccache, when it is installed, for every file that reads no precompiled header;
# - the framework's headers precompiled for the product's libraries (voren_use_product_headers):
#   source/PrecompiledProductHeaders.h, once with the widget kits' flags and once with the DSP
#   flags. The product's objects are byte for byte those of a plain build; scripts/check-fast-build
#   compares them;
# - test programs compiled as one file each (a unity build), at -O1, with the framework's and
#   GoogleTest's headers precompiled once (tests/PrecompiledTestHeaders.h): voren_fast_test_program;
# - the hosting tests' copy of juce_audio_processors compiled unoptimised (voren_host_only_flags):
#   those tests spend their time in the plug-in, not in the host.
#
# The product's own libraries keep their flags either way, so the code under test is the code that
# ships.

if(VOREN_FAST_BUILD)
    find_program(CCACHE_PROGRAM ccache)
    if(CCACHE_PROGRAM)
        set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
        set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
    endif()
endif()

# Test-only code at -O1 (JUCE asks for -O3; Debug builds keep -O0), and the hosting library's own
# module at -O0, which compiles it in two thirds of the time.
add_library(voren_test_only_flags INTERFACE)
add_library(voren_host_only_flags INTERFACE)

if(VOREN_FAST_BUILD)
    target_compile_options(voren_test_only_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:-O1>)
    target_compile_options(voren_host_only_flags INTERFACE $<$<NOT:$<CONFIG:Debug>>:-O0>)
endif()

# The JUCE modules that bring juce_graphics with them. A file whose includes reach none of them
# reads fewer of the framework's headers than the precompiled header holds, and would get objects
# of its own to construct from it (juce_graphics' named colours, one copy per file); such a file
# compiles without it.
set(VOREN_FULL_FRAMEWORK_MODULES
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_audio_processors
    juce_audio_utils)

# Where the product's angle-bracket includes are found (<engines/...>, <lorvane/ui/...>, ...).
set(VOREN_INCLUDE_ROOTS
    "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/source"
    "${PROJECT_SOURCE_DIR}/tools")

# voren_juce_modules_reached(<file> <variable>)
#
# The JUCE modules a file includes, directly or through the product's own headers.
function(voren_juce_modules_reached file variable)
    get_property(known GLOBAL PROPERTY "VOREN_MODULES_REACHED:${file}" SET)
    if(known)
        get_property(modules GLOBAL PROPERTY "VOREN_MODULES_REACHED:${file}")
        set(${variable} "${modules}" PARENT_SCOPE)
        return()
    endif()

    # Marked before the walk, so that headers including each other end the recursion.
    set_property(GLOBAL PROPERTY "VOREN_MODULES_REACHED:${file}" "")

    get_filename_component(directory "${file}" DIRECTORY)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    set(modules)

    foreach(line IN LISTS includes)
        string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${line}")
        set(included "${CMAKE_MATCH_1}")

        if(included MATCHES "^(juce_[a-z0-9_]+)/")
            list(APPEND modules "${CMAKE_MATCH_1}")
            continue()
        endif()

        foreach(root IN ITEMS "${directory}" ${VOREN_INCLUDE_ROOTS})
            if(EXISTS "${root}/${included}" AND NOT IS_DIRECTORY "${root}/${included}")
                get_filename_component(header "${root}/${included}" REALPATH)
                voren_juce_modules_reached("${header}" header_modules)
                list(APPEND modules ${header_modules})
                break()
            endif()
        endforeach()
    endforeach()

    list(REMOVE_DUPLICATES modules)
    set_property(GLOBAL PROPERTY "VOREN_MODULES_REACHED:${file}" "${modules}")
    set(${variable} "${modules}" PARENT_SCOPE)
endfunction()

# voren_use_product_headers(<target> [FROM <target>])
#
# The framework's headers precompiled (source/PrecompiledProductHeaders.h) for a product library,
# or taken from the library FROM, which must compile with the same flags (a precompiled header only
# serves files compiled as it was). Files that read less of the framework (see above) are found by
# their includes and compile as they are. Call it after the target's sources are all added.
function(voren_use_product_headers target)
    if(NOT VOREN_FAST_BUILD)
        return()
    endif()

    cmake_parse_arguments(ARG "" "FROM" "" ${ARGN})

    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)

    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()

        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        voren_juce_modules_reached("${path}" modules)

        set(reads_full_framework OFF)
        foreach(module IN LISTS modules)
            if(module IN_LIST VOREN_FULL_FRAMEWORK_MODULES)
                set(reads_full_framework ON)
            endif()
        endforeach()

        if(NOT reads_full_framework)
            set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()

    if(ARG_FROM)
        target_precompile_headers(${target} REUSE_FROM ${ARG_FROM})
    else()
        target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/source/PrecompiledProductHeaders.h")
    endif()

    voren_compile_without_ccache(${target})
endfunction()

# voren_test_headers(<target>)
#
# The target that compiles tests/PrecompiledTestHeaders.h for every test program.
function(voren_test_headers target)
    if(VOREN_FAST_BUILD)
        target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/PrecompiledTestHeaders.h")
        voren_compile_without_ccache(${target})
    endif()
endfunction()

# voren_fast_test_program(<target> [HEADERS_FROM <target>])
#
# A test program compiled as one file, reading the precompiled test headers of HEADERS_FROM
# (omitted for a program that sees the framework with other definitions than the product).
function(voren_fast_test_program target)
    if(NOT VOREN_FAST_BUILD)
        return()
    endif()

    cmake_parse_arguments(ARG "" "HEADERS_FROM" "" ${ARGN})

    if(ARG_HEADERS_FROM)
        target_precompile_headers(${target} REUSE_FROM ${ARG_HEADERS_FROM})
        voren_compile_without_ccache(${target})
    endif()

    # GCC takes the test files included into the one file for headers and would warn of every
    # fixture in an anonymous namespace: within one program that is what they are meant to be.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# voren_compile_without_ccache(<target>)
#
# For targets whose files read a precompiled header: ccache would hash the whole precompiled header
# (close to 300 MB) for every file, and without its "pch_defines" sloppiness compile the
# preprocessed text instead of using the header, twice as slow as the compiler alone.
function(voren_compile_without_ccache target)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "" C_COMPILER_LAUNCHER "")
endfunction()
