#pragma once

#include "RealFFT.h"
#include "STFTKernels.h"
#include "SpectralEngine.h"

#include <atomic>

namespace voren
{

/** The MIX engine: carves the track bin by bin in the short-time Fourier domain.

    Periodic Hann window, 75 % overlap, overlap-add resynthesis; FFT size N = 1024, 2048 or 4096
    by sample rate, latency 7 N / 4 samples. The sidechain level of every bin, spread over about
    +-25 % of its frequency, drives the shared carving law; the resulting per-bin gains scale the
    track's spectrum on the chosen target (both channels, left, right, mid or side). They are
    smoothed over a few bins and applied as a minimum-phase filter, so a transient is never
    smeared ahead of itself.

    It is also the display's high-resolution analyser: while the LIVE engine carves, the
    processor keeps this engine's input rings and levels current through feedAnalysis(), which
    analyses but never touches the output.

    Every buffer is a fixed array sized for N = 4096 inside the object (about 440 kB: own it on
    the heap); prepare() allocates the FFT plans and nothing else allocates. A pair of channels
    is transformed together, through one complex transform, which costs less than two real ones.
*/
class STFTEngine final : public SpectralEngine
{
public:
    STFTEngine();
    ~STFTEngine() override = default;

    /** Picks N by sampleRate (Hz): 1024 up to 50 kHz, 2048 up to 100 kHz, 4096 above; plans the
        FFT, builds the window and the per-bin weighting and clears all signal state. Keeps at
        most 2 of numChannels. Allocates: never on the audio thread. */
    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;

    /** Clears rings, reductions, gains and conflict; keeps levels and the published analysis. */
    void reset() override;

    /** Carves main in place; the output is delayed by getLatencySamples(). */
    void process (juce::AudioBuffer<float>& main,
                  const juce::AudioBuffer<float>& sidechain,
                  const EngineParameters& parameters) override;

    /** 7 N / 4 samples: 1792 at 44.1 and 48 kHz, 3584 at 88.2 and 96 kHz, 7168 above. */
    int getLatencySamples() const override { return 2 * fftSize - hopSize; }

    /** Copies the newest published analysis (levels in dB, conflict 0 to 1). For one reader
        thread, the message thread; never makes the audio thread wait. */
    int copyAnalysisData (float* sidechainDb,
                          float* reductionDb,
                          float* conflict,
                          float* trackDb,
                          int maxPoints) const override;

    /** The largest reduction of the last carving frame, dB (0 or positive). */
    float getMaxReductionDb() const override { return maxReductionDb.load (std::memory_order_relaxed); }

    /** Analysis only, for the time the LIVE engine carves: takes main (before LIVE carves it) and
        sidechain into the input rings and analyses a frame every hop for the display. Touches
        neither main nor the output ring, reductions or gains. */
    void feedAnalysis (const juce::AudioBuffer<float>& main,
                       const juce::AudioBuffer<float>& sidechain,
                       Target target);

    /** Windows the last N sidechain samples of each used channel, transforms them and sets the
        per-bin sidechain level in dB (the rms of the channels' magnitudes). */
    void measureSidechain() noexcept;

    /** Updates the per-bin conflict and publishes the display points. fromProcess: a carving
        frame, which also publishes its reductions; otherwise reductions read 0. */
    void computeConflictAndUi (bool fromProcess) noexcept;

    /** One analysis-only frame: sidechain and track levels and conflict for target. */
    void analyzeFrame (Target target) noexcept;

    /** Runs the frames on the baseline (SSE2) loops instead of the fastest the processor has;
        the output is bit for bit the same. Not while process() runs. */
    void useBaselineKernels (bool shouldUseBaseline) noexcept;

    /** The instruction set of the loops in use ("sse2" or "avx2"). */
    const char* getKernelName() const noexcept { return kernels->name; }

    /** The FFT size N in points. */
    int getFftSize() const noexcept { return fftSize; }

    static constexpr int maxOrder = 12; // 4096 points, used above 100 kHz
    static constexpr int maxSize = 1 << maxOrder;
    static constexpr int maxBins = maxSize / 2 + 1;
    static constexpr int maxChannels = 2;

private:
    // Row lengths padded to whole 64-byte lines, so every row of a 2-D array stays aligned for
    // the FFT and for vector loads.
    static constexpr int floatsPerLine = (int) (RealFFT::alignment / sizeof (float));
    static constexpr int spectrumStride = maxSize + floatsPerLine; // N + 2 floats used
    static constexpr int binStride = (maxBins + floatsPerLine - 1) / floatsPerLine * floatsPerLine;
    static constexpr int displayPoints = numDisplayPoints;

    struct DisplayFrame
    {
        float sidechainDb[displayPoints];
        float reductionDb[displayPoints];
        float conflict[displayPoints];
        float trackDb[displayPoints];
    };

