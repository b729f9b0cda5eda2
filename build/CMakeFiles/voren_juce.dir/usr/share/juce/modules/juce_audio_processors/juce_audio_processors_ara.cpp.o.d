CMakeFiles/voren_juce.dir/usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp.o: \
 /usr/share/juce/modules/juce_audio_processors/juce_audio_processors_ara.cpp \
 /usr/include/stdc-predef.h \
 /usr/share/juce/modules/juce_core/system/juce_CompilerWarnings.h \
 /usr/share/juce/modules/juce_core/system/juce_TargetPlatform.h \
 /usr/share/juce/modules/juce_audio_processors/utilities/ARA/juce_ARADebug.h \
 /usr/share/juce/modules/juce_core/system/juce_PlatformDefs.h
