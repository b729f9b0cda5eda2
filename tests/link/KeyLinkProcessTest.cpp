// Two processes: a sender in a child process writes a known key stamped with timeline
// positions; the receiver in this process reads it back aligned sample for sample. Then the
// child is killed (SIGKILL, no chance to clean up): the receiver falls silent and says the sender
// is gone, the directory shows the key gone, and a new sender under the same name is picked up.

#include "LinkScope.h"
#include "TestKey.h"

#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace voren::link;

namespace
{
constexpr std::int64_t firstPosition = 1000000; // where the child's timeline starts

/** A sender in a child process, sending blocks of its own size at about real-time pace until
    it is killed. The child reports its identity through a pipe once its key runs. */
class ChildSender
{
public:
    ChildSender (const std::string& scope, const KeyId& id, int senderBlock)
    {
        int fds[2];
        EXPECT_EQ (::pipe (fds), 0);
        pid = ::fork();

        if (pid == 0)
        {
            ::close (fds[0]);
            run (scope, id, senderBlock, fds[1]); // never returns
        }

        ::close (fds[1]);
        pollfd p { fds[0], POLLIN, 0 };
        constexpr int readyTimeoutMs = 10000;

        if (::poll (&p, 1, readyTimeoutMs) == 1 && ::read (fds[0], keyId.bytes.data(), keyId.bytes.size()) == (ssize_t) keyId.bytes.size())
            ready = true;

        ::close (fds[0]);
    }

    ~ChildSender() { kill(); }

    /** SIGKILL and reap: afterwards the pid no longer exists. */
    void kill()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
            pid = -1;
        }
    }

    bool ready = false;
    KeyId keyId;
    pid_t pid = -1;

private:
    [[noreturn]] static void run (const std::string& scope, const KeyId& id, int senderBlock, int readyPipe)
    {
        KeySender sender (scope);

        if (sender.prepare (id, "Kick", TestKey::rate, 2) != KeySender::State::Sending)
            ::_exit (1);

        TestKey key;
        auto position = firstPosition;
        (void) ! ::write (readyPipe, sender.getId().bytes.data(), sender.getId().bytes.size());

        for (;;)
        {
            sender.send (key.block (position, senderBlock), 2, senderBlock, true, position);
            position += senderBlock;
            std::this_thread::sleep_for (std::chrono::microseconds ((long) (senderBlock * 1.0e6 / TestKey::rate / 2))); // twice real time
        }
    }
};

/** Reads [from, to) in receiver blocks, waiting for what the child has not written yet; counts
    samples that are not the key's and blocks that came back neither Ok nor NotYetWritten. */
struct Reading
{
    int mismatched = 0, failed = 0, blocks = 0;
};

Reading readAligned (KeyReceiver& receiver, std::int64_t from, std::int64_t to, int receiverBlock)
{
    TestKey out;
    Reading r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

    for (auto p = from; p < to && std::chrono::steady_clock::now() < deadline;)
    {
        const auto status = receiver.readAt (out.destination (receiverBlock), 2, receiverBlock, p);

        if (status == LinkStatus::NotYetWritten)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            continue;
        }

        r.failed += status != LinkStatus::Ok ? 1 : 0;
        r.mismatched += out.mismatches (p, receiverBlock);
        ++r.blocks;
        p += receiverBlock;
    }

    return r;
}

bool ringExists (const KeyDirectory& directory, const KeyId& id)
{
    const int fd = ::shm_open (directory.ringName (id).c_str(), O_RDONLY, 0);

    if (fd >= 0)
        ::close (fd);

    return fd >= 0;
}
} // namespace

TEST (KeyLinkProcesses, AKeyFromAnotherProcessArrivesAlignedAndGoesWhenItsProcessIsKilled)
{
    LinkScope scope;
    KeyReceiver receiver (scope.name());
    ASSERT_EQ (receiver.prepare (TestKey::rate, 0), SharedSegment::Outcome::Ok);
    KeyDirectory directory (scope.name());
    ASSERT_EQ (directory.open(), SharedSegment::Outcome::Ok);

    auto child = std::make_unique<ChildSender> (scope.name(), KeyId {}, 256);
    ASSERT_TRUE (child->ready);
    receiver.setSource (child->keyId, "Kick");
    ASSERT_EQ (receiver.refresh(), LinkStatus::Ok);

    // Half a second of key, read in blocks of another size, sample for sample.
    const auto aligned = readAligned (receiver, firstPosition, firstPosition + 24000, 100);
    EXPECT_EQ (aligned.blocks, 240);
    EXPECT_EQ (aligned.failed, 0);
    EXPECT_EQ (aligned.mismatched, 0);

    // Killed without a chance to clean up: silence at once (nothing new is written), and past
    // the heartbeat timeout in the receiver's own samples, SenderGone.
    const auto killedId = child->keyId;
    child->kill();
    TestKey out;
    const int block = 64;
    auto position = firstPosition + 48000 * 10; // far past anything the child wrote
    LinkStatus status = LinkStatus::Ok;
    std::int64_t waited = 0;

    for (; waited <= receiver.heartbeatTimeoutSamples() + block && status != LinkStatus::SenderGone; waited += block)
    {
        status = receiver.readAt (out.destination (block), 2, block, position);
        EXPECT_EQ (out.nonZero (block), 0);
        position += block;
    }

    // (The receiver may have counted some samples without a heartbeat before the kill, while it
    // waited for the child; 2048 samples are eight of its blocks, far more than it waits.)
    EXPECT_EQ (status, LinkStatus::SenderGone);
    EXPECT_GT (waited, receiver.heartbeatTimeoutSamples() - 2048);

    // The message thread sees the process gone: the key leaves the directory and its ring is
    // removed.
    EXPECT_EQ (receiver.refresh(), LinkStatus::SenderGone);

    for (const auto& key : directory.list())
        EXPECT_NE (key.id, killedId) << "a killed sender's key is still listed";

    EXPECT_FALSE (ringExists (directory, killedId));

    // A new sender under the same name (a new process, a new identity) takes the name and is
    // picked up by name.
    child = std::make_unique<ChildSender> (scope.name(), KeyId {}, 512);
    ASSERT_TRUE (child->ready);
    EXPECT_NE (child->keyId, killedId);
    EXPECT_EQ (receiver.refresh(), LinkStatus::Ok);
    EXPECT_EQ (receiver.getBoundId(), child->keyId);
    EXPECT_EQ (receiver.getBoundName(), "Kick");

    const auto again = readAligned (receiver, firstPosition, firstPosition + 12000, 96);
    EXPECT_EQ (again.blocks, 125);
    EXPECT_EQ (again.failed, 0);
    EXPECT_EQ (again.mismatched, 0);
}

