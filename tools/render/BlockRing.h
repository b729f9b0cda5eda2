#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <condition_variable>
#include <mutex>
#include <vector>

/** A bounded queue of audio blocks between one producer thread and one consumer thread, so
    that reading and writing files overlap with processing. Blocks are allocated once; the
    producer fills a free block in place and the consumer reads a filled one in place. */
class BlockRing
{
public:
    BlockRing (int numChannels, int blockSize, int numBlocks);

    /** Producer: waits for a free block and returns it, or nullptr once the ring is closed. */
    juce::AudioBuffer<float>* beginPush();

    /** Producer: the block from beginPush() now holds numSamples samples. */
    void endPush (int numSamples);

    /** Consumer: waits for a filled block and returns it with its sample count, or nullptr once
        the ring is closed and empty. */
    juce::AudioBuffer<float>* beginPop (int& numSamples);

    /** Consumer: the block from beginPop() may be reused. */
    void endPop();

    /** No more blocks: a waiting producer gets nullptr, a consumer the blocks that are left,
        then nullptr. */
    void close();

    /** Like close(), and the blocks that are left are dropped. */
    void abandon();

    /** Samples a block holds at most. */
    int getBlockSize() const noexcept { return blockSize; }

private:
    std::vector<juce::AudioBuffer<float>> blocks;
    std::vector<int> lengths;
    int blockSize;
    size_t first = 0, count = 0;
    bool closed = false;
    std::mutex mutex;
    std::condition_variable changed;
};
