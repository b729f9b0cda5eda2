# The version for C++ code: <VorenVersion.h> defines VOREN_VERSION_STRING from project(VERSION).
configure_file("${CMAKE_CURRENT_LIST_DIR}/VorenVersion.h.in" "${PROJECT_BINARY_DIR}/generated/VorenVersion.h" @ONLY)
add_library(voren_version INTERFACE)
target_include_directories(voren_version INTERFACE "${PROJECT_BINARY_DIR}/generated")
