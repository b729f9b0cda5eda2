#pragma once

#include <cstddef>
#include <string>

namespace voren::link
{
/** A POSIX shared-memory segment made for the current user alone, mapped into this process.

    Created with mode 0600 under a name that contains the effective uid. Before mapping, the open
    descriptor is checked with fstat: a regular file owned by geteuid(), no group or other
    permission bits, and exactly the expected size; anything else is refused and never mapped.
    All calls make system calls: message or host thread only (prepare and release). */
class SharedSegment
{
public:
    enum class Outcome
    {
        Ok,
        Missing, // no segment of that name (openExisting only)
        WrongOwner, // not a regular file owned by this user
        WrongMode, // group or other may read or write it
        WrongSize, // not exactly the expected size (or still being made by another process)
        Failed, // a system call failed (no memory, no /dev/shm...)
        Malformed // mapped, but the content is not a well-formed segment of this version (given by the segment's users)
    };

    SharedSegment() = default;
    ~SharedSegment();
    SharedSegment (SharedSegment&& other) noexcept;
    SharedSegment& operator= (SharedSegment&& other) noexcept;
    SharedSegment (const SharedSegment&) = delete;
    SharedSegment& operator= (const SharedSegment&) = delete;

    /** Opens the named segment, creating it (0600, zero-filled, sizeBytes long) when it does
        not exist; maps it for reading and writing. wasCreated() tells which happened. */
    Outcome openOrCreate (const std::string& name, std::size_t sizeBytes);

    /** Opens an existing segment and maps it, read-only unless writable. */
    Outcome openExisting (const std::string& name, std::size_t sizeBytes, bool writable);

    /** Unmaps (the segment itself stays until removed). */
    void close();

    bool isOpen() const noexcept { return address != nullptr; }
    void* data() const noexcept { return address; }
    std::size_t size() const noexcept { return length; }
    bool wasCreated() const noexcept { return created; }

    /** The segment name for a scope and a suffix: "/<scope>-<euid>-<suffix>". */
    static std::string nameFor (const std::string& scope, const std::string& suffix);

    /** Removes the name (mappings stay valid until unmapped). True if it existed. */
    static bool remove (const std::string& name);

    /** The checks made before mapping, on an open descriptor. */
    static Outcome check (int fd, std::size_t sizeBytes);

private:
    Outcome map (int fd, std::size_t sizeBytes, bool writable);

    void* address = nullptr;
    std::size_t length = 0;
    bool created = false;
};
} // namespace voren::link
