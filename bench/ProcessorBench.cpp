#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>

namespace ids = voren::ids;

namespace
{
using benchSignals::movingKey;
using benchSignals::noiseTrack;
using benchSignals::oneSecond;
using benchSignals::sampleRate;
constexpr int hostBlock = 512;

constexpr float amountPercent = 100.0f;
constexpr float attackMs = 5.0f;
constexpr float releaseMs = 80.0f;
constexpr float tiltPercent = 30.0f;

const char* engineName (int engine) { return engine == 0 ? "LIVE" : "MIX"; }

void setPlain (VorenAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}

void setCounters (benchmark::State& state, int engine)
{
    state.SetLabel (engineName (engine));
    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}

/** A processor with the benchmarks' carving settings on engine (0 LIVE, 1 MIX), prepared for
    512-sample blocks at 48 kHz; null when it did not pick the engine. */
std::unique_ptr<VorenAudioProcessor> carvingProcessor (int engine, float lookaheadMs)
{
    juce::MessageManager::getInstance();

    auto processor = std::make_unique<VorenAudioProcessor>();
    setPlain (*processor, ids::engine, (float) engine);
    setPlain (*processor, ids::amount, amountPercent);
    setPlain (*processor, ids::attack, attackMs);
    setPlain (*processor, ids::release, releaseMs);
    setPlain (*processor, ids::tilt, tiltPercent);
    setPlain (*processor, ids::lookahead, lookaheadMs);
    processor->prepareToPlay (sampleRate, hostBlock);

    if (processor->engineIndex.load() != engine)
        return nullptr;

    return processor;
}

/** The engine alone with the processor's settings, as the processor drives it. */
std::unique_ptr<voren::SpectralEngine> carvingEngine (int engine, voren::EngineParameters& parameters)
{
    std::unique_ptr<voren::SpectralEngine> carver;

    if (engine == 0)
        carver = std::make_unique<voren::FilterBankEngine>();
    else
        carver = std::make_unique<voren::STFTEngine>();

    carver->prepare (sampleRate, hostBlock, 2);

    parameters.amount = amountPercent / 100.0f;
    parameters.attackMs = attackMs;
    parameters.releaseMs = releaseMs;
    parameters.tilt = tiltPercent / 100.0f;
    parameters.lowCutHz = 20.0f;
    parameters.highCutHz = 20000.0f;
    parameters.focus = true; // as a new instance's Focus
    parameters.target = voren::Target::Stereo;
    return carver;
}

/** The host's block at position: track and key copied into block (main L R, sidechain L R) and
    a view of its first length samples, the last block of the second being shorter. */
juce::AudioBuffer<float> hostBlockAt (juce::AudioBuffer<float>& block, const juce::AudioBuffer<float>& track, const juce::AudioBuffer<float>& key, int position)
{
    const auto length = std::min (hostBlock, oneSecond - position);
    juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 4, 0, length);

    for (int ch = 0; ch < 2; ++ch)
    {
        view.copyFrom (ch, 0, track, ch, position, length);
        view.copyFrom (2 + ch, 0, key, ch, position, length);
    }

    return view;
}

/** CPU time of this thread, in seconds: unaffected by what other processes do between calls. */
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
}
} // namespace

/** One second of 48 kHz stereo track with a stereo key through the whole processBlock, in
    512-sample host blocks (the last one 384), with the engine of the argument (0 LIVE, 1 MIX);
    realtime_x is audio seconds per CPU second. */
static void BM_Processor (benchmark::State& state)
{
    const auto engine = (int) state.range (0);
    auto processor = carvingProcessor (engine, (float) state.range (1));

    if (processor == nullptr)
    {
        state.SkipWithError ("the processor did not pick the requested engine");
        return;
    }

    const auto track = noiseTrack();
    const auto key = movingKey();
    juce::AudioBuffer<float> block (4, hostBlock); // main L R, sidechain L R
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        for (int position = 0; position < oneSecond; position += hostBlock)
        {
            auto view = hostBlockAt (block, track, key, position);

            processor->processBlock (view, midi);
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    setCounters (state, engine);
}
BENCHMARK (BM_Processor)->ArgNames ({ "engine", "lookahead_ms" })->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 0, 10 })->Args ({ 1, 10 })->Unit (benchmark::kMillisecond);

