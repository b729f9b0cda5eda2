# Sanitizer builds: -DVOREN_SANITIZE=address (AddressSanitizer with UndefinedBehaviorSanitizer) or
# -DVOREN_SANITIZE=thread (ThreadSanitizer). Every target is instrumented, the JUCE modules
# included, and everything is linked against the sanitizer's runtime, the plug-in modules too, so
# an instrumented test can host the instrumented plug-in. scripts/test --sanitize=... builds
# these into build-asan/ and build-tsan/.
#
# Each translation unit sees VOREN_SANITIZE_ADDRESS=1 or VOREN_SANITIZE_THREAD=1, so code that
# takes malloc or pthread over itself (allocation counters, audio-thread guards) can step aside
# for the sanitizer's runtime, which already owns those functions.

set(VOREN_SANITIZE "" CACHE STRING "Build with sanitizers: address (ASan + UBSan), thread (TSan) or empty")
set_property(CACHE VOREN_SANITIZE PROPERTY STRINGS "" address thread)

if(VOREN_SANITIZE STREQUAL "")
    return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "VOREN_SANITIZE needs GCC or Clang")
endif()

if(VOREN_SANITIZE STREQUAL "address")
    # -fno-sanitize-recover: an undefined-behaviour report ends the test with a failure instead
    # of printing a line nobody reads.
    set(voren_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_definitions(VOREN_SANITIZE_ADDRESS=1)
elseif(VOREN_SANITIZE STREQUAL "thread")
    set(voren_sanitizer_flags -fsanitize=thread)
    add_compile_definitions(VOREN_SANITIZE_THREAD=1)
else()
    message(FATAL_ERROR "VOREN_SANITIZE must be address, thread or empty, not '${VOREN_SANITIZE}'")
endif()

add_compile_options(${voren_sanitizer_flags} -fno-omit-frame-pointer)
add_link_options(${voren_sanitizer_flags})

# -O1 -g: stacks that name every frame, at a speed the whole suite can run at. NDEBUG as in the
# product, so the code under test is the code that ships (JUCE's assertions stay off).
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g -DNDEBUG" CACHE STRING "" FORCE)

if(NOT CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    message(WARNING "VOREN_SANITIZE is meant for CMAKE_BUILD_TYPE=RelWithDebInfo (-O1 -g)")
endif()
