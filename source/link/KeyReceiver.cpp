/*
 * Finds one chosen key in a shared directory and copies its audio out on the audio thread.
 * refresh() looks the key up, opens and checks its ring, and publishes a Binding through
 * `current`; both read calls go through enter(), prelude(), the ring's read, leave() and finish().
 * `inUse` names the binding being read, so a replaced one waits in `retired` until the reader has
 * left it. prepare() has to come first, as refresh() just unbinds while the directory is closed.
 */
#include "KeyReceiver.h"

#include <algorithm>
#include <cmath>

namespace voren::link
{
namespace
{
    /** Times the audio thread tries to take the binding while the message thread swaps it;
        after that it reads silence for one block rather than wait. The binding changes a few
        times a second at most, so a second attempt practically always succeeds; four leave room. */
    constexpr int enterAttempts = 4;
} // namespace

KeyReceiver::KeyReceiver (std::string scope)
    : directory (std::move (scope))
{
}

KeyReceiver::~KeyReceiver() { release(); }

SharedSegment::Outcome KeyReceiver::prepare (double sampleRateHz, int followLagSamples)
{
    release();
    sampleRate = sampleRateHz;
    followLag = std::max (0, followLagSamples);
    // Milliseconds to samples, rounded up: a timeout of 2000 ms at 48000 Hz would give 96000.
    timeoutSamples = (std::int64_t) std::ceil (sampleRateHz * (double) KeyDirectory::heartbeatTimeout.count() / 1000.0);
    const auto outcome = directory.open();
    const auto status = outcome == SharedSegment::Outcome::Ok ? LinkStatus::Missing : LinkStatus::Corrupt;
    unboundStatus.store (status);
    lastStatus.store (status);
    return outcome;
}

void KeyReceiver::release()
{
    bind (nullptr);
    // Frees bindings without looking at inUse, and `seen` is reset below although it belongs to
    // the audio thread; both rely on no read running.
    retired.clear();
    directory.close();
    boundId = {};
    boundName.clear();
    seen = nullptr;
}

void KeyReceiver::setSource (const KeyId& id, const std::string& name)
{
    if (id != sourceId || name != sourceName)
    {
        sourceId = id;
        sourceName = name;
        bind (nullptr);
        // Forgetting the old identity makes refresh() report a new choice that is not found as
        // Missing, not as SenderGone.
        boundId = {};
        boundName.clear();
    }
}

void KeyReceiver::bind (std::unique_ptr<Binding> binding)
{
    // The new pointer is published before inUse is examined in freeRetired(). With sequentially
    // consistent order, either the reader's second look at `current` sees the change, or
    // freeRetired() sees the reader's announcement and keeps the binding.
    current.store (binding.get());

    if (owned != nullptr)
        retired.push_back (std::move (owned));

    owned = std::move (binding);
    freeRetired();
}

void KeyReceiver::freeRetired()
{
    // A single pointer is enough because one audio thread reads. A binding still in use stays in
    // the list for a later call.
    const auto* reading = inUse.load();
    retired.erase (std::remove_if (retired.begin(), retired.end(), [reading] (const auto& b)
                                   { return b.get() != reading; }),
                   retired.end());
}

LinkStatus KeyReceiver::refresh()
{
    freeRetired();

    const auto unbound = [this] (LinkStatus status)
    {
        bind (nullptr);
        unboundStatus.store (status);
        lastStatus.store (status);
        return status;
    };

    // A positive rate shows that prepare() has run, so a closed directory then counts as a failure
    // to open.
    if (! directory.isOpen())
        return unbound (sampleRate > 0.0 ? LinkStatus::Corrupt : LinkStatus::Missing);

    if (sourceId.isNull() && sourceName.empty())
        return unbound (LinkStatus::Missing);

    const auto key = directory.find (sourceId, sourceName);

    // A remembered identity means the key was found before and has since gone.
    if (key.slot < 0)
        return unbound (boundId.isNull() ? LinkStatus::Missing : LinkStatus::SenderGone);

    // Recorded before the health and rate checks, so the key counts as seen even when it cannot be
    // bound.
    boundId = key.id;
    boundName = key.name;

    if (key.health != KeyDirectory::Health::Running)
        return unbound (LinkStatus::SenderGone);

    // The rates must match exactly, as nothing here resamples. NaN also differs from every rate
    // and ends up as Corrupt.
    if (key.sampleRate != sampleRate)
        return unbound (std::isfinite (key.sampleRate) && key.sampleRate > 0.0 ? LinkStatus::SampleRateMismatch : LinkStatus::Corrupt);

    // Keeps the binding while slot, generation and identity are unchanged. A new one on each
    // refresh would map the ring again and make readFollowing() lose its place.
    if (owned != nullptr && owned->slot == key.slot && owned->generation == key.generation && owned->id == key.id)
        return lastStatus.load();

    auto binding = std::make_unique<Binding>();
    const auto outcome = binding->segment.openExisting (directory.ringName (key.id), KeyRing::segmentBytes, false);

    if (outcome != SharedSegment::Outcome::Ok)
        return unbound (outcome == SharedSegment::Outcome::Missing ? LinkStatus::SenderGone : LinkStatus::Corrupt);

    binding->ring = KeyRing (binding->segment.data());
    const auto header = binding->ring.checkHeader (sampleRate, key.id);

    if (header != LinkStatus::Ok)
        return unbound (header);

    // Filled in before bind() publishes the pointer, so the audio thread gets a finished binding.
    binding->slot = key.slot;
    binding->generation = key.generation;
    binding->id = key.id;
    bind (std::move (binding));
    return LinkStatus::Ok;
}

const KeyReceiver::Binding* KeyReceiver::enter() noexcept
{
    for (int attempt = 0; attempt < enterAttempts; ++attempt)
    {
        const auto* b = current.load();
        inUse.store (b);

        // The announcement counts only if `current` is unchanged after it; otherwise the binding
        // may have been retired and freed before inUse named it.
        if (current.load() == b)
            return b;
    }

    // Withdraws the last announcement, which would otherwise keep a retired binding from being
    // freed.
    inUse.store (nullptr);
    return nullptr;
}

// Release order keeps the reads of the ring ahead of the moment the message thread may unmap it.
void KeyReceiver::leave() noexcept { inUse.store (nullptr, std::memory_order_release); }

LinkStatus KeyReceiver::prelude (const Binding* b, int numSamples) noexcept
{
    auto* s = b != nullptr ? directory.slot (b->slot) : nullptr;
    const bool fresh = b != seen;

    // A new binding takes the current heartbeat as its baseline and makes readFollowing() choose a
    // new starting point.
    if (fresh)
    {
        seen = b;
        followClockStamp = -1;
    }

    if (b == nullptr)
        return unboundStatus.load (std::memory_order_relaxed);

    if (s == nullptr)
        return LinkStatus::Missing;

    // The generation is part of the word, so a slot taken over under another generation does not
    // pass for the bound key.
    if (s->word.load (std::memory_order_acquire) != KeyLinkLayout::slotWord (b->generation, KeyLinkLayout::slotLive))
        return LinkStatus::SenderGone;

    const auto heartbeat = s->heartbeat.load (std::memory_order_acquire);

    if (fresh || heartbeat != lastHeartbeat)
    {
        lastHeartbeat = heartbeat;
        samplesSinceBeat = 0;
    }
    else
    {
        // Time is counted in samples read, capped so the sum cannot overflow. With a timeout of
        // 96000 and blocks of 512, the 188th block without a new beat (96256) is the first to
        // report SenderGone.
        samplesSinceBeat = std::min (samplesSinceBeat + std::max (numSamples, 0), KeyStamp::limit);

        if (samplesSinceBeat > timeoutSamples)
            return LinkStatus::SenderGone;
    }

    return LinkStatus::Ok;
}

LinkStatus KeyReceiver::finish (LinkStatus status, float* const* destination, int numChannels, int numSamples) noexcept
{
    // Needed for the statuses found before the ring was read, when nothing has touched the
    // destination yet.
    if (status != LinkStatus::Ok && destination != nullptr)
        for (int ch = 0; ch < numChannels; ++ch)
            if (destination[ch] != nullptr)
                std::fill (destination[ch], destination[ch] + std::max (numSamples, 0), 0.0f);

    lastStatus.store (status, std::memory_order_relaxed);
    return status;
}

LinkStatus KeyReceiver::readAt (float* const* destination, int numChannels, int numSamples, std::int64_t timelineSamples) noexcept
{
    const auto* b = enter();
    auto status = prelude (b, numSamples);

    if (status == LinkStatus::Ok)
        status = b->ring.read (destination, numChannels, numSamples, KeyClock::Timeline, timelineSamples, sampleRate, b->id);

    leave();
    return finish (status, destination, numChannels, numSamples);
}

LinkStatus KeyReceiver::readFollowing (float* const* destination, int numChannels, int numSamples) noexcept
{
    const auto* b = enter();
    auto status = prelude (b, numSamples);

    if (status == LinkStatus::Ok)
    {
        // Just a hint for placing the cursor: the ring's read still checks each frame's stamp, so
        // a wrong value ends in silence.
        const auto newest = b->ring.newestEnd();

        if (newest == KeyStamp::invalid)
        {
            status = LinkStatus::NotYetWritten;
        }
        else
        {
            const auto clock = KeyStamp::clockOf (newest);
            const auto newestPosition = KeyStamp::positionOf (newest);
            const auto n = (std::int64_t) std::max (numSamples, 0);

            // Lost the stream (first read, another clock, caught up with the sender or fallen a
            // ring behind it): start again followLag behind its newest frame.
            if (followClockStamp != (std::int64_t) clock || followCursor + n > newestPosition
                || followCursor < newestPosition - (std::int64_t) KeyLinkLayout::ringFrames + n)
            {
                // With the newest end at 10000, n = 512 and a lag of 1024, the cursor starts at
                // 8464 and the block ends at 8976. The lower bound above keeps n frames clear of
                // the ring's oldest frame, which the sender overwrites next.
                followCursor = newestPosition - n - followLag;
                followClockStamp = (std::int64_t) clock;
            }

            status = b->ring.read (destination, numChannels, numSamples, clock, followCursor, sampleRate, b->id);

            // The cursor moves on only past frames that were delivered; after a failure the next
            // call starts again from the newest end.
            if (status == LinkStatus::Ok)
                followCursor += n;
            else
                followClockStamp = -1;
        }
    }

    leave();
    return finish (status, destination, numChannels, numSamples);
}
} // namespace voren::link
