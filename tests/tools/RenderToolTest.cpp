// voren-render end to end: the built program run on small generated files, as a user runs it.

#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <TestHome.h>

#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

namespace ids = voren::ids;

extern char** environ;

namespace
{
constexpr int floatBits = 32; // a 32-bit WAV is float
constexpr double tailSeconds = 0.01; // the processor's tail beyond its latency
constexpr float listenSettledSeconds = 0.2f; // the LIVE engine's listen fade (15 ms) has long settled

struct Audio
{
    juce::AudioBuffer<float> samples;
    double rate = 0.0;
    int bits = 0;
    bool isFloat = false;

    int length() const { return samples.getNumSamples(); }
    int channels() const { return samples.getNumChannels(); }
};

Audio readAudio (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    Audio audio;

    if (reader == nullptr)
    {
        ADD_FAILURE() << "cannot read " << file.getFullPathName();
        return audio;
    }

    audio.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    audio.rate = reader->sampleRate;
    audio.bits = (int) reader->bitsPerSample;
    audio.isFloat = reader->usesFloatingPointData;
    return audio;
}

/** Writes a WAV (or AIFF, by the file's extension) and returns what a reader gets back, which
    is what the renderer sees. */
Audio writeAudio (const juce::File& file, const juce::AudioBuffer<float>& samples, double rate, int bits)
{
    std::unique_ptr<juce::AudioFormat> format;

    if (file.hasFileExtension ("aif;aiff"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), rate, (unsigned int) samples.getNumChannels(), bits, {}, 0));
    EXPECT_NE (writer, nullptr) << file.getFullPathName();

    if (writer == nullptr)
        return {};

    stream.release();
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
    writer.reset();
    return readAudio (file);
}

/** Noise between -0.95 and 0.95: neighbouring samples differ, so a shift by one shows. */
juce::AudioBuffer<float> noise (int channels, int length, unsigned int seed, float level = 0.95f)
{
    juce::AudioBuffer<float> buffer (channels, length);
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> uniform (-level, level);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, uniform (random));

    return buffer;
}

/** A key that makes every engine carve hard: loud low noise bursts, eight a second. */
juce::AudioBuffer<float> burstyKey (int channels, int length, double rate)
{
    auto buffer = noise (channels, length, 99, 0.9f);
    const int period = (int) (rate / 8.0);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, buffer.getSample (c, i) * ((i % period) < period / 2 ? 1.0f : 0.05f));

    return buffer;
}

float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double sum = 0.0;

    for (int i = start; i < end; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return end > start ? (float) std::sqrt (sum / (end - start)) : 0.0f;
}

/** Frequency from the rising zero crossings between start and end, Hz. */
double frequency (const juce::AudioBuffer<float>& buffer, int channel, int start, int end, double rate)
{
    int first = -1, last = -1, crossings = 0;

    for (int i = start + 1; i < end; ++i)
    {
        if (buffer.getSample (channel, i - 1) < 0.0f && buffer.getSample (channel, i) >= 0.0f)
        {
            if (first < 0)
                first = i;

            last = i;
            ++crossings;
        }
    }

    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

struct RunResult
{
    int status = -1;
    juce::String output; // standard output and standard error
};

/** Every test works in a folder of its own inside the test HOME, with its own preset folder. */
class RenderTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's user preset folder is then the test's own.
        home.enter ("render.");
        ASSERT_FALSE (HasFatalFailure());
        folder = home.folder;
    }

    void TearDown() override { home.leave (HasFailure()); } // a failed test's files stay for a look

    static RunResult render (const juce::StringArray& arguments)
    {
        juce::ChildProcess process;
        juce::StringArray command { VOREN_RENDER_EXE };
        command.addArray (arguments);
        RunResult run;

        if (! process.start (command))
        {
            ADD_FAILURE() << "cannot start " << VOREN_RENDER_EXE;
            return run;
        }

        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish (60000);
        run.status = (int) process.getExitCode();
        return run;
    }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

    /** Every file in the folder, hidden ones included, by name. */
    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;

        for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }

    TestHome home;
    juce::File folder;
};

//==============================================================================
struct AlignmentCase
{
    const char* name;
    const char* engine;
    const char* trackName;
    int trackChannels, keyChannels, bits;
    double rate;
    float tolerance; // largest difference allowed at amount 0: none for LIVE, which is untouched at rest
    const char* lookahead = "0"; // ms: the track waits this long for the key, and OUT must not show it
};

/** Test names show the case by name. */
void PrintTo (const AlignmentCase& c, std::ostream* os) { *os << c.name; }

class Alignment : public RenderTool, public ::testing::WithParamInterface<AlignmentCase>
{
};

