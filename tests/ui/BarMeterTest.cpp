#include "UiTestSupport.h"

#include <lorvane/ui/BarMeter.h>
#include <lorvane/ui/Palette.h>

namespace ui = lorvane::ui;
using Meter = ui::BarMeter;

TEST (BarMeter, DecibelScale)
{
    const std::pair<float, float> decibels[] = {
        { 1.0f, 0.0f },
        { 0.5f, -6.0206f },
        { 0.1f, -20.0f },
        { 2.0f, 6.0206f },
        { 0.0f, -100.0f },
        { -0.5f, -100.0f },
        { 1.0e-7f, -100.0f }, // below the floor
        { std::numeric_limits<float>::quiet_NaN(), -100.0f },
    };

    for (const auto& [amplitude, db] : decibels)
        EXPECT_NEAR (Meter::toDecibels (amplitude), db, 1.0e-3f) << amplitude;

    const std::pair<float, float> fractions[] = {
        { -60.0f, 0.0f }, { 6.0f, 1.0f }, { 0.0f, 60.0f / 66.0f }, { -30.0f, 30.0f / 66.0f }, { -100.0f, 0.0f }, { 12.0f, 1.0f }, // limited
    };

    for (const auto& [db, fraction] : fractions)
        EXPECT_NEAR (Meter::scaleFraction (db), fraction, 1.0e-6f) << db;
}

