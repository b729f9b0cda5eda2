/*
 * Renders widgets or paint callbacks into images, writes them as PNG files and holds the 1x ones
 * against stored references. shoot() goes through draw(), which hands each scale's image to
 * keep(); keep() remembers the file names that finish() later needs to find leftover references.
 * Failures are printed and returned as false, so a run can go on and show every problem at once.
 */
#include "Gallery.h"

#include "PictureComparison.h"

#include <iostream>

namespace snapshot
{
namespace
{
    /** The panel colour the widgets sit on in the editor, behind every picture. */
    const juce::Colour panel (0xFF181B20u);

    /** Scales the pictures are written at. */
    constexpr int scales[] = { 1, 2 };

    /** Margin (pixels) around each widget in its picture. */
    constexpr int margin = 8;
} // namespace

Gallery::Gallery (juce::File folder, References mode, juce::File referenceFolder)
    : outDir (std::move (folder)), references (mode), referenceDir (std::move (referenceFolder))
{
}

bool Gallery::shoot (const juce::String& name, juce::Component& component)
{
    return draw (name, component.getWidth(), component.getHeight(), [&component] (juce::Graphics& g)
                 { component.paintEntireComponent (g, true); });
}

bool Gallery::draw (const juce::String& name, int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    // A failure at one scale is remembered but does not stop the next one from being drawn.
    bool ok = true;

    for (const auto scale : scales)
    {
        // A widget of 100 x 50 gives 116 x 66 pixels at 1x and 232 x 132 at 2x.
        juce::Image image (juce::Image::ARGB, (width + 2 * margin) * scale, (height + 2 * margin) * scale, true, juce::SoftwareImageType());

        {
            juce::Graphics g (image);
            // The scale comes before the margin, so the margin grows with it: 8 pixels at 1x, 16
            // at 2x. The fill comes before the shift and so covers the margin too.
            g.addTransform (juce::AffineTransform::scale ((float) scale));
            g.fillAll (panel);
            g.addTransform (juce::AffineTransform::translation ((float) margin, (float) margin));
            paint (g);
        }

        // The 2x pictures are the same drawings finer: the 1x ones keep the references.
        ok = keep (name + "-" + juce::String (scale) + "x", image, scale == 1) && ok;
    }

    return ok;
}

bool Gallery::keep (const juce::String& name, const juce::Image& image, bool hasReference)
{
    const auto fileName = name + ".png";

    // The picture is written before any comparison, so it can be looked at when the comparison
    // fails.
    if (! writePng (outDir.getChildFile (fileName), image))
        return false;

    ++written;

    if (! hasReference || references == References::ignore)
        return true;

    // Recorded before the outcome is known: a picture that differs still counts as having a
    // reference, and finish() does not report it a second time.
    kept.insert (fileName);
    const auto referenceFile = referenceDir.getChildFile (fileName);
    const auto picture = PictureComparison::referenceOf (image);

    if (references == References::update)
        return writePng (referenceFile, picture);

    // A missing file and one that cannot be decoded both give an invalid image here.
    const auto reference = juce::ImageFileFormat::loadFrom (referenceFile);

    if (! reference.isValid())
    {
        std::cerr << "voren-snapshot: " << fileName << " has no reference in " << referenceDir.getFullPathName() << "\n";
        return false;
    }

    const auto result = PictureComparison::compare (picture, reference);
    ++compared;

    if (result.matches())
        return true;

    const auto differenceFile = outDir.getChildFile (name + "-difference.png");
    writePng (differenceFile, PictureComparison::differenceOf (picture, reference));
    std::cerr << "voren-snapshot: " << fileName << " differs from its reference: " << result.describe()
              << "; see " << differenceFile.getFullPathName() << "\n";
    return false;
}

bool Gallery::finish()
{
    // Without references keep() records no names, so every file in the folder would look like a
    // leftover.
    if (references == References::ignore)
        return true;

    bool ok = true;

    // Call this only after the last picture: in an update, the reference of a picture not yet kept
    // would be deleted.
    for (const auto& file : referenceDir.findChildFiles (juce::File::findFiles, false, "*.png"))
    {
        if (kept.count (file.getFileName()) > 0)
            continue;

        if (references == References::update)
        {
            file.deleteFile();
        }
        else
        {
            std::cerr << "voren-snapshot: the reference " << file.getFileName() << " has no picture any more\n";
            ok = false;
        }
    }

    return ok;
}

bool Gallery::writePng (const juce::File& file, const juce::Image& image)
{
    // JUCE's file stream appends to an existing file, so the old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;

    if (out.openedOk() && png.writeImageToStream (image, out))
        return true;

    std::cerr << "voren-snapshot: cannot write " << file.getFullPathName() << "\n";
    return false;
}
} // namespace snapshot
