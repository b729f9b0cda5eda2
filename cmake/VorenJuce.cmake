# The JUCE modules are compiled exactly once, into the static library voren_juce. Every product
# library, the plug-in formats, the tests, the benchmarks and the tools link this one library.
# The tests that load the built plug-in as a DAW would are the one exception: they link
# voren_juce_host, the framework with VST3 and LV2 hosting switched on, and no product code. It
# compiles again only the few modules those settings change and takes every other module's
# object from voren_juce.
#
# JUCE's module targets are INTERFACE libraries that carry their .cpp files as sources, so linking
# them to several targets would compile the framework once per target. Each module's sources are
# therefore compiled into an object library of its own, and only the modules' include paths,
# definitions and system libraries are passed on.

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

# voren_juce_settings(<target> <PRIVATE|PUBLIC> [<definitions...>])
#
# The JUCE headers and definitions: the shared settings above plus the given definitions, each
# replacing a shared one of the same name, and the definitions of every module above.
function(voren_juce_settings target scope)
    set(definitions ${VOREN_JUCE_DEFINITIONS})
    foreach(definition IN LISTS ARGN)
        string(REGEX REPLACE "=.*" "" definition_name "${definition}")
        list(FILTER definitions EXCLUDE REGEX "^${definition_name}(=|$)")
    endforeach()

    target_compile_definitions(${target} ${scope} ${definitions} ${ARGN})

    foreach(module IN LISTS VOREN_JUCE_MODULES)
        target_include_directories(${target} SYSTEM ${scope}
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} ${scope}
            $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
endfunction()

# voren_add_juce_objects(<name> MODULE <module> [DEFINITIONS <definitions...>] [FLAGS <targets...>])
#
# An object library compiling one JUCE module's .cpp files with voren_juce_settings and JUCE's
# recommended flags, then the flags of the given interface targets. Every module is compiled
# seeing the headers and definitions of all the modules above, so one module's object is the same
# whichever library it goes into.
function(voren_add_juce_objects name)
    cmake_parse_arguments(ARG "" "MODULE" "DEFINITIONS;FLAGS" ${ARGN})

    add_library(${name} OBJECT EXCLUDE_FROM_ALL)
    voren_juce_settings(${name} PRIVATE ${ARG_DEFINITIONS})

    # The module's own sources only: linking juce::<module> would compile every module it depends
    # on into this library as well.
    get_target_property(sources juce::${ARG_MODULE} INTERFACE_SOURCES)
    target_sources(${name} PRIVATE ${sources})

    target_link_libraries(${name} PRIVATE juce::juce_recommended_config_flags PkgConfig::VOREN_IMAGE_CODECS ${ARG_FLAGS})
endfunction()

# voren_add_juce_library(<name> [EXCLUDE_FROM_ALL] OBJECTS <object libraries...>
#                        [DEFINITIONS <definitions...>])
#
# A static library of voren_add_juce_objects libraries that together hold every module above once,
# compiled with the given definitions where they matter. It passes the JUCE headers and those
# definitions on to everything that links it, and links what the modules need from the system.
function(voren_add_juce_library name)
    cmake_parse_arguments(ARG "EXCLUDE_FROM_ALL" "" "OBJECTS;DEFINITIONS" ${ARGN})

    if(ARG_EXCLUDE_FROM_ALL)
        add_library(${name} STATIC EXCLUDE_FROM_ALL)
    else()
        add_library(${name} STATIC)
    endif()

    target_link_libraries(${name} PRIVATE ${ARG_OBJECTS})
    voren_juce_settings(${name} PUBLIC ${ARG_DEFINITIONS})

    # What the modules need from the system, for linking only: their sources are compiled above.
    foreach(module IN LISTS VOREN_JUCE_MODULES)
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:juce::${module}>)
    endforeach()

    # Debian's JUCE decodes images with the system's libpng and libjpeg; name them after the
    # library so the linker sees them where the framework's code needs them.
    target_link_libraries(${name} PUBLIC PkgConfig::VOREN_IMAGE_CODECS)
endfunction()

# The framework as the product uses it: no plug-in hosting code ends up in the plug-in. One object
# library per module, so that the hosting library below can reuse each module it does not need to
# compile differently.
set(voren_juce_objects)

foreach(module IN LISTS VOREN_JUCE_MODULES)
    voren_add_juce_objects(voren_juce_${module} MODULE ${module})
    list(APPEND voren_juce_objects voren_juce_${module})
endforeach()

voren_add_juce_library(voren_juce OBJECTS ${voren_juce_objects})

# The framework as a host: VST3 and LV2 hosting, for the tests that load the built plug-in the
# way a DAW does. Built only when something links it. (Those tests run the message loop
# themselves while they wait for the plug-in, with the framework's own loop step, as
# tests/plugin/HostedJuceEnvironment.h says, so modal loops stay off as in the product.)
#
# Only the modules whose compiled code these definitions change are compiled a second time, with
# them; every other module is the very object the plug-in links. No program links both libraries,
# so no program holds two versions of one module. A module belongs in the list when its object
# differs between the two settings: after a change of JUCE or of the definitions, build both
# libraries with every module in the list and compare each pair of objects (cmp). With JUCE 7.0.5
# only juce_audio_processors differs; juce_core differs in its compile time alone (__DATE__ and
# __TIME__).
set(VOREN_JUCE_HOST_DEFINITIONS
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1)

set(VOREN_JUCE_HOST_MODULES
    juce_audio_processors)

set(voren_juce_host_objects)

foreach(module IN LISTS VOREN_JUCE_MODULES)
    if(module IN_LIST VOREN_JUCE_HOST_MODULES)
        voren_add_juce_objects(voren_juce_host_${module} MODULE ${module}
            DEFINITIONS ${VOREN_JUCE_HOST_DEFINITIONS}
            FLAGS voren_host_only_flags)
        list(APPEND voren_juce_host_objects voren_juce_host_${module})
    else()
        list(APPEND voren_juce_host_objects voren_juce_${module})
    endif()
endforeach()

voren_add_juce_library(voren_juce_host EXCLUDE_FROM_ALL
    OBJECTS ${voren_juce_host_objects}
    DEFINITIONS ${VOREN_JUCE_HOST_DEFINITIONS})
