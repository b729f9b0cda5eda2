#pragma once

// A scripted run for the audio-thread guard: an "audio" thread plays a track and a key through a
// processor (a hosted plug-in instance, or the product's processor itself) as a host's audio
// thread would, automating every parameter at block and at sub-block rate, while the test's own
// thread stays the message thread (it runs the message loop, restores states, changes programs,
// opens the editor). The guard is armed around each process call only, so what the run counts
// is what the code behind processBlock does on the audio thread.

#include "AudioThreadGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include <MessageLoopStep.h>

namespace audioguard
{
class AudioThreadScript
{
public:
    /** How a parameter moves: a slow sweep across its range, or steps through its states. */
    struct Automation
    {
        const char* name; // the parameter's name as the host shows it
        int periodBlocks; // host blocks for one sweep, or blocks a state is held
        int states; // 0 for a sweep; else the number of evenly spaced states
    };

    /** Every parameter of the product, each on a period of its own (primes, so the combinations
        keep changing): engine switches about every 150 blocks, lookahead every 110, and the
        switches (listen, delta, bypass, perceptual, focus) and the mode stepping through their
        states. */
    static std::vector<Automation> everyParameter()
    {
        return {
            { "Amount", 97, 0 },
            { "Attack", 89, 0 },
            { "Release", 83, 0 },
            { "Low-Cut", 79, 0 },
            { "High-Cut", 73, 0 },
            { "Release Tilt", 71, 0 },
            { "Mode", 37, 5 },
            { "SC Listen", 53, 2 },
            { "Engine", 151, 2 },
            { "Mix", 67, 0 },
            { "Perceptual (ISO 226)", 29, 2 },
            { "Delta", 61, 2 },
            { "SC Trim", 59, 0 },
            { "Output", 47, 0 },
            { "Bypass", 113, 2 },
            { "Lookahead", 109, 3 },
            { "Focus", 43, 2 },
        };
    }

    struct Options
    {
        int blockSize = 512; // the size the processor was prepared for: no block is larger
        double sampleRate = 48000.0;

        /** True when the script stands in for the format wrapper (the processor driven directly):
            values then reach the processor inside the armed process call, with host
            notification, as JUCE's VST3 wrapper delivers them in process(). False for a hosted
            plug-in, whose host hands values to the plug-in's own wrapper with the next call. */
        bool deliverInsideProcess = false;

        /** Called on the audio thread at the start of a block when a program change was asked
            for with changeProgram(), inside the host's lock but not armed: a call that stands
            for the plug-in's own work arms the guard itself. */
        std::function<void (int program)> programChangeOnAudioThread;
    };

