#pragma once

#include <juce_graphics/juce_graphics.h>

/** Compares a freshly drawn picture with its stored reference. It tolerates the noise another
    machine, compiler or font rasteriser leaves along antialiased edges, and fails when a drawing
    changes: a shape moved by a pixel, a colour changed, a text changed, something added or gone. */
class PictureComparison
{
public:
    /** How far a picture is from its reference. */
    struct Result
    {
        bool sizesMatch = false;
        int differingPixels = 0; // pixels off by more than noiseLevels
        int totalPixels = 0;
        double meanDifference = 0.0; // levels, averaged over every pixel

        /** True when the picture is within the tolerance of its reference. */
        bool matches() const;

        /** One line for a person: what differs and by how much. */
        juce::String describe() const;
    };

    /** Levels (of 255, the largest of red, green and blue) by which a pixel may differ as noise:
        an antialiased edge pixel that rounds the other way. Measured on the gallery: drawn 0.02
        pixel off, far beyond any rounding difference, no pixel of any picture changes; drawn
        0.05 pixel off, up to 5 % of a picture's pixels change by more than this. */
    static constexpr int noiseLevels = 16;

    /** Share of the pixels that may differ by more than noiseLevels. A knob's pointer drawn half
        a pixel thicker changes 20 to 32 pixels of the 13456 in its picture (the limit is 13). */
    static constexpr double noisyShare = 0.001;

    /** The largest mean difference (levels) over all pixels: catches a small change of colour
        over a whole area, which stays below noiseLevels in every single pixel. */
    static constexpr double largestMeanDifference = 0.5;

    /** Compares two pictures of the same size pixel by pixel. */
    static Result compare (const juce::Image& picture, const juce::Image& reference);

    /** The picture a reference keeps: pictures wider than maximumReferenceWidth are reduced by
        whole factors (each reference pixel the mean of a square of picture pixels), so that the
        references stay small in the repository; smaller ones stay as they are. */
    static juce::Image referenceOf (const juce::Image& picture);

    /** Reference pictures are at most this wide (pixels): the spectrum display and the editor
        window are reduced, the widgets kept whole. */
    static constexpr int maximumReferenceWidth = 400;

    /** A picture for a person: black where picture and reference agree within the noise, the
        picture's own colour where they differ by more. */
    static juce::Image differenceOf (const juce::Image& picture, const juce::Image& reference);
};
