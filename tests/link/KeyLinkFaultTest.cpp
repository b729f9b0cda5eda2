// The faults a key link meets: names asked twice, renames while playing, keys that appear late
// or go, sample-TestKey::rate mismatch, and shared memory that is not ours or not well formed.

#include "LinkScope.h"
#include "TestKey.h"

#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace voren::link;

namespace
{
// Block length in samples for the sends and reads here. Tests that play on step their positions by
// it (0, 64, 128 and so on), so a block starts where the one before it ended.
constexpr int faultBlock = 64;

/** Sends one faultBlock at a position and reads it back: the receiver's status, and whether the
    samples were the key's (Ok) or silence (anything else). */
LinkStatus roundTrip (KeySender& sender, KeyReceiver& receiver, std::int64_t position)
{
    TestKey in (faultBlock), out (faultBlock);
    sender.send (in.block (position, faultBlock), 2, faultBlock, true, position);
    const auto status = receiver.readAt (out.destination (faultBlock), 2, faultBlock, position);
    const bool rightSamples = status == LinkStatus::Ok ? out.mismatches (position, faultBlock) == 0 : out.nonZero (faultBlock) == 0;
    // EXPECT, not ASSERT: GoogleTest's fatal assertions need a function that returns void, and
    // this one returns the status for the caller to judge.
    EXPECT_TRUE (rightSamples) << linkStatusText (status);
    return status;
}

/** Makes a segment by hand, as a stale build or another program could have left it. */
void makeSegment (const std::string& name, std::size_t bytes, mode_t mode, std::uint32_t firstWord = 0)
{
    ::shm_unlink (name.c_str());
    // The unlink before this frees the name, so O_EXCL succeeds and the segment is a new object. A
    // process or object that still maps the old one keeps the old memory and does not see this
    // one.
    const int fd = ::shm_open (name.c_str(), O_RDWR | O_CREAT | O_EXCL, mode);
    ASSERT_GE (fd, 0);
    // shm_open filters the mode through the umask, so it is set again here. With a umask of 022, a
    // requested 0620 would come out as 0600 and the group-writable case would test nothing.
    ASSERT_EQ (::fchmod (fd, mode), 0);
    // Growing a new segment fills it with zeros, so everything after the first word reads as zero.
    ASSERT_EQ (::ftruncate (fd, (off_t) bytes), 0);

    // Zero needs no write, since the new segment already holds it. The "never initialised" case
    // relies on this.
    if (firstWord != 0)
    {
        ASSERT_EQ (::pwrite (fd, &firstWord, sizeof (firstWord), 0), (ssize_t) sizeof (firstWord));
    }

    ::close (fd);
}

std::vector<std::string> namesIn (KeyDirectory& directory)
{
    std::vector<std::string> names;

    for (const auto& key : directory.list())
        names.push_back (key.name);

    // Sorted so that a comparison does not depend on the order in which the directory lists its
    // keys. A prefix sorts first: "Hat" comes before "Hat 2".
    std::sort (names.begin(), names.end());
    return names;
}
} // namespace