    void updateCoefficients() noexcept;
    void writeInputs (const juce::AudioBuffer<float>& main, int numMainChannels, const juce::AudioBuffer<float>& sidechain, int start, int length) noexcept;
    void advanceInput (int length) noexcept;
    void carvingFrame() noexcept;
    void transformTrack (int channel) noexcept;
    void transformTracks (bool bothSpectra) noexcept;
    void applyPackedGains() noexcept;
    void measureTrack (Target target) noexcept;
    void computeGains (int loBin, int hiBin) noexcept;
    void computeResponse() noexcept;
    void applyGains (Target target) noexcept;
    void applyListen (int loBin, int hiBin) noexcept;
    void resynthesise() noexcept;
    void windowFromRing (const float* ring, float* dest) const noexcept;
    void publishDisplay (bool fromProcess) noexcept;

    // Configuration, from prepare().
    const STFTKernels* kernels = &STFTKernels::select();
    RealFFT fft;
    RealFFT halfFft; // N / 2 points: the cepstrum's real transforms through their pairs
    double sampleRate = 44100.0;
    int fftOrder = 10;
    int fftSize = 1 << 10;
    int hopSize = (1 << 10) / 4;
    int numBins = (1 << 10) / 2 + 1;
    int displayStep = 1;
    int numChannels = maxChannels;
    int numSidechainChannels = 1;
    float levelOffsetDb = 0.0f; // 20 log10 (4 / N): a full-scale sine through the window reads 0 dB

    // Parameters of the current process() call, used by the frames it runs.
    EngineParameters parameters;

    // Ring positions.
    int writePosition = 0; // 0 .. N - 1, input rings
    int readPosition = 0; // 0 .. 2N - 1, output ring
    int overlapPosition = 0; // 0 .. 2N - 1, where the next frame is added
    int hopCounter = 0;

    // Ballistics coefficients and the settings they were computed for.
    float attackCoeff = 0.0f;
    float cachedAttackMs = -1.0f;
    float cachedReleaseMs = -1.0f;
    float cachedTilt = -999.0f; // no real tilt: the first frame computes the coefficients

    alignas (64) float window[maxSize];
    alignas (64) float synthesisWindow[maxSize]; // window * 2/3: the squared Hann sums to 1.5 at hop N/4

    alignas (64) float mainRing[maxChannels][maxSize];
    alignas (64) float sidechainRing[maxChannels][maxSize];
    alignas (64) float outputRing[maxChannels][2 * maxSize];

    alignas (64) float timeFrame[maxSize];

    // A pair of channels goes through one complex transform: its frames interleaved, its packed
    // spectrum Z = X0 + i X1 over all N points.
    alignas (64) float pairFrame[2 * maxSize];
    alignas (64) float sidechainPacked[2 * maxSize];
    alignas (64) float trackPacked[2 * maxSize];
    alignas (64) float pairSynthesisWindow[maxSize]; // synthesisWindow / N: the pair's inverse is unscaled
    bool resynthesisePacked = false; // this frame's track goes back through trackPacked
    alignas (64) float sidechainSpectrum[maxChannels][spectrumStride];
    alignas (64) float trackSpectrum[maxChannels][spectrumStride];

    // Spectral spreading takes the sidechain's maximum over a window of about +-25 % around
    // every bin. Row j of this table holds the maximum over 2^j bins from each bin on (row 0 is
    // the sidechain level itself), so every window is the maximum of two cells, whose indices
    // into the table are fixed per bin at prepare(). At N = 4096 the top bin's window spans
    // 2 * 512 + 1 bins, so rows go up to 2^10 bins: 11 of them.
    static constexpr int maxSpreadLevels = 11;

    alignas (64) float spreadTable[maxSpreadLevels][binStride];
    float (&sidechainLevelDb)[binStride] = spreadTable[0]; // per bin, dB
    int spreadCellLow[maxBins];
    int spreadCellHigh[maxBins];
    int numSpreadLevels = 1;

    alignas (64) float trackLevelDb[binStride]; // +18 dB, compared against the boosted sidechain
    alignas (64) float targetDb[binStride];
    alignas (64) float reductionDb[binStride];
    alignas (64) float smoothedDb[binStride]; // the reductions smoothed across frequency, as applied
    alignas (64) float responseSpectrum[spectrumStride]; // the cepstrum's (half-size) transforms
    alignas (64) float twiddleCos[binStride]; // cos (2 pi k / N)
    alignas (64) float twiddleSin[binStride]; // sin (2 pi k / N)
    alignas (64) float response[2 * binStride]; // the carve's minimum-phase response, interleaved
    bool carving = false; // some bin is reduced: the response is applied
    alignas (64) float conflict[binStride];
    alignas (64) float releaseCoeff[binStride];
    alignas (64) float weightDb[binStride];

    // Published analysis: the audio thread fills its own frame and swaps it with the spare one;
    // the reader swaps the spare one in when it is newer. Nobody ever waits.
    DisplayFrame displayFrames[3];
    int writerFrame = 0;
    mutable int readerFrame = 1;
    mutable std::atomic<int> spareFrame { 2 }; // index, plus freshFlag when written since the last read
    static constexpr int freshFlag = 4;
    std::atomic<float> maxReductionDb { 0.0f };
    std::atomic<bool> ready { false };

    JUCE_DECLARE_NON_COPYABLE (STFTEngine)
};

} // namespace voren
