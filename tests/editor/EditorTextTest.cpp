/*
 * Checks the editor's text formatting, text parsing and window size rules through static
 * functions, so no editor or processor is created. Most tests walk a table of inputs and expected
 * results and print the input when a row fails. The rows cluster around rounding, sign and range
 * limits, where a small change in a formatter shows first.
 */
#include "EditorTestSupport.h"

namespace
{
using Editor = VorenAudioProcessorEditor;

// The level readouts use this typographic minus, while the tilt and signed decibel texts expect a
// plain ASCII hyphen. The two are different characters and do not compare equal.
const juce::String minus = juce::String::fromUTF8 ("\xe2\x88\x92");

// One row serves both directions: formatting tests read value as input and text as result, and the
// parsing test does the reverse.
struct TextCase
{
    double value;
    const char* text;
};

TEST (EditorTexts, FrequenciesShowHertzBelowOneKilohertzThenTwoThenOneDecimal)
{
    // The number of decimals follows the value before rounding. 9999 is still below 10000, so it
    // gets two decimals and rounds up to "10.00 kHz", while 10000 itself gives "10.0 kHz".
    const TextCase cases[] = { { 20.0, "20 Hz" }, { 999.0, "999 Hz" }, { 999.4, "999 Hz" }, { 120.5, "120 Hz" }, // halves to even
                               { 1000.0, "1.00 kHz" },
                               { 2500.0, "2.50 kHz" },
                               { 9990.0, "9.99 kHz" },
                               { 9999.0, "10.00 kHz" },
                               { 10000.0, "10.0 kHz" },
                               { 20000.0, "20.0 kHz" } };

    for (const auto& c : cases)
        EXPECT_EQ (Editor::frequencyText (c.value), c.text) << c.value;
}

TEST (EditorTexts, TypedFrequenciesReadKiloAndIgnoreHertz)
{
    // Reading stops at the first character that cannot belong to the number, yet the k still
    // counts: "1,5k" is read as 1 and becomes 1000. Text without a number gives 0.
    const TextCase cases[] = { { 2500.0, "2.5 kHz" }, { 2500.0, "2.5k" }, { 2500.0, "2500 hz" }, { 2500.0, "2500HZ" }, { 5000.0, "5k" }, { 1000.0, "1,5k" }, { 0.0, "abc" }, { 440.0, " 440 " }, { 12000.0, "12 K" } };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (Editor::frequencyFromText (c.text), c.value) << c.text;
}

TEST (EditorTexts, TimesAmountsTiltAndMix)
{
    // From 100 up a zero decimal is dropped but another one stays: 100.0 gives "100" and 150.5
    // gives "150.5", while 5.0 keeps its ".0".
    const TextCase attack[] = { { 5.0, "5.0" }, { 0.5, "0.5" }, { 99.94, "99.9" }, { 100.0, "100" }, { 150.5, "150.5" } };
    for (const auto& c : attack)
        EXPECT_EQ (Editor::attackText (c.value), c.text) << c.value;

    // Halves go to the even neighbour, so 2.5 gives "2" and 3.5 gives "4".
    const TextCase whole[] = { { 150.0, "150" }, { 41.4, "41" }, { 2.5, "2" }, { 3.5, "4" }, { 0.0, "0" } };
    for (const auto& c : whole)
        EXPECT_EQ (Editor::wholeText (c.value), c.text) << c.value;

    // The sign follows the rounded number: 0.5 rounds to 0 and shows no plus, while 0.6 becomes
    // "+1".
    const TextCase tilt[] = { { 25.0, "+25" }, { 0.0, "0" }, { 0.4, "0" }, { 0.6, "+1" }, { -0.6, "-1" }, { -10.0, "-10" }, { 0.5, "0" } };
    for (const auto& c : tilt)
        EXPECT_EQ (Editor::tiltText (c.value), c.text) << c.value;

    const TextCase mix[] = { { 100.0, "100.0" }, { 37.26, "37.3" }, { 0.0, "0.0" } };
    for (const auto& c : mix)
        EXPECT_EQ (Editor::mixText (c.value), c.text) << c.value;
}

TEST (EditorTexts, DecibelsCarryTheirSignButZeroNever)
{
    // Values that round to zero lose their sign, so -0.04 must not appear as "-0.0", nor 0.04 as
    // "+0.0".
    const TextCase cases[] = { { 0.0, "0.0" }, { -0.0, "0.0" }, { 0.1, "+0.1" }, { 0.04, "0.0" }, { -0.04, "0.0" }, { -12.0, "-12.0" }, { 24.0, "+24.0" }, { 3.0, "+3.0" }, { -6.5, "-6.5" }, { 10.0, "+10.0" } };

    for (const auto& c : cases)
        EXPECT_EQ (Editor::signedDecibelText (c.value), c.text) << c.value;
}

TEST (EditorTexts, SidechainStatusAndLevel)
{
    struct Case
    {
        // A missing connection wins over a seen signal: the first row has seen set and still
        // expects status 0. The fraction follows the level even in the rows whose text shows no
        // level.
        bool connected, seen;
        float meanSquare;
        int status;
        juce::String text;
        // The bar covers -60 to 0 dB and is clamped to 0..1. A mean square of 1 is -18 dB, which
        // gives (60 - 18) / 60 = 0.7.
        float fraction;
    };

    // 10 log10 (ms) - 18: 1e-12 is the floor (-138 dB), 1 is -18 dB, 63.1 is 0 dB.
    const Case cases[] = {
        { false, true, 1.0f, 0, "NOT CONNECTED", 0.7f },
        { true, false, 1.0f, 1, "NO SIGNAL", 0.7f },
        { true, true, 1.0f, 2, minus + "18.0 dB", 0.7f },
        { true, true, 0.0f, 2, minus + "138.0 dB", 0.0f },
        { true, true, -1.0f, 2, minus + "138.0 dB", 0.0f },
        { true, true, 1.0e-20f, 2, minus + "138.0 dB", 0.0f },
        { true, true, 100.0f, 2, "0.0 dB", 1.0f }, // +2 dB shows 0.0
        { true, true, 0.0287078f, 2, minus + "33.4 dB", (60.0f - 33.42f) / 60.0f },
    };

    for (const auto& c : cases)
    {
        const auto reading = Editor::sidechainReading (c.connected, c.seen, c.meanSquare);
        EXPECT_EQ (reading.status, c.status) << c.meanSquare;
        EXPECT_EQ (reading.text, c.text) << c.meanSquare;
        EXPECT_NEAR (reading.fraction, c.fraction, 0.001f) << c.meanSquare;
    }
}

TEST (EditorTexts, OutputReadout)
{
    // -99 dB and below read as minus infinity. Positive peaks carry no plus here, and -0.04 rounds
    // to zero without a minus.
    const std::pair<float, juce::String> cases[] = {
        { -100.0f, minus + "inf" }, { -99.0f, minus + "inf" }, { -98.5f, minus + "98.5 dB" }, { -6.3f, minus + "6.3 dB" }, { -0.04f, "0.0 dB" }, { 0.0f, "0.0 dB" }, { 3.0f, "3.0 dB" }, { -20.0f, minus + "20.0 dB" }
    };

    for (const auto& [peak, text] : cases)
        EXPECT_EQ (Editor::outputReadoutText (peak), text) << peak;
}

TEST (EditorTexts, VersionLineFromTheBuildDate)
{
    const auto dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    // The input has the layout of the compiler's __DATE__, which pads a one-digit day with a
    // space, so "Mar  5" must become "03-05". An unknown month name gives 00.
    const std::pair<const char*, const char*> cases[] = {
        { "Mar  5 2026", "2026-03-05" }, { "Nov 30 2026", "2026-11-30" }, { "Jan  1 2027", "2027-01-01" }, { "Dec 31 2025", "2025-12-31" }, { "Foo 12 2026", "2026-00-12" }
    };

    for (const auto& [date, expected] : cases)
        EXPECT_EQ (Editor::versionLine (date), "Version " VOREN_VERSION_STRING + dot + expected) << date;
}

TEST (EditorWindowSize, ScreenFittedDefaultAndFittedWidths)
{
    // The default takes 60 % of the screen, between 0.7 and 1.0 of the design, never below 780.
    EXPECT_EQ (Editor::defaultWidth ({ 1440, 900 }), 780);
    // This is the one screen here whose result lies between the limits: the larger screen stops at
    // 1040 and the two smaller ones at 780. 0.7 of 1040 is only 728, so 780 is the lower limit
    // that takes effect.
    EXPECT_EQ (Editor::defaultWidth ({ 2560, 1415 }), 965);
    EXPECT_EQ (Editor::defaultWidth ({ 3840, 2160 }), 1040);
    EXPECT_EQ (Editor::defaultWidth ({ 800, 600 }), 780);

    // A wanted width is capped by the screen's room, within 780..1560.
    EXPECT_EQ (Editor::fittedWidth (1500, { 1440, 900 }), 1032);
    EXPECT_EQ (Editor::fittedWidth (900, { 1440, 900 }), 900);
    EXPECT_EQ (Editor::fittedWidth (700, { 1440, 900 }), 780);
    EXPECT_EQ (Editor::fittedWidth (2000, { 3840, 2160 }), 1560);
    // The minimum wins over the screen's room, so the width stays at 780 on a small screen.
    EXPECT_EQ (Editor::fittedWidth (1500, { 800, 600 }), 780);
    EXPECT_EQ (Editor::fittedWidth (1300, { 1200, 2000 }), 1200);

    // Heights keep the ratio 788 / 1040 and are rounded: 965 * 788 / 1040 is about 731.2, giving
    // 731.
    EXPECT_EQ (Editor::heightForWidth (780), 591);
    EXPECT_EQ (Editor::heightForWidth (1040), 788);
    EXPECT_EQ (Editor::heightForWidth (1560), 1182);
    EXPECT_EQ (Editor::heightForWidth (965), 731);

    // The project's width first, then the user's saved one, then the default.
    EXPECT_EQ (Editor::initialWidth (1500, 900, { 1440, 900 }), 1032);
    // Zero or a negative width means none was stored, and the next source is tried.
    EXPECT_EQ (Editor::initialWidth (0, 900, { 1440, 900 }), 900);
    EXPECT_EQ (Editor::initialWidth (0, 0, { 2560, 1415 }), 965);
    EXPECT_EQ (Editor::initialWidth (-5, 0, { 1440, 900 }), 780);
}
} // namespace