// With amount 0 nothing is carved, so OUT must be TRACK itself: a latency that was not (or was
// doubly) compensated, a lost or swapped channel, a wrong format or a rounding error all show.
// The same files at amount 100 must come out carved, so the key really reaches the sidechain.
TEST_P (Alignment, OutIsTrackAtAmountZeroAndCarvedAtFullAmount)
{
    const auto& c = GetParam();
    const int length = (int) (c.rate * 0.4);
    const auto track = writeAudio (file (c.trackName), noise (c.trackChannels, length, 1), c.rate, c.bits);
    writeAudio (file ("key.wav"), burstyKey (c.keyChannels, length, c.rate), c.rate, 16);

    const auto lookahead = juce::String ("lookahead=") + c.lookahead;
    const auto run = render ({ path (c.trackName), path ("key.wav"), "-o", path ("out.wav"), "--engine", c.engine, "--set", "amount=0", "--set", lookahead, "--quiet" });
    ASSERT_EQ (run.status, 0) << run.output;
    EXPECT_TRUE (run.output.isEmpty()) << "--quiet prints nothing: " << run.output;

    const auto out = readAudio (file ("out.wav"));
    EXPECT_EQ (out.rate, c.rate);
    EXPECT_EQ (out.bits, c.bits);
    EXPECT_EQ (out.isFloat, c.bits == floatBits);
    ASSERT_EQ (out.channels(), c.trackChannels);
    ASSERT_EQ (out.length(), length + (int) std::lround (tailSeconds * c.rate)) << "TRACK's length and the tail";

    for (int ch = 0; ch < c.trackChannels; ++ch)
    {
        float largest = 0.0f;
        int firstDifferent = -1;

        for (int i = 0; i < length; ++i)
        {
            const float difference = std::abs (out.samples.getSample (ch, i) - track.samples.getSample (ch, i));
            largest = std::max (largest, difference);

            if (difference > c.tolerance && firstDifferent < 0)
                firstDifferent = i;
        }

        EXPECT_LE (largest, c.tolerance) << "channel " << ch << ", first difference at sample " << firstDifferent;
        EXPECT_LE (rms (out.samples, ch, length, out.length()), 1.0e-6f) << "the tail of a silent end is silent";
    }

    // Full amount: the same files carved.
    const auto carved = render ({ path (c.trackName), path ("key.wav"), "-o", path ("carved.wav"), "--engine", c.engine, "--set", "amount=100", "--set", lookahead });
    ASSERT_EQ (carved.status, 0) << carved.output;
    const auto loud = readAudio (file ("carved.wav"));

    for (int ch = 0; ch < c.trackChannels; ++ch)
        EXPECT_LT (rms (loud.samples, ch, 0, length), 0.9f * rms (track.samples, ch, 0, length)) << "channel " << ch;

    EXPECT_TRUE (carved.output.contains (juce::String (c.engine).toUpperCase() + " engine")) << carved.output;
    EXPECT_TRUE (carved.output.contains ("x real time")) << carved.output;
}

// The MIX engine's resynthesis is exact to float precision (about -125 dB here), not bit for bit:
// at 16 bits that still rounds to TRACK's samples, at 24 bits it may move them by a few steps.
constexpr float fewStepsOf24Bits = 8.0f / 8388608.0f;

INSTANTIATE_TEST_SUITE_P (
    Engines,
    Alignment,
    ::testing::Values (AlignmentCase { "LiveStereo16", "live", "track.wav", 2, 2, 16, 48000.0, 0.0f },
                       AlignmentCase { "MixStereo16", ids::mix, "track.wav", 2, 1, 16, 48000.0, 0.0f },
                       AlignmentCase { "LiveMonoFloat", "live", "track.wav", 1, 2, floatBits, 44100.0, 0.0f },
                       AlignmentCase { "MixMonoFloat", ids::mix, "track.wav", 1, 1, floatBits, 44100.0, 2.0e-6f },
                       AlignmentCase { "Live24", "live", "track.wav", 2, 1, 24, 96000.0, 0.0f },
                       AlignmentCase { "Mix24", ids::mix, "track.wav", 2, 2, 24, 96000.0, fewStepsOf24Bits },
                       AlignmentCase { "LiveAiff", "live", "track.aiff", 2, 2, 16, 48000.0, 0.0f },
                       AlignmentCase { "MixAiff", ids::mix, "track.aiff", 1, 2, 24, 44100.0, fewStepsOf24Bits },
                       AlignmentCase { "LiveLookahead", "live", "track.wav", 2, 2, 16, 48000.0, 0.0f, "12.5" },
                       AlignmentCase { "MixLookahead", ids::mix, "track.wav", 2, 2, floatBits, 44100.0, 2.0e-6f, "37.3" }),
    [] (const auto& testCase)
    { return std::string (testCase.param.name); });

//==============================================================================
// What the sidechain hears: with listen on and the full range, the LIVE engine puts out the key as
// the detector hears it (its trim undone), so OUT shows how KEY was padded, cut, resampled and
// routed. Key channel 0 carries 1 kHz, channel 1 carries 1.5 kHz.
struct KeyCase
{
    const char* name;
    double trackRate;
    int trackChannels;
    double keyRate;
    int keyChannels;
    double keySeconds; // length of the KEY file
    double toneStart; // the tone in KEY, seconds
    double toneEnd;
};

