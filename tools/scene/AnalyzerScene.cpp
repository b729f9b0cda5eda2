/*
 * Joins a synthesised programme, the audio processor and its display on one audio clock. The
 * constructor sets the engine, applies the preset and prepares the processor before it builds the
 * display. Calls to play() then continue both the programme and the refresh countdown where the
 * last call left them.
 */
#include "AnalyzerScene.h"

#include <processor/ParameterIds.h>

namespace ids = voren::ids;

AnalyzerScene::AnalyzerScene (int engine, bool withKey, int factoryPreset)
    : block (4, hostBlock) // stereo track, then stereo key
    , keyed (withKey)
{
    juce::MessageManager::getInstance();
    set (ids::engine, (float) engine);

    if (factoryPreset >= 0)
        processor.applyPreset (factoryPreset);

    processor.setRateAndBufferSizeDetails (KickOverBass::sampleRate, hostBlock);
    processor.prepareToPlay (KickOverBass::sampleRate, hostBlock);

    analyzer = std::make_unique<AnalyzerComponent> (processor);
    analyzer->setSize (width, height);
    analyzer->stopTimer(); // the scene refreshes on audio time, not on the clock
}

AnalyzerScene::~AnalyzerScene()
{
    // The display was built on the processor, so it goes before the processor gives up its
    // resources.
    analyzer.reset();
    processor.releaseResources();
}

void AnalyzerScene::set (const char* parameterID, float value)
{
    auto* parameter = processor.parameters.getParameter (parameterID);
    jassert (parameter != nullptr);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}

void AnalyzerScene::play (double seconds)
{
    auto remaining = (int) std::round (seconds * KickOverBass::sampleRate);

    while (remaining > 0)
    {
        // A block also ends where a refresh is due: from a fresh countdown the sizes run 512, 512,
        // 512, 64, which makes 1600.
        const int n = std::min ({ hostBlock, remaining, untilRefresh });
        block.setSize (4, n, false, false, true);
        block.clear();
        programme.render (block, 2, keyed ? 2 : 0, n);

        processor.processBlock (block, midi);
        remaining -= n;
        untilRefresh -= n;

        if (untilRefresh == 0)
        {
            analyzer->timerCallback();
            untilRefresh = samplesPerRefresh;
        }
    }
}
