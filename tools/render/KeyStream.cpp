/*
 * Delivers the key in consecutive blocks, read directly or pulled through a resampler. The
 * resampler keeps its own place in the file, so read() must be called in order, without gaps or
 * repeats.
 */
#include "KeyStream.h"

namespace
{
constexpr int resamplerBlockSize = 4096; // the block the resampler expects; any other works too
}

KeyStream::KeyStream (juce::AudioFormatReader& keyReader, double targetRate, juce::int64 targetLength)
    : reader (keyReader)
    , numChannels ((int) keyReader.numChannels)
    , length (targetLength)
{
    if (reader.sampleRate != targetRate)
    {
        source = std::make_unique<juce::AudioFormatReaderSource> (&reader, false);
        resampler = std::make_unique<juce::ResamplingAudioSource> (source.get(), false, numChannels);
        // Source samples used per output sample: 44100 Hz into 48000 Hz gives 0.91875.
        resampler->setResamplingRatio (reader.sampleRate / targetRate);
        resampler->prepareToPlay (resamplerBlockSize, targetRate);
    }
}

KeyStream::~KeyStream()
{
    if (resampler != nullptr)
        resampler->releaseResources();
}

void KeyStream::read (juce::AudioBuffer<float>& dest, int firstChannel, int numSamples)
{
    // With length 1000, position 900 and numSamples 256, 100 samples are read and 156 cleared;
    // past the end the negative difference becomes 0.
    const int available = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, length - position);
    // Refers to dest's own channels, so nothing is copied.
    juce::AudioBuffer<float> view (dest.getArrayOfWritePointers() + firstChannel, numChannels, numSamples);

    if (available > 0)
    {
        if (resampler != nullptr)
            resampler->getNextAudioBlock (juce::AudioSourceChannelInfo (&view, 0, available));
        else
            reader.read (&view, 0, available, position, true, true);
    }

    // Past TRACK's end the key is cut: the engine's tail hears silence.
    view.clear (available, numSamples - available);
    position += numSamples;
}
