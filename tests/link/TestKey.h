#pragma once

#include <array>
#include <cstdint>
#include <vector>

/** A known key signal, a function of the position each frame is stamped with, so a receiver's
    block can be checked sample for sample against the positions it asked for. */
class TestKey
{
public:
    static constexpr int channels = 2;

    /** The sample rate the tests run keys at, in Hz. */
    static constexpr double rate = 48000.0;

    /** The key's sample at a position: different on every position of a ring's length and
        on both channels, exactly representable, never zero. */
    static float sampleAt (std::int64_t position, int channel)
    {
        const auto k = (std::uint64_t) (position * 2 + channel) % 1000003u; // a prime past the ring's 2^18 * 2 frames
        return (float) (k + 1) / 1048576.0f; // a power of two: exact in float
    }

    explicit TestKey (int maxBlock = 1 << 19)
        : storage ((std::size_t) channels * (std::size_t) maxBlock)
    {
        for (int ch = 0; ch < channels; ++ch)
            pointers[(std::size_t) ch] = storage.data() + (std::size_t) ch * (std::size_t) maxBlock;
    }

    /** A block of the key starting at a position. */
    const float* const* block (std::int64_t position, int numSamples)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                pointers[(std::size_t) ch][i] = sampleAt (position + i, ch);

        return pointers.data();
    }

    /** Room for a receiver's block, filled with a value no key sample has. */
    float* const* destination (int numSamples)
    {
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                pointers[(std::size_t) ch][i] = -1.0f;

        return pointers.data();
    }

    /** Samples of the last destination that differ from the key at the positions from start. */
    int mismatches (std::int64_t start, int numSamples, int numChannels = channels) const
    {
        int count = 0;

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                count += pointers[(std::size_t) ch][i] != sampleAt (start + i, ch) ? 1 : 0;

        return count;
    }

    /** Samples of the last destination that are not zero. */
    int nonZero (int numSamples) const
    {
        int count = 0;

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                count += pointers[(std::size_t) ch][i] != 0.0f ? 1 : 0;

        return count;
    }

    float* const* data() { return pointers.data(); }

private:
    std::vector<float> storage;
    std::array<float*, channels> pointers {};
};
