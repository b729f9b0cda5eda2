// The soak: the processor played as a careless host and a hostile project would play it, for a
// while. An audio thread runs blocks of random sizes (1 to 8192 samples) at random sample rates
// (22.05 to 192 kHz) and bus layouts, with NaN, infinities, 1e30 and denormal bursts in the track
// and the key, random automation of every parameter and random program changes, while the test's
// own thread, the message thread, restores random, mutated and hostile state blobs, saves states,
// edits parameters, switches A/B and chooses presets. Every output sample must be finite; at the
// end the state the instance holds must save, restore into a fresh instance and save again to the
// same bytes, with the same value for every parameter.
//
// A few seconds by default; VOREN_SOAK_SECONDS=600 runs it for ten minutes, VOREN_SOAK_SEED=<n>
// repeats the random choices of a run (the threads' interleaving differs from run to run).

#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>

#include <MessageLoopStep.h>

namespace ids = voren::ids;

namespace
{
constexpr double defaultSeconds = 4.0; // the suite's run: a few sessions of every kind
constexpr int largestBlock = 8192; // the largest host block the soak plays
constexpr double lowestRate = 22050.0; // the sample rates the soak plays between
constexpr double highestRate = 192000.0;
constexpr double commonRates[] { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

struct SoakSettings
{
    double seconds = defaultSeconds;
    juce::int64 seed = 0;
};

SoakSettings settingsFromEnvironment()
{
    SoakSettings settings;
    const auto seconds = juce::SystemStats::getEnvironmentVariable ("VOREN_SOAK_SECONDS", {});
    const auto seed = juce::SystemStats::getEnvironmentVariable ("VOREN_SOAK_SEED", {});

    if (seconds.getDoubleValue() > 0.0)
        settings.seconds = seconds.getDoubleValue();

    settings.seed = seed.isNotEmpty() ? seed.getLargeIntValue() : juce::Time::currentTimeMillis();
    return settings;
}

/** Delivers what is pending on the message thread (timers, async updates). */
void pumpMessages()
{
    for (int i = 0; i < 1000; ++i) // a bound against a message that keeps posting itself
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            return;
}

void pumpMessagesFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

    while (juce::Time::getMillisecondCounter() < end)
    {
        pumpMessages();
        juce::Thread::sleep (1);
    }
}

/** The blob form of a state: magic, length, the XML text and a zero byte. */
juce::MemoryBlock rawBlobOf (const juce::String& xmlText)
{
    juce::MemoryBlock blob;

    {
        juce::MemoryOutputStream out (blob, false);
        out.writeInt (0x21324356); // "VC2!"
        out.writeInt (0);
        out << xmlText;
        out.writeByte (0);
    }

    const auto length = (juce::uint32) (blob.getSize() - 9);
    blob.copyFrom (&length, 4, 4);
    return blob;
}

/** The framework's timer thread, which the soak's message loop starts, is stopped after the last
    test, before the program's static objects go (it would otherwise still run while they do). */
struct FrameworkShutdown : ::testing::Environment
{
    void TearDown() override
    {
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
};

[[maybe_unused]] ::testing::Environment* const frameworkShutdown = ::testing::AddGlobalTestEnvironment (new FrameworkShutdown);

//==============================================================================
/** The blobs the message thread restores: saved by another instance, such blobs damaged byte by
    byte, XML with hostile values, and noise. */
class BlobMaker
{
public:
    explicit BlobMaker (juce::int64 seed)
        : random (seed) {}