constexpr double trackSecondsForKeys = 1.0;
constexpr float toneLevel = 0.5f;
constexpr double toneHz[] = { 1000.0, 1500.0 };

/** Test names show the case by name. */
void PrintTo (const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyHandling : public RenderTool, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P (KeyHandling, KeyIsPaddedCutResampledAndRouted)
{
    const auto& c = GetParam();
    const int trackLength = (int) (trackSecondsForKeys * c.trackRate);
    writeAudio (file ("track.wav"), noise (c.trackChannels, trackLength, 3, 0.01f), c.trackRate, 24);

    const int keyLength = (int) std::lround (c.keySeconds * c.keyRate);
    juce::AudioBuffer<float> key (c.keyChannels, keyLength);

    for (int ch = 0; ch < c.keyChannels; ++ch)
        for (int i = 0; i < keyLength; ++i)
        {
            const double t = i / c.keyRate;
            const bool on = t >= c.toneStart && t < c.toneEnd;
            key.setSample (ch, i, on ? toneLevel * (float) std::sin (juce::MathConstants<double>::twoPi * toneHz[ch] * t) : 0.0f);
        }

    const auto keyAsRead = writeAudio (file ("key.wav"), key, c.keyRate, floatBits);

    const auto run = render ({ path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "--engine", "live", "--set", "listen=on" });
    ASSERT_EQ (run.status, 0) << run.output;
    const bool resampled = c.keyRate != c.trackRate;
    EXPECT_EQ (run.output.contains ("resampling"), resampled) << run.output;

    const auto out = readAudio (file ("out.wav"));
    ASSERT_EQ (out.channels(), c.trackChannels);
    ASSERT_EQ (out.rate, c.trackRate);
    ASSERT_EQ (out.length(), trackLength + (int) std::lround (tailSeconds * c.trackRate)) << "OUT follows TRACK's length, not KEY's";

    // Where OUT should carry the tone: KEY's tone, ending with KEY's file or at TRACK's end.
    const double audibleEnd = std::min ({ c.toneEnd, c.keySeconds, trackSecondsForKeys });
    const auto at = [&] (double seconds)
    { return (int) std::lround (seconds * c.trackRate); };
    const int margin = at (0.003); // the resampler's filter and the onset's first half cycle

    for (int ch = 0; ch < c.trackChannels; ++ch)
    {
        const int keyChannel = std::min (ch, c.keyChannels - 1);
        const int steadyStart = at (std::max (c.toneStart, (double) listenSettledSeconds)) + margin;
        const int steadyEnd = at (audibleEnd) - margin;
        ASSERT_GT (steadyEnd, steadyStart);

        EXPECT_NEAR (rms (out.samples, ch, steadyStart, steadyEnd), toneLevel / std::sqrt (2.0f), 0.02f) << "channel " << ch;
        EXPECT_NEAR (frequency (out.samples, ch, steadyStart, steadyEnd, c.trackRate), toneHz[keyChannel], toneHz[keyChannel] * 0.002) << "channel " << ch;

        // Silence before the tone, after KEY's end (padding) and after TRACK's end (cut).
        EXPECT_LT (rms (out.samples, ch, at (listenSettledSeconds), at (c.toneStart) - margin), 1.0e-3f) << "channel " << ch;
        EXPECT_LT (rms (out.samples, ch, at (audibleEnd) + margin, out.length()), 1.0e-3f) << "channel " << ch;

        // The onset lands where KEY has it, within the resampler's delay.
        int onset = at (listenSettledSeconds);

        while (onset < out.length() && std::abs (out.samples.getSample (ch, onset)) < 0.25f * toneLevel)
            ++onset;

        EXPECT_NEAR (onset / c.trackRate, c.toneStart, 0.001) << "channel " << ch;

        // At the same rate the key passes sample for sample (but for the trim and its undoing).
        if (! resampled)
        {
            for (int i = steadyStart; i < steadyEnd; i += 7)
                ASSERT_NEAR (out.samples.getSample (ch, i), keyAsRead.samples.getSample (keyChannel, i), 2.0e-5f) << "channel " << ch << " sample " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Keys,
    KeyHandling,
    ::testing::Values (KeyCase { "ShorterKeyIsPadded", 48000.0, 2, 48000.0, 1, 0.5, 0.25, 10.0 },
                       KeyCase { "LongerKeyIsCut", 48000.0, 2, 48000.0, 2, 2.0, 0.25, 2.0 },
                       KeyCase { "StereoKeyOnMonoTrack", 44100.0, 1, 44100.0, 2, 1.0, 0.3, 0.8 },
                       KeyCase { "KeyResampledUp", 48000.0, 2, 44100.0, 1, 1.0, 0.25, 0.75 },
                       KeyCase { "KeyResampledDown", 48000.0, 2, 96000.0, 2, 1.5, 0.25, 0.75 },
                       KeyCase { "ShortKeyResampled", 44100.0, 2, 22050.0, 2, 0.6, 0.25, 10.0 }),
    [] (const auto& testCase)
    { return std::string (testCase.param.name); });

//==============================================================================
// Every mistake: a clear message, its exit status, and nothing written, not even a temporary file.
struct ErrorCase
{
    const char* name;
    std::vector<std::string> arguments; // "@name" stands for the file of that name in the folder
    int status;
    const char* message;
};

/** Test names show the case by name. */
void PrintTo (const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Errors : public RenderTool, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P (Errors, ExplainAndWriteNothing)
{
    const auto& c = GetParam();
    writeAudio (file ("track.wav"), noise (2, 4800, 5), 48000.0, 16);
    writeAudio (file ("key.wav"), burstyKey (1, 4800, 48000.0), 48000.0, 16);
    writeAudio (file ("six.wav"), noise (6, 4800, 6), 48000.0, 16);
    file ("notes.txt").replaceWithText ("not audio");
    file ("state.bin").replaceWithText ("VC2! but not really a state");
    file ("folder").createDirectory();
    ASSERT_TRUE (file ("key.wav").createSymbolicLink (file ("alias.wav"), true));

    const auto trackBefore = file ("track.wav").loadFileAsString();
    const auto before = filesInFolder();

    juce::StringArray arguments;

    for (const auto& argument : c.arguments)
        arguments.add (argument[0] == '@' ? folder.getFullPathName() + "/" + juce::String (argument.substr (1)) : juce::String (argument)); // unresolved, ".." and all

    const auto run = render (arguments);
    EXPECT_EQ (run.status, c.status) << run.output;
    EXPECT_TRUE (run.output.contains (c.message)) << "expected \"" << c.message << "\" in: " << run.output;
    EXPECT_TRUE (run.output.startsWith ("voren-render: ")) << run.output;
    EXPECT_EQ (filesInFolder(), before) << "left behind: " << filesInFolder().joinIntoString (", ");
    EXPECT_EQ (file ("track.wav").loadFileAsString(), trackBefore) << "an input was changed";
}

INSTANTIATE_TEST_SUITE_P (
    CommandLine,
    Errors,
    ::testing::Values (
        ErrorCase { "MissingTrack", { "@nothing.wav", "@key.wav", "-o", "@out.wav" }, 3, "TRACK not found" },
        ErrorCase { "MissingKey", { "@track.wav", "@nothing.wav", "-o", "@out.wav" }, 3, "KEY not found" },
        ErrorCase { "KeyIsNotAudio", { "@track.wav", "@notes.txt", "-o", "@out.wav" }, 3, "KEY is not an audio file" },
        ErrorCase { "KeyIsAFolder", { "@track.wav", "@folder", "-o", "@out.wav" }, 3, "KEY is a folder" },
        ErrorCase { "SixChannelTrack", { "@six.wav", "@key.wav", "-o", "@out.wav" }, 3, "mono or stereo" },
        ErrorCase { "UnknownParameter", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "loudness=3" }, 2, "unknown parameter \"loudness\"" },
        ErrorCase { "AmountTooHigh", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "amount=150" }, 2, "between 0 and 100 %" },
        ErrorCase { "LowCutTooLow", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "lowcut=10Hz" }, 2, "between 20 and 20000 Hz" },
        ErrorCase { "OutputGainTooLow", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "output=-13" }, 2, "between -12 and 12 dB" },
        ErrorCase { "NotANumber", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "release=fast" }, 2, "must be a number" },
        ErrorCase { "WrongUnit", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "release=2s" }, 2, "must be a number" },
        ErrorCase { "UnknownMode", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "mode=7" }, 2, "one of stereo, left, right, mid, side" },
        ErrorCase { "UnknownSwitchValue", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", "psycho=maybe" }, 2, "on or off" },
        ErrorCase { "MissingEquals", { "@track.wav", "@key.wav", "-o", "@out.wav", "--set", ids::amount }, 2, "ID=VALUE" },
        ErrorCase { "UnknownEngine", { "@track.wav", "@key.wav", "-o", "@out.wav", "--engine", "turbo" }, 2, "live or mix" },
        ErrorCase { "UnknownPreset", { "@track.wav", "@key.wav", "-o", "@out.wav", "--preset", "Snare vs Everything" }, 2, "unknown preset" },
        ErrorCase { "PresetIndexTooHigh", { "@track.wav", "@key.wav", "-o", "@out.wav", "--preset", "8" }, 2, "0 to 7" },
        ErrorCase { "MissingState", { "@track.wav", "@key.wav", "-o", "@out.wav", "--state", "@nothing.bin" }, 3, "cannot read the state" },
        ErrorCase { "ForeignState", { "@track.wav", "@key.wav", "-o", "@out.wav", "--state", "@state.bin" }, 2, "holds no Voren state" },
        ErrorCase { "OutIsTrack", { "@track.wav", "@key.wav", "-o", "@track.wav" }, 4, "same file as TRACK" },
        ErrorCase { "OutIsKeyByAnotherPath", { "@track.wav", "@key.wav", "-o", "@folder/../key.wav" }, 4, "same file as KEY" },
        ErrorCase { "OutIsKeyThroughALink", { "@track.wav", "@key.wav", "-o", "@alias.wav" }, 4, "same file as KEY" },
        ErrorCase { "PlotIsTrack", { "@track.wav", "@key.wav", "-o", "@out.wav", "--plot", "@track.wav" }, 4, "the plot is the same file as TRACK" },
        ErrorCase { "PlotIsOut", { "@track.wav", "@key.wav", "-o", "@out.wav", "--plot", "@out.wav" }, 4, "the plot and OUT are the same file" },
        ErrorCase { "OutFolderMissing", { "@track.wav", "@key.wav", "-o", "@missing/out.wav" }, 4, "does not exist" },
        ErrorCase { "OutFolderNotWritable", { "@track.wav", "@key.wav", "-o", "/proc/voren-out.wav" }, 4, "/proc" },
        ErrorCase { "OutIsAFolder", { "@track.wav", "@key.wav", "-o", "@folder" }, 4, "is a folder" },
        ErrorCase { "NoOutput", { "@track.wav", "@key.wav" }, 2, "-o OUT" },
        ErrorCase { "OneFileOnly", { "@track.wav", "-o", "@out.wav" }, 2, "expected TRACK and KEY" },
        ErrorCase { "UnknownOption", { "@track.wav", "@key.wav", "-o", "@out.wav", "--louder" }, 2, "unknown option --louder" }),
    [] (const auto& testCase)
    { return std::string (testCase.param.name); });

