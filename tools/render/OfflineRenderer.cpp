#include "OfflineRenderer.h"

#include "BlockRing.h"
#include "KeyStream.h"
#include "ProgressBar.h"
#include "RenderError.h"
#include "WavFileOutput.h"

#include <ctime>
#include <exception>
#include <thread>

namespace
{
constexpr int floatBits = 32; // JUCE's WAV writer stores 32-bit samples as float
constexpr int highestIntegerBits = 24; // the deepest integer format OUT keeps
constexpr int blocksPerChunk = 16; // host blocks the reading thread hands over at once: 160 ms
constexpr int readAheadChunks = 8; // chunks read ahead of the processor: 1.3 s of audio

juce::AudioChannelSet channelSet (unsigned int channels)
{
    return channels == 1   ? juce::AudioChannelSet::mono()
           : channels == 2 ? juce::AudioChannelSet::stereo()
                           : juce::AudioChannelSet::discreteChannels ((int) channels);
}
} // namespace

OfflineRenderer::OfflineRenderer (VorenAudioProcessor& processorToUse, juce::AudioFormatReader& trackReader, juce::AudioFormatReader& keyReader)
    : processor (processorToUse)
    , track (trackReader)
    , key (keyReader)
{
}

juce::AudioProcessor::BusesLayout OfflineRenderer::layout() const
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (channelSet (track.numChannels));
    buses.inputBuses.add (channelSet (key.numChannels));
    buses.outputBuses.add (channelSet (track.numChannels));
    return buses;
}

bool OfflineRenderer::hasSupportedLayout() const
{
    return processor.checkBusesLayoutSupported (layout());
}

int OfflineRenderer::getOutputBits (bool floatOutput) const noexcept
{
    if (floatOutput || track.usesFloatingPointData || track.bitsPerSample > highestIntegerBits)
        return floatBits;

    return (int) track.bitsPerSample;
}

