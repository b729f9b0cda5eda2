file(REMOVE_RECURSE
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_basics/juce_audio_basics.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_basics/juce_audio_basics.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_devices/juce_audio_devices.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_devices/juce_audio_devices.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_formats/juce_audio_formats.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_formats/juce_audio_formats.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_utils/juce_audio_utils.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_utils/juce_audio_utils.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_core/juce_core.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_core/juce_core.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_data_structures/juce_data_structures.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_data_structures/juce_data_structures.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_dsp/juce_dsp.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_dsp/juce_dsp.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_events/juce_events.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_events/juce_events.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_graphics/juce_graphics.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_graphics/juce_graphics.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_basics/juce_gui_basics.cpp.o.d"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_extra/juce_gui_extra.cpp.o"
  "CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_gui_extra/juce_gui_extra.cpp.o.d"
  "libvoren_juce.a"
  "libvoren_juce.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/voren_juce.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
