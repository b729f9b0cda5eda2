#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** KEY as the sidechain sees it: at TRACK's sample rate (resampled with JUCE's resampler when
    the file's rate differs), padded with silence where the file ends and cut at TRACK's end. */
class KeyStream
{
public:
    /** reader must outlive the stream. targetRate is TRACK's rate in Hz, targetLength TRACK's
        length in samples; from there on the stream is silent. */
    KeyStream (juce::AudioFormatReader& reader, double targetRate, juce::int64 targetLength);
    ~KeyStream();

    /** True when the file's rate differs from the target rate. */
    bool isResampled() const noexcept { return resampler != nullptr; }

    /** Channels of the file (and of the stream). */
    int getNumChannels() const noexcept { return numChannels; }

    /** Writes the next numSamples samples into dest's channels firstChannel onwards. */
    void read (juce::AudioBuffer<float>& dest, int firstChannel, int numSamples);

private:
    juce::AudioFormatReader& reader;
    std::unique_ptr<juce::AudioFormatReaderSource> source;
    std::unique_ptr<juce::ResamplingAudioSource> resampler;
    int numChannels;
    juce::int64 position = 0, length;
};