    juce::MemoryBlock next (VorenAudioProcessor& soaked)
    {
        switch (random.nextInt (6))
        {
            case 0:
                return savedByDonor();
            case 1:
                return damaged (savedByDonor());
            case 2:
            {
                juce::MemoryBlock own;
                soaked.getStateInformation (own);
                return damaged (own);
            }
            case 3:
                return rawBlobOf (hostileXml());
            case 4:
                return damaged (rawBlobOf (hostileXml()));
            default:
                return noise();
        }
    }

private:
    /** A state of a second instance with random values, program, name and A/B slots. */
    juce::MemoryBlock savedByDonor()
    {
        if (random.nextInt (4) == 0)
            donor.applyPreset (random.nextInt (12) - 2);

        for (auto* parameter : donor.getParameters())
            if (random.nextBool())
                parameter->setValueNotifyingHost (randomNormalised());

        if (random.nextInt (3) == 0)
            donor.selectSoundSlot (random.nextInt (3));

        for (auto* parameter : donor.getParameters())
            if (random.nextInt (3) == 0)
                parameter->setValueNotifyingHost (randomNormalised());

        donor.editorWidth.store (random.nextInt (3000) - 500);
        juce::MemoryBlock blob;
        donor.getStateInformation (blob);
        return blob;
    }

    float randomNormalised()
    {
        switch (random.nextInt (5))
        {
            case 0:
                return 0.0f;
            case 1:
                return 1.0f;
            default:
                return random.nextFloat();
        }
    }

    juce::MemoryBlock damaged (juce::MemoryBlock blob)
    {
        const int damages = 1 + random.nextInt (6);

        for (int d = 0; d < damages && blob.getSize() > 0; ++d)
        {
            const auto size = (int) blob.getSize();
            const int at = random.nextInt (size);
            auto* bytes = static_cast<juce::uint8*> (blob.getData());

            switch (random.nextInt (6))
            {
                case 0:
                    bytes[at] ^= (juce::uint8) (1 << random.nextInt (8));
                    break;
                case 1:
                    bytes[at] = (juce::uint8) random.nextInt (256);
                    break;
                case 2:
                    blob.setSize ((size_t) at);
                    break;
                case 3:
                {
                    juce::MemoryBlock inserted ((size_t) (1 + random.nextInt (64)));

                    for (size_t i = 0; i < inserted.getSize(); ++i)
                        inserted[i] = (char) random.nextInt (256);

                    blob.insert (inserted.getData(), inserted.getSize(), (size_t) at);
                    break;
                }
                case 4:
                {
                    // The header's length: zero, huge, negative, or one off.
                    const juce::uint32 lengths[] { 0u, 0x7fffffffu, 0xffffffffu, (juce::uint32) size - 8u, (juce::uint32) size };
                    const auto length = lengths[random.nextInt (5)];

                    if (size >= 8)
                        blob.copyFrom (&length, 4, 4);

                    break;
                }
                default:
                {
                    // A piece of itself appended: copied out first, as appending reallocates.
                    const auto start = random.nextInt (size);
                    const auto length = random.nextInt (std::min (256, size - start) + 1);
                    const juce::MemoryBlock piece (static_cast<const char*> (blob.getData()) + start, (size_t) length);
                    blob.append (piece.getData(), piece.getSize());
                    break;
                }
            }
        }

        return blob;
    }

    juce::String hostileNumber()
    {
        const char* const texts[] { "nan", "-nan", "inf", "-inf", "1e30", "-1e30", "1e-45", "1e308", "-0", "", "abc", "0x10", "99999999999999999999", "-2147483649", "7.5", "  3  " };
        return random.nextInt (4) == 0 ? juce::String (random.nextDouble() * 4000.0 - 2000.0) : juce::String (texts[random.nextInt ((int) std::size (texts))]);
    }

    juce::String hostileText()
    {
        const char* const texts[] { "", "Kick vs Bass", "<&>\"'", "\xc3\xa9t\xc3\xa9", "tab\there", "line\nbreak", "    ", "x\x01y" };
        juce::String text (juce::CharPointer_UTF8 (texts[random.nextInt ((int) std::size (texts))]));

        if (random.nextInt (5) == 0)
            text = text.paddedRight ('#', random.nextInt (3000));

        return text;
    }

