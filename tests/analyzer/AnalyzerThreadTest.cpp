#include "ui/UiTestSupport.h"
#include <processor/ParameterIds.h>

#include <scene/AnalyzerScene.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace ids = voren::ids;

namespace
{
/** The audio thread runs the processor flat out, as a host would with a busy session, while
    the message thread refreshes and paints the display and switches engines now and then.
    Neither waits for the other: the audio thread keeps processing throughout, every refresh
    completes, and everything the display copied lies on the 513-point grid with sane values. */
TEST (AnalyzerThreads, AudioRunsWhileTheDisplayRefreshes)
{
    AnalyzerScene scene (0, true, 1); // LIVE, which also feeds MIX's analysis; Kick vs Bass
    auto& processor = scene.processor;
    auto& display = *scene.analyzer;

    std::atomic<bool> stop { false };
    std::atomic<long long> blocks { 0 };

    std::thread audio ([&]
                       {
        KickOverBass programme;
        juce::AudioBuffer<float> block (4, AnalyzerScene::hostBlock);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            programme.render (block, 2, 2, block.getNumSamples());
            processor.processBlock (block, midi);
            blocks.fetch_add (1);
        } });

    // Let the audio run up to the first analyses.
    while (blocks.load() < 200)
        std::this_thread::yield();

    constexpr int refreshes = 600;
    const auto blocksBefore = blocks.load();
    int withPoints = 0, engineSwitches = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int i = 0; i < refreshes; ++i)
    {
        display.timerCallback();
        // Every paint completes: the display covers its opaque area, here on a clear background.
        const auto image = uitest::paintComponent (display, juce::Colours::transparentBlack);
        const auto centre = display.getOpaqueArea().getBounds().getCentre();
        ASSERT_EQ (image.getPixelAt (centre.x, centre.y).getAlpha(), 255) << "refresh " << i;

        const auto& model = display.getModel();
        const int count = model.getPointCount();
        ASSERT_TRUE (count == 0 || count == AnalyzerModel::numPoints) << count;
        withPoints += count > 0 ? 1 : 0;

        for (int p = 0; p < count; ++p)
        {
            const auto k = (size_t) p;
            ASSERT_TRUE (std::isfinite (model.getSidechainLevels()[k]) && std::isfinite (model.getTrackLevels()[k]));
            ASSERT_GE (model.getSidechainLevels()[k], -118.5f);
            ASSERT_GE (model.getTrackLevels()[k], -100.5f);
            ASSERT_TRUE (model.getReductions()[k] <= 0.0f && model.getReductions()[k] >= -24.0f) << model.getReductions()[k];
            ASSERT_TRUE (model.getConflict()[k] >= 0.0f && model.getConflict()[k] <= 1.0f) << model.getConflict()[k];
        }

        // Every 100 refreshes the engine changes, as when the user clicks LIVE or MIX.
        if (i % 100 == 99)
        {
            // On the message thread the processor prepares the change at once.
            scene.set (ids::engine, (float) (++engineSwitches % 2 == 1 ? 1 : 0));
        }
    }

    const auto elapsed = std::chrono::steady_clock::now() - started;
    const auto blocksDuring = blocks.load() - blocksBefore;
    stop.store (true);
    audio.join();

    EXPECT_EQ (withPoints, refreshes);
    EXPECT_GT (processor.getMixEngine().getMaxReductionDb() + processor.getLiveEngine().getMaxReductionDb(), 0.0f);

    // The audio thread went on all along: at least one block per refresh, and at least a block
    // every 10 ms of the loop (it runs many times faster than real time).
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds> (elapsed).count();
    EXPECT_GE (blocksDuring, refreshes);
    EXPECT_GE (blocksDuring, milliseconds / 10);
}
} // namespace
