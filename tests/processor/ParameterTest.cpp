/*
 * Checks what a host and its users see of the processor: the parameter list, how plain values snap
 * and read as text, the accepted bus layouts, and the reported latency and tail. Each test builds
 * its own VorenAudioProcessor, so no value set in one reaches another. Values mostly travel
 * through setPlain and plain, so they pass through the normalised 0 to 1 form and the parameter's
 * own range. The expected numbers are written out by hand, so a change to a range, default or text
 * shows up here.
 */
#include <processor/DecimalRange.h>
#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include "ParameterAccess.h"

namespace ids = voren::ids;

namespace
{
// Gives access to the parameter object itself, for the conversions and texts that plain and
// setPlain don't cover.
juce::RangedAudioParameter& param (VorenAudioProcessor& p, const char* id)
{
    auto* parameter = p.parameters.getParameter (id);
    EXPECT_NE (parameter, nullptr) << id;
    return *parameter;
}

} // namespace

using processortest::plain;
using processortest::setPlain;

TEST (Parameters, HostSeesSeventeenInOrderWithDefaultsAndLabels)
{
    VorenAudioProcessor p;
    // The IDs are written out here, not taken from ParameterIds.h: saved projects hold them, so
    // this table is what keeps a rename from passing unnoticed.
    struct Row { const char* id; const char* name; float defaultValue; const char* label; const char* defaultText; int versionHint = 1; };
    // The row order is the host's index order, so a new parameter goes at the end. Rows that leave
    // out the last member get version hint 1.
    const Row table[] = {
        { "amount", "Amount", 50.0f, "%", "50.0" },
        { "attack", "Attack", 5.0f, "ms", "5.0" },
        { "release", "Release", 150.0f, "ms", "150" },
        { "lowcut", "Low-Cut", 20.0f, "Hz", "20" },
        { "highcut", "High-Cut", 20000.0f, "Hz", "20000" },
        { "tilt", "Release Tilt", 0.0f, "%", "0" },
        { "mode", "Mode", 0.0f, "", "Stereo" },
        { "listen", "SC Listen", 0.0f, "", "Off" },
        { "engine", "Engine", 1.0f, "", "Mix (FFT)" },
        { "mix", "Mix", 100.0f, "%", "100.0" },
        { "psycho", "Perceptual (ISO 226)", 0.0f, "", "Off" },
        { "delta", "Delta", 0.0f, "", "Off" },
        { "intrim", "SC Trim", 0.0f, "dB", "0.0" },
        { "output", "Output", 0.0f, "dB", "0.0" },
        { "bypass", "Bypass", 0.0f, "", "Off" },
        { "lookahead", "Lookahead", 0.0f, "ms", "0.0", 2 }, // appended later: saved projects keep the other indices
        { "focus", "Focus", 1.0f, "", "On", 2 },
    };

    const auto& hostParameters = p.getParameters();
    // Has to stop the test on a mismatch, because the loop below indexes the host's list by the
    // table's size.
    ASSERT_EQ (hostParameters.size(), (int) std::size (table));

    for (int i = 0; i < (int) std::size (table); ++i)
    {
        const auto& row = table[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getLabel(), row.label) << row.id;
        // Looks the value up by the row's ID while the other checks use the host's index, so both
        // routes must lead to the same parameter. For a choice the default is an index: 1 for
        // "engine" reads "Mix (FFT)".
        EXPECT_FLOAT_EQ (plain (p, row.id), row.defaultValue) << row.id;
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText) << row.id;
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getVersionHint(), row.versionHint) << row.id;
    }

    // Compares pointers: the host must get the very parameter that is stored under the bypass ID.
    EXPECT_EQ (p.getBypassParameter(), p.parameters.getParameter (ids::bypass));
}

