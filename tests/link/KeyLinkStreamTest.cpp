// One process: a sender writes blocks stamped with positions, a receiver reads them back for the
// positions it asks for, sample for sample, across the ring's wrap, with block sizes of its own.

#include "LinkScope.h"
#include "TestKey.h"

#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <thread>

using namespace voren::link;

namespace
{
constexpr int streamRingFrames = KeyLinkLayout::ringFrames;

struct Linked
{
    LinkScope scope;
    KeySender sender { scope.name() };
    KeyReceiver receiver { scope.name() };
    TestKey in, out;

    explicit Linked (int followLag = 0, double receiverRate = TestKey::rate, int senderChannels = 2)
    {
        EXPECT_EQ (sender.prepare ({}, "Kick", TestKey::rate, senderChannels), KeySender::State::Sending);
        EXPECT_EQ (receiver.prepare (receiverRate, followLag), SharedSegment::Outcome::Ok);
        receiver.setSource (sender.getId(), "Kick");
        receiver.refresh();
    }
};

struct Blocks
{
    int senderBlock, receiverBlock;
    std::int64_t start; // the timeline position of the first frame sent
};

void PrintTo (const Blocks& b, std::ostream* os)
{
    *os << "sender blocks of " << b.senderBlock << ", receiver blocks of " << b.receiverBlock << ", from " << b.start;
}

class StreamAlignment : public ::testing::TestWithParam<Blocks>
{
};
} // namespace

// The sender runs ahead by whole blocks of its own; the receiver reads everything sent, in blocks
// of its own size, for longer than the ring (so the ring wraps several times), and gets every
// sample for the position it asked for.
TEST_P (StreamAlignment, ReceiverGetsEverySampleForItsPosition)
{
    const auto [senderBlock, receiverBlock, start] = GetParam();
    Linked link;
    std::int64_t sent = start, read = start;
    int mismatched = 0, notOk = 0;

    while (read < start + 3 * streamRingFrames)
    {
        link.sender.send (link.in.block (sent, senderBlock), 2, senderBlock, true, sent);
        sent += senderBlock;

        while (read + receiverBlock <= sent)
        {
            const auto status = link.receiver.readAt (link.out.destination (receiverBlock), 2, receiverBlock, read);
            notOk += status != LinkStatus::Ok ? 1 : 0;
            mismatched += link.out.mismatches (read, receiverBlock);
            read += receiverBlock;
        }
    }

    EXPECT_EQ (notOk, 0);
    EXPECT_EQ (mismatched, 0);
}

INSTANTIATE_TEST_SUITE_P (BlockSizes,
                          StreamAlignment,
                          ::testing::Values (Blocks { 64, 64, 0 },
                                             Blocks { 512, 64, 1000 },
                                             Blocks { 64, 500, -70000 }, // a timeline that starts before zero (pre-roll)
                                             Blocks { 1, 97, 5 },
                                             Blocks { 4096, 1, 1 },
                                             Blocks { 8192, 8191, (std::int64_t) 1 << 40 }), // deep into a long session
                          [] (const ::testing::TestParamInfo<Blocks>& blocks)
                          {
                              return "Send" + std::to_string (blocks.param.senderBlock) + "Read" + std::to_string (blocks.param.receiverBlock)
                                     + (blocks.param.start < 0 ? "FromMinus" : "From") + std::to_string (std::abs (blocks.param.start));
                          });

// What the receiver gets for positions around what the ring holds: before it (overwritten),
// at its edges, straddling its newest frame, ahead of it. Silence whenever it is not Ok.
TEST (KeyLinkStream, PositionsOutsideTheRingReadAsSilenceWithTheirReason)
{
    Linked link;
    const std::int64_t start = 12345, end = start + streamRingFrames + 5000; // the ring has wrapped once
    const int block = 256;

    for (auto p = start; p < end; p += block)
        link.sender.send (link.in.block (p, block), 2, block, true, p);

    const auto newest = start + (end - start + block - 1) / block * block; // just past the last frame sent
    const auto oldest = newest - streamRingFrames;

    struct Case
    {
        const char* what;
        std::int64_t position;
        LinkStatus expected;
    };

    const Case cases[] = {
        { "long overwritten", start, LinkStatus::TooOld },
        { "one frame before the oldest kept", oldest - 1, LinkStatus::TooOld },
        { "the oldest kept", oldest, LinkStatus::Ok },
        { "ending at the newest", newest - block, LinkStatus::Ok },
        { "one frame past the newest", newest - block + 1, LinkStatus::NotYetWritten },
        { "ahead of the sender", newest + 10 * block, LinkStatus::NotYetWritten },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (link.receiver.readAt (link.out.destination (block), 2, block, c.position), c.expected);

        if (c.expected == LinkStatus::Ok)
            EXPECT_EQ (link.out.mismatches (c.position, block), 0);
        else
            EXPECT_EQ (link.out.nonZero (block), 0);
    }
}

