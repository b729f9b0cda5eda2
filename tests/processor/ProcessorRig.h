#pragma once

#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace testRig
{
using Set = juce::AudioChannelSet;

/** A processor with a chosen layout, driven offline as a host would drive it. The test thread is
    the message thread, so an engine change is requested the way the editor requests it. */
struct Rig
{
    explicit Rig (double rate = 48000.0, int blockSize = 512, Set main = Set::stereo(), Set sidechain = Set::stereo())
        : sampleRate (rate)
    {
        juce::MessageManager::getInstance();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (main);
        layout.inputBuses.add (sidechain);
        layout.outputBuses.add (main);
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (rate, blockSize);
    }

    void set (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }

    int mainChannels() const { return processor.getChannelCountOfBus (true, 0); }
    int sidechainChannels() const { return processor.getBus (true, 1)->isEnabled() ? processor.getChannelCountOfBus (true, 1) : 0; }

    /** Runs track (and key, if the layout has a sidechain) through the processor in blocks whose
        sizes come from nextBlock, and returns the output. */
    template <typename NextBlock>
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& track, const juce::AudioBuffer<float>* key, NextBlock nextBlock)
    {
        const int total = track.getNumSamples();
        const int main = mainChannels(), side = sidechainChannels();
        juce::AudioBuffer<float> out (main, total);
        juce::MidiBuffer midi;

        for (int pos = 0; pos < total;)
        {
            const int n = std::min (nextBlock(), total - pos);
            juce::AudioBuffer<float> block (main + side, n);

            for (int ch = 0; ch < main; ++ch)
                block.copyFrom (ch, 0, track, std::min (ch, track.getNumChannels() - 1), pos, n);

            for (int ch = 0; ch < side; ++ch)
            {
                if (key != nullptr)
                    block.copyFrom (main + ch, 0, *key, std::min (ch, key->getNumChannels() - 1), pos, n);
                else
                    block.clear (main + ch, 0, n);
            }

            processor.processBlock (block, midi);

            for (int ch = 0; ch < main; ++ch)
                out.copyFrom (ch, pos, block, ch, 0, n);

            pos += n;
        }

        return out;
    }

    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& track, const juce::AudioBuffer<float>* key = nullptr, int blockSize = 512)
    {
        return run (track, key, [blockSize] { return blockSize; });
    }

    double sampleRate;
    VorenAudioProcessor processor;
};
} // namespace testRig
