#pragma once

// The framework's headers, which most of the product's files read and which took most of their
// compile time, parsed once per set of compile flags: the build precompiles this file and puts it
// in front of each file of the libraries that use it (see cmake/VorenFastBuild.cmake,
// voren_use_product_headers). Framework headers only, so a change to the product's own headers
// never makes it stale, and nothing that emits code by being included.

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
