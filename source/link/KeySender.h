#pragma once

#include "KeyDirectory.h"
#include "KeyRing.h"
#include "SharedSegment.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace voren::link
{
/** The sending side of a key link: offers one instance's audio as a key under a unique name.

    prepare() and release() map, create and remove shared memory and run on the host's or the
    message thread; rename() and maintain() on the message thread. send() is the audio thread's
    one call: it writes the block into the key's ring and beats the heart, with atomics and
    memcpy only. */
class KeySender
{
public:
    enum class State
    {
        Idle, // not prepared, or released
        Sending, // registered and live
        DirectoryFull, // every slot held by a running key
        Refused, // the user's shared memory is not usable (not ours, malformed, or cannot be made)
        Lost // the slot was taken back while the audio thread stood still (only a sender in another pid namespace than the claimer's); maintain() claims again
    };

    explicit KeySender (std::string scope = KeyDirectory::defaultScope);
    ~KeySender();

    KeySender (const KeySender&) = delete;
    KeySender& operator= (const KeySender&) = delete;

    /** Registers the key and makes its ring: identity (null: a fresh one), desired name (made
        unique), sample rate in Hz and channel count (1 or 2). Call again after a change of
        sample rate or channels. Host or message thread, never while send() runs. */
    State prepare (const KeyId& id, const std::string& desiredName, double sampleRateHz, int numChannels);

    /** Unregisters the key and removes its ring. Host or message thread, never while send() runs. */
    void release();

    /** Renames the running key (made unique among the others); gives the name set. Message
        thread; send() may run meanwhile. */
    std::string rename (const std::string& desiredName);

    /** Claims a slot again if it was taken back while this sender's audio thread stood still
        (a host that stopped processing it). Message thread, never while send() runs. */
    State maintain();

    /** Writes one block: numSamples frames of numChannels channels. While the host's transport
        plays, they are stamped with its timeline position in samples (timelineSamples, the
        block's first sample); while it stands still, with the sender's own running count. Audio
        thread: no system call, allocation, lock or wait. */
    void send (const float* const* channels, int numChannels, int numSamples, bool playing, std::int64_t timelineSamples) noexcept;

    State getState() const noexcept { return lost.load (std::memory_order_relaxed) ? State::Lost : state; }

    /** The identity in use (may differ from the one asked for when another running key had it:
        save this one). */
    const KeyId& getId() const noexcept { return claim.id; }

    /** Why the last prepare() was refused (Ok unless getState() is Refused): which check the
        directory or the ring failed, for the display's explanation. */
    SharedSegment::Outcome getRefusal() const noexcept { return refusal; }

    /** The name in use (unique among the running keys). */
    const std::string& getName() const noexcept { return claim.name; }

private:
    KeyDirectory directory;
    KeyDirectory::Claim claim;
    SharedSegment ringSegment;
    KeyRing ring;
    KeyLinkLayout::Slot* slot = nullptr;
    State state = State::Idle;
    std::string desired;
    double sampleRate = 0.0;
    int channels = 0;
    std::int64_t runningCount = 0;
    std::atomic<bool> lost { false };
    SharedSegment::Outcome refusal = SharedSegment::Outcome::Ok;
};
} // namespace voren::link