// --float writes float whatever TRACK's format; --no-tail cuts OUT to TRACK's length.
TEST_F (RenderTool, FloatOnRequestAndNoTail)
{
    const auto track = writeAudio (file ("track.wav"), noise (2, 4800, 4), 48000.0, 16);
    writeAudio (file ("key.wav"), burstyKey (2, 4800, 48000.0), 48000.0, 16);

    for (const auto* engine : { "live", "mix" })
    {
        const auto run = render ({ path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "--float", "--no-tail", "--engine", engine, "--set", "amount=0", "-q" });
        ASSERT_EQ (run.status, 0) << run.output;

        const auto out = readAudio (file ("out.wav"));
        EXPECT_TRUE (out.isFloat) << engine;
        EXPECT_EQ (out.bits, floatBits) << engine;
        ASSERT_EQ (out.length(), track.length()) << engine;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < track.length(); ++i)
                ASSERT_NEAR (out.samples.getSample (ch, i), track.samples.getSample (ch, i), 2.0e-6f) << engine << " channel " << ch << " sample " << i;
    }
}

// An existing OUT is replaced only by a finished render; a failed one leaves it as it was.
TEST_F (RenderTool, FailedRenderKeepsTheOldOut)
{
    writeAudio (file ("track.wav"), noise (1, 4800, 5), 48000.0, 16);
    writeAudio (file ("key.wav"), noise (1, 4800, 6), 48000.0, 16);
    file ("out.wav").replaceWithText ("the previous result");

    const auto run = render ({ path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "--set", "amount=-1" });
    EXPECT_EQ (run.status, 2) << run.output;
    EXPECT_EQ (file ("out.wav").loadFileAsString(), "the previous result");

    const auto replaced = render ({ path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "-q" });
    EXPECT_EQ (replaced.status, 0) << replaced.output;
    EXPECT_EQ (readAudio (file ("out.wav")).length(), 4800 + 480);
    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "key.wav", "out.wav", "track.wav" }));
}

