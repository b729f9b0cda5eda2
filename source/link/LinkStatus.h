#pragma once

namespace voren::link
{
/** What a receiver got for a block. Anything but Ok comes with a block of silence. */
enum class LinkStatus
{
    Ok, // every sample of the block came from the key, stamped with the position asked for
    Missing, // no running key has the chosen identity or name (not started yet, or removed)
    SenderGone, // the key is registered but its sender stopped: heartbeat stale, process ended, slot released
    SampleRateMismatch, // the key runs at another sample rate than the receiver
    Corrupt, // shared memory that is not ours or not well formed (owner, mode, size, magic, fields)
    NotYetWritten, // the sender runs but has not written the positions asked for (they lie ahead of it, or were skipped)
    TooOld // the positions asked for were overwritten: they lie more than the ring's length behind the sender
};

/** A short English reason for the display, e.g. "key sender stopped". */
inline const char* linkStatusText (LinkStatus status) noexcept
{
    switch (status)
    {
        case LinkStatus::Ok:
            return "key linked";
        case LinkStatus::Missing:
            return "key not found";
        case LinkStatus::SenderGone:
            return "key sender stopped";
        case LinkStatus::SampleRateMismatch:
            return "key runs at another sample rate";
        case LinkStatus::Corrupt:
            return "key link memory unusable";
        case LinkStatus::NotYetWritten:
            return "key arrives late";
        case LinkStatus::TooOld:
            return "key is ahead of this track";
    }

    return "";
}
} // namespace voren::link
