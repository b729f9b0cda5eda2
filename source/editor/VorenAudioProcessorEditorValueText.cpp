// The plug-in window's value texts: how the knobs, faders and readouts write their values, and
// how typed frequencies are read.

#include "VorenAudioProcessorEditor.h"

#include <processor/SignOfZero.h>

#include <cmath>

namespace
{
const juce::String minusSign = juce::String::fromUTF8 ("\xe2\x88\x92"); // U+2212
const juce::String middleDot = juce::String::fromUTF8 (" \xc2\xb7 "); // " · "

/** Sidechain level: the trim's fixed boost removed again (dB), the mean-square floor, and the
    bottom of the level bar (dB). */
constexpr float sidechainBoostDb = 18.0f;
constexpr float meanSquareFloor = 1.0e-12f;
constexpr float sidechainBarRangeDb = 60.0f;

/** A peak-hold value at or below this (dB) reads "−inf". */
constexpr float readoutFloorDb = -99.0f;

using voren::withoutSignOfZero;
} // namespace

juce::String VorenAudioProcessorEditor::frequencyText (double hz)
{
    constexpr double kilo = 1000.0, tenKilo = 10000.0;

    if (hz >= kilo)
        return juce::String (hz / kilo, hz >= tenKilo ? 1 : 2) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

double VorenAudioProcessorEditor::frequencyFromText (const juce::String& text)
{
    constexpr double kilo = 1000.0;
    const auto rest = text.toLowerCase().removeCharacters (" hz");
    const auto number = rest.getDoubleValue();
    return rest.containsChar ('k') ? number * kilo : number;
}

juce::String VorenAudioProcessorEditor::attackText (double ms)
{
    constexpr double oneDecimalBelow = 100.0;
    return ms < oneDecimalBelow ? juce::String (ms, 1) : juce::String (ms, 0);
}

juce::String VorenAudioProcessorEditor::wholeText (double value)
{
    return juce::String (juce::roundToInt (value));
}

juce::String VorenAudioProcessorEditor::tiltText (double percent)
{
    constexpr double plusAbove = 0.5; // from here the value rounds to +1 or more
    return (percent > plusAbove ? "+" : "") + juce::String (juce::roundToInt (percent));
}

juce::String VorenAudioProcessorEditor::signedDecibelText (double decibels)
{
    constexpr double plusAbove = 0.05; // from here the value shows as +0.1 or more
    return withoutSignOfZero ((decibels > plusAbove ? "+" : "") + juce::String (decibels, 1));
}

juce::String VorenAudioProcessorEditor::mixText (double percent)
{
    return juce::String (percent, 1);
}

VorenAudioProcessorEditor::SidechainReading VorenAudioProcessorEditor::sidechainReading (bool connected, bool seen, float meanSquare)
{
    SidechainReading reading;
    reading.status = ! connected ? 0 : (seen ? 2 : 1);

    const auto level = 10.0f * std::log10 (juce::jmax (meanSquare, meanSquareFloor)) - sidechainBoostDb;

    if (reading.status == 2)
        reading.text = withoutSignOfZero (minusSign + juce::String (juce::jmax (-level, 0.0f), 1)) + " dB";
    else
        reading.text = reading.status == 1 ? "NO SIGNAL" : "NOT CONNECTED";

    reading.fraction = juce::jlimit (0.0f, 1.0f, (level + sidechainBarRangeDb) / sidechainBarRangeDb);
    return reading;
}

juce::String VorenAudioProcessorEditor::outputReadoutText (float peakDb)
{
    if (peakDb <= readoutFloorDb)
        return minusSign + "inf";

    return withoutSignOfZero (juce::String (peakDb, 1)).replace ("-", minusSign) + " dB";
}

juce::String VorenAudioProcessorEditor::versionLine (const juce::String& buildDate)
{
    const auto months = juce::StringArray::fromTokens ("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", " ", "");
    const auto year = buildDate.substring (7, 11);
    const auto month = months.indexOf (buildDate.substring (0, 3)) + 1;
    const auto day = buildDate.substring (4, 6).removeCharacters (" ");

    return juce::String ("Version ") + productVersion + middleDot + year + "-" + juce::String (month).paddedLeft ('0', 2) + "-" + day.paddedLeft ('0', 2);
}
