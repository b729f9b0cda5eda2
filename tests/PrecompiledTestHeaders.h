#pragma once

// The headers nearly every test file reads, parsed once for the whole suite: the build
// precompiles this file and puts it in front of each test file (see tests/CMakeLists.txt).
// Framework and standard headers only, so a change to the product's own headers never makes
// it stale. A test file still includes everything it uses itself.

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>
