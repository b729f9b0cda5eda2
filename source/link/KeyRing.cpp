#include "KeyRing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace voren::link
{
namespace
{
    constexpr auto frames = (std::int64_t) KeyLinkLayout::ringFrames;

    std::size_t indexOf (std::int64_t position) noexcept { return (std::size_t) ((std::uint64_t) position & KeyLinkLayout::ringMask); }

    void silence (float* const* destination, int numChannels, int numSamples) noexcept
    {
        for (int ch = 0; ch < numChannels; ++ch)
            if (destination[ch] != nullptr)
                std::fill (destination[ch], destination[ch] + numSamples, 0.0f);
    }

    /** Copies frames [start, start + n) of one ring channel into out, in two pieces where the
        ring wraps. */
    void copyOut (const float* ringChannel, std::int64_t start, int n, float* out) noexcept
    {
        const auto first = indexOf (start);
        const auto firstPart = (std::size_t) std::min<std::int64_t> (n, frames - (std::int64_t) first);
        std::memcpy (out, ringChannel + first, firstPart * sizeof (float));
        std::memcpy (out + firstPart, ringChannel, ((std::size_t) n - firstPart) * sizeof (float));
    }

    void copyIn (float* ringChannel, std::int64_t start, int n, const float* in) noexcept
    {
        const auto first = indexOf (start);
        const auto firstPart = (std::size_t) std::min<std::int64_t> (n, frames - (std::int64_t) first);
        std::memcpy (ringChannel + first, in, firstPart * sizeof (float));
        std::memcpy (ringChannel, in + firstPart, ((std::size_t) n - firstPart) * sizeof (float));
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
    new (&h.magic) std::atomic<std::uint32_t> (0);
    std::atomic_thread_fence (std::memory_order_seq_cst);

    for (auto& stamp : ring->stamps)
        new (&stamp) std::atomic<std::int64_t> (KeyStamp::invalid);

    new (&h.version) std::atomic<std::uint32_t> (KeyLinkLayout::version);
    new (&h.frames) std::atomic<std::uint32_t> ((std::uint32_t) KeyLinkLayout::ringFrames);
    new (&h.numChannels) std::atomic<std::uint32_t> ((std::uint32_t) std::clamp (numChannels, 1, KeyLinkLayout::maxChannels));
    new (&h.sampleRate) std::atomic<double> (sampleRateHz);
    std::memcpy (h.id, id.bytes.data(), sizeof (h.id));
    new (&h.newestEnd) std::atomic<std::int64_t> (KeyStamp::invalid);
    h.magic.store (KeyLinkLayout::ringMagic, std::memory_order_release);
}

void KeyRing::write (const float* const* channels, int numChannels, int numSamples, KeyClock clock, std::int64_t startSamples) noexcept
{
    if (ring == nullptr || channels == nullptr || numChannels <= 0 || numSamples <= 0)
        return;

    // Only the newest ring's worth of a longer block can be kept.
    const int skip = (int) std::max<std::int64_t> (0, numSamples - frames);
    const int n = numSamples - skip;
    const auto start = std::clamp (startSamples, -KeyStamp::limit, KeyStamp::limit - numSamples) + skip;
    const auto ringChannels = (int) std::clamp<std::uint32_t> (ring->header.numChannels.load (std::memory_order_relaxed), 1, KeyLinkLayout::maxChannels);

    for (int i = 0; i < n; ++i)
        ring->stamps[indexOf (start + i)].store (KeyStamp::invalid, std::memory_order_relaxed);

    std::atomic_thread_fence (std::memory_order_release);

    for (int ch = 0; ch < ringChannels; ++ch)
    {
        const auto* in = channels[std::min (ch, numChannels - 1)];

        if (in != nullptr)
            copyIn (ring->audio[ch], start, n, in + skip);
    }

    std::atomic_thread_fence (std::memory_order_release);

    for (int i = 0; i < n; ++i)
        ring->stamps[indexOf (start + i)].store (KeyStamp::pack (clock, start + i), std::memory_order_relaxed);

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
    if (destination == nullptr || numChannels <= 0 || numSamples <= 0)
        return LinkStatus::Ok;

    int keyChannels = 1;
    auto status = checkHeader (expectedRateHz, expectedId, &keyChannels);

    if (status == LinkStatus::Ok && numSamples > frames)
        status = LinkStatus::TooOld;

    const auto start = std::clamp (startSamples, -KeyStamp::limit, KeyStamp::limit - numSamples);

    const auto allStamped = [&] (std::memory_order order)
    {
        for (int i = 0; i < numSamples; ++i)
            if (ring->stamps[indexOf (start + i)].load (order) != KeyStamp::pack (clock, start + i))
                return false;

        return true;
    };

    if (status == LinkStatus::Ok && ! allStamped (std::memory_order_acquire))
    {
        // Missing frames: ahead of the newest frame written, or overwritten behind it.
        const auto newest = newestEnd();
        const bool sameClock = newest != KeyStamp::invalid && KeyStamp::clockOf (newest) == clock;
        status = sameClock && start + numSamples <= KeyStamp::positionOf (newest) ? LinkStatus::TooOld : LinkStatus::NotYetWritten;
    }

    if (status != LinkStatus::Ok)
    {
        silence (destination, numChannels, numSamples);
        return status;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        if (destination[ch] != nullptr)
            copyOut (ring->audio[std::min (ch, keyChannels - 1)], start, numSamples, destination[ch]);

    std::atomic_thread_fence (std::memory_order_acquire);

    if (! allStamped (std::memory_order_relaxed))
    {
        // Overwritten while being copied: the sender has moved a whole ring past this block.
        silence (destination, numChannels, numSamples);
        return LinkStatus::TooOld;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        if (auto* out = destination[ch])
            for (int i = 0; i < numSamples; ++i)
                if (! std::isfinite (out[i]))
                    out[i] = 0.0f;

    return LinkStatus::Ok;
}
} // namespace voren::link
