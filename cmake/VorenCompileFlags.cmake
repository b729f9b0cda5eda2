# Compile flags for the product's own code.

# JUCE's recommended warnings, as errors nowhere, so a newer
# compiler's new warning does not stop a user's build.
add_library(voren_warnings INTERFACE)
target_link_libraries(voren_warnings INTERFACE juce::juce_recommended_warning_flags)

# DSP code: optimised, but IEEE semantics are kept (no -ffast-math: it removes NaN checks and,
# linked into a plug-in, switches the host's FPU to flush-to-zero).
add_library(voren_dsp_flags INTERFACE)
target_compile_options(voren_dsp_flags INTERFACE
    $<$<NOT:$<CONFIG:Debug>>:-O3>
    -fno-math-errno
    -fno-trapping-math)
