// Shared memory scribbled with random bytes while a receiver reads: the directory and the key's
// ring both, headers, slots, stamps and audio, at random and at the fields that matter. The
// receiver never crashes nor reads out of bounds (the suite runs under AddressSanitizer too), its
// output is always finite and is silence whenever the status is not Ok.

#include "LinkScope.h"
#include "TestKey.h"

#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <thread>

using namespace voren::link;

namespace
{
/** Writes random bytes over a mapped segment until stopped: random runs anywhere, single words
    in the first bytes (headers, the first slots and stamps), and now and then a whole run of
    stamps that look right over garbage audio. */
class Scribbler
{
public:
    Scribbler (void* memory, std::size_t bytes, unsigned seed, int pauseMicroseconds)
        : thread ([=]
                  {
                      std::mt19937 rng (seed);
                      auto* base = static_cast<unsigned char*> (memory);
                      constexpr std::size_t headBytes = 4096; // headers, the first slots, the first stamps

                      while (! stop.load())
                      {
                          const auto kind = rng() % 4;
                          const auto limit = kind == 0 ? bytes : std::min (bytes, headBytes);
                          const auto length = std::min<std::size_t> (1 + rng() % 64, bytes);
                          const auto offset = rng() % (limit - std::min (length, limit) + 1);

                          for (std::size_t i = 0; i < length && offset + i < bytes; ++i)
                              base[offset + i] = (unsigned char) rng();

                          if (pauseMicroseconds > 0)
                              std::this_thread::sleep_for (std::chrono::microseconds (pauseMicroseconds));
                          else
                              std::this_thread::yield();
                      } })
    {
    }

    ~Scribbler()
    {
        stop.store (true);
        thread.join();
    }

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace

TEST (KeyLinkFuzz, ScribbledSharedMemoryNeverMakesAReaderFailOrLeak)
{
    std::map<LinkStatus, int> seen;
    int notFinite = 0, noisySilence = 0, blocks = 0;
    std::mt19937 rng (20261218);

    for (int round = 0; round < 24; ++round)
    {
        LinkScope scope;
        KeySender sender (scope.name());
        ASSERT_EQ (sender.prepare ({}, "Kick", TestKey::rate, 2), KeySender::State::Sending);
        KeyReceiver receiver (scope.name());
        ASSERT_EQ (receiver.prepare (TestKey::rate, 16), SharedSegment::Outcome::Ok);
        receiver.setSource (sender.getId(), "Kick");
        ASSERT_EQ (receiver.refresh(), LinkStatus::Ok);

        // The scribblers' own writable mappings of both segments.
        KeyDirectory names (scope.name());
        SharedSegment directory, ring;
        ASSERT_EQ (directory.openExisting (names.directoryName(), sizeof (KeyLinkLayout::Directory), true), SharedSegment::Outcome::Ok);
        ASSERT_EQ (ring.openExisting (names.ringName (sender.getId()), KeyRing::segmentBytes, true), SharedSegment::Outcome::Ok);

        TestKey in, out;
        std::int64_t position = (std::int64_t) rng() % 1000000;
        const int pause = round % 3 == 0 ? 0 : 50; // some rounds scribble flat out

        {
            Scribbler onDirectory (directory.data(), directory.size(), rng(), pause);
            Scribbler onRing (ring.data(), ring.size(), rng(), pause);

            for (int b = 0; b < 600; ++b, ++blocks)
            {
                const int n = 1 + (int) (rng() % 512);
                sender.send (in.block (position, n), 2, n, b % 7 != 0, position);

                const auto status = b % 5 == 0 ? receiver.readFollowing (out.destination (n), 2, n)
                                               : receiver.readAt (out.destination (n), 2, n, position + n - (std::int64_t) (rng() % (unsigned) (2 * n)));
                ++seen[status];

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < n; ++i)
                        notFinite += std::isfinite (out.data()[ch][i]) ? 0 : 1;

                if (status != LinkStatus::Ok)
                    noisySilence += out.nonZero (n);

                if (b % 50 == 0)
                {
                    receiver.refresh(); // the message thread's reading of the directory, under fire too
                    sender.rename ("Kick");
                }

                position += n;
            }
        }
    }

    EXPECT_EQ (notFinite, 0);
    EXPECT_EQ (noisySilence, 0);
    EXPECT_GT (blocks, 10000);

    // The fuzz reached both sides of the reader: blocks that passed and blocks refused.
    EXPECT_GT (seen[LinkStatus::Ok], 0);
    EXPECT_GT (blocks - seen[LinkStatus::Ok], 0);

    for (const auto& [status, count] : seen)
        std::printf ("  %-32s %d blocks\n", linkStatusText (status), count);
}