/** The same engine alone on the same second, with the same settings and the sidechain raised
    by the processor's fixed trim, in the processor's 32-sample sub-blocks: the reference for the
    processBlock / engine ratio. */
static void BM_ProcessorEngineAlone (benchmark::State& state)
{
    const auto engine = (int) state.range (0);
    voren::EngineParameters parameters;
    auto carver = carvingEngine (engine, parameters);

    const auto track = noiseTrack();
    auto key = movingKey();
    key.applyGain (VorenAudioProcessor::sidechainBoost);
    juce::AudioBuffer<float> work (2, oneSecond);

    for (auto _ : state)
        benchSignals::carveOneSecond (*carver, work, track, key, parameters);

    setCounters (state, engine);
}
BENCHMARK (BM_ProcessorEngineAlone)->ArgName ("engine")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** The processor's own cost as one figure from one run: the same second through processBlock and
    through the engine alone, alternating 512-sample blocks of each so that both meet the machine
    in the same state. processor_over_engine is the processor's CPU time over the engine's. With
    display 1 a spectrum display is open, so LIVE also feeds the MIX engine's analysis. */
static void BM_ProcessorOverEngine (benchmark::State& state)
{
    const auto engine = (int) state.range (0);
    auto processor = carvingProcessor (engine, 0.0f);

    if (processor == nullptr)
    {
        state.SkipWithError ("the processor did not pick the requested engine");
        return;
    }

    if (state.range (1) != 0)
        processor->addAnalysisViewer();

    voren::EngineParameters parameters;
    auto carver = carvingEngine (engine, parameters);

    const auto track = noiseTrack();
    const auto key = movingKey();
    auto boostedKey = key;
    boostedKey.applyGain (VorenAudioProcessor::sidechainBoost);

    juce::AudioBuffer<float> block (4, hostBlock); // main L R, sidechain L R
    juce::AudioBuffer<float> work (2, hostBlock);
    juce::MidiBuffer midi;
    double processorSeconds = 0.0, engineSeconds = 0.0;

    for (auto _ : state)
    {
        for (int position = 0; position < oneSecond; position += hostBlock)
        {
            auto view = hostBlockAt (block, track, key, position);
            const auto length = view.getNumSamples();

            for (int ch = 0; ch < 2; ++ch)
                work.copyFrom (ch, 0, track, ch, position, length);

            const auto t0 = threadSeconds();
            processor->processBlock (view, midi);
            const auto t1 = threadSeconds();

            for (int sub = 0; sub < length; sub += VorenAudioProcessor::controlPeriod)
            {
                const auto n = std::min (VorenAudioProcessor::controlPeriod, length - sub);
                juce::AudioBuffer<float> main (work.getArrayOfWritePointers(), 2, sub, n);
                juce::AudioBuffer<float> sidechain (const_cast<float* const*> (boostedKey.getArrayOfReadPointers()), 2, position + sub, n);
                carver->process (main, sidechain, parameters);
            }

            const auto t2 = threadSeconds();
            processorSeconds += t1 - t0;
            engineSeconds += t2 - t1;
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    state.SetLabel (engineName (engine));
    state.counters["processor_over_engine"] = engineSeconds > 0.0 ? processorSeconds / engineSeconds : 0.0;
    state.counters["processor_realtime_x"] = processorSeconds > 0.0 ? (double) state.iterations() / processorSeconds : 0.0;
    state.counters["engine_realtime_x"] = engineSeconds > 0.0 ? (double) state.iterations() / engineSeconds : 0.0;
}
BENCHMARK (BM_ProcessorOverEngine)->ArgNames ({ "engine", "display" })->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 0, 1 })->Unit (benchmark::kMillisecond);
