# Empty compiler generated dependencies file for voren_juce.
# This may be replaced when dependencies are built.
