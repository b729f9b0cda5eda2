/*
 * Passes blocks of audio through a fixed ring in shared memory, from one writer to readers that
 * store nothing in it. A position is masked to an index, and Runs splits a block into at most two
 * pieces that serve both stamps and audio. write() publishes the newest end after the stamps, and
 * read() uses that end to tell a late block from an early one. initialise() has to run before the
 * rest is of use, as checkHeader() turns down a ring without its magic.
 */
#include "KeyRing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace voren::link
{
namespace
{
    // Signed 64-bit, so that comparing it with positions and block lengths does not turn negative
    // values into huge ones.
    constexpr auto frames = (std::int64_t) KeyLinkLayout::ringFrames;

    // The unsigned cast lets negative positions wrap as well: with a mask of ringFrames - 1,
    // position -1 falls on the last index, just before position 0.
    std::size_t indexOf (std::int64_t position) noexcept { return (std::size_t) ((std::uint64_t) position & KeyLinkLayout::ringMask); }

    void silence (float* const* destination, int numChannels, int numSamples) noexcept
    {
        for (int ch = 0; ch < numChannels; ++ch)
            if (destination[ch] != nullptr)
                std::fill (destination[ch], destination[ch] + numSamples, 0.0f);
    }

    /** Where frames [start, start + n) lie in the ring: one run from `first`, and a second one
        from index 0 where they wrap. */
    struct Runs
    {
        std::size_t first, firstLength, secondLength;
    };

    // Needs n between 0 and ringFrames, or the second run would leave the ring; both callers limit
    // n first. In a ring of 8 frames, start 6 and n 5 give first 6 and lengths 2 and 3: indices 6,
    // 7, 0, 1, 2.
    Runs runsOf (std::int64_t start, int n) noexcept
    {
        const auto first = indexOf (start);
        const auto firstLength = (std::size_t) std::min<std::int64_t> (n, frames - (std::int64_t) first);
        return { first, firstLength, (std::size_t) n - firstLength };
    }

    /** Stores one value in every stamp of the runs. */
    void storeAll (std::atomic<std::int64_t>* stamps, Runs r, std::int64_t value) noexcept
    {
        for (std::size_t k = 0; k < r.firstLength; ++k)
            stamps[r.first + k].store (value, std::memory_order_relaxed);

        for (std::size_t k = 0; k < r.secondLength; ++k)
            stamps[k].store (value, std::memory_order_relaxed);
    }

    /** Stamps the frames of the runs: the first gets firstStamp, each next one the next
        position on the same clock (two more: packed stamps step by two). */
    void storeStamps (std::atomic<std::int64_t>* stamps, Runs r, std::int64_t firstStamp) noexcept
    {
        for (std::size_t k = 0; k < r.firstLength; ++k)
            stamps[r.first + k].store (firstStamp + 2 * (std::int64_t) k, std::memory_order_relaxed);

        // The second run continues the count: after a first run of 2 frames it starts at
        // firstStamp + 4.
        const auto secondStamp = firstStamp + 2 * (std::int64_t) r.firstLength;

        for (std::size_t k = 0; k < r.secondLength; ++k)
            stamps[k].store (secondStamp + 2 * (std::int64_t) k, std::memory_order_relaxed);
    }

    /** True when every frame of the runs carries the stamps storeStamps would give it. */
    bool allStamped (const std::atomic<std::int64_t>* stamps, Runs r, std::int64_t firstStamp) noexcept
    {
        // Collects differing bits without an early exit, so one wrong stamp leaves a nonzero
        // result and the time taken does not depend on what the ring holds.
        std::int64_t differences = 0;

        for (std::size_t k = 0; k < r.firstLength; ++k)
            differences |= stamps[r.first + k].load (std::memory_order_relaxed) ^ (firstStamp + 2 * (std::int64_t) k);

        const auto secondStamp = firstStamp + 2 * (std::int64_t) r.firstLength;

        for (std::size_t k = 0; k < r.secondLength; ++k)
            differences |= stamps[k].load (std::memory_order_relaxed) ^ (secondStamp + 2 * (std::int64_t) k);

        return differences == 0;
    }

    // Where the block does not wrap, the second copy has length 0. The destination needs room for
    // both runs together.
    void copyOut (const float* ringChannel, Runs r, float* out) noexcept
    {
        std::memcpy (out, ringChannel + r.first, r.firstLength * sizeof (float));
        std::memcpy (out + r.firstLength, ringChannel, r.secondLength * sizeof (float));
    }

    void copyIn (float* ringChannel, Runs r, const float* in) noexcept
    {
        std::memcpy (ringChannel + r.first, in, r.firstLength * sizeof (float));
        std::memcpy (ringChannel, in + r.firstLength, r.secondLength * sizeof (float));
    }
} // namespace

KeyRing::KeyRing (void* mappedRing) noexcept
    : ring (static_cast<KeyLinkLayout::Ring*> (mappedRing))
{
}

void KeyRing::initialise (const KeyId& id, double sampleRateHz, int numChannels) noexcept
{
    if (ring == nullptr)
        return;

    auto& h = ring->header;
    // Cleared first, so a receiver that looks during the rebuild gets Corrupt instead of a
    // half-made header. Placement new starts the life of each atomic in the raw mapped memory.
    new (&h.magic) std::atomic<std::uint32_t> (0);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    for (auto& stamp : ring->stamps)
        new (&stamp) std::atomic<std::int64_t> (KeyStamp::invalid);

    new (&h.version) std::atomic<std::uint32_t> (KeyLinkLayout::version);
    new (&h.frames) std::atomic<std::uint32_t> ((std::uint32_t) KeyLinkLayout::ringFrames);
    new (&h.numChannels) std::atomic<std::uint32_t> ((std::uint32_t) std::clamp (numChannels, 1, KeyLinkLayout::maxChannels));
    new (&h.sampleRate) std::atomic<double> (sampleRateHz);
    std::memcpy (h.id, id.bytes.data(), sizeof (h.id));
    // Lets a following receiver report NotYetWritten until the first block arrives.
    new (&h.newestEnd) std::atomic<std::int64_t> (KeyStamp::invalid);
    // Release order pairs with the acquire load in checkHeader(): whoever sees the magic also sees
    // the fields and stamps set above.
    h.magic.store (KeyLinkLayout::ringMagic, std::memory_order_release);
}

void KeyRing::write (const float* const* channels, int numChannels, int numSamples, KeyClock clock, std::int64_t startSamples) noexcept
{
    if (ring == nullptr || channels == nullptr || numChannels <= 0 || numSamples <= 0)
        return;

    // Only the newest ring's worth of a longer block can be kept.
    const int skip = (int) std::max<std::int64_t> (0, numSamples - frames);
    const int n = numSamples - skip;
    // The clamp leaves room for the whole block, so the end position stays within KeyStamp::limit.
    // In a ring of 8 frames, a block of 10 at position 100 gives skip 2, n 8 and start 102.
    const auto start = std::clamp (startSamples, -KeyStamp::limit, KeyStamp::limit - numSamples) + skip;
    // The count comes from shared memory, so it is clamped before it serves as a bound for
    // ring->audio.
    const auto ringChannels = (int) std::clamp<std::uint32_t> (ring->header.numChannels.load (std::memory_order_relaxed), 1, KeyLinkLayout::maxChannels);
    const auto runs = runsOf (start, n);

    // Marking comes before the copy, so a reader that picks up new audio under an old stamp finds
    // the stamp changed on its second check.
    storeAll (ring->stamps, runs, KeyStamp::invalid);
    std::atomic_thread_fence (std::memory_order_release);

    for (int ch = 0; ch < ringChannels; ++ch)
    {
        // A mono source fills both channels of a stereo ring, as min (1, 0) picks channel 0 again.
        const auto* in = channels[std::min (ch, numChannels - 1)];

        if (in != nullptr)
            copyIn (ring->audio[ch], runs, in + skip);
    }

    // Keeps the audio ahead of its stamps; it pairs with the acquire fence after the reader's
    // first check.
    std::atomic_thread_fence (std::memory_order_release);
    storeStamps (ring->stamps, runs, KeyStamp::pack (clock, start));
    // One past the last frame: start 1000 and n 512 give 1512. It follows the latest block even
    // when the position jumps back, so it can decrease.
    ring->header.newestEnd.store (KeyStamp::pack (clock, start + n), std::memory_order_release);
}

LinkStatus KeyRing::checkHeader (double expectedRateHz, const KeyId& expectedId, int* numChannels) const noexcept
{
    if (ring == nullptr)
        return LinkStatus::Missing;

    const auto& h = ring->header;

    if (h.magic.load (std::memory_order_acquire) != KeyLinkLayout::ringMagic
        || h.version.load (std::memory_order_relaxed) != KeyLinkLayout::version
        || h.frames.load (std::memory_order_relaxed) != (std::uint32_t) KeyLinkLayout::ringFrames)
        return LinkStatus::Corrupt;

    const auto channels = h.numChannels.load (std::memory_order_relaxed);

    if (channels < 1 || channels > (std::uint32_t) KeyLinkLayout::maxChannels)
        return LinkStatus::Corrupt;

    if (std::memcmp (h.id, expectedId.bytes.data(), sizeof (h.id)) != 0)
        return LinkStatus::Corrupt;

    // Loaded once, so the value found finite and positive is also the one compared with the
    // expected rate.
    const auto rate = h.sampleRate.load (std::memory_order_relaxed);

    if (! std::isfinite (rate) || rate <= 0.0)
        return LinkStatus::Corrupt;

    if (rate != expectedRateHz)
        return LinkStatus::SampleRateMismatch;

    if (numChannels != nullptr)
        *numChannels = (int) channels;

    return LinkStatus::Ok;
}

std::int64_t KeyRing::newestEnd() const noexcept
{
    return ring == nullptr ? KeyStamp::invalid : ring->header.newestEnd.load (std::memory_order_acquire);
}

LinkStatus KeyRing::read (float* const* destination, int numChannels, int numSamples, KeyClock clock, std::int64_t startSamples, double expectedRateHz, const KeyId& expectedId) const noexcept
{
    // An empty request succeeds without a look at the ring, so Ok here does not show that the key
    // is alive.
    if (destination == nullptr || numChannels <= 0 || numSamples <= 0)
        return LinkStatus::Ok;

    int keyChannels = 1;
    // Checked on each read, because the header lives in shared memory and can change after
    // refresh() accepted it.
    auto status = checkHeader (expectedRateHz, expectedId, &keyChannels);

    if (status == LinkStatus::Ok && numSamples > frames)
        status = LinkStatus::TooOld;

    // Clamped so that every frame's stamp is firstStamp plus twice its offset.
    const auto start = std::clamp (startSamples, -KeyStamp::limit, KeyStamp::limit - numSamples);
    const auto firstStamp = KeyStamp::pack (clock, start);
    // Limited to the ring's size even when the request is already refused, to meet what runsOf()
    // needs.
    const auto runs = runsOf (start, std::min<std::int64_t> (numSamples, frames));

    if (status == LinkStatus::Ok)
    {
        const bool stamped = allStamped (ring->stamps, runs, firstStamp);
        // Keeps the copy below from being moved ahead of the first stamp check.
        std::atomic_thread_fence (std::memory_order_acquire);

        if (! stamped)
        {
            // Missing frames: ahead of the newest frame written, or overwritten behind it.
            const auto newest = newestEnd();
            const bool sameClock = newest != KeyStamp::invalid && KeyStamp::clockOf (newest) == clock;
            // With the newest end at 5000, a missing block 3000 to 3512 lies behind it and is
            // TooOld, while 4800 to 5312 reaches past it and is NotYetWritten. Positions on
            // different clocks cannot be compared, so that case counts as NotYetWritten.
            status = sameClock && start + numSamples <= KeyStamp::positionOf (newest) ? LinkStatus::TooOld : LinkStatus::NotYetWritten;
        }
    }

    if (status != LinkStatus::Ok)
    {
        silence (destination, numChannels, numSamples);
        return status;
    }

    // Uses the count checkHeader() returned, which is within range, so the index stays inside
    // ring->audio. A mono key feeds each destination channel.
    for (int ch = 0; ch < numChannels; ++ch)
        if (destination[ch] != nullptr)
            copyOut (ring->audio[std::min (ch, keyChannels - 1)], runs, destination[ch]);

    // Keeps the copy ahead of the second check; otherwise the stamps could be read early and miss
    // an overwrite.
    std::atomic_thread_fence (std::memory_order_acquire);

    if (! allStamped (ring->stamps, runs, firstStamp))
    {
        // Overwritten while being copied: the sender has moved a whole ring past this block.
        silence (destination, numChannels, numSamples);
        return LinkStatus::TooOld;
    }

    // Whatever the bytes were, the receiver gets finite samples (NaN fails the comparison).
    constexpr auto largest = std::numeric_limits<float>::max();

    // Runs on the receiver's own copy, which the sender cannot change after the test. Infinity
    // exceeds the largest float and becomes 0 too.
    for (int ch = 0; ch < numChannels; ++ch)
        if (auto* out = destination[ch])
            for (int i = 0; i < numSamples; ++i)
                out[i] = std::abs (out[i]) <= largest ? out[i] : 0.0f;

    return LinkStatus::Ok;
}
} // namespace voren::link
