/*
 * Registers one audio key in a shared directory, gives it a ring in shared memory and writes
 * blocks into it. prepare() takes a slot, maps the ring and publishes; send() does nothing until
 * that has set the slot pointer. When send() finds its slot retaken it only raises a flag, which
 * getState() reports as Lost and maintain() answers with a new prepare().
 */
#include "KeySender.h"

#include "KeyName.h"

#include <algorithm>

namespace voren::link
{
KeySender::KeySender (std::string scope)
    : directory (std::move (scope))
{
}

KeySender::~KeySender() { release(); }

KeySender::State KeySender::prepare (const KeyId& id, const std::string& desiredName, double sampleRateHz, int numChannels)
{
    // A copy, because maintain() passes a reference to claim.id, which the new claim overwrites.
    // With a null id the previous identity is kept: release() clears only the claim's slot number.
    const auto keepId = id.isNull() ? claim.id : id;
    release();
    desired = desiredName;
    sampleRate = sampleRateHz;
    channels = std::clamp (numChannels, 1, KeyLinkLayout::maxChannels);

    refusal = directory.isOpen() ? SharedSegment::Outcome::Ok : directory.open();

    if (refusal != SharedSegment::Outcome::Ok)
        return state = State::Refused;

    claim = directory.claim (keepId, desired, sampleRate, channels);

    if (claim.slot < 0)
        return state = State::DirectoryFull;

    const auto name = directory.ringName (claim.id);

    refusal = ringSegment.openOrCreate (name, KeyRing::segmentBytes);

    if (refusal != SharedSegment::Outcome::Ok)
    {
        // Without a ring the slot is given back at once; -1 stops release() from doing so a second
        // time.
        directory.release (claim.slot, claim.generation);
        claim.slot = -1;
        return state = State::Refused;
    }

    ring = KeyRing (ringSegment.data());
    ring.initialise (claim.id, sampleRate, channels);
    slot = directory.slot (claim.slot);
    // Last, so that the slot goes live only once its ring is initialised.
    directory.publish (claim.slot, claim.generation);
    lost.store (false);
    return state = State::Sending;
}

void KeySender::release()
{
    if (claim.slot >= 0)
    {
        directory.release (claim.slot, claim.generation);
        SharedSegment::remove (directory.ringName (claim.id));
    }

    ring = KeyRing();
    ringSegment.close();
    slot = nullptr;
    claim.slot = -1;
    state = State::Idle;
    lost.store (false);
}

std::string KeySender::rename (const std::string& desiredName)
{
    desired = desiredName;

    if (claim.slot < 0)
        return claim.name = KeyName::sanitise (desiredName, KeyLinkLayout::nameBytes - 1);

    const auto name = directory.rename (claim.slot, claim.generation, desiredName);

    // An empty result leaves the old name in use.
    if (! name.empty())
        claim.name = name;

    return claim.name;
}

KeySender::State KeySender::maintain()
{
    if (getState() == State::Lost)
        return prepare (claim.id, desired, sampleRate, channels);

    return getState();
}

void KeySender::send (const float* const* input, int numChannels, int numSamples, bool playing, std::int64_t timelineSamples) noexcept
{
    if (slot == nullptr || numSamples <= 0)
        return;

    const auto expected = KeyLinkLayout::slotWord (claim.generation, KeyLinkLayout::slotLive);

    if (slot->word.load (std::memory_order_relaxed) != expected)
    {
        // Taken back by another instance while this one stood still: the slot may be another
        // key's by now, so it is left alone.
        lost.store (true, std::memory_order_relaxed);
        return;
    }

    if (playing)
        ring.write (input, numChannels, numSamples, KeyClock::Timeline, timelineSamples);
    else
        ring.write (input, numChannels, numSamples, KeyClock::Running, runningCount);

    // Counts playing blocks too: after a first one of 512 samples, a stopped block is stamped from
    // 512.
    runningCount += numSamples;
    slot->heartbeat.store (slot->heartbeat.load (std::memory_order_relaxed) + 1, std::memory_order_release);
}
} // namespace voren::link
