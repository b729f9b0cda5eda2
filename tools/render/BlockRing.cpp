/*
 * Passes preallocated audio buffers between two threads through a circular index. Starting at
 * first, count slots are filled; the mutex guards these indices, the lengths and closed, but not
 * the samples, which are touched outside the lock between a begin call and its end call.
 */
#include "BlockRing.h"

BlockRing::BlockRing (int numChannels, int samplesPerBlock, int numBlocks)
    : lengths ((size_t) numBlocks, 0)
    , blockSize (samplesPerBlock)
{
    for (int i = 0; i < numBlocks; ++i)
        blocks.emplace_back (numChannels, samplesPerBlock);
}

juce::AudioBuffer<float>* BlockRing::beginPush()
{
    std::unique_lock<std::mutex> lock (mutex);
    changed.wait (lock, [this]
                  { return closed || count < blocks.size(); });
    return closed ? nullptr : &blocks[(first + count) % blocks.size()];
}

void BlockRing::endPush (int numSamples)
{
    {
        const std::lock_guard<std::mutex> lock (mutex);

        if (closed)
            return;

        // With 8 blocks, first 6 and count 3, the slot is (6 + 3) % 8 = 1.
        lengths[(first + count) % blocks.size()] = numSamples;
        ++count;
    }

    changed.notify_all();
}

juce::AudioBuffer<float>* BlockRing::beginPop (int& numSamples)
{
    std::unique_lock<std::mutex> lock (mutex);
    changed.wait (lock, [this]
                  { return closed || count > 0; });

    // Tests count rather than closed, so blocks queued before close() still come out.
    if (count == 0)
        return nullptr;

    numSamples = lengths[first];
    return &blocks[first];
}

void BlockRing::endPop()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);

        // abandon() may have zeroed count since beginPop(); decrementing the unsigned count would
        // wrap it.
        if (count == 0)
            return;

        first = (first + 1) % blocks.size();
        --count;
    }

    changed.notify_all();
}

void BlockRing::close()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        closed = true;
    }

    changed.notify_all();
}

void BlockRing::abandon()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        closed = true;
        count = 0;
    }

    changed.notify_all();
}
