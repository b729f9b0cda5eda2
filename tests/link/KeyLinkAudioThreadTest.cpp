// The per-block calls of both roles (send, readAt, readFollowing) on every path they take, good
// and faulty: the audio-thread guard counts no allocation, free, lock or wait in them, and in a
// child process under strict seccomp (which allows read, write and exit only and kills the
// process at any other system call) they run to the end.

#include "LinkScope.h"
#include "TestKey.h"

#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include <AudioThreadGuard.h>

#include <gtest/gtest.h>

#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voren::link;

namespace
{
/** Both roles set up, with the faults a receiver meets made between the rounds (on the message
    thread, where they belong); audioBlock runs one round of per-block calls. */
struct Roles
{
    LinkScope scope;
    KeySender sender { scope.name() };
    KeySender other { scope.name() };
    KeyReceiver receiver { scope.name() };
    TestKey in { 4096 }, out { 4096 };
    std::int64_t position = 0;

    Roles()
    {
        sender.prepare ({}, "Kick", TestKey::rate, 2);
        receiver.prepare (TestKey::rate, 32);
        receiver.setSource (sender.getId(), "Kick");
        receiver.refresh();
    }

    /** The message-thread change before round r: rebinding, a missing key, a key at another
        TestKey::rate, a released and a returning sender. */
    void between (int r)
    {
        switch (r % 8)
        {
            case 2:
                sender.release();
                break;
            case 3:
                sender.prepare (sender.getId(), "Kick", TestKey::rate, 2);
                break;
            case 4:
                receiver.setSource (KeyId::random(), "Nothing");
                break;
            case 5:
                other.prepare ({}, "Other", 44100.0, 1);
                receiver.setSource (other.getId(), "Other");
                break;
            case 6:
                receiver.setSource (sender.getId(), "Kick");
                break;
            default:
                break;
        }

        receiver.refresh();
    }

    /** One round of the audio threads' calls, block sizes varying, both clocks. */
    template <typename Guarded>
    void audioBlocks (int r, Guarded&& guarded)
    {
        for (int b = 0; b < 64; ++b)
        {
            const int n = 1 + (b * 37 + r) % 1024;
            const bool playing = b % 4 != 0;
            const auto* const* block = in.block (position, n);
            auto* const* destination = out.destination (n);
            guarded ([&]
                     { sender.send (block, 2, n, playing, position); });
            guarded ([&]
                     { receiver.readAt (destination, 2, n, position); });
            guarded ([&]
                     { receiver.readFollowing (destination, 2, n); });
            position += n;
        }
    }
};
} // namespace

TEST (KeyLinkAudioThread, PerBlockCallsNeitherAllocateNorLock)
{
    if (! audioguard::isActive())
        GTEST_SKIP() << audioguard::whyInactive();

    Roles roles;
    audioguard::clear();

    for (int r = 0; r < 32; ++r)
    {
        roles.between (r);
        roles.audioBlocks (r, [] (auto&& call)
                           {
                               const audioguard::ScopedArm armed;
                               call(); });
    }

    const auto sites = audioguard::sites();
    EXPECT_TRUE (sites.empty()) << audioguard::describe (sites);
}

TEST (KeyLinkAudioThread, PerBlockCallsMakeNoSystemCall)
{
    Roles roles;

    for (int r = 0; r < 16; ++r)
    {
        roles.between (r);
        int report[2];
        ASSERT_EQ (::pipe (report), 0);
        const auto child = ::fork();

        if (child == 0)
        {
            // From here on, any system call but read, write and exit kills this process.
            ::close (report[0]);

            if (::prctl (PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0)
                ::_exit (2);

            roles.audioBlocks (r, [] (auto&& call)
                               { call(); });
            const char done = 1;
            (void) ! ::write (report[1], &done, 1);
            ::syscall (SYS_exit, 0); // exit, not exit_group (strict mode allows only the former)
        }

        ::close (report[1]);
        char done = 0;
        const bool finished = ::read (report[0], &done, 1) == 1 && done == 1;
        ::close (report[0]);
        int wstatus = 0;
        ::waitpid (child, &wstatus, 0);

        EXPECT_TRUE (finished) << "round " << r << ": "
                               << (WIFSIGNALED (wstatus) ? "killed by signal " + std::to_string (WTERMSIG (wstatus)) + " (a system call)"
                                                         : "exited with " + std::to_string (WEXITSTATUS (wstatus)));
    }
}