// Ctrl-C during a render: exit status 130, no OUT and no temporary file.
TEST_F (RenderTool, InterruptedRenderLeavesNothing)
{
    // Long enough, with the slower engine and the plot, that the render (about half a second)
    // is still running when the signal arrives.
    const int length = 48000 * 60;
    writeAudio (file ("track.wav"), noise (2, length, 5, 0.5f), 48000.0, 16);
    writeAudio (file ("key.wav"), noise (2, length, 6, 0.5f), 48000.0, 16);
    const auto before = filesInFolder();

    const std::string program = VOREN_RENDER_EXE, trackPath = path ("track.wav").toStdString(),
                      keyPath = path ("key.wav").toStdString(), outPath = path ("out.wav").toStdString(),
                      plotPath = path ("out.png").toStdString();
    std::vector<char*> argv { const_cast<char*> (program.c_str()), const_cast<char*> (trackPath.c_str()), const_cast<char*> (keyPath.c_str()), const_cast<char*> ("-o"), const_cast<char*> (outPath.c_str()), const_cast<char*> ("--plot"), const_cast<char*> (plotPath.c_str()), const_cast<char*> ("--engine"), const_cast<char*> ("live"), const_cast<char*> ("-q"), nullptr };
    pid_t child = 0;
    ASSERT_EQ (posix_spawn (&child, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);

    // Waits for the temporary file, which exists only while the render runs.
    const auto started = juce::Time::getMillisecondCounter();
    bool sawTemporary = false;

    while (! sawTemporary && juce::Time::getMillisecondCounter() - started < 20000)
    {
        for (const auto& name : filesInFolder())
            sawTemporary = sawTemporary || name.startsWith (".out");

        if (! sawTemporary)
            juce::Thread::sleep (1);
    }

    ASSERT_TRUE (sawTemporary) << "the render never started writing";
    ASSERT_EQ (kill (child, SIGINT), 0);

    int status = 0;
    ASSERT_EQ (waitpid (child, &status, 0), child);
    ASSERT_TRUE (WIFEXITED (status)) << "killed instead of stopping";
    EXPECT_EQ (WEXITSTATUS (status), 130);
    EXPECT_EQ (filesInFolder(), before) << "left behind: " << filesInFolder().joinIntoString (", ");
}

//==============================================================================
// Parameters, presets and states reach the processor.

/** The RMS of OUT's first channel over TRACK's length, relative to TRACK's. */
float gainOf (const Audio& out, const Audio& track)
{
    return rms (out.samples, 0, 0, track.length()) / rms (track.samples, 0, 0, track.length());
}

TEST_F (RenderTool, ValuesInUnitsNamesAndIndices)
{
    const auto track = writeAudio (file ("track.wav"), noise (2, 9600, 7, 0.5f), 48000.0, floatBits);
    writeAudio (file ("key.wav"), burstyKey (2, 9600, 48000.0), 48000.0, 16);

    struct Case
    {
        std::vector<const char*> settings;
        float gain; // OUT / TRACK, or below 0: carved, below the given magnitude
    };

    const Case cases[] = {
        { { "amount=0", "output=-6 dB" }, 0.501187f }, // 10^(-6/20)
        { { "amount=0", "output=+6" }, 1.995262f }, // 10^(6/20)
        { { "amount=0", "mix=50", "delta=on" }, 0.0f }, // half of nothing removed
        { { "amount=0", "bypass=1", "output=-12" }, 1.0f }, // bypass ignores the output gain
        { { "amount=100", "mode=left" }, -0.9f },
        { { "amount=100", "mode=3", "engine=Mix (FFT)" }, -0.9f },
        { { "amount=100", "engine=0", "release=250ms", "attack=0.5", "psycho=on", "tilt=-100" }, -0.9f },
    };

    for (const auto& c : cases)
    {
        juce::StringArray arguments { path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "-q" };
        juce::String description;

        for (const auto* setting : c.settings)
        {
            arguments.addArray (juce::StringArray { "--set", setting });
            description << setting << " ";
        }

        const auto run = render (arguments);
        ASSERT_EQ (run.status, 0) << description << run.output;
        const float gain = gainOf (readAudio (file ("out.wav")), track);

        if (c.gain >= 0.0f)
            EXPECT_NEAR (gain, c.gain, 1.0e-3f) << description;
        else
            EXPECT_LT (gain, -c.gain) << description;
    }
}

// --list names every numeric parameter with its range, the ID apart from the range, and both ends
// of every range, written as --list writes them, are values --set takes.
TEST_F (RenderTool, EveryListedRangeEndIsAccepted)
{
    writeAudio (file ("track.wav"), noise (2, 4800, 7, 0.5f), 48000.0, 16);
    writeAudio (file ("key.wav"), burstyKey (2, 4800, 48000.0), 48000.0, 16);

    const auto listed = render ({ "--list" });
    ASSERT_EQ (listed.status, 0) << listed.output;

    juce::MessageManager::getInstance();
    VorenAudioProcessor processor;
    juce::StringArray lowest, highest;

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr || dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr
            || dynamic_cast<juce::AudioParameterBool*> (p) != nullptr)
            continue;

        const auto id = ranged->getParameterID();
        juce::String line;

        for (const auto& candidate : juce::StringArray::fromLines (listed.output))
            if (candidate.trimStart().upToFirstOccurrenceOf (" ", false, false) == id)
                line = candidate;

        ASSERT_TRUE (line.isNotEmpty()) << id << " is not listed apart from its range:\n"
                                        << listed.output;
        const auto range = line.fromFirstOccurrenceOf ("between ", false, false);
        lowest.add (id + "=" + range.upToFirstOccurrenceOf (" and ", false, false));
        highest.add (id + "=" + range.fromFirstOccurrenceOf (" and ", false, false).upToFirstOccurrenceOf (",", false, false));
    }

    ASSERT_GT (lowest.size(), 0);

    for (const auto* ends : { &lowest, &highest })
    {
        juce::StringArray arguments { path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "-q" };

        for (const auto& assignment : *ends)
            arguments.addArray (juce::StringArray { "--set", assignment });

        const auto run = render (arguments);
        EXPECT_EQ (run.status, 0) << ends->joinIntoString (" ") << "\n"
                                  << run.output;
    }
}

