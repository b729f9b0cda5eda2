
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/usr/share/juce/modules/juce_audio_basics/juce_audio_basics.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_basics/juce_audio_basics.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_basics/juce_audio_basics.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_devices/juce_audio_devices.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_devices/juce_audio_devices.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_devices/juce_audio_devices.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_formats/juce_audio_formats.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_formats/juce_audio_formats.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_formats/juce_audio_formats.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_processors/juce_audio_processors.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp.o.d"
  "/usr/share/juce/modules/juce_audio_utils/juce_audio_utils.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_utils/juce_audio_utils.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_utils/juce_audio_utils.cpp.o.d"
  "/usr/share/juce/modules/juce_core/juce_core.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_core/juce_core.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_core/juce_core.cpp.o.d"
  "/usr/share/juce/modules/juce_data_structures/juce_data_structures.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_data_structures/juce_data_structures.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_data_structures/juce_data_structures.cpp.o.d"
  "/usr/share/juce/modules/juce_dsp/juce_dsp.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_dsp/juce_dsp.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_dsp/juce_dsp.cpp.o.d"
  "/usr/share/juce/modules/juce_events/juce_events.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_events/juce_events.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_events/juce_events.cpp.o.d"
  "/usr/share/juce/modules/juce_graphics/juce_graphics.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_graphics/juce_graphics.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_graphics/juce_graphics.cpp.o.d"
  "/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp.o.d"
  "/usr/share/juce/modules/juce_gui_extra/juce_gui_extra.cpp" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_extra/juce_gui_extra.cpp.o" "gcc" "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_extra/juce_gui_extra.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
