#pragma once

#include "KeyDirectory.h"
#include "KeyRing.h"
#include "LinkStatus.h"
#include "SharedSegment.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace voren::link
{
/** The receiving side of a key link: reads another instance's key, by identity (or, failing
    that, by name), for the receiver's own timeline position.

    prepare() and release() map the directory (host or message thread); setSource() and
    refresh() run on the message thread, refresh() a few times a second: it finds the key, maps
    its ring and hands it to the audio thread, and notices keys that appear, go and come back.
    readAt() and readFollowing() are the audio thread's calls: atomics and memcpy only. Whatever
    the shared memory holds, a read never leaves the ring's bounds; anything but LinkStatus::Ok
    comes with silence. */
class KeyReceiver
{
public:
    explicit KeyReceiver (std::string scope = KeyDirectory::defaultScope);
    ~KeyReceiver();

    KeyReceiver (const KeyReceiver&) = delete;
    KeyReceiver& operator= (const KeyReceiver&) = delete;

    /** Maps the user's directory for a receiver running at sampleRateHz. followLagSamples:
        how far behind the sender's newest frame readFollowing() starts (covers a sender that
        runs after the receiver in the host's cycle). Host or message thread, never while a
        read runs. */
    SharedSegment::Outcome prepare (double sampleRateHz, int followLagSamples);

    /** Unmaps everything. Host or message thread, never while a read runs. */
    void release();

    /** Chooses the key: its identity and its name (the name is used when no running key has
        the identity). A null identity and an empty name choose none. Message thread. */
    void setSource (const KeyId& id, const std::string& name);

    /** Finds the chosen key and binds the audio thread to it, or unbinds it; gives the status
        to show. Message thread, a few times a second. */
    LinkStatus refresh();

    /** Reads numSamples frames stamped with the host's timeline positions timelineSamples...
        into numChannels channels. Audio thread. */
    LinkStatus readAt (float* const* destination, int numChannels, int numSamples, std::int64_t timelineSamples) noexcept;

    /** Reads the next numSamples frames of the sender's stream, whatever its clock (for a
        transport that stands still, or timelines that do not match): the receiver keeps its
        place in the stream and starts again followLagSamples behind the newest frame when it
        loses it. Audio thread. */
    LinkStatus readFollowing (float* const* destination, int numChannels, int numSamples) noexcept;

    /** The status of the last read (or of the last refresh when unbound), for the display. */
    LinkStatus getStatus() const noexcept { return lastStatus.load (std::memory_order_relaxed); }

    /** The key bound now: identity and name as last seen (null and empty when unbound). A key
        found by name has a new identity: the one to save. Message thread. */
    const KeyId& getBoundId() const noexcept { return boundId; }
    const std::string& getBoundName() const noexcept { return boundName; }

    /** Samples without a heartbeat after which the audio thread calls the sender gone. */
    std::int64_t heartbeatTimeoutSamples() const noexcept { return timeoutSamples; }

private:
    /** A key the audio thread may read: its ring mapped read-only and the slot generation it
        belongs to. Made and freed on the message thread only. */
    struct Binding
    {
        SharedSegment segment;
        KeyRing ring;
        int slot = -1;
        std::uint32_t generation = 0;
        KeyId id;
    };

    void bind (std::unique_ptr<Binding> binding);
    void freeRetired();
    const Binding* enter() noexcept;
    void leave() noexcept;
    LinkStatus prelude (const Binding* b, int numSamples) noexcept;
    LinkStatus finish (LinkStatus status, float* const* destination, int numChannels, int numSamples) noexcept;

    KeyDirectory directory;
    double sampleRate = 0.0;
    int followLag = 0;
    std::int64_t timeoutSamples = 0;
    KeyId sourceId;
    std::string sourceName;
    KeyId boundId;
    std::string boundName;

    std::unique_ptr<Binding> owned; // the binding published in `current`
    std::vector<std::unique_ptr<Binding>> retired; // unpublished, freed once the audio thread has left them
    std::atomic<const Binding*> current { nullptr };
    std::atomic<const Binding*> inUse { nullptr }; // the binding the audio thread is reading (a hazard pointer)
    std::atomic<LinkStatus> unboundStatus { LinkStatus::Missing };
    std::atomic<LinkStatus> lastStatus { LinkStatus::Missing };

    // Audio thread only.
    const Binding* seen = nullptr;
    std::uint64_t lastHeartbeat = 0;
    std::int64_t samplesSinceBeat = 0;
    std::int64_t followCursor = 0;
    std::int64_t followClockStamp = 0; // stamp of the cursor's clock (0 or 1), or -1 when lost
};
} // namespace voren::link