TEST (Parameters, RangesSnapAndClampAsUsersExpect)
{
    VorenAudioProcessor p;
    struct Case { const char* id; float set; float expected; const char* text; };
    // Halves round away from zero on both sides, so -3.25 gives -3.3 and 3.25 gives 3.3. Values
    // outside the range stop at its end: 12.06 becomes 12 and -30 becomes -12 for the output.
    const Case cases[] = {
        { ids::intrim, -3.25f, -3.3f, "-3.3" },
        { ids::intrim, 3.25f, 3.3f, "3.3" },
        { ids::intrim, -0.04f, 0.0f, "0.0" }, // a negative zero never reads -0.0
        { ids::output, 12.06f, 12.0f, "12.0" },
        { ids::output, -30.0f, -12.0f, "-12.0" },
        { ids::tilt, -100.0f, -100.0f, "-100" },
        { ids::tilt, 100.0f, 100.0f, "100" },
        { ids::release, 1500.4f, 1500.0f, "1500" },
        { ids::amount, 33.33f, 33.3f, "33.3" },
    };

    for (const auto& c : cases)
    {
        setPlain (p, c.id, c.set);
        // The tolerance covers float error from the trip through the normalised value; it is far
        // below the 0.1 step, so a wrong step still fails.
        EXPECT_NEAR (plain (p, c.id), c.expected, 1.0e-4f) << c.id << " = " << c.set;
        EXPECT_EQ (param (p, c.id).getCurrentValueAsText(), c.text) << c.id << " = " << c.set;
    }

    // -0.04 keeps its sign when snapped, but shows as 0.0.
    const auto range = lorvane::decimalRange (-24.0f, 24.0f, 1);
    // Needs signbit because -0.0 and 0.0 compare equal.
    EXPECT_TRUE (std::signbit (range.snapToLegalValue (-0.04f)));
    // NaN fails every ordered comparison, so a plain clamp could let it through; here it must land
    // on the lower end.
    EXPECT_EQ (range.snapToLegalValue (std::numeric_limits<float>::quiet_NaN()), -24.0f);
}

TEST (Parameters, SkewedRangesMapTheMiddleOfTheControl)
{
    VorenAudioProcessor p;
    // 0.5^4 is 0.0625, which gives 20 + 1248.75 = 1268.75 and snaps to 1269 whole Hz.
    EXPECT_FLOAT_EQ (param (p, ids::lowcut).convertFrom0to1 (0.5f), 1269.0f); // 20 + 19980 * 0.5^4, snapped
    EXPECT_NEAR (param (p, ids::attack).convertFrom0to1 (0.5f), 35.4f, 0.05f);
}

TEST (Parameters, TextsRespectTheHostsLengthAndParseTypedValues)
{
    VorenAudioProcessor p;
    auto& release = param (p, ids::release);
    auto& output = param (p, ids::output);
    auto& tilt = param (p, ids::tilt);

    // A text too long for the host is cut, not rounded: "1500" keeps "150" and "-10.5" keeps
    // "-10".
    EXPECT_EQ (release.getText (release.convertTo0to1 (1500.0f), 3), "150");
    EXPECT_EQ (output.getText (output.convertTo0to1 (-10.5f), 3), "-10");
    // Typed text snaps like any other value: 37.6 goes to the whole step 38, and -4.25 goes to
    // -4.3 with its unit ignored.
    EXPECT_FLOAT_EQ (tilt.convertFrom0to1 (tilt.getValueForText ("37.6")), 38.0f);
    EXPECT_FLOAT_EQ (output.convertFrom0to1 (output.getValueForText ("-4.25 dB")), -4.3f);
    EXPECT_FLOAT_EQ (param (p, ids::mode).convertFrom0to1 (param (p, ids::mode).getValueForText ("Side")), 4.0f);
}

TEST (Parameters, OnlyMonoOrStereoMatchedMainBusesAndSidechainsAreAccepted)
{
    VorenAudioProcessor p;
    using Set = juce::AudioChannelSet;

    struct Case { Set in, out, sidechain; bool accepted; };
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::mono(), true },
        { Set::mono(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::disabled(), true },
        { Set::stereo(), Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), Set::stereo(), false },
        { Set::stereo(), Set::stereo(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        // Bus order matters: the main input comes first and the sidechain second.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " / " << c.out.getDescription() << " / " << c.sidechain.getDescription();
    }

    // Asks isBusesLayoutSupported directly, because checkBusesLayoutSupported first compares the
    // number of buses and would turn down a layout that lacks the sidechain bus altogether.
    juce::AudioProcessor::BusesLayout noSidechain;
    noSidechain.inputBuses.add (Set::stereo());
    noSidechain.outputBuses.add (Set::stereo());
    EXPECT_TRUE (p.isBusesLayoutSupported (noSidechain));
}

TEST (Processor, NameProgramsAndTail)
{
    VorenAudioProcessor p;
    EXPECT_EQ (p.getName(), "Voren");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_TRUE (p.hasEditor());

    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.getLatencySamples(), 1792);
    // The tail is the latency in seconds plus 10 ms: 1792 / 48000 + 0.01 is about 0.0473 s.
    EXPECT_NEAR (p.getTailLengthSeconds(), 1792.0 / 48000.0 + 0.01, 1.0e-9);

    // Engine 0 has no latency, so only the 10 ms remain. The latency is read after a second
    // prepareToPlay, once the engine has changed.
    setPlain (p, ids::engine, 0.0f);
    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_NEAR (p.getTailLengthSeconds(), 0.01, 1.0e-9);
}