    juce::String hostileXml()
    {
        const char* const ids[] { ids::amount, ids::attack, ids::release, ids::lowcut, ids::highcut, ids::tilt, ids::mode, ids::listen, ids::engine, ids::mix, ids::psycho, ids::delta, ids::intrim, ids::output, ids::bypass, ids::lookahead, ids::focus, "nonsense", "" };
        const char* const roots[] { "PARAMETERS", "parameters", "SOUND", "PARAM" };

        juce::XmlElement root (random.nextInt (8) == 0 ? roots[random.nextInt (4)] : "PARAMETERS");

        for (auto* attribute : { "stateVersion", "program", "editorWidth", "abSlot", "userPreset", "somethingElse" })
            if (random.nextInt (3) != 0)
                root.setAttribute (attribute, hostileNumber());

        if (random.nextBool())
            root.setAttribute ("presetName", hostileText());

        for (int i = random.nextInt (25); --i >= 0;)
        {
            auto* param = root.createNewChildElement (random.nextInt (10) == 0 ? "SOUND" : "PARAM");

            if (random.nextInt (8) != 0)
                param->setAttribute ("id", ids[random.nextInt ((int) std::size (ids))]);

            if (random.nextInt (8) != 0)
                param->setAttribute ("value", hostileNumber());
        }

        for (int i = random.nextInt (4); --i >= 0;)
        {
            auto* sound = root.createNewChildElement ("SOUND");

            if (random.nextBool())
                sound->setAttribute ("slot", hostileNumber());

            for (int j = random.nextInt (16); --j >= 0;)
                if (juce::String id (ids[random.nextInt ((int) std::size (ids))]); id.isNotEmpty())
                    sound->setAttribute (id, hostileNumber());

            if (random.nextInt (4) == 0)
                sound->createNewChildElement ("SOUND")->setAttribute (ids::amount, hostileNumber());
        }

        return root.toString (juce::XmlElement::TextFormat().singleLine());
    }

    juce::MemoryBlock noise()
    {
        juce::MemoryBlock blob ((size_t) random.nextInt (2048));

        for (size_t i = 0; i < blob.getSize(); ++i)
            blob[i] = (char) random.nextInt (256);

        if (blob.getSize() >= 8 && random.nextBool())
        {
            const juce::uint32 magic = 0x21324356;
            blob.copyFrom (&magic, 0, 4);
        }

        return blob;
    }

    juce::Random random;
    VorenAudioProcessor donor;
};

//==============================================================================
/** The audio thread of one session: blocks, bursts, automation and program changes until told
    to stop or until an output sample is not finite. */
class AudioSession
{
public:
    AudioSession (VorenAudioProcessor& p, juce::int64 seed, int maxBlock, int mainChannels, int sidechainChannels)
        : processor (p), random (seed), preparedBlock (maxBlock), mains (mainChannels), sides (sidechainChannels)
    {
        thread = std::thread ([this]
                              { run(); });
    }

    ~AudioSession() { stop(); }

    void stop()
    {
        running.store (false);

        if (thread.joinable())
            thread.join();
    }

    /** True once an output sample was not finite (the audio thread then stops). */
    bool faulted() const { return faultSeen.load(); }

    /** Where the first sample that was not finite came; read it after stop(). */
    juce::String fault() const { return faultText; }

    int blocksPlayed() const { return blocks.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> storage (mains + sides, largestBlock);
        juce::MidiBuffer midi;
        const auto& parameters = processor.getParameters();

        while (running.load())
        {
            const int n = nextBlockSize();
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), mains + sides, n);

            for (int ch = 0; ch < mains + sides; ++ch)
                fill (block.getWritePointer (ch), n, ch < mains ? 0.3f : 0.5f);

            if (random.nextInt (3) == 0)
            {
                // Automation as a host plays it: on this thread, without gestures.
                for (int i = 1 + random.nextInt (3); --i >= 0;)
                {
                    auto* parameter = parameters[random.nextInt (parameters.size())];
                    parameter->setValueNotifyingHost (random.nextInt (4) == 0 ? (float) random.nextInt (2) : random.nextFloat());
                }
            }

            if (random.nextInt (100) == 0)
                processor.setCurrentProgram (random.nextInt (16) - 4);

            if (random.nextInt (500) == 0)
                processor.reset();

