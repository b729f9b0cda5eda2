#pragma once

#include "Target.h"

#include <type_traits>

namespace voren
{

/** The product's default ballistics, ms: the Attack and Release parameters' defaults. */
inline constexpr float defaultAttackMs = 5.0f;
inline constexpr float defaultReleaseMs = 150.0f;

/** The per-control-period settings the processor hands to the active engine. */
struct EngineParameters
{
    float amount = 0.5f;        // carve depth 0..1; full depth is 24 dB
    float attackMs = defaultAttackMs;   // time for the reduction to engage, ms
    float releaseMs = defaultReleaseMs; // recovery time at 1 kHz, ms
    float tilt = 0.0f;          // release tilt across frequency, fraction (percent / 100)
    float lowCutHz = 20.0f;     // lower edge of the listened and carved range, Hz
    float highCutHz = 20000.0f; // upper edge of that range, Hz
    Target target = Target::Stereo;
    bool listen = false;        // output the sidechain as the detector hears it
    bool psycho = false;        // A-weight the sidechain level
    bool focus = false;         // LIVE: credit each band only with the key energy that is its own
};

static_assert (std::is_trivially_copyable_v<EngineParameters>);

} // namespace voren
