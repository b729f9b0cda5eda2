#pragma once

namespace voren
{

/** What part of the stereo image is carved, in the order of the `mode` parameter's choices. */
enum class Target : int
{
    Stereo = 0, // both channels with the same gains
    Left = 1,   // channel 0 only
    Right = 2,  // channel 1 only (nothing on a mono bus)
    Mid = 3,    // (L + R) / 2; the side signal passes unchanged
    Side = 4    // (L - R) / 2; the mid signal passes unchanged (nothing on a mono bus)
};

} // namespace voren