            processor.processBlock (block, midi);

            for (int ch = 0; ch < mains; ++ch)
            {
                const float* samples = block.getReadPointer (ch);

                for (int i = 0; i < n; ++i)
                {
                    if (! std::isfinite (samples[i]))
                    {
                        faultText = "sample " + juce::String (i) + " of channel " + juce::String (ch) + " in block "
                                    + juce::String (blocks.load()) + " (" + juce::String (n) + " samples) is " + juce::String (samples[i]);

                        // What the engine carved with, for the report.
                        for (auto* parameter : processor.getParameters())
                            faultText << "\n  " << parameter->getName (32) << " = " << parameter->getCurrentValueAsText();

                        faultSeen.store (true);
                        running.store (false);
                        return;
                    }
                }
            }

            blocks.fetch_add (1);
        }
    }

    int nextBlockSize()
    {
        switch (random.nextInt (20))
        {
            case 0:
                return 1;
            case 1:
                return preparedBlock;
            case 2:
                return 1 + random.nextInt (largestBlock); // larger than the host announced
            default:
                return 1 + random.nextInt (preparedBlock);
        }
    }

    /** Noise at level, now and then with a burst of NaN, infinities, 1e30 or denormals. */
    void fill (float* samples, int n, float level)
    {
        for (int i = 0; i < n; ++i)
            samples[i] = level * (2.0f * random.nextFloat() - 1.0f);

        if (random.nextInt (12) != 0)
            return;

        constexpr float bursts[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f, 1.0e-40f, std::numeric_limits<float>::max() };
        const float value = bursts[random.nextInt ((int) std::size (bursts))];
        const int start = random.nextInt (n);
        const int length = 1 + random.nextInt (n - start);
        const bool alternate = random.nextBool();

        for (int i = start; i < start + length; ++i)
            samples[i] = alternate && (i & 1) != 0 ? -value : value;
    }

    VorenAudioProcessor& processor;
    juce::Random random;
    const int preparedBlock, mains, sides;
    std::atomic<bool> running { true }, faultSeen { false };
    std::atomic<int> blocks { 0 };
    juce::String faultText;
    std::thread thread;
};

double randomRate (juce::Random& random)
{
    if (random.nextBool())
        return commonRates[random.nextInt ((int) std::size (commonRates))];

    return lowestRate + random.nextDouble() * (highestRate - lowestRate);
}

/** Block sizes a host announces, spread evenly over their octaves from 1 to 8192. */
int randomMaxBlock (juce::Random& random)
{
    return juce::jlimit (1, largestBlock, (int) std::exp2 (random.nextDouble() * std::log2 ((double) largestBlock)));
}

float plainValue (const juce::AudioProcessorParameter* parameter)
{
    const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
    return ranged != nullptr ? ranged->convertFrom0to1 (ranged->getValue()) : parameter->getValue();
}
} // namespace

