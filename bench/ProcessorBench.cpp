#include <processor/VorenAudioProcessor.h>

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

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
} // namespace

/** One second of 48 kHz stereo track with a stereo key through the whole processBlock, in
    512-sample host blocks (the last one 384), with the engine of the argument (0 LIVE, 1 MIX);
    realtime_x is audio seconds per CPU second. */
static void BM_Processor (benchmark::State& state)
{
    const auto engine = (int) state.range (0);
    juce::MessageManager::getInstance();

    auto processor = std::make_unique<VorenAudioProcessor>();
    setPlain (*processor, "engine", (float) engine);
    setPlain (*processor, "amount", amountPercent);
    setPlain (*processor, "attack", attackMs);
    setPlain (*processor, "release", releaseMs);
    setPlain (*processor, "tilt", tiltPercent);
    processor->prepareToPlay (sampleRate, hostBlock);

    if (processor->engineIndex.load() != engine)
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
            const auto length = std::min (hostBlock, oneSecond - position);
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 4, 0, length);

            for (int ch = 0; ch < 2; ++ch)
            {
                view.copyFrom (ch, 0, track, ch, position, length);
                view.copyFrom (2 + ch, 0, key, ch, position, length);
            }

            processor->processBlock (view, midi);
        }

        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    setCounters (state, engine);
}
BENCHMARK (BM_Processor)->ArgName ("engine")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

/** The same engine alone on the same second, with the same settings and the sidechain raised
    by the processor's fixed trim, in the processor's 32-sample sub-blocks: the reference for the
    processBlock / engine ratio. */
static void BM_ProcessorEngineAlone (benchmark::State& state)
{
    const auto engine = (int) state.range (0);
    std::unique_ptr<voren::SpectralEngine> carver;

    if (engine == 0)
        carver = std::make_unique<voren::FilterBankEngine>();
    else
        carver = std::make_unique<voren::STFTEngine>();

    carver->prepare (sampleRate, hostBlock, 2);

    voren::EngineParameters parameters;
    parameters.amount = amountPercent / 100.0f;
    parameters.attackMs = attackMs;
    parameters.releaseMs = releaseMs;
    parameters.tilt = tiltPercent / 100.0f;
    parameters.lowCutHz = 20.0f;
    parameters.highCutHz = 20000.0f;
    parameters.target = voren::Target::Stereo;

    const auto track = noiseTrack();
    auto key = movingKey();
    key.applyGain (VorenAudioProcessor::sidechainBoost);
    juce::AudioBuffer<float> work (2, oneSecond);

    for (auto _ : state)
        benchSignals::carveOneSecond (*carver, work, track, key, parameters);

    setCounters (state, engine);
}
BENCHMARK (BM_ProcessorEngineAlone)->ArgName ("engine")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
