# The JUCE modules are compiled exactly once, into the static library voren_juce. Every product
# library, the plug-in formats, the tests, the benchmarks and the tools link this one library.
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

add_library(voren_juce STATIC)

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

target_compile_definitions(voren_juce PUBLIC ${VOREN_JUCE_DEFINITIONS})

foreach(module IN LISTS VOREN_JUCE_MODULES)
    target_link_libraries(voren_juce PRIVATE juce::${module})
    target_include_directories(voren_juce SYSTEM PUBLIC
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(voren_juce PUBLIC
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
endforeach()

target_link_libraries(voren_juce PRIVATE juce::juce_recommended_config_flags)

# Debian's JUCE decodes images with the system's libpng and libjpeg; name them after voren_juce
# so the linker sees them where the framework's code needs them.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VOREN_IMAGE_CODECS REQUIRED IMPORTED_TARGET libpng libjpeg)
target_link_libraries(voren_juce PUBLIC PkgConfig::VOREN_IMAGE_CODECS)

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