TEST (Soak, RandomHostRandomAudioAndHostileStatesKeepTheOutputFiniteAndTheStateExact)
{
    const auto settings = settingsFromEnvironment();
    std::printf ("soak: %.0f s, seed %lld (VOREN_SOAK_SEED=%lld repeats the choices)\n", settings.seconds, (long long) settings.seed, (long long) settings.seed);
    SCOPED_TRACE ("VOREN_SOAK_SEED=" + juce::String (settings.seed));

    juce::MessageManager::getInstance();
    juce::Random random (settings.seed);
    BlobMaker blobs (settings.seed + 1);
    VorenAudioProcessor processor;

    const auto end = juce::Time::getMillisecondCounterHiRes() + settings.seconds * 1000.0;
    int sessions = 0, restores = 0, blocks = 0;

    while (juce::Time::getMillisecondCounterHiRes() < end)
    {
        // Between sessions, as a host between playbacks: a bus layout, a rate and a block size.
        const auto main = random.nextBool() ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
        const juce::AudioChannelSet sidechains[] { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), juce::AudioChannelSet::disabled() };
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (main);
        layout.inputBuses.add (sidechains[random.nextInt (3)]);
        layout.outputBuses.add (main);
        ASSERT_TRUE (processor.setBusesLayout (layout));

        const double rate = randomRate (random);
        const int maxBlock = randomMaxBlock (random);
        SCOPED_TRACE ("session " + juce::String (sessions) + " at " + juce::String (rate) + " Hz, blocks up to " + juce::String (maxBlock));
        processor.prepareToPlay (rate, maxBlock);

        const int mains = processor.getChannelCountOfBus (true, 0);
        const int sides = processor.getBus (true, 1)->isEnabled() ? processor.getChannelCountOfBus (true, 1) : 0;
        AudioSession audio (processor, settings.seed + 2 + sessions, maxBlock, mains, sides);

        const auto sessionEnd = std::min (end, juce::Time::getMillisecondCounterHiRes() + 200.0 + random.nextDouble() * 800.0);

        while (juce::Time::getMillisecondCounterHiRes() < sessionEnd && ! audio.faulted())
        {
            switch (random.nextInt (10))
            {
                case 0:
                case 1:
                case 2:
                {
                    const auto blob = blobs.next (processor);
                    processor.setStateInformation (blob.getData(), (int) blob.getSize());
                    ++restores;
                    break;
                }
                case 3:
                {
                    juce::MemoryBlock saved;
                    processor.getStateInformation (saved);
                    EXPECT_GT (saved.getSize(), 8u);
                    break;
                }
                case 4:
                case 5:
                {
                    // An edit in the editor: a gesture on the message thread.
                    auto* parameter = processor.getParameters()[random.nextInt (processor.getParameters().size())];
                    parameter->beginChangeGesture();
                    parameter->setValueNotifyingHost (random.nextFloat());
                    parameter->endChangeGesture();
                    break;
                }
                case 6:
                    processor.applyPreset (random.nextInt (16) - 4);
                    break;
                case 7:
                    processor.selectSoundSlot (random.nextInt (2));
                    break;
                default:
                    break;
            }

            pumpMessages();
            juce::Thread::sleep (random.nextInt (3));
        }

        audio.stop();
        ASSERT_TRUE (audio.fault().isEmpty()) << audio.fault();
        blocks += audio.blocksPlayed();
        ++sessions;

        if (random.nextInt (4) == 0)
            processor.releaseResources();
    }

    std::printf ("soak: %d sessions, %d blocks, %d states restored while playing\n", sessions, blocks, restores);

    // Whatever the instance ends with: what it saves restores into a fresh instance, which saves
    // it again to the same bytes and holds every parameter at the same plain value.
    pumpMessagesFor (10 * VorenAudioProcessor::programNoticeMs);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    VorenAudioProcessor fresh;
    fresh.setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock savedAgain;
    fresh.getStateInformation (savedAgain);

    const auto text = [] (const juce::MemoryBlock& blob)
    { return blob.getSize() > 8 ? juce::String::fromUTF8 (static_cast<const char*> (blob.getData()) + 8, (int) blob.getSize() - 8) : juce::String(); };

    EXPECT_TRUE (saved == savedAgain) << "saved:\n"
                                      << text (saved) << "\nrestored and saved again:\n"
                                      << text (savedAgain);

    const auto& original = processor.getParameters();
    const auto& restored = fresh.getParameters();
    ASSERT_EQ (original.size(), restored.size());

    for (int i = 0; i < original.size(); ++i)
        EXPECT_EQ (plainValue (restored[i]), plainValue (original[i])) << original[i]->getName (64);

    EXPECT_EQ (fresh.getCurrentProgram(), processor.getCurrentProgram());
    EXPECT_EQ (fresh.getPresetName(), processor.getPresetName());
    EXPECT_EQ (fresh.isUserPresetActive(), processor.isUserPresetActive());
    EXPECT_EQ (fresh.activeSlot.load(), processor.activeSlot.load());
    EXPECT_EQ (fresh.editorWidth.load(), processor.editorWidth.load());
}