// The order of the prepare calls decides the names: the first sender takes "Kick" as asked, and
// later ones get the next number while the earlier keys are still held.
TEST (KeyLinkFaults, SendersAskingOneNameGetUniqueNamesAndIdentities)
{
    LinkScope scope;
    KeySender a (scope.name()), b (scope.name()), c (scope.name()), twin (scope.name());
    ASSERT_EQ (a.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
    ASSERT_EQ (b.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
    ASSERT_EQ (c.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
    EXPECT_EQ (a.getName(), "Kick");
    EXPECT_EQ (b.getName(), "Kick 2");
    EXPECT_EQ (c.getName(), "Kick 3");

    // A duplicated instance brings its original's identity: it gets a fresh one.
    ASSERT_EQ (twin.prepare (a.getId(), "Kick", TestKey::rate, 2), KeySender::State::Sending);
    EXPECT_NE (twin.getId(), a.getId());
    EXPECT_EQ (twin.getName(), "Kick 4");

    // A receiver that chose "Kick 2" hears b, and only b.
    KeyReceiver receiver (scope.name());
    receiver.prepare (TestKey::rate, 0);
    // With an empty identity the receiver has only the name to go by, so the bound identity
    // checked below shows which sender that name led to.
    receiver.setSource ({}, "Kick 2");
    ASSERT_EQ (receiver.refresh(), LinkStatus::Ok);
    EXPECT_EQ (receiver.getBoundId(), b.getId());
    EXPECT_EQ (roundTrip (b, receiver, 0), LinkStatus::Ok);

    // The name is free again once its key goes.
    a.release();
    KeySender d (scope.name());
    // "Kick 2", "Kick 3" and "Kick 4" are still held at this point, so d must get the freed plain
    // name and not simply the next higher number.
    ASSERT_EQ (d.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
    EXPECT_EQ (d.getName(), "Kick");
}

// Races eight claims of one name and one identity, ten times over in the same scope. Each claim
// must succeed, and no two senders may end with the same name or identity.
TEST (KeyLinkFaults, SendersClaimingAtTheSameInstantEndWithDistinctNames)
{
    LinkScope scope;
    constexpr int senders = 8;

    for (int round = 0; round < 10; ++round)
    {
        std::vector<std::unique_ptr<KeySender>> all;

        for (int i = 0; i < senders; ++i)
            all.push_back (std::make_unique<KeySender> (scope.name()));

        const auto shared = KeyId::random(); // one identity for all: a host that duplicated one instance many times
        // A start gate: each thread counts itself in and spins until the count reaches 8, so the
        // prepare calls begin as close together as the scheduler allows. Without it the first
        // threads could finish before the last had started.
        std::atomic<int> ready { 0 };
        std::vector<std::thread> threads;

        for (auto& s : all)
            threads.emplace_back ([&, sender = s.get()]
                                  {
                                      ++ready;
                                      while (ready.load() < senders)
                                          std::this_thread::yield();
                                      sender->prepare (shared, "Kick", TestKey::rate, 2); });

        // Joining comes before the names and states are read, so these reads cannot race with a
        // prepare still running, and the captured locals outlive their users.
        for (auto& t : threads)
            t.join();

        std::set<std::string> names;
        std::set<std::string> ids;

        for (auto& s : all)
        {
            EXPECT_EQ (s->getState(), KeySender::State::Sending) << "refused with outcome " << (int) s->getRefusal();
            names.insert (s->getName());
            ids.insert (s->getId().toHex());
        }

        // A set drops duplicates, so its size is 8 only if all the names differ. Two senders both
        // called "Kick 2" would leave 7.
        EXPECT_EQ (names.size(), (std::size_t) senders) << "round " << round;
        EXPECT_EQ (ids.size(), (std::size_t) senders) << "round " << round;
    }
}

// The receiver is bound by identity, so two renames of its key must not cost it a single block,
// and the name it reports must follow.
TEST (KeyLinkFaults, ARenameWhilePlayingKeepsTheReceiverAndStaysUnique)
{
    LinkScope scope;
    KeySender kick (scope.name()), hat (scope.name());
    kick.prepare ({}, "Kick", TestKey::rate, 2);
    hat.prepare ({}, "Hat", TestKey::rate, 2);
    KeyReceiver receiver (scope.name());
    receiver.prepare (TestKey::rate, 0);
    receiver.setSource (kick.getId(), "Kick");
    ASSERT_EQ (receiver.refresh(), LinkStatus::Ok);

    int notOk = 0;

    for (int i = 0; i < 200; ++i)
    {
        if (i == 50)
        {
            EXPECT_EQ (kick.rename ("Bass Drum"), "Bass Drum");
        }

        if (i == 100)
        {
            // The other sender still holds "Hat", so a rename goes through the same numbering as a
            // first claim and returns the name actually given.
            EXPECT_EQ (kick.rename ("Hat"), "Hat 2");
        }

        // Iterations 50 and 100 are multiples of 10 too, so each rename is followed by a refresh
        // before that iteration's block. Blocks between refreshes run on the existing binding.
        if (i % 10 == 0)
            receiver.refresh();

        notOk += roundTrip (kick, receiver, i * faultBlock) != LinkStatus::Ok ? 1 : 0;
    }

    EXPECT_EQ (notOk, 0);
    EXPECT_EQ (receiver.getBoundName(), "Hat 2");
    EXPECT_EQ (receiver.getBoundId(), kick.getId());

    KeyDirectory directory (scope.name());
    ASSERT_EQ (directory.open(), SharedSegment::Outcome::Ok);
    // Exactly two entries: the renamed key must not leave "Kick" or "Bass Drum" behind in the
    // directory.
    EXPECT_EQ (namesIn (directory), (std::vector<std::string> { "Hat", "Hat 2" }));
}

// The receiver's prepare must succeed with no sender around. A missing key is reported by refresh
// and by the read, and does not count as a failure to set up.
TEST (KeyLinkFaults, AReceiverStartedBeforeItsKeyPicksItUpWhenItAppears)
{
    LinkScope scope;
    KeyReceiver receiver (scope.name());
    ASSERT_EQ (receiver.prepare (TestKey::rate, 0), SharedSegment::Outcome::Ok);
    receiver.setSource ({}, "Kick");
    EXPECT_EQ (receiver.refresh(), LinkStatus::Missing);

    TestKey out;
    EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, 0), LinkStatus::Missing);
    EXPECT_EQ (out.nonZero (faultBlock), 0);

    KeySender sender (scope.name());
    ASSERT_EQ (sender.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
    // No second setSource: the receiver remembers the name it was given, and a later refresh is
    // enough to bind it.
    EXPECT_EQ (receiver.refresh(), LinkStatus::Ok);
    EXPECT_EQ (receiver.getBoundId(), sender.getId());
    EXPECT_EQ (roundTrip (sender, receiver, 0), LinkStatus::Ok);
}

// The mismatch shows in two places: refresh reports it when binding, and readAt repeats it for a
// block that was in fact sent, giving silence instead of samples at the wrong speed.
TEST (KeyLinkFaults, AKeyAtAnotherSampleRateIsRefused)
{
    LinkScope scope;
    KeySender sender (scope.name());
    ASSERT_EQ (sender.prepare ({}, "Kick", 44100.0, 2), KeySender::State::Sending);
    KeyReceiver receiver (scope.name());
    receiver.prepare (TestKey::rate, 0);
    receiver.setSource (sender.getId(), "Kick");
    EXPECT_EQ (receiver.refresh(), LinkStatus::SampleRateMismatch);
    EXPECT_EQ (roundTrip (sender, receiver, 0), LinkStatus::SampleRateMismatch);

    // The sender moves to the receiver's TestKey::rate: linked; it moves away again: refused again.
    sender.prepare (sender.getId(), "Kick", TestKey::rate, 2);
    EXPECT_EQ (receiver.refresh(), LinkStatus::Ok);
    EXPECT_EQ (roundTrip (sender, receiver, 0), LinkStatus::Ok);
    sender.prepare (sender.getId(), "Kick", 96000.0, 2);
    // No refresh since the sender was prepared again, so the receiver still holds its old binding.
    // The test asks only that this block is not Ok; the exact status is checked after the refresh.
    EXPECT_NE (roundTrip (sender, receiver, faultBlock), LinkStatus::Ok); // the old binding's generation is gone
    EXPECT_EQ (receiver.refresh(), LinkStatus::SampleRateMismatch);
    EXPECT_EQ (roundTrip (sender, receiver, 2 * faultBlock), LinkStatus::SampleRateMismatch);
}

// Covers the two ways a sender falls silent. A release is noticed at the next read, while a sender
// that just stops is noticed only after the heartbeat timeout.
TEST (KeyLinkFaults, ASenderThatStopsOrGoesSilencesTheReceiverUntilItComesBack)
{
    struct Case
    {
        const char* what;
        bool release; // release() the key; otherwise just stop sending (a host that stopped calling it)
    };

    for (const auto& c : { Case { "released", true }, Case { "stopped", false } })
    {
        SCOPED_TRACE (c.what);
        LinkScope scope;
        KeySender sender (scope.name());
        sender.prepare ({}, "Kick", TestKey::rate, 2);
        KeyReceiver receiver (scope.name());
        receiver.prepare (TestKey::rate, 0);
        receiver.setSource (sender.getId(), "Kick");
        receiver.refresh();
        ASSERT_EQ (roundTrip (sender, receiver, 0), LinkStatus::Ok);

        TestKey out (faultBlock);
        std::int64_t position = faultBlock;

        if (c.release)
        {
            sender.release();
            // Position 0 was sent and read successfully above, so the samples did exist. The
            // release must win over data already written.
            EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, 0), LinkStatus::SenderGone); // at once
            EXPECT_EQ (out.nonZero (faultBlock), 0);
        }
        else
        {
            // The receiver's own samples are its clock: past the timeout without a heartbeat
            // the sender counts as gone, not before.
            std::int64_t waited = 0;

            // Stops before a read would pass the timeout. With a timeout of 1000 samples, say, 15
            // reads make 960 and a 16th would make 1024, so the loop ends and the read after it is
            // the one that must report SenderGone. The position stays the same throughout; only
            // the number of samples asked for moves the receiver's clock.
            while (waited + faultBlock <= receiver.heartbeatTimeoutSamples())
            {
                EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, position), LinkStatus::NotYetWritten);
                waited += faultBlock;
            }

            EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, position), LinkStatus::SenderGone);
            EXPECT_EQ (out.nonZero (faultBlock), 0);
        }

        // It comes back (the same identity, as a reopened project brings it).
        if (c.release)
        {
            // Only a released key has to be prepared again. A stopped sender still holds its key
            // and resumes with its next send.
            ASSERT_EQ (sender.prepare (sender.getId(), "Kick", TestKey::rate, 2), KeySender::State::Sending);
        }

        receiver.refresh();
        // Neither case has sent this position before, so Ok here means that a newly sent block
        // came through.
        EXPECT_EQ (roundTrip (sender, receiver, position), LinkStatus::Ok);
    }
}

