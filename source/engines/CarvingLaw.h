#pragma once

#include <algorithm>
#include <cmath>

namespace voren
{

/** The carving law, ballistics, perceptual weighting and conflict measure that both engines
    apply, each at its own resolution and control rate. */
struct CarvingLaw
{
    static constexpr float maxDepthDb = 24.0f;     // full carve depth at amount = 1
    static constexpr float floorDb = -100.0f;      // every measured level is floored here
    static constexpr float sidechainTrimDb = 18.0f; // the processor's fixed sidechain boost,
                                                    // taken off again for display
    static constexpr float trackConflictGain = 7.943282f; // +18 dB: the track level compared
                                                          // against the boosted sidechain

    /** A-weighting of IEC 61672 in dB at frequencyHz, normalised +2.0 dB so 1 kHz reads 0 dB. */
    static double aWeightingDb (double frequencyHz) noexcept
    {
        const double f2 = frequencyHz * frequencyHz;
        const double c1 = 20.6 * 20.6, c2 = 107.7 * 107.7, c3 = 737.9 * 737.9, c4 = 12194.0 * 12194.0;
        const double ra = c4 * f2 * f2 / ((f2 + c1) * std::sqrt ((f2 + c2) * (f2 + c3)) * (f2 + c4));
        return 20.0 * std::log10 (ra) + 2.0;
    }

    /** Target reduction in dB for a sidechain level in dB (already including any weighting):
        nothing at or below -60 dB, the full 24 * amount dB at 0 dB, linear in dB between. */
    static float targetReductionDb (float sidechainDb, float amount) noexcept
    {
        return maxDepthDb * amount * std::clamp ((sidechainDb + 60.0f) / 60.0f, 0.0f, 1.0f);
    }

    /** One-pole coefficient for a time constant in ms at controlRateHz ticks per second.
        Time constants never go below 0.1 ms. */
    static float ballisticsCoefficient (float timeMs, double controlRateHz) noexcept
    {
        const double seconds = std::max ((double) timeMs * 0.001, 0.0001);
        return (float) std::exp (-1.0 / (seconds * controlRateHz));
    }

    /** Release time in ms at frequencyHz: releaseMs at 1 kHz, tilted by tilt (fraction) so that
        tilt = 1 makes 100 Hz sqrt(10) times longer and 10 kHz sqrt(10) times shorter. */
    static float tiltedReleaseMs (float releaseMs, float tilt, float frequencyHz) noexcept
    {
        return (float) ((double) releaseMs
                        * std::pow (2.0, std::log2 ((double) frequencyHz / 1000.0) * (double) tilt * -0.5));
    }

    /** One ballistics step: attack towards a deeper target, release towards a shallower one. */
    static float follow (float current, float target, float attackCoeff, float releaseCoeff) noexcept
    {
        if (target > current)
            return current * attackCoeff + target * (1.0f - attackCoeff);

        return current + (target - current) * (1.0f - releaseCoeff);
    }

    /** Instantaneous conflict 0..1 between a sidechain level and a track level, both in dB:
        1 when equally loud and at least -2 dB, 0 when 20 dB apart or the quieter one is at or
        below -37 dB. */
    static float conflict (float sidechainDb, float trackDb) noexcept
    {
        const float closeness = std::clamp (1.0f - std::abs (trackDb - sidechainDb) / 20.0f, 0.0f, 1.0f);
        const float loudness = std::clamp ((std::min (sidechainDb, trackDb) + 37.0f) / 35.0f, 0.0f, 1.0f);
        return closeness * loudness;
    }
};

} // namespace voren