// Focus is on unless set off, and the summary (and a plot's caption) says when LIVE carves
// without it; MIX has no such switch to mention.
TEST_F (RenderTool, FocusIsSetLikeAnyOtherSwitch)
{
    writeAudio (file ("track.wav"), noise (2, 4800, 7, 0.5f), 48000.0, 16);
    writeAudio (file ("key.wav"), burstyKey (2, 4800, 48000.0), 48000.0, 16);

    struct Case
    {
        std::vector<const char*> arguments;
        bool saysFocusOff;
    };

    const Case cases[] = {
        { { "--engine", "live" }, false },
        { { "--engine", "live", "--set", "focus=on" }, false },
        { { "--engine", "live", "--set", "focus=off" }, true },
        { { "--engine", "live", "--set", "focus=0" }, true },
        { { "--engine", ids::mix, "--set", "focus=off" }, false },
    };

    for (const auto& c : cases)
    {
        juce::StringArray arguments { path ("track.wav"), path ("key.wav"), "-o", path ("out.wav") };
        juce::String description;

        for (const auto* argument : c.arguments)
        {
            arguments.add (argument);
            description << argument << " ";
        }

        const auto run = render (arguments);
        ASSERT_EQ (run.status, 0) << description << run.output;
        EXPECT_TRUE (run.output.contains (" engine")) << description << run.output;
        EXPECT_EQ (run.output.contains ("Focus off"), c.saysFocusOff) << description << run.output;
    }
}

