#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace voren::link
{
/** The bytes that the instances of one user share, laid out once for every process and build.

    Two kinds of POSIX shared-memory segment, both made for the user alone (mode 0600, the uid in
    the name; see SharedSegment):

    - the directory, one per user and scope: a header and numSlots slots, one per running key;
    - a ring per running key, named after its identity: a header, a stamp per frame and the
      frames themselves, planar.

    Every field a process reads from another may be garbage (a stale build, a crash, a hostile
    writer of the same uid): readers validate or clamp every field before use, and no index into
    these arrays is ever taken from shared memory (ring indices are the reader's own requested
    positions masked by ringMask; slot indices are the reader's own).

    Only lock-free atomics and plain bytes live here; a process attaches by mapping the segment,
    the creator constructs the atomics in place. */
struct KeyLinkLayout
{
    static constexpr std::uint32_t directoryMagic = 0x4b4c4456; // "VDLK" read as little-endian bytes
    static constexpr std::uint32_t ringMagic = 0x4b525256; // "VRRK" read as little-endian bytes
    static constexpr std::uint32_t version = 1; // raised whenever a byte of this layout moves

    /** Running keys per user: far more tracks than anyone sends keys from. */
    static constexpr int numSlots = 64;

    /** A name's field: 63 bytes of UTF-8 and a terminating zero. */
    static constexpr std::size_t nameBytes = 64;

    /** A key carries mono or stereo, like the sidechain bus. */
    static constexpr int maxChannels = 2;

    /** Frames a ring holds: the smallest power of two that keeps one second at 192 kHz
        (2^18 = 262144 > 192000), so a frame's place is its position masked by ringMask. */
    static constexpr int ringFrames = 1 << 18;
    static constexpr std::uint64_t ringMask = (std::uint64_t) ringFrames - 1;

    /** A slot's life: free, being claimed by a sender, live. */
    enum SlotState : std::uint32_t
    {
        slotFree = 0,
        slotClaiming = 1,
        slotLive = 2
    };

    /** A slot's state and generation in the one word that is compared and swapped: the
        generation rises at every claim and every release, so a sender or a receiver holding an
        old generation sees at once that the slot is no longer the key it knew. */
    static constexpr std::uint64_t slotWord (std::uint32_t generation, std::uint32_t state) noexcept
    {
        return ((std::uint64_t) generation << 32) | state;
    }

    static constexpr std::uint32_t generationOf (std::uint64_t word) noexcept { return (std::uint32_t) (word >> 32); }
    static constexpr std::uint32_t stateOf (std::uint64_t word) noexcept { return (std::uint32_t) word; }

    struct alignas (64) DirectoryHeader
    {
        std::atomic<std::uint32_t> magic; // written last by the creator, after everything else
        std::atomic<std::uint32_t> version;
        std::atomic<std::uint32_t> numSlots;
        std::atomic<std::uint32_t> slotBytes;
    };

    /** One running key. The audio threads touch only word and heartbeat; the other fields change
        on message threads under metaSequence, a sequence lock (odd while they change). */
    struct alignas (64) Slot
    {
        std::atomic<std::uint64_t> word; // slotWord (generation, state)
        std::atomic<std::uint64_t> heartbeat; // raised by one at every block the sender's audio thread sends
        std::atomic<std::uint32_t> metaSequence;
        std::int32_t pid; // the sender's process
        std::uint64_t pidNamespace; // inode of the sender's pid namespace: its pid means something only in that namespace
        double sampleRate; // Hz
        std::uint32_t numChannels;
        std::uint32_t metaGeneration; // the generation these fields were written for: until it is the word's, they are a previous owner's
        std::uint8_t id[16]; // KeyId
        char name[nameBytes]; // UTF-8, zero-terminated
    };

    struct Directory
    {
        DirectoryHeader header;
        Slot slots[numSlots];
    };

    struct alignas (64) RingHeader
    {
        std::atomic<std::uint32_t> magic; // written last by the sender when it (re)initialises the ring
        std::atomic<std::uint32_t> version;
        std::atomic<std::uint32_t> frames;
        std::atomic<std::uint32_t> numChannels;
        std::atomic<double> sampleRate; // Hz
        std::uint8_t id[16]; // KeyId of the key this ring carries
        alignas (64) std::atomic<std::int64_t> newestEnd; // KeyStamp just past the newest frame written, or KeyStamp::invalid
    };

    /** A key's audio. Frame at position p lives at index p & ringMask of stamps and audio; its
        stamp is the frame's KeyStamp, or KeyStamp::invalid while it is being written. */
    struct Ring
    {
        RingHeader header;
        std::atomic<std::int64_t> stamps[ringFrames];
        float audio[maxChannels][ringFrames];
    };

    static_assert (std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free
                       && std::atomic<std::uint32_t>::is_always_lock_free && std::atomic<double>::is_always_lock_free,
                   "shared between processes: the atomics must be lock-free, hence address-free");
    static_assert (sizeof (std::atomic<std::int64_t>) == 8 && sizeof (std::atomic<std::uint32_t>) == 4, "layout relies on plain sizes");
    static_assert (sizeof (Slot) == 128, "the slot's layout is part of the protocol");
};
} // namespace voren::link
