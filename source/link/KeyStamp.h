#pragma once

#include <cstdint>
#include <limits>

namespace voren::link
{
/** Which clock a position is counted on: the host's timeline while its transport plays, or the
    sender's own running count of samples while it stands still. The two never compare equal. */
enum class KeyClock
{
    Timeline = 0,
    Running = 1
};

/** A frame's position and its clock packed into one 64-bit word: the form kept beside every
    frame of a key's ring and compared by readers. */
struct KeyStamp
{
    /** Marks a frame being written or never written: no position packs to it. */
    static constexpr std::int64_t invalid = std::numeric_limits<std::int64_t>::min();

    /** Positions are clamped to +-2^60 samples (over 190 000 years at 192 kHz), which keeps
        every packed position away from invalid and from overflow. */
    static constexpr std::int64_t limit = std::int64_t (1) << 60;

    /** The packed stamp of a position in samples on a clock. */
    static constexpr std::int64_t pack (KeyClock clock, std::int64_t positionSamples) noexcept
    {
        const auto p = positionSamples < -limit ? -limit : (positionSamples > limit ? limit : positionSamples);
        return p * 2 + (std::int64_t) clock;
    }

    /** The clock of a packed stamp. */
    static constexpr KeyClock clockOf (std::int64_t stamp) noexcept { return (stamp & 1) != 0 ? KeyClock::Running : KeyClock::Timeline; }

    /** The position in samples of a packed stamp (floor division keeps negative positions). */
    static constexpr std::int64_t positionOf (std::int64_t stamp) noexcept { return (stamp - (stamp & 1)) / 2; }
};
} // namespace voren::link
