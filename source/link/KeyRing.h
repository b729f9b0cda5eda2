#pragma once

#include "KeyId.h"
#include "KeyLinkLayout.h"
#include "KeyStamp.h"
#include "LinkStatus.h"

#include <cstddef>
#include <cstdint>

namespace voren::link
{
/** A key's ring of audio in mapped shared memory: the sender writes stamped frames, receivers
    read the frames stamped with the positions they ask for.

    Every frame carries its own stamp, which works as a sequence lock per frame: the writer
    first marks the frames of a block invalid, then copies the audio, then stamps them; a reader
    checks the stamps before and after copying and uses the block only when every frame carries
    the stamp asked for both times. A half-written block (or one whose writer died in the middle)
    is never used: it reads as missing, i.e. silence.

    No call here makes a system call, allocates, locks or waits: atomics and memcpy only. The
    reader trusts nothing in the ring: every index is its own position masked to the ring, the
    channel count and sample rate are checked, and samples that are not finite read as zero. */
class KeyRing
{
public:
    /** Bytes of the segment that holds a ring. */
    static constexpr std::size_t segmentBytes = sizeof (KeyLinkLayout::Ring);

    /** Attaches to a mapped ring (nullptr: every read is Missing, every write is dropped). */
    explicit KeyRing (void* mappedRing = nullptr) noexcept;

    /** Makes the mapped memory an empty ring for a key: every frame unwritten (its audio is never read), the header last.
        Writer side, at prepare (it touches every page: not for the audio thread). */
    void initialise (const KeyId& id, double sampleRateHz, int numChannels) noexcept;

    /** Writes numSamples frames stamped start, start+1... on the given clock. Channels past
        numChannels repeat the last one given; a block longer than the ring keeps its newest
        frames. Writer's audio thread. */
    void write (const float* const* channels, int numChannels, int numSamples, KeyClock clock, std::int64_t startSamples) noexcept;

    /** Reads the frames stamped start... on the clock into numChannels destination channels
        (destination channel c takes key channel min (c, key channels - 1)). All or nothing:
        unless every frame is there, the destination is silence and the status says why.
        expectedRateHz is the reader's sample rate, expectedId the key it wants. Reader's audio
        thread. */
    LinkStatus read (float* const* destination, int numChannels, int numSamples, KeyClock clock, std::int64_t startSamples, double expectedRateHz, const KeyId& expectedId) const noexcept;

    /** The stamp just past the newest frame written (KeyStamp::invalid before the first), as
        found in the ring: may be garbage, to be used as a hint only. */
    std::int64_t newestEnd() const noexcept;

    /** Checks the header: magic, version, size, channel count, sample rate and identity. When
        Ok, numChannels (if given) receives the key's channel count, 1 or 2, as checked: the
        reader uses that value, never a second look at the ring. */
    LinkStatus checkHeader (double expectedRateHz, const KeyId& expectedId, int* numChannels = nullptr) const noexcept;

private:
    KeyLinkLayout::Ring* ring;
};
} // namespace voren::link
