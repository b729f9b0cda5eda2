file(REMOVE_RECURSE
  "libvoren_juce.a"
)
