CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp.o: \
 /usr/share/juce/modules/juce_audio_processors/juce_audio_processors_lv2_libs.cpp \
 /usr/include/stdc-predef.h