    AudioThreadScript (juce::AudioProcessor& processorToPlay, Options options)
        : processor (processorToPlay), opts (std::move (options))
    {
        for (const auto& automation : everyParameter())
        {
            for (auto* parameter : processor.getParameters())
            {
                if (parameter->getName (128) == automation.name)
                {
                    automated.push_back ({ automation, parameter });
                    break;
                }
            }
        }

        const auto channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        block.setSize (channels, opts.blockSize);
        signal.setSize (4, signalLength);

        juce::Random random (17);

        for (int i = 0; i < signalLength; ++i)
        {
            // A track (two bands of noise-modulated tones) and a key that comes and goes.
            const auto t = (double) i / opts.sampleRate;
            const auto gate = std::fmod (t, 0.5) < 0.2 ? 1.0f : 0.05f;
            const auto track = 0.3f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t) + 0.1f * (random.nextFloat() - 0.5f);
            const auto key = gate * (0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 90.0 * t) + 0.3f * (random.nextFloat() - 0.5f));
            signal.setSample (0, i, track);
            signal.setSample (1, i, 0.8f * track);
            signal.setSample (2, i, key);
            signal.setSample (3, i, 0.9f * key);
        }
    }

    ~AudioThreadScript() { stop(); }

    /** The parameters found by name and automated. */
    int automatedCount() const { return (int) automated.size(); }

    /** Starts the audio thread. */
    void start()
    {
        stopping = false;
        audio = std::thread ([this]
                             { run(); });
    }

    /** Stops the audio thread and waits for it. */
    void stop()
    {
        stopping = true;

        if (audio.joinable())
            audio.join();
    }

    /** Runs the message loop for ms milliseconds while the audio plays. */
    static void runMessageLoop (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    /** Asks the audio thread to change the program at its next block; returns when it has. */
    void changeProgram (int program)
    {
        programRequest = program;

        while (programRequest.load() >= 0 && audio.joinable())
            runMessageLoop (2);
    }

    /** Stops or resumes the automation (the audio plays on either way). */
    void setAutomating (bool shouldAutomate) { automating = shouldAutomate; }

    long blocks() const { return blockCount.load(); }
    long processCalls() const { return processCallCount.load(); }
    long subBlockRuns() const { return subBlockCount.load(); }

    /** The distinct latencies the processor reported to the audio thread during the run (engine
        and lookahead changes show here). */
    std::set<int> latenciesSeen() const
    {
        const juce::SpinLock::ScopedLockType hold (latencyLock);
        return latencies;
    }

private:
    struct Automated
    {
        Automation automation;
        juce::AudioProcessorParameter* parameter;
    };

    static constexpr int signalLength = 48000; // one second, looped

    /** The value of an automation at a position given in host blocks (fractional inside a block). */
    static float valueAt (const Automation& automation, double blockPosition)
    {
        if (automation.states == 0)
            return 0.5f + 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * blockPosition / automation.periodBlocks);

        const auto state = (long) (blockPosition / automation.periodBlocks) % automation.states;
        return automation.states > 1 ? (float) state / (float) (automation.states - 1) : 0.0f;
    }

    void setAll (double blockPosition, bool continuousOnly)
    {
        if (! automating.load())
            return;

        for (auto& [automation, parameter] : automated)
        {
            if (continuousOnly && automation.states != 0)
                continue;

            const auto value = valueAt (automation, blockPosition);

            if (parameter->getValue() == value)
                continue;

            if (opts.deliverInsideProcess)
                parameter->setValueNotifyingHost (value);
            else
                parameter->setValue (value);
        }
    }

    void processPiece (int offset, int length, double blockPosition, bool continuousOnly)
    {
        juce::AudioBuffer<float> piece (block.getArrayOfWritePointers(), block.getNumChannels(), offset, length);

        // The host's own lock around its call, as JUCE's AudioProcessorPlayer takes it: not the
        // plug-in's doing, so outside the armed stretch.
        const juce::ScopedLock hostLock (processor.getCallbackLock());

        if (! opts.deliverInsideProcess)
            setAll (blockPosition, continuousOnly);

        {
            const ScopedArm armed;

            if (opts.deliverInsideProcess)
                setAll (blockPosition, continuousOnly);

            processor.processBlock (piece, midi);
        }

        processCallCount.fetch_add (1);
    }

    void run()
    {
        // Host block sizes: the prepared size, odd ones, a single sample.
        const int sizes[] { opts.blockSize, 1, 31, opts.blockSize, 100, 333, opts.blockSize / 2, 7 };
        // Sub-block pieces inside one host block: control periods and odd lengths.
        const int pieces[] { 32, 32, 7, 25, 64, 1, 95, 30 };
        long position = 0;

        while (! stopping.load())
        {
            const auto index = blockCount.load();
            const auto length = std::min (opts.blockSize, sizes[(size_t) index % std::size (sizes)]);

            if (const auto program = programRequest.load(); program >= 0)
            {
                if (opts.programChangeOnAudioThread)
                {
                    const juce::ScopedLock hostLock (processor.getCallbackLock());
                    opts.programChangeOnAudioThread (program);
                }

                programRequest = -1;
            }

            for (int ch = 0; ch < block.getNumChannels(); ++ch)
            {
                const auto source = ch < 4 ? ch : ch % 2;

                for (int i = 0; i < length; ++i)
                    block.setSample (ch, i, signal.getSample (source, (int) ((position + i) % signalLength)));
            }

            // Every fifth block at sub-block rate: the sweeps move before each piece.
            if (index % 5 == 4 && length >= 64)
            {
                int offset = 0;

                for (size_t p = 0; offset < length; ++p)
                {
                    const auto n = std::min (pieces[p % std::size (pieces)], length - offset);
                    processPiece (offset, n, (double) index + (double) offset / length, p > 0);
                    offset += n;
                }

                subBlockCount.fetch_add (1);
            }
            else
            {
                processPiece (0, length, (double) index, false);
            }

            {
                const juce::SpinLock::ScopedLockType hold (latencyLock);
                const auto latency = processor.getLatencySamples();

                if (latencies.count (latency) == 0)
                    latencies.insert (latency);
            }

            position += length;
            blockCount.fetch_add (1);
            std::this_thread::yield();
        }
    }

    juce::AudioProcessor& processor;
    Options opts;
    std::vector<Automated> automated;
    juce::AudioBuffer<float> block, signal;
    juce::MidiBuffer midi;
    std::thread audio;
    std::atomic<bool> stopping { false }, automating { true };
    std::atomic<int> programRequest { -1 };
    std::atomic<long> blockCount { 0 }, processCallCount { 0 }, subBlockCount { 0 };
    mutable juce::SpinLock latencyLock;
    std::set<int> latencies;
};
} // namespace audioguard