TEST_F (RenderTool, PresetsByNameIndexUserFileAndState)
{
    const auto track = writeAudio (file ("track.wav"), noise (2, 9600, 8, 0.5f), 48000.0, floatBits);
    writeAudio (file ("key.wav"), burstyKey (1, 9600, 48000.0), 48000.0, 16);

    const auto renderWith = [&] (const juce::StringArray& options)
    {
        juce::StringArray arguments { path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "-q" };
        arguments.addArray (options);
        const auto run = render (arguments);
        EXPECT_EQ (run.status, 0) << arguments.joinIntoString (" ") << run.output;
        return readAudio (file ("out.wav"));
    };

    const auto sameAudio = [] (const Audio& a, const Audio& b)
    {
        if (a.length() != b.length() || a.channels() != b.channels())
            return false;

        for (int ch = 0; ch < a.channels(); ++ch)
            if (std::memcmp (a.samples.getReadPointer (ch), b.samples.getReadPointer (ch), sizeof (float) * (size_t) a.length()) != 0)
                return false;

        return true;
    };

    // Factory presets by name in any case and by index are the same; two presets differ.
    const auto byName = renderWith ({ "--preset", "kick VS bass" });
    EXPECT_TRUE (sameAudio (byName, renderWith ({ "--preset", "1" })));
    EXPECT_FALSE (sameAudio (byName, renderWith ({ "--preset", "Aggressive Cut" })));

    // --set comes after the preset, whatever the order on the line.
    EXPECT_NEAR (gainOf (renderWith ({ "--set", "amount=0", "--preset", "Aggressive Cut", "--engine", "live" }), track), 1.0f, 1.0e-6f);

    // A user preset by its file name, from the user's preset folder, and a preset file by path.
    auto presets = VorenAudioProcessor::getPresetFolder();
    ASSERT_TRUE (presets.isAChildOf (folder)) << presets.getFullPathName();
    ASSERT_TRUE (presets.createDirectory());
    const juce::String untouched = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<SOUND amount=\"0.0\" output=\"-6.0\" plugin=\"Voren\" stateVersion=\"2\"/>\n";
    presets.getChildFile ("Quiet Through.voren").replaceWithText (untouched);
    file ("loose.voren").replaceWithText (untouched);
    EXPECT_NEAR (gainOf (renderWith ({ "--preset", "Quiet Through", "--engine", "live" }), track), 0.501187f, 1.0e-3f);
    EXPECT_NEAR (gainOf (renderWith ({ "--preset", path ("loose.voren"), "--engine", "live" }), track), 0.501187f, 1.0e-3f);

    const auto listed = render ({ "--list" });
    EXPECT_EQ (listed.status, 0);
    EXPECT_TRUE (listed.output.contains ("Quiet Through")) << listed.output;
    EXPECT_TRUE (listed.output.contains ("Kick vs Bass")) << listed.output;
    EXPECT_TRUE (listed.output.contains ("between 5 and 2000 ms")) << listed.output;

    // A state saved by a host, here with the LIVE engine, amount 0 and -12 dB of output.
    {
        juce::MessageManager::getInstance();
        VorenAudioProcessor processor;

        for (const auto& [id, value] : { std::pair<const char*, float> { ids::amount, 0.0f }, { ids::output, -12.0f }, { ids::engine, 0.0f } })
        {
            auto* parameter = processor.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }

        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        ASSERT_TRUE (file ("host.state").replaceWithData (blob.getData(), blob.getSize()));
    }

    EXPECT_NEAR (gainOf (renderWith ({ "--state", path ("host.state") }), track), 0.251189f, 1.0e-3f); // 10^(-12/20)
}

