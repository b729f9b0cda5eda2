# The JUCE modules are compiled exactly once, into the static library voren_juce. Every product
# library, the plug-in formats, the tests, the benchmarks and the tools link this one library.
# The tests that load the built plug-in as a DAW would are the one exception: they link
# voren_juce_host, the same modules compiled a second time with VST3 and LV2 hosting switched on,
# and no product code.
#
# JUCE's module targets are INTERFACE libraries that carry their .cpp files as sources, so linking
# them to several targets would compile the framework once per target. They are therefore linked
# privately here, and only their include paths and definitions are passed on.

set(VOREN_JUCE_MODULES
    juce_core
    juce_events
    juce_data_structures
    juce_graphics
    juce_gui_basics
    juce_gui_extra
    juce_audio_basics
    juce_audio_formats
    juce_audio_processors
    juce_audio_devices
    juce_audio_utils
    juce_dsp)

# Settings every translation unit that sees a JUCE header must agree on.
set(VOREN_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0            # Debian's JUCE does not ship the bundled codecs
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

find_package(PkgConfig REQUIRED)
pkg_check_modules(VOREN_IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg)

# voren_add_juce_library(<name> [EXCLUDE_FROM_ALL] [DEFINITIONS <definitions...>])
#
# A static library holding the JUCE modules above, compiled once with the shared settings plus
# the given definitions, which are passed on to everything that links it. A given definition
# replaces a shared one of the same name.
function(voren_add_juce_library name)
    cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "DEFINITIONS" ${ARGN})

    if(ARG_EXCLUDE_FROM_ALL)
        add_library(${name} STATIC EXCLUDE_FROM_ALL)
    else()
        add_library(${name} STATIC)
    endif()

    set(definitions ${VOREN_JUCE_DEFINITIONS})
    foreach(definition IN LISTS ARG_DEFINITIONS)
        string(REGEX REPLACE "=.*" "" definition_name "${definition}")
        list(FILTER definitions EXCLUDE REGEX "^${definition_name}(=|$)")
    endforeach()

    target_compile_definitions(${name} PUBLIC ${definitions} ${ARG_DEFINITIONS})

    foreach(module IN LISTS VOREN_JUCE_MODULES)
        target_link_libraries(${name} PRIVATE juce::${module})
        target_include_directories(${name} SYSTEM PUBLIC
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${name} PUBLIC
            $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()

    target_link_libraries(${name} PRIVATE juce::juce_recommended_config_flags)

    # Debian's JUCE decodes images with the system's libpng and libjpeg; name them after the
    # library so the linker sees them where the framework's code needs them.
    target_link_libraries(${name} PUBLIC PkgConfig::VOREN_IMAGE_CODECS)
endfunction()

# The framework as the product uses it: no plug-in hosting code ends up in the plug-in.
voren_add_juce_library(voren_juce)

# The framework as a host: VST3 and LV2 hosting, for the tests that load the built plug-in the
# way a DAW does, which also run the message loop themselves while they wait for the plug-in.
# Built only when something links it.
voren_add_juce_library(voren_juce_host EXCLUDE_FROM_ALL
    DEFINITIONS
        JUCE_PLUGINHOST_VST3=1
        JUCE_PLUGINHOST_LV2=1
        JUCE_MODAL_LOOPS_PERMITTED=1)

# Flags for the product's own code: JUCE's recommended warnings, as errors nowhere, so a newer
# compiler's new warning does not stop a user's build.
add_library(voren_warnings INTERFACE)
target_link_libraries(voren_warnings INTERFACE juce::juce_recommended_warning_flags)

# DSP code: optimised, but IEEE semantics are kept (no -ffast-math: it removes NaN checks and,
# linked into a plug-in, switches the host's FPU to flush-to-zero).
add_library(voren_dsp_flags INTERFACE)
target_compile_options(voren_dsp_flags INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-O3>
    -fno-math-errno
    -fno-trapping-math)