// Puts a faulty segment under the directory's name before anyone opens it, then checks that the
// directory, a sender and a receiver each refuse it.
TEST (KeyLinkFaults, SegmentsThatAreNotOursOrNotWellFormedAreRefused)
{
    using Outcome = SharedSegment::Outcome;
    const auto directoryBytes = sizeof (KeyLinkLayout::Directory);

    struct Case
    {
        const char* what;
        std::size_t bytes;
        mode_t mode;
        std::uint32_t magic;
        bool otherOwner;
        Outcome expected;
    };

    // The mode, owner and magic cases are right in everything but the one property they test, so
    // the expected outcome can have only that cause. The size cases also carry no magic, yet must
    // report WrongSize, so the size has to be judged before the content.
    const Case cases[] = {
        { "too small", directoryBytes - 64, 0600, 0, false, Outcome::WrongSize },
        { "too large", directoryBytes + 4096, 0600, 0, false, Outcome::WrongSize },
        { "readable by others", directoryBytes, 0644, KeyLinkLayout::directoryMagic, false, Outcome::WrongMode },
        { "writable by the group", directoryBytes, 0620, KeyLinkLayout::directoryMagic, false, Outcome::WrongMode },
        { "another user's", directoryBytes, 0600, KeyLinkLayout::directoryMagic, true, Outcome::WrongOwner },
        { "wrong magic", directoryBytes, 0600, 0xdeadbeef, false, Outcome::Malformed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LinkScope scope;
        KeyDirectory directory (scope.name());
        makeSegment (directory.directoryName(), c.bytes, c.mode, c.magic);

        if (c.otherOwner)
        {
            // Changing a file's owner needs root. Without it the case is recorded as a failure,
            // not skipped, so a run that never tested ownership cannot pass; the other cases still
            // run.
            if (::geteuid() != 0)
            {
                ADD_FAILURE() << "giving a segment to another user needs root; run this test as root";
                continue;
            }

            const int fd = ::shm_open (directory.directoryName().c_str(), O_RDWR, 0);
            ASSERT_EQ (::fchown (fd, 65534, 65534), 0);
            ::close (fd);
        }

        EXPECT_EQ (directory.open(), c.expected);
        EXPECT_FALSE (directory.isOpen());

        KeySender sender (scope.name());
        // The sender's state says only that it was refused, whereas the receiver's prepare below
        // returns the precise outcome.
        EXPECT_EQ (sender.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Refused);

        KeyReceiver receiver (scope.name());
        EXPECT_EQ (receiver.prepare (TestKey::rate, 0), c.expected);
        // Whatever the outcome of prepare was, the link status comes down to Corrupt, in refresh
        // and in the audio call alike.
        EXPECT_EQ (receiver.refresh(), LinkStatus::Corrupt);
        TestKey out;
        EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, 0), LinkStatus::Corrupt);
        EXPECT_EQ (out.nonZero (faultBlock), 0);
    }
}

