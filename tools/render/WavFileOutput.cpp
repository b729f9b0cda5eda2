#include "WavFileOutput.h"

#include "RenderError.h"

#include <cmath>

namespace
{
constexpr int floatBits = 32; // JUCE's WAV writer stores 32-bit samples as float
constexpr int maximumChannels = 2; // TRACK is mono or stereo
constexpr int ringBlockSize = 8192; // samples per channel handed to the writing thread at a time
constexpr int ringBlocks = 16; // blocks the writing thread may fall behind: 2.7 s at 48 kHz
} // namespace

WavFileOutput::WavFileOutput (const juce::File& targetFile, double sampleRate, int channels, int bits)
    : target (targetFile)
    , temporary (targetFile, juce::TemporaryFile::useHiddenFile)
    , numChannels (channels)
    , bitsPerSample (bits)
    , ring (channels, ringBlockSize, ringBlocks)
{
    jassert (numChannels >= 1 && numChannels <= maximumChannels);

    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (! stream->openedOk())
        throw RenderError (RenderError::badOutput, "cannot write in " + target.getParentDirectory().getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    const auto layout = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, layout, bitsPerSample, {}, 0));

    if (writer == nullptr)
        throw RenderError (RenderError::failed, "cannot write a " + juce::String (bitsPerSample) + "-bit WAV file at " + juce::String (sampleRate) + " Hz");

    stream.release(); // the writer owns it now

    if (bitsPerSample != floatBits)
        quantised.resize ((size_t) (numChannels * ringBlockSize));

    writing = std::thread (&WavFileOutput::writeBlocks, this);
}

WavFileOutput::~WavFileOutput()
{
    // Not committed: drop what is queued, then close the temporary file before TemporaryFile
    // deletes it.
    ring.abandon();

    if (writing.joinable())
        writing.join();

    writer.reset();
}

void WavFileOutput::write (const juce::AudioBuffer<float>& buffer, int start, int numSamples)
{
    jassert (buffer.getNumChannels() >= numChannels);

    for (int done = 0; done < numSamples;)
    {
        auto* block = ring.beginPush();

        if (block == nullptr)
            rethrowFailure();

        const int count = std::min (ring.getBlockSize(), numSamples - done);

        for (int c = 0; c < numChannels; ++c)
            block->copyFrom (c, 0, buffer, c, start + done, count);

        ring.endPush (count);
        done += count;
    }
}

void WavFileOutput::writeBlocks()
{
    try
    {
        int numSamples = 0;

        while (auto* block = ring.beginPop (numSamples))
        {
            writeNow (*block, numSamples);
            ring.endPop();
        }
    }
    catch (...)
    {
        failure = std::current_exception();
        ring.abandon();
    }
}

void WavFileOutput::rethrowFailure()
{
    if (writing.joinable())
        writing.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);

    throw RenderError (RenderError::failed, "writing " + target.getFullPathName() + " stopped");
}

void WavFileOutput::writeNow (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    const auto refuse = [this]
    { throw RenderError (RenderError::failed, "writing " + temporary.getFile().getFullPathName() + " failed (disk full?)"); };

    if (bitsPerSample == floatBits)
    {
        const float* channels[maximumChannels + 1] = {};

        for (int c = 0; c < numChannels; ++c)
            channels[c] = buffer.getReadPointer (c);

        // JUCE's writer takes float samples through its int pointer interface.
        if (! writer->write (reinterpret_cast<const int**> (channels), numSamples))
            refuse();

        return;
    }

    // Integer samples: round to the nearest step of 2^-(bits - 1), clip to the format's range, and
    // hand them on left-justified in 32 bits, as JUCE's writers expect.
    const double scale = std::ldexp (1.0, bitsPerSample - 1);
    const double highest = scale - 1.0;
    const int shift = 32 - bitsPerSample;
    const int* channels[maximumChannels + 1] = {};

    for (int c = 0; c < numChannels; ++c)
    {
        const float* in = buffer.getReadPointer (c);
        int* out = quantised.data() + c * ringBlockSize;

        for (int i = 0; i < numSamples; ++i)
        {
            double q = std::nearbyint ((double) in[i] * scale);

            if (std::isnan (q))
                q = 0.0;

            if (q > highest || q < -scale)
            {
                ++clippedSamples;
                q = juce::jlimit (-scale, highest, q);
            }

            out[i] = (int) ((juce::int64) q * ((juce::int64) 1 << shift));
        }

        channels[c] = out;
    }

    if (! writer->write (channels, numSamples))
        refuse();
}

void WavFileOutput::commit()
{
    ring.close();

    if (writing.joinable())
        writing.join();

    if (failure != nullptr)
        std::rethrow_exception (failure);

    writer->flush();
    writer.reset(); // writes the final header and closes the file

    if (! temporary.overwriteTargetFileWithTemporary())
        throw RenderError (RenderError::failed, "cannot move the finished file to " + target.getFullPathName());
}