// Processes killed while their keys run leave their slots claimed: the next lister sees them dead
// and takes them back, and every slot can be claimed again.
TEST (KeyLinkProcesses, SlotsOfKilledProcessesAreTakenBack)
{
    LinkScope scope;
    std::vector<std::unique_ptr<ChildSender>> children;

    for (int i = 0; i < 3; ++i)
    {
        children.push_back (std::make_unique<ChildSender> (scope.name(), KeyId {}, 64));
        ASSERT_TRUE (children.back()->ready);
    }

    KeyDirectory directory (scope.name());
    ASSERT_EQ (directory.open(), SharedSegment::Outcome::Ok);
    EXPECT_EQ (directory.list().size(), 3u);

    for (auto& c : children)
        c->kill();

    const auto afterKill = directory.list(); // sees them dead and takes their slots back

    for (const auto& key : afterKill)
        EXPECT_EQ (key.health, KeyDirectory::Health::Dead);

    EXPECT_EQ (afterKill.size(), 3u);
    EXPECT_TRUE (directory.list().empty());

    // Every slot can be claimed again, and one more is refused.
    std::vector<std::unique_ptr<KeySender>> senders;

    for (int i = 0; i < KeyLinkLayout::numSlots; ++i)
    {
        senders.push_back (std::make_unique<KeySender> (scope.name()));
        ASSERT_EQ (senders.back()->prepare ({}, "Kick", TestKey::rate, 1), KeySender::State::Sending) << i;
    }

    KeySender oneTooMany (scope.name());
    EXPECT_EQ (oneTooMany.prepare ({}, "Kick", TestKey::rate, 1), KeySender::State::DirectoryFull);

    // None of them sends: after the heartbeat timeout they are all stopped, but their process
    // lives, so they keep their slots.
    std::this_thread::sleep_for (KeyDirectory::heartbeatTimeout + std::chrono::milliseconds (100));
    EXPECT_EQ (oneTooMany.prepare ({}, "Kick", TestKey::rate, 1), KeySender::State::DirectoryFull);

    for (const auto& s : senders)
        EXPECT_EQ (s->getState(), KeySender::State::Sending);
}

// A process killed in the middle of a claim: once the claim has written its fields (its pid
// among them) the next list() sees the process dead and frees the slot at once; a claim killed
// before it wrote them leaves only a "claiming" word, freed once it has stood still for the
// heartbeat timeout.
TEST (KeyLinkProcesses, AClaimLeftHalfDoneByAKilledProcessIsFreed)
{
    LinkScope scope;
    int fds[2];
    ASSERT_EQ (::pipe (fds), 0);
    const auto child = ::fork();

    if (child == 0)
    {
        KeyDirectory directory (scope.name());

        if (directory.open() != SharedSegment::Outcome::Ok || directory.claim ({}, "Half", TestKey::rate, 2).slot < 0)
            ::_exit (1);

        const char claimed = 1;
        (void) ! ::write (fds[1], &claimed, 1);

        for (;;)
            ::pause();
    }

    char claimed = 0;
    ASSERT_EQ (::read (fds[0], &claimed, 1), 1);
    ::kill (child, SIGKILL);
    ::waitpid (child, nullptr, 0);
    ::close (fds[0]);
    ::close (fds[1]);

    KeyDirectory directory (scope.name());
    ASSERT_EQ (directory.open(), SharedSegment::Outcome::Ok);
    const auto afterKill = directory.list();
    ASSERT_EQ (afterKill.size(), 1u);
    EXPECT_FALSE (afterKill[0].live);
    EXPECT_EQ (afterKill[0].health, KeyDirectory::Health::Dead);
    EXPECT_TRUE (directory.list().empty());

    // A claim with nothing written: the word alone, as a process leaves it when it dies right
    // after its compare-and-swap.
    auto& word = directory.slot (5)->word;
    word.store (KeyLinkLayout::slotWord (KeyLinkLayout::generationOf (word.load()) + 1, KeyLinkLayout::slotClaiming));
    ASSERT_EQ (directory.list().size(), 1u);
    EXPECT_EQ (directory.list().size(), 1u) << "freed before the timeout";

    std::this_thread::sleep_for (KeyDirectory::heartbeatTimeout + std::chrono::milliseconds (100));
    directory.list(); // judges it stale and frees it
    EXPECT_TRUE (directory.list().empty());
}