// Here the directory is sound and lists the key, and only the ring behind that key is faulty. The
// receiver must then say Corrupt, not Missing.
TEST (KeyLinkFaults, AKeyRingThatIsNotOursOrNotWellFormedIsRefused)
{
    struct Case
    {
        const char* what;
        std::size_t bytes;
        mode_t mode;
        std::uint32_t magic;
    };

    const Case cases[] = {
        { "wrong size", KeyRing::segmentBytes / 2, 0600, KeyLinkLayout::ringMagic },
        { "readable by others", KeyRing::segmentBytes, 0644, KeyLinkLayout::ringMagic },
        { "wrong magic", KeyRing::segmentBytes, 0600, 0x12345678 },
        { "never initialised", KeyRing::segmentBytes, 0600, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LinkScope scope;
        KeySender sender (scope.name());
        ASSERT_EQ (sender.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);

        // The key's ring is replaced under its name by one of these.
        KeyDirectory directory (scope.name());
        // The sender keeps its mapping of the ring it made. Only someone who opens the name from
        // now on, as the receiver does below, gets the replacement.
        makeSegment (directory.ringName (sender.getId()), c.bytes, c.mode, c.magic);

        KeyReceiver receiver (scope.name());
        receiver.prepare (TestKey::rate, 0);
        receiver.setSource (sender.getId(), "Kick");
        EXPECT_EQ (receiver.refresh(), LinkStatus::Corrupt);
        TestKey out;
        EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, 0), LinkStatus::Corrupt);
        EXPECT_EQ (out.nonZero (faultBlock), 0);

        // A sender whose identity's ring is such a segment refuses it as well.
        sender.release();
        // Placed again after the release, so that prepare meets the faulty ring whatever the
        // release did with the name; makeSegment removes a leftover itself.
        makeSegment (directory.ringName (sender.getId()), c.bytes, c.mode, c.magic);
        const auto state = sender.prepare (sender.getId(), "Kick", TestKey::rate, 2);

        // Size and mode decide, not the content. "wrong magic" and "never initialised" have the
        // full size and mode 0600, so the sender rebuilds the ring and sends; half the size or
        // mode 0644 is refused.
        const bool oursAndRightSize = c.bytes == KeyRing::segmentBytes && c.mode == 0600;
        EXPECT_EQ (state, oursAndRightSize ? KeySender::State::Sending : KeySender::State::Refused) << "a ring of ours and of the right size is remade";
    }
}

