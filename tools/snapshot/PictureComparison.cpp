/*
 * Decides whether two pictures are close enough to count as equal, tolerating small rendering
 * noise. referenceOf() brings a picture to the reduced form in which references are stored,
 * compare() measures it against the stored one, and differenceOf() shows where they part. The
 * picture must pass through referenceOf() before the other two, or a wide one will not have its
 * reference's size.
 */
#include "PictureComparison.h"

namespace
{
/** The largest difference of red, green and blue between two colours (levels of 255). */
int distance (juce::Colour a, juce::Colour b)
{
    // Alpha is left out. Levels (10, 20, 30) and (12, 15, 30) are 5 apart, the largest of 2, 5 and
    // 0.
    return juce::jmax (std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}
} // namespace

bool PictureComparison::Result::matches() const
{
    // Two limits work together: the pixel count catches strong local changes, the mean catches a
    // faint shift spread over the whole picture.
    return sizesMatch
           && differingPixels <= (int) (noisyShare * totalPixels)
           && meanDifference <= largestMeanDifference;
}

juce::String PictureComparison::Result::describe() const
{
    if (! sizesMatch)
        return "the picture's size differs from the reference's";

    return juce::String (differingPixels) + " of " + juce::String (totalPixels) + " pixels differ by more than "
           + juce::String (noiseLevels) + " levels (at most " + juce::String ((int) (noisyShare * totalPixels))
           + " may), mean difference " + juce::String (meanDifference, 2) + " levels (at most "
           + juce::String (largestMeanDifference, 2) + ")";
}

PictureComparison::Result PictureComparison::compare (const juce::Image& picture, const juce::Image& reference)
{
    Result result;
    // Invalid images count as a size mismatch, and returning early keeps the pixel loops from
    // reading outside the smaller picture.
    result.sizesMatch = picture.isValid() && reference.isValid() && picture.getBounds() == reference.getBounds();

    if (! result.sizesMatch)
        return result;

    const juce::Image::BitmapData a (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData b (reference, juce::Image::BitmapData::readOnly);
    double sum = 0.0;

    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            const auto d = distance (a.getPixelColour (x, y), b.getPixelColour (x, y));
            // Differences within the noise level still enter the mean, although they are not
            // counted as differing pixels.
            sum += d;
            result.differingPixels += d > noiseLevels ? 1 : 0;
        }
    }

    result.totalPixels = a.width * a.height;
    result.meanDifference = result.totalPixels > 0 ? sum / result.totalPixels : 0.0;
    return result;
}

juce::Image PictureComparison::referenceOf (const juce::Image& picture)
{
    // The division rounds up, so the result fits the maximum. If that were 1000, a width of 2500
    // would give (2500 + 999) / 1000 = 3 and a reduced width of 833.
    const int factor = (picture.getWidth() + maximumReferenceWidth - 1) / maximumReferenceWidth;

    if (factor <= 1)
        return picture.convertedToFormat (juce::Image::ARGB);

    // Columns and rows that do not fill a whole factor x factor square are dropped: 833 x 3 uses
    // 2499 of 2500 columns.
    const int width = picture.getWidth() / factor, height = picture.getHeight() / factor;
    // The image starts uncleared because the loops below set every pixel.
    juce::Image reduced (juce::Image::ARGB, width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData source (picture, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData target (reduced, juce::Image::BitmapData::writeOnly);
    // Adding half the count before dividing rounds the average: with 9 pixels summing to 1004,
    // (1004 + 4) / 9 gives 112, where plain division would give 111.
    const int count = factor * factor;

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            int alpha = 0, red = 0, green = 0, blue = 0;

            for (int j = 0; j < factor; ++j)
            {
                for (int i = 0; i < factor; ++i)
                {
                    const auto c = source.getPixelColour (x * factor + i, y * factor + j);
                    alpha += c.getAlpha();
                    red += c.getRed();
                    green += c.getGreen();
                    blue += c.getBlue();
                }
            }

            // Rounded to the nearest level.
            target.setPixelColour (x, y, juce::Colour ((juce::uint8) ((red + count / 2) / count), (juce::uint8) ((green + count / 2) / count), (juce::uint8) ((blue + count / 2) / count), (juce::uint8) ((alpha + count / 2) / count)));
        }
    }

    return reduced;
}

juce::Image PictureComparison::differenceOf (const juce::Image& picture, const juce::Image& reference)
{
    // Pictures of different sizes have no matching pixels to mark, so the picture itself is
    // returned.
    if (picture.getBounds() != reference.getBounds())
        return picture;

    juce::Image difference (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true, juce::SoftwareImageType());

    // Pixels beyond the noise level keep the picture's colour, made opaque; the others turn black.
    // The threshold is the one compare() counts with.
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            difference.setPixelAt (x, y, distance (picture.getPixelAt (x, y), reference.getPixelAt (x, y)) > noiseLevels ? picture.getPixelAt (x, y).withAlpha (1.0f) : juce::Colours::black);

    return difference;
}