//==============================================================================
// The plot: a PNG of the documented size, whose heat map glows amber where Voren carved.

/** Pixels of the image that are amber like the heat map's cuts (red high, blue low). */
int amberPixels (const juce::Image& image)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto colour = image.getPixelAt (x, y);

            if (colour.getRed() > 110 && colour.getRed() > colour.getBlue() + 60 && colour.getGreen() > colour.getBlue())
                ++count;
        }

    return count;
}

TEST_F (RenderTool, PlotIsAPngOfTheExpectedSize)
{
    constexpr int plotWidth = 1280, plotHeight = 720; // the documented size
    writeAudio (file ("track.wav"), noise (2, 48000, 9, 0.5f), 48000.0, 16);
    writeAudio (file ("key.wav"), burstyKey (2, 48000, 48000.0), 48000.0, 16);

    int amber[2] = {};

    for (const auto* engine : { "live", "mix" })
    {
        for (const int amount : { 0, 100 })
        {
            file ("plot.png").deleteFile();
            const auto run = render ({ path ("track.wav"), path ("key.wav"), "-o", path ("out.wav"), "--plot", path ("plot.png"), "--engine", engine, "--set", "amount=" + juce::String (amount) });
            ASSERT_EQ (run.status, 0) << run.output;

            juce::MemoryBlock png;
            ASSERT_TRUE (file ("plot.png").loadFileAsData (png));
            ASSERT_GT (png.getSize(), 33u);
            const auto* bytes = static_cast<const unsigned char*> (png.getData());
            const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
            ASSERT_EQ (std::memcmp (bytes, signature, sizeof (signature)), 0);
            ASSERT_EQ (std::memcmp (bytes + 12, "IHDR", 4), 0);
            const auto bigEndian = [bytes] (int at)
            { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
            EXPECT_EQ (bigEndian (16), plotWidth);
            EXPECT_EQ (bigEndian (20), plotHeight);

            const auto image = juce::ImageFileFormat::loadFrom (file ("plot.png"));
            ASSERT_TRUE (image.isValid()) << "JUCE cannot decode the plot";
            EXPECT_EQ (image.getWidth(), plotWidth);
            EXPECT_EQ (image.getHeight(), plotHeight);
            amber[amount == 0 ? 0 : 1] = amberPixels (image);
        }

        // At amount 0 only the colour scale and captions are amber; carving lights up the map.
        EXPECT_GT (amber[1], amber[0] + plotWidth * plotHeight / 20) << engine << ": " << amber[0] << " vs " << amber[1];
    }

    EXPECT_EQ (filesInFolder(), juce::StringArray ({ "key.wav", "out.wav", "plot.png", "track.wav" }));
}

//==============================================================================
// The demo that scripts/run renders: a kick pattern and a bass line, then the "Kick vs Bass" preset.
TEST_F (RenderTool, DemoPairRendersWithKickVsBass)
{
    const auto made = render ({ "--demo", path ("demo") });
    ASSERT_EQ (made.status, 0) << made.output;

    const auto bass = readAudio (file ("demo/bass.wav"));
    const auto kick = readAudio (file ("demo/kick.wav"));

    for (const auto* audio : { &bass, &kick })
    {
        EXPECT_EQ (audio->rate, 48000.0);
        EXPECT_GE (audio->length(), 48000 * 3);
        EXPECT_LE (audio->length(), 48000 * 10);
        EXPECT_LT (audio->samples.getMagnitude (0, audio->length()), 1.0f);
        EXPECT_GT (audio->samples.getMagnitude (0, audio->length()), 0.25f);
    }

    const auto run = render ({ path ("demo/bass.wav"), path ("demo/kick.wav"), "-o", path ("demo/bass-carved.wav"), "--preset", "Kick vs Bass", "--plot", path ("demo/bass-carved.png") });
    ASSERT_EQ (run.status, 0) << run.output;

    // One summary line, no progress bar: standard error is not a terminal here.
    EXPECT_FALSE (run.output.containsChar ('\r')) << run.output;
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trim()).size(), 1) << run.output;
    EXPECT_TRUE (run.output.contains ("preset \"Kick vs Bass\"")) << run.output;
    EXPECT_TRUE (run.output.contains ("deepest")) << run.output;

    // The kick's lows are carved out of the bass, by up to the preset's 41 % of 24 dB.
    const auto carved = readAudio (file ("demo/bass-carved.wav"));
    ASSERT_EQ (carved.channels(), bass.channels());
    EXPECT_LT (rms (carved.samples, 0, 0, bass.length()), 0.8f * rms (bass.samples, 0, 0, bass.length()));
    EXPECT_GT (rms (carved.samples, 0, 0, bass.length()), 0.1f * rms (bass.samples, 0, 0, bass.length()));
    EXPECT_TRUE (file ("demo/bass-carved.png").existsAsFile());
}
} // namespace
