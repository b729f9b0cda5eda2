#include "Grain.h"

#include "GrainTexture.h"

namespace lorvane::surface
{
namespace
{
    // Draws below one half make light dots with half the draw as alpha; the others make dark dots
    // with 0.9 of the draw's excess over one half (the panel's grain strengths).
    constexpr float lightDotShare = 0.5f, darkDotShare = 0.9f, lightDarkSplit = 0.5f;

    juce::Image makeGrainImage()
    {
        juce::Image image (juce::Image::ARGB, grainTextureSize, grainTextureSize, true, juce::SoftwareImageType());
        juce::Random random (grainSeed);

        {
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < grainTextureSize; ++y)
                for (int x = 0; x < grainTextureSize; ++x)
                    pixels.setPixelColour (x, y, grainTexel (random.nextFloat()));
        }

        return image;
    }
} // namespace

juce::Colour grainTexel (float u)
{
    if (u < lightDarkSplit)
        return juce::Colours::white.withAlpha (u * lightDotShare);

    return juce::Colours::black.withAlpha ((u - lightDarkSplit) * darkDotShare);
}

const juce::Image& grainImage()
{
    static const juce::Image img = makeGrainImage();
    return img;
}

juce::FillType grainFill (float amount)
{
    juce::FillType fill (grainImage(), juce::AffineTransform());

    // A colour's alpha conversion, with everything outside 0 to 1 (and NaN) limited first.
    fill.setOpacity (amount > 0.0f ? juce::jmin (amount, 1.0f) : 0.0f);
    return fill;
}

void fillGrain (juce::Graphics& g, const juce::Path& path, float amount)
{
    g.setFillType (grainFill (amount));
    g.fillPath (path);
}
} // namespace lorvane::surface
