#include "SharedSegment.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voren::link
{
namespace
{
    /** A segment found empty may be one another process has just created and not yet sized:
        it is looked at again this many times, a millisecond apart, before it is refused. Its
        creator sizes it microseconds after creating it, but may lose the processor in between
        on a loaded machine (eight instances prepared at once on two busy cores have been seen to
        wait past 50 ms); one second bounds that wait, which only this race ever meets. */
    constexpr int sizeRetries = 1000;
    constexpr int sizeRetryMicroseconds = 1000;

    /** Only the owner may read and write. */
    constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

    struct Descriptor
    {
        int fd = -1;
        ~Descriptor()
        {
            if (fd >= 0)
                ::close (fd);
        }
    };
} // namespace

SharedSegment::~SharedSegment() { close(); }

SharedSegment::SharedSegment (SharedSegment&& other) noexcept
    : address (std::exchange (other.address, nullptr))
    , length (std::exchange (other.length, 0))
    , created (std::exchange (other.created, false))
{
}

SharedSegment& SharedSegment::operator= (SharedSegment&& other) noexcept
{
    if (this != &other)
    {
        close();
        address = std::exchange (other.address, nullptr);
        length = std::exchange (other.length, 0);
        created = std::exchange (other.created, false);
    }

    return *this;
}

void SharedSegment::close()
{
    if (address != nullptr)
        ::munmap (address, length);

    address = nullptr;
    length = 0;
    created = false;
}

std::string SharedSegment::nameFor (const std::string& scope, const std::string& suffix)
{
    return "/" + scope + "-" + std::to_string ((unsigned long) ::geteuid()) + "-" + suffix;
}

bool SharedSegment::remove (const std::string& name) { return ::shm_unlink (name.c_str()) == 0; }

SharedSegment::Outcome SharedSegment::check (int fd, std::size_t sizeBytes)
{
    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0)
        return Outcome::Failed;

    if (! S_ISREG (info.st_mode) || info.st_uid != ::geteuid())
        return Outcome::WrongOwner;

    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return Outcome::WrongMode;

    if (info.st_size < 0 || (std::size_t) info.st_size != sizeBytes)
        return Outcome::WrongSize;

    return Outcome::Ok;
}

SharedSegment::Outcome SharedSegment::openOrCreate (const std::string& name, std::size_t sizeBytes)
{
    close();
    Descriptor d;
    d.fd = ::shm_open (name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly);

    if (d.fd >= 0)
    {
        // The mode is set again without the umask's say; the size makes it usable, and its
        // pages are reserved now: a full /dev/shm fails here instead of raising SIGBUS later,
        // when a page is first touched.
        if (::fchmod (d.fd, ownerOnly) != 0 || ::ftruncate (d.fd, (off_t) sizeBytes) != 0
            || ::posix_fallocate (d.fd, 0, (off_t) sizeBytes) != 0)
        {
            ::shm_unlink (name.c_str());
            return Outcome::Failed;
        }

        const auto outcome = map (d.fd, sizeBytes, true);

        if (outcome != Outcome::Ok)
            ::shm_unlink (name.c_str());

        created = outcome == Outcome::Ok;
        return outcome;
    }

    if (errno != EEXIST)
        return Outcome::Failed;

    return openExisting (name, sizeBytes, true);
}

SharedSegment::Outcome SharedSegment::openExisting (const std::string& name, std::size_t sizeBytes, bool writable)
{
    close();
    Descriptor d;
    d.fd = ::shm_open (name.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);

    if (d.fd < 0)
        return errno == ENOENT ? Outcome::Missing : (errno == EACCES ? Outcome::WrongOwner : Outcome::Failed);

    auto outcome = check (d.fd, sizeBytes);

    for (int retry = 0; outcome == Outcome::WrongSize && retry < sizeRetries; ++retry)
    {
        struct stat info
        {
        };

        if (::fstat (d.fd, &info) != 0)
            break;

        // Sized since the check (by its creator, or to a wrong size): one more check decides.
        if (info.st_size != 0)
        {
            outcome = check (d.fd, sizeBytes);
            break;
        }

        ::usleep (sizeRetryMicroseconds);
        outcome = check (d.fd, sizeBytes);
    }

    if (outcome != Outcome::Ok)
        return outcome;

    if (writable && ::posix_fallocate (d.fd, 0, (off_t) sizeBytes) != 0)
        return Outcome::Failed;

    return map (d.fd, sizeBytes, writable);
}

SharedSegment::Outcome SharedSegment::map (int fd, std::size_t sizeBytes, bool writable)
{
    auto* mapped = ::mmap (nullptr, sizeBytes, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);

    if (mapped == MAP_FAILED)
        return Outcome::Failed;

    address = mapped;
    length = sizeBytes;
    created = false;
    return Outcome::Ok;
}
} // namespace voren::link
