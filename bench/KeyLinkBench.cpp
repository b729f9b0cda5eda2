#include <link/KeyDirectory.h>
#include <link/KeyReceiver.h>
#include <link/KeySender.h>

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <unistd.h>

// The key link's per-block calls on one second of 48 kHz stereo (the unit of BM_LiveEngine and
// BM_Processor) in host blocks of the argument's size: a sender's and a receiver's cost as a share
// of one LIVE instance's is the ratio of their times in the same run.

namespace
{
using benchSignals::oneSecond;
using benchSignals::sampleRate;

std::string benchScope() { return "voren-keylink-bench-" + std::to_string ((long) ::getpid()); }

/** Removes the benchmark scope's directory when a benchmark ends (the keys remove their rings). */
struct ScopeCleanup
{
    ~ScopeCleanup() { voren::link::SharedSegment::remove (voren::link::KeyDirectory (benchScope()).directoryName()); }
};
} // namespace

/** A sender writing one second of key into its ring, block by block, stamped with timeline
    positions; realtime_x is audio seconds per CPU second. */
static void BM_KeyLinkSend (benchmark::State& state)
{
    const ScopeCleanup cleanup;
    voren::link::KeySender sender (benchScope());

    if (sender.prepare ({}, "Bench", sampleRate, 2) != voren::link::KeySender::State::Sending)
    {
        state.SkipWithError ("no shared memory for the key link");
        return;
    }

    const auto key = benchSignals::movingKey();
    const auto linkBlock = (int) state.range (0);
    std::int64_t position = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < oneSecond; i += linkBlock)
        {
            const auto n = std::min (linkBlock, oneSecond - i);
            const float* block[] = { key.getReadPointer (0, i), key.getReadPointer (1, i) };
            sender.send (block, 2, n, true, position);
            position += n;
        }
    }

    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_KeyLinkSend)->ArgName ("block")->Arg (64)->Arg (512)->Unit (benchmark::kMillisecond);

/** A receiver reading one second of key for its timeline positions, block by block, from a ring
    written beforehand. The sender's heartbeat is raised by hand once a block, so the figure is the
    reader's alone. */
static void BM_KeyLinkReceive (benchmark::State& state)
{
    const ScopeCleanup cleanup;
    const auto scope = benchScope();
    voren::link::KeySender sender (scope);
    voren::link::KeyReceiver receiver (scope);
    voren::link::KeyDirectory directory (scope);

    if (sender.prepare ({}, "Bench", sampleRate, 2) != voren::link::KeySender::State::Sending
        || receiver.prepare (sampleRate, 0) != voren::link::SharedSegment::Outcome::Ok
        || directory.open() != voren::link::SharedSegment::Outcome::Ok)
    {
        state.SkipWithError ("no shared memory for the key link");
        return;
    }

    const auto key = benchSignals::movingKey();
    const auto linkBlock = (int) state.range (0);

    for (int i = 0; i < oneSecond; i += linkBlock)
    {
        const float* block[] = { key.getReadPointer (0, i), key.getReadPointer (1, i) };
        sender.send (block, 2, std::min (linkBlock, oneSecond - i), true, i);
    }

    receiver.setSource (sender.getId(), "Bench");
    auto* heart = directory.slot (directory.find (sender.getId(), "Bench").slot);

    if (receiver.refresh() != voren::link::LinkStatus::Ok || heart == nullptr)
    {
        state.SkipWithError ("the receiver found no key");
        return;
    }

    juce::AudioBuffer<float> out (2, linkBlock);
    int failed = 0;

    for (auto _ : state)
    {
        for (int i = 0; i < oneSecond; i += linkBlock)
        {
            heart->heartbeat.store (heart->heartbeat.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            const auto n = std::min (linkBlock, oneSecond - i);
            failed += receiver.readAt (out.getArrayOfWritePointers(), 2, n, i) != voren::link::LinkStatus::Ok ? 1 : 0;
        }
    }

    if (failed > 0)
        state.SkipWithError ("reads failed");

    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_KeyLinkReceive)->ArgName ("block")->Arg (64)->Arg (512)->Unit (benchmark::kMillisecond);
