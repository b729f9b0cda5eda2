/*
 * Checks the static formulas of CarvingLaw against values worked out by hand: the reduction wanted
 * for a level, the A-weighting, the release times, the smoothing and the conflict measure. The
 * functions keep no state, so each row stands alone.
 */
#include <engines/CarvingLaw.h>

#include <gtest/gtest.h>

using voren::CarvingLaw;

TEST (CarvingLaw, TargetReductionIsLinearInDbBetweenMinus60And0)
{
    struct Case { float levelDb, amount, expectedDb; };
    // The reduction is 24 dB * amount * (level + 60) / 60, with the level held to -60..0. For -15
    // dB and amount 0.5 that is 24 * 0.5 * 0.75 = 9.
    const Case cases[] = {
        { -100.0f, 1.0f, 0.0f }, { -60.0f, 1.0f, 0.0f }, { -30.0f, 1.0f, 12.0f },
        { 0.0f, 1.0f, 24.0f }, { 12.0f, 1.0f, 24.0f }, { 0.0f, 0.5f, 12.0f },
        { -15.0f, 0.5f, 9.0f }, { 0.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CarvingLaw::targetReductionDb (c.levelDb, c.amount), c.expectedDb, 1.0e-5f)
            << "level " << c.levelDb << " dB, amount " << c.amount;
}

TEST (CarvingLaw, AWeightingMatchesTheStandardCurve)
{
    struct Case { double hz, db; };
    const Case cases[] = { { 50.0, -30.3 }, { 100.0, -19.1 }, { 1000.0, 0.0 }, { 10000.0, -2.5 } };

    for (const auto& c : cases)
        EXPECT_NEAR (CarvingLaw::aWeightingDb (c.hz), c.db, 0.05) << c.hz << " Hz";
}

TEST (CarvingLaw, ReleaseTiltScalesBySqrt10PerDecade)
{
    EXPECT_FLOAT_EQ (CarvingLaw::tiltedReleaseMs (100.0f, 0.0f, 100.0f), 100.0f);
    // The pivot is 1 kHz: 100 Hz is one decade below it, so full tilt multiplies 100 ms by 3.1623,
    // and 10 kHz divides by the same factor.
    EXPECT_NEAR (CarvingLaw::tiltedReleaseMs (100.0f, 1.0f, 100.0f), 316.23f, 0.01f);
    EXPECT_NEAR (CarvingLaw::tiltedReleaseMs (100.0f, 1.0f, 10000.0f), 31.623f, 0.001f);
    EXPECT_NEAR (CarvingLaw::tiltedReleaseMs (100.0f, -1.0f, 100.0f), 31.623f, 0.001f);
}

TEST (CarvingLaw, BallisticsAttackTowardsDeeperAndReleaseTowardsShallower)
{
    const float a = CarvingLaw::ballisticsCoefficient (10.0f, 3000.0);
    const float r = CarvingLaw::ballisticsCoefficient (100.0f, 3000.0);
    // 10 ms at 3000 updates per second is 30 updates, hence exp (-1/30).
    EXPECT_NEAR (a, std::exp (-1.0 / 30.0), 1.0e-6);

    EXPECT_FLOAT_EQ (CarvingLaw::follow (0.0f, 12.0f, a, r), 12.0f * (1.0f - a));
    EXPECT_FLOAT_EQ (CarvingLaw::follow (12.0f, 0.0f, a, r), 12.0f * r);

    // Time constants never go below 0.1 ms.
    EXPECT_EQ (CarvingLaw::ballisticsCoefficient (0.0f, 3000.0), CarvingLaw::ballisticsCoefficient (0.1f, 3000.0));
}

TEST (CarvingLaw, ConflictNeedsBothLoudAndClose)
{
    struct Case { float sidechainDb, trackDb, expected; };
    // Loudness and closeness multiply: 10 dB apart gives 0.5, and the -20 dB track gives 17/35,
    // together about 0.243.
    const Case cases[] = {
        { 0.0f, 0.0f, 1.0f },      // equally loud and loud enough
        { -2.0f, -2.0f, 1.0f },
        { -20.0f, -20.0f, 0.5f },  // equally loud but quiet: (−20 + 37) / 35 is about 0.486
        { 0.0f, -20.0f, 0.0f },    // 20 dB apart
        { -10.0f, -20.0f, 0.5f * (17.0f / 35.0f) },
        { -37.0f, -37.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (CarvingLaw::conflict (c.sidechainDb, c.trackDb), c.expected, 0.02f)
            << c.sidechainDb << " / " << c.trackDb;
}
