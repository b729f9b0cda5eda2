#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <set>

namespace snapshot
{
/** What happens to each picture besides being written. */
enum class References
{
    ignore,
    compare,
    update
};

/** Writes pictures of components as OUTDIR/<name>-<scale>x.png at 1x and 2x, on the editor's
    panel colour with a margin, and compares the 1x ones with (or makes them) the references of
    the same name in a reference folder. */
class Gallery
{
public:
    Gallery (juce::File folder, References mode, juce::File referenceFolder);

    /** Writes a picture of component at every scale; false when a file could not be written or a
        picture differs from its reference. */
    bool shoot (const juce::String& name, juce::Component& component);

    /** Writes a picture of width x height pixels (at 1x) drawn by paint at every scale. */
    bool draw (const juce::String& name, int width, int height, const std::function<void (juce::Graphics&)>& paint);

    /** Writes image as OUTDIR/name.png and, if it has one, checks or updates its reference. */
    bool keep (const juce::String& name, const juce::Image& image, bool hasReference);

    /** After the last picture: references that no picture kept fail a comparison and are removed
        by an update. */
    bool finish();

    int getWritten() const { return written; }
    int getCompared() const { return compared; }

private:
    static bool writePng (const juce::File& file, const juce::Image& image);

    juce::File outDir;
    References references;
    juce::File referenceDir;
    std::set<juce::String> kept;
    int written = 0, compared = 0;
};
} // namespace snapshot