TEST (BarMeter, BallisticsRiseFastAndFallSlowly)
{
    // Rise: 70 % of the way per poll; fall: 11 %.
    EXPECT_FLOAT_EQ (Meter::ballisticStep (-100.0f, 0.0f), -30.0f);
    EXPECT_FLOAT_EQ (Meter::ballisticStep (-30.0f, 0.0f), -9.0f);
    EXPECT_FLOAT_EQ (Meter::ballisticStep (0.0f, -100.0f), -11.0f);
    EXPECT_FLOAT_EQ (Meter::ballisticStep (-20.0f, -20.0f), -20.0f);

    // Peak hold: 11 dB a second at 30 polls a second, a higher reading takes over at once.
    EXPECT_NEAR (Meter::peakHoldStep (0.0f, -100.0f), -11.0f / 30.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (Meter::peakHoldStep (-20.0f, -3.0f), -3.0f);
    EXPECT_FLOAT_EQ (Meter::peakHoldStep (-3.0f, -3.2f), -3.2f); // within the fall: the reading
    EXPECT_FLOAT_EQ (Meter::peakHoldStep (-3.0f, -10.0f), -3.0f - 11.0f / 30.0f);
}

TEST (BarMeter, IgnoresClicksAndStartsSilent)
{
    std::atomic<float> level { 0.0f }, peak { 0.0f };
    Meter meter (level, peak);

    bool self = true, children = true;
    meter.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
    EXPECT_FLOAT_EQ (meter.getLevelDb(), -100.0f);
    EXPECT_FLOAT_EQ (meter.getPeakDb(), -100.0f);
    EXPECT_FALSE (meter.isTakingPeak());
}

TEST (BarMeter, LevelSettlesAtTheScaleAndThePeakHoldFalls11DbPerSecond)
{
    std::atomic<float> level { 1.0f }, peak { 1.0f };
    Meter meter (level, peak);

    meter.poll();
    EXPECT_FLOAT_EQ (meter.getLevelDb(), -30.0f);
    EXPECT_FLOAT_EQ (meter.getPeakDb(), 0.0f);

    for (int i = 0; i < 30; ++i)
        meter.poll();

    EXPECT_NEAR (meter.getLevelDb(), 0.0f, 1.0e-4f); // 0 dB fills 60/66 of the width
    EXPECT_EQ (peak.load(), 1.0f); // read, not taken

    // The peak stops: after one second of polls the hold is 11 dB lower.
    level = 0.0f;
    peak = 0.0f;

    for (int i = 0; i < 30; ++i)
        meter.poll();

    EXPECT_NEAR (meter.getPeakDb(), -11.0f, 1.0e-3f);
    EXPECT_LT (meter.getLevelDb(), -90.0f); // the level falls with its own ballistics

    // It drops out of the scale (-60 dB) about 5.5 seconds after the peak.
    int polls = 30;
    while (meter.getPeakDb() > Meter::scaleBottomDb)
    {
        meter.poll();
        ++polls;
    }

    EXPECT_EQ (polls, 164); // 60 / (11 / 30) = 163.6
}

TEST (BarMeter, TakePeakClearsTheSharedPeak)
{
    std::atomic<float> level { 0.0f }, peak { 0.5f };
    Meter meter (level, peak);
    meter.setTakePeak (true);

    meter.poll();
    EXPECT_EQ (peak.load(), 0.0f);
    EXPECT_NEAR (meter.getPeakDb(), -6.0206f, 1.0e-3f);

    meter.poll(); // nothing new arrived: the hold falls
    EXPECT_NEAR (meter.getPeakDb(), -6.0206f - 11.0f / 30.0f, 1.0e-3f);
}

TEST (BarMeter, PeakTickIsRedAtZeroDecibelsAndTextColouredBelow)
{
    // 198 x 10 pixels: 0 dB at x = 180, the tick over x = 179 ... 181.
    std::atomic<float> level { 0.0f }, peak { 1.0f };
    Meter meter (level, peak);
    meter.setSize (198, 10);

    meter.poll();
    auto image = uitest::paintComponent (meter);
    EXPECT_TRUE (uitest::pixelNear (image, 179, 5, juce::Colour (ui::palette::signalRed), 2));
    EXPECT_TRUE (uitest::pixelNear (image, 180, 5, juce::Colour (ui::palette::signalRed), 2));

    peak = 0.0f;
    meter.poll(); // 0.37 dB below: the tick turns textPrimary and moves 1 pixel left
    image = uitest::paintComponent (meter);
    const auto firstFullColumn = (int) std::ceil (Meter::scaleFraction (meter.getPeakDb()) * 198.0f - 1.0f);
    EXPECT_EQ (firstFullColumn, 178);
    EXPECT_TRUE (uitest::pixelNear (image, firstFullColumn, 5, juce::Colour (ui::palette::textPrimary), 2));
}

TEST (BarMeter, SilenceShowsAnEmptyBarAndNoTick)
{
    std::atomic<float> level { 0.0f }, peak { 0.0f };
    Meter meter (level, peak);
    meter.setSize (198, 10);
    meter.poll();

    const auto image = uitest::paintComponent (meter);
    const juce::Colour well (ui::palette::surfaceWell);

    // Segment gaps and scale lines are well-coloured shades, (almost) invisible on an empty
    // bar: inside the well only the zero line (x = 180, over columns 179 and 180) shows.
    for (int x = 2; x < 196; ++x)
    {
        const auto pixel = image.getPixelAt (x, 5);
        const bool zeroLine = x == 179 || x == 180;
        EXPECT_EQ (uitest::colourDistance (pixel, well) <= 3, ! zeroLine) << x << " " << pixel.toDisplayString (true);
    }
}

TEST (BarMeter, BarFillsToTheLevelWithSegmentGaps)
{
    std::atomic<float> level { 1.0f }, peak { 0.0f };
    Meter meter (level, peak);
    meter.setSize (198, 10);

    for (int i = 0; i < 40; ++i)
        meter.poll();

    const auto image = uitest::paintComponent (meter);

    // Green near the bottom of the scale (x = 20 is -53 dB), red just under 0 dB, nothing lit
    // above it.
    const auto low = image.getPixelAt (21, 5);
    EXPECT_GT (low.getGreen(), low.getRed() + 40);

    const auto high = image.getPixelAt (177, 5);
    EXPECT_GT (high.getRed(), 200);

    EXPECT_TRUE (uitest::pixelNear (image, 190, 5, juce::Colour (ui::palette::surfaceWell), 1));

    // Gaps every 4 pixels from x = 3: darker than their neighbours.
    EXPECT_LT (image.getPixelAt (23, 5).getBrightness(), image.getPixelAt (21, 5).getBrightness());
    EXPECT_LT (image.getPixelAt (27, 5).getBrightness(), image.getPixelAt (25, 5).getBrightness());
}

TEST (BarMeter, PeakTickStaysInsideTheMeter)
{
    struct Case
    {
        float peakDb;
        int firstColumn; // the tick is two pixels wide
    };

    // Width 198: a peak at -59 dB (x = 3) starts at 2; one at -59.5 dB (x = 1.5) at 1; one over
    // +6 dB ends at the right edge less 1.
    const Case cases[] = { { -59.0f, 2 }, { -59.5f, 1 }, { 12.0f, 195 } };

    for (const auto& c : cases)
    {
        std::atomic<float> level { 0.0f }, peak { juce::Decibels::decibelsToGain (c.peakDb, -200.0f) };
        Meter meter (level, peak);
        meter.setSize (198, 10);
        meter.poll();

        const auto image = uitest::paintComponent (meter);
        const auto tick = juce::Colour (c.peakDb >= 0.0f ? ui::palette::signalRed : ui::palette::textPrimary);
        EXPECT_TRUE (uitest::pixelNear (image, c.firstColumn, 5, tick, 3)) << c.peakDb;
        EXPECT_TRUE (uitest::pixelNear (image, c.firstColumn + 1, 5, tick, 3)) << c.peakDb;
        EXPECT_FALSE (uitest::pixelNear (image, c.firstColumn + 2, 5, tick, 30)) << c.peakDb;
    }
}