// While the transport stands still the sender counts on its own clock and the receiver follows
// its stream: consecutive blocks, none repeated or skipped, whatever the two block sizes, and the
// follower picks the stream up again after the sender has started playing on the timeline.
TEST (KeyLinkStream, FollowingReadsTheSendersStreamWithoutGapsOrRepeats)
{
    const int lag = 32;
    Linked link (lag);
    std::int64_t running = 0;
    const int senderBlock = 128, receiverBlock = 48;
    std::int64_t expectedStart = -1;
    int mismatched = 0, notOk = 0, blocksRead = 0;

    for (int cycle = 0; cycle < 2000; ++cycle)
    {
        link.sender.send (link.in.block (running, senderBlock), 2, senderBlock, false, 999999);
        running += senderBlock;

        // Following starts lag behind the newest frame; then the receiver reads, in its own
        // blocks, as much as the sender has sent (the remainder waits for the next cycle).
        if (expectedStart < 0)
            expectedStart = running - receiverBlock - lag;

        while (expectedStart + receiverBlock <= running)
        {
            const auto status = link.receiver.readFollowing (link.out.destination (receiverBlock), 2, receiverBlock);
            notOk += status != LinkStatus::Ok ? 1 : 0;
            mismatched += link.out.mismatches (expectedStart, receiverBlock);
            expectedStart += receiverBlock;
            ++blocksRead;
        }
    }

    EXPECT_GT (blocksRead, 1000);
    EXPECT_EQ (notOk, 0);
    EXPECT_EQ (mismatched, 0);

    // The transport starts: the sender stamps timeline positions; the follower loses one block
    // at most and then follows the new clock.
    const std::int64_t play = 480000;
    link.sender.send (link.in.block (play, senderBlock), 2, senderBlock, true, play);
    link.sender.send (link.in.block (play + senderBlock, senderBlock), 2, senderBlock, true, play + senderBlock);
    EXPECT_EQ (link.receiver.readFollowing (link.out.destination (receiverBlock), 2, receiverBlock), LinkStatus::Ok);
    EXPECT_EQ (link.out.mismatches (play + 2 * senderBlock - receiverBlock - lag, receiverBlock), 0);
}

// A mono key feeds both channels of a stereo receiver; a stereo key gives a mono receiver its
// first channel; samples that are not finite arrive as zeros.
TEST (KeyLinkStream, ChannelsAreMappedAndNonFiniteSamplesArriveAsZero)
{
    {
        Linked link (0, TestKey::rate, 1);
        link.sender.send (link.in.block (0, 64), 1, 64, true, 0);
        ASSERT_EQ (link.receiver.readAt (link.out.destination (64), 2, 64, 0), LinkStatus::Ok);

        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (link.out.data()[1][i], TestKey::sampleAt (i, 0));
    }
    {
        Linked link;
        link.sender.send (link.in.block (0, 64), 2, 64, true, 0);
        ASSERT_EQ (link.receiver.readAt (link.out.destination (64), 1, 64, 0), LinkStatus::Ok);
        EXPECT_EQ (link.out.mismatches (0, 64, 1), 0);

        link.in.block (64, 64);
        link.in.data()[0][3] = std::numeric_limits<float>::quiet_NaN();
        link.in.data()[1][5] = std::numeric_limits<float>::infinity();
        link.sender.send (link.in.data(), 2, 64, true, 64);
        ASSERT_EQ (link.receiver.readAt (link.out.destination (64), 2, 64, 64), LinkStatus::Ok);
        EXPECT_EQ (link.out.data()[0][3], 0.0f);
        EXPECT_EQ (link.out.data()[1][5], 0.0f);
        EXPECT_EQ (link.out.mismatches (64, 64), 2);
    }
}

// A receiver reading the oldest frames of the ring while the sender overwrites them, on another
// thread: blocks come back either whole and right, or refused; never a mixture of old and new.
TEST (KeyLinkStream, AReaderRacingTheWriterNeverGetsAMixedBlock)
{
    Linked link;
    const int block = 4096; // long copies, so the race is met often
    std::atomic<std::int64_t> newest { 0 };
    std::atomic<bool> stop { false };

    for (std::int64_t p = 0; p < streamRingFrames; p += block)
        link.sender.send (link.in.block (p, block), 2, block, true, p);

    newest = streamRingFrames;

    std::thread writer ([&]
                        {
                            TestKey key (block);

                            for (auto p = newest.load(); ! stop.load(); p += block)
                            {
                                link.sender.send (key.block (p, block), 2, block, true, p);
                                newest.store (p + block);
                            } });

    int whole = 0, refused = 0, mixed = 0;

    for (int read = 0; read < 20000; ++read)
    {
        // The oldest block the ring still holds: the one the writer overwrites next.
        const auto position = newest.load() - streamRingFrames;
        const auto status = link.receiver.readAt (link.out.destination (block), 2, block, position);

        if (status == LinkStatus::Ok)
        {
            ++whole;
            mixed += link.out.mismatches (position, block) != 0 ? 1 : 0;
        }
        else
        {
            ++refused;
            EXPECT_EQ (link.out.nonZero (block), 0);
        }
    }

    stop = true;
    writer.join();
    EXPECT_EQ (mixed, 0);
    EXPECT_GT (whole, 0);
    EXPECT_GT (refused, 0);
}