// A ring whose header changes under a bound receiver (a sender of another build, a stray write):
// the audio thread checks it at every block, and a block read from a header that does not check
// out is silence.
TEST (KeyLinkFaults, ARingHeaderChangedUnderAReaderIsRefusedAtTheNextBlock)
{
    using Header = KeyLinkLayout::RingHeader;

    struct Case
    {
        const char* what;
        // A change to a live header. Each case gets a freshly made ring, so one change cannot
        // affect the next case.
        std::function<void (Header&)> poke;
        LinkStatus expected;
    };

    // Flipping one bit of the identity gives a different one whatever its random value was. NaN is
    // unequal to every rate, so a plain comparison would call it a mismatch; Corrupt is expected
    // because it is no rate at all, while 44100 is a valid rate that merely differs from the
    // receiver's.
    const Case cases[] = {
        { "magic", [] (Header& h)
          { h.magic.store (0x01020304); },
          LinkStatus::Corrupt },
        { "version", [] (Header& h)
          { h.version.store (KeyLinkLayout::version + 1); },
          LinkStatus::Corrupt },
        { "frames", [] (Header& h)
          { h.frames.store (1u << 30); },
          LinkStatus::Corrupt },
        { "no channels", [] (Header& h)
          { h.numChannels.store (0); },
          LinkStatus::Corrupt },
        { "seven channels", [] (Header& h)
          { h.numChannels.store (7); },
          LinkStatus::Corrupt },
        { "another identity", [] (Header& h)
          { h.id[5] ^= 0x40; },
          LinkStatus::Corrupt },
        { "a rate that is no rate", [] (Header& h)
          { h.sampleRate.store (std::numeric_limits<double>::quiet_NaN()); },
          LinkStatus::Corrupt },
        { "another sample rate", [] (Header& h)
          { h.sampleRate.store (44100.0); },
          LinkStatus::SampleRateMismatch },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LinkScope scope;
        KeySender sender (scope.name());
        ASSERT_EQ (sender.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
        KeyReceiver receiver (scope.name());
        receiver.prepare (TestKey::rate, 0);
        receiver.setSource (sender.getId(), "Kick");
        ASSERT_EQ (receiver.refresh(), LinkStatus::Ok);
        // Proves that the link works before the header is touched, so a refusal below comes from
        // the change.
        ASSERT_EQ (roundTrip (sender, receiver, 0), LinkStatus::Ok);

        SharedSegment ring;
        // A second mapping of the same shared ring: what is written through it also appears in the
        // mapping the receiver reads.
        ASSERT_EQ (ring.openExisting (KeyDirectory (scope.name()).ringName (sender.getId()), KeyRing::segmentBytes, true), SharedSegment::Outcome::Ok);
        TestKey in (faultBlock), out (faultBlock);
        sender.send (in.block (faultBlock, faultBlock), 2, faultBlock, true, faultBlock); // written before the header changes
        c.poke (static_cast<KeyLinkLayout::Ring*> (ring.data())->header);
        // No refresh comes between the change and this read, so it is the check inside readAt that
        // must catch it. The block at this position was already sent, so NotYetWritten would be
        // wrong here.
        EXPECT_EQ (receiver.readAt (out.destination (faultBlock), 2, faultBlock, faultBlock), c.expected);
        EXPECT_EQ (out.nonZero (faultBlock), 0);
    }
}