OfflineRenderer::Result OfflineRenderer::render (const juce::File& output, const Options& options)
{
    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    const auto startCpu = std::clock();

    if (! processor.setBusesLayout (layout()))
        throw RenderError (RenderError::usage, "Voren takes a mono or stereo TRACK and a mono or stereo KEY");

    const double rate = track.sampleRate;
    const int blockSize = std::max (VorenAudioProcessor::controlPeriod, (int) std::lround (rate * blockSeconds));
    processor.setNonRealtime (true);
    processor.addAnalysisViewer(); // the summary and the plot read the spectra
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    Result result;
    result.latencySamples = processor.getLatencySamples();
    result.bitsPerSample = getOutputBits (options.floatOutput);

    // The tail beyond the latency: what the engine still puts out after TRACK has ended.
    const auto trackLength = track.lengthInSamples;
    const auto tail = options.keepTail
                          ? std::max ((juce::int64) 0, (juce::int64) std::llround (processor.getTailLengthSeconds() * rate) - result.latencySamples)
                          : (juce::int64) 0;
    result.outputSamples = trackLength + tail;
    result.outputSeconds = (double) result.outputSamples / rate;

    const auto total = result.outputSamples + result.latencySamples;
    const int trackChannels = (int) track.numChannels;
    const int keyChannels = (int) key.numChannels;

    WavFileOutput out (output, rate, trackChannels, result.bitsPerSample);
    ProgressBar progress (options.showProgress);

    // TRACK and KEY are read on a thread of their own, ahead of the processor, in chunks of a
    // few host blocks (fewer hand-overs between the threads); the chunks are processed in place.
    // Past TRACK's end come silence, the latency and the tail.
    const int chunkSize = blockSize * blocksPerChunk;
    BlockRing input (trackChannels + keyChannels, chunkSize, readAheadChunks);
    std::exception_ptr readFailure;

    std::thread reading (&OfflineRenderer::readAhead, this, std::ref (input), total, std::ref (readFailure));

    // However the render ends, the reading thread is stopped before the readers go.
    const auto stopReading = [&]
    {
        input.abandon();

        if (reading.joinable())
            reading.join();
    };

    juce::MidiBuffer midi;

    // The carving engine's analysis looks back over its window: the MIX engine's frame is centred
    // half an FFT before the newest sample, the LIVE engine's envelopes follow within a block.
    auto* carving = processor.activeEngine.load();
    auto& mixEngine = processor.getMixEngine();
    const juce::int64 analysisLag = carving == &mixEngine ? mixEngine.getFftSize() / 2 : 0;
    std::vector<float> keyDb ((size_t) ReductionHistory::numPoints), trackDb (keyDb.size()), reductionDb (keyDb.size()), unused (keyDb.size());

    double reductionSum = 0.0;
    juce::int64 reductionCount = 0;
    juce::int64 position = 0;
    int chunkLength = 0;

    try
    {
        while (auto* chunk = input.beginPop (chunkLength))
        {
            if (options.cancel != nullptr && options.cancel->load())
                throw RenderError (RenderError::interrupted, "interrupted; " + output.getFileName() + " was not written");

            if (options.history != nullptr)
                options.history->addLevels (position, *chunk, trackChannels, keyChannels, chunkLength);

            const auto chunkStart = position;

            for (int offset = 0; offset < chunkLength; offset += blockSize)
            {
                const int n = std::min (blockSize, chunkLength - offset);
                juce::AudioBuffer<float> block (chunk->getArrayOfWritePointers(), chunk->getNumChannels(), offset, n);
                processor.processBlock (block, midi);
                position += n;

                const auto analysed = position - analysisLag; // TRACK's time the engine has just measured
                const float deepest = carving->getMaxReductionDb();
                result.deepestDb = std::max (result.deepestDb, deepest);

                if (analysed > 0 && analysed <= trackLength)
                {
                    reductionSum += deepest;
                    ++reductionCount;
                }

                if (options.history != nullptr)
                {
                    // The reduction comes from the carving engine; the levels from the MIX engine,
                    // which the processor keeps analysing at its finer resolution while LIVE carves.
                    int points = 0;

                    if (carving == &mixEngine)
                        points = mixEngine.copyAnalysisData (keyDb.data(), reductionDb.data(), nullptr, trackDb.data(), ReductionHistory::numPoints);
                    else if (carving->copyAnalysisData (unused.data(), reductionDb.data(), nullptr, nullptr, ReductionHistory::numPoints) > 0)
                        points = mixEngine.copyAnalysisData (keyDb.data(), unused.data(), nullptr, trackDb.data(), ReductionHistory::numPoints);

                    if (points == ReductionHistory::numPoints)
                        options.history->addAnalysis (analysed - 1, reductionDb.data(), keyDb.data(), trackDb.data());
                }
            }

            // Input sample i comes out as OUT's sample i - latency.
            const auto first = std::max (chunkStart, (juce::int64) result.latencySamples);

            if (position > first)
                out.write (*chunk, (int) (first - chunkStart), (int) (position - first));

            input.endPop();
            progress.update ((double) position / (double) total);
        }
    }
    catch (...)
    {
        stopReading();
        throw;
    }

    stopReading();

    if (readFailure != nullptr)
        std::rethrow_exception (readFailure);

    if (position != total)
        throw RenderError (RenderError::failed, "reading the input stopped early");

    progress.finish();
    out.commit();
    processor.releaseResources();

    if (options.history != nullptr)
        options.history->complete();

    result.averageDb = reductionCount > 0 ? (float) (reductionSum / (double) reductionCount) : 0.0f;
    result.clippedSamples = out.getClippedSamples();
    result.wallSeconds = (juce::Time::getMillisecondCounterHiRes() - startMs) * 0.001;
    result.cpuSeconds = (double) (std::clock() - startCpu) / CLOCKS_PER_SEC;
    return result;
}

void OfflineRenderer::readAhead (BlockRing& input, juce::int64 total, std::exception_ptr& failure)
{
    const auto trackLength = track.lengthInSamples;
    const int trackChannels = (int) track.numChannels;
    const int chunkSize = input.getBlockSize();

    try
    {
        KeyStream keyStream (key, track.sampleRate, trackLength);
        juce::AudioBuffer<float> trackView;

        for (juce::int64 position = 0; position < total; position += chunkSize)
        {
            auto* chunk = input.beginPush();

            if (chunk == nullptr)
                return;

            const int n = (int) std::min ((juce::int64) chunkSize, total - position);
            const int fromTrack = (int) juce::jlimit ((juce::int64) 0, (juce::int64) n, trackLength - position);
            trackView.setDataToReferTo (chunk->getArrayOfWritePointers(), trackChannels, n);

            if (fromTrack > 0 && ! track.read (&trackView, 0, fromTrack, position, true, true))
                throw RenderError (RenderError::failed, "reading TRACK failed at sample " + juce::String (position));

            for (int c = 0; c < trackChannels; ++c)
                chunk->clear (c, fromTrack, n - fromTrack);

            keyStream.read (*chunk, trackChannels, n);
            input.endPush (n);
        }
    }
    catch (...)
    {
        failure = std::current_exception();
    }

    input.close();
}
