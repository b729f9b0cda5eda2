#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace lorvane::ui
{
/** A horizontal level meter on a -60 to +6 dB scale. It polls two linear amplitudes published by
    another thread (a level and a peak) 30 times a second, moves a ballistic display level
    towards the level, holds the peak with a fall of 11 dB per second, and draws a segmented,
    colour-graded bar with a peak tick. It ignores mouse clicks unless its owner says otherwise.

    The two atomics must outlive the meter; it only loads them (or, with take peak set, takes
    and clears the peak). */
class BarMeter : public juce::Component,
                 private juce::Timer
{
public:
    /** Ends of the scale (dB) and the floor a silent or invalid value reads as (dB). */
    static constexpr float scaleBottomDb = -60.0f;
    static constexpr float scaleTopDb = 6.0f;
    static constexpr float floorDb = -100.0f;

    /** Polls per second. */
    static constexpr int pollRateHz = 30;

    /** Ballistic coefficients per poll: the share of the distance to the level covered when the
        level is above the display (rise) or not (fall). */
    static constexpr float riseCoefficient = 0.7f;
    static constexpr float fallCoefficient = 0.11f;

    /** Fall of the peak hold per poll (dB): 11 dB per second at 30 polls a second. */
    static constexpr float peakFallPerPoll = 11.0f / (float) pollRateHz;

    /** A meter showing level and peak (linear amplitudes); starts polling at once. */
    BarMeter (std::atomic<float>& level, std::atomic<float>& peak);
    ~BarMeter() override;

    /** Take peak: each poll exchanges the peak for 0 instead of only reading it. */
    void setTakePeak (bool shouldTakePeak) { takePeak = shouldTakePeak; }
    bool isTakingPeak() const { return takePeak; }

    /** The ballistic display level (dB). */
    float getLevelDb() const { return levelDb; }

    /** The peak-hold value (dB). */
    float getPeakDb() const { return peakDb; }

    /** One poll: reads both values and advances the display level and the peak hold. Called by
        the meter's timer, followed by a repaint. */
    void poll();

    /** A linear amplitude in dB, at least floorDb; 0, negative or invalid amplitudes give floorDb. */
    static float toDecibels (float amplitude);

    /** Where a dB value sits across the meter: 0 at scaleBottomDb, 1 at scaleTopDb, limited. */
    static float scaleFraction (float decibels);

    /** The display level one poll later, moving from display towards target (both dB). */
    static float ballisticStep (float display, float target);

    /** The peak hold one poll later (dB) given a fresh peak reading (dB). */
    static float peakHoldStep (float held, float fresh);

    /** Well, graded bar, segment gaps, scale lines, zero line, peak tick and edge. */
    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override;

    bool takePeak = false;
    std::atomic<float>& level;
    std::atomic<float>& peak;
    float levelDb = floorDb;
    float peakDb = floorDb;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarMeter)
};
} // namespace lorvane::ui
