#pragma once

#include <juce_core/juce_core.h>

/** A one-line progress bar on standard error, redrawn in place. Does nothing when disabled;
    the renderer enables it only on a terminal, without --quiet, for files longer than a few
    seconds. */
class ProgressBar
{
public:
    explicit ProgressBar (bool shouldShow);
    ~ProgressBar();

    /** Shows how far the render is, done from 0 to 1; redraws only when the bar changes. */
    void update (double done);

    /** Removes the bar, leaving the line empty for what follows. */
    void finish();

private:
    bool enabled;
    int shownPermille = -1;
    juce::uint32 startMs, drawnMs = 0;
};
