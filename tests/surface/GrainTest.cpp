#include "SurfaceTestSupport.h"

#include <lorvane/surface/Grain.h>
#include <lorvane/surface/GrainTexture.h>

#include <cmath>

namespace surface = lorvane::surface;

namespace
{
/** The generator as drand48 defines it, written out here independently of the framework:
    state = state x 0x5DEECE66D + 11 mod 2^48, the draw is bits 16 to 47 of the new state. */
struct Drand48
{
    explicit Drand48 (std::uint64_t seed)
        : state (seed)
    {
    }

    float nextFloat()
    {
        state = (state * 0x5DEECE66DULL + 11ULL) & ((1ULL << 48) - 1);
        const auto bits = (std::uint32_t) (state >> 16);
        const auto u = (float) bits * std::ldexp (1.0f, -32);
        return std::fmin (u, 1.0f - std::ldexp (1.0f, -23));
    }

    std::uint64_t state;
};

/** A float alpha as a byte: 0 at or below 0, 255 at or above 1, else rounded, ties to even. */
int alphaByte (float alpha)
{
    if (alpha <= 0.0f)
        return 0;

    if (alpha >= 1.0f)
        return 255;

    return (int) std::nearbyint (alpha * 255.0f);
}

/** The premultiplied texel a draw u gives, as the texture stores it (A, R, G, B bytes). */
std::array<int, 4> expectedTexel (float u)
{
    const auto light = u < 0.5f;
    const auto a = alphaByte (light ? u * 0.5f : (u - 0.5f) * 0.9f);
    const auto channel = (light && a > 0) ? (255 * a + 127) / 256 : 0;
    return { a, channel, channel, channel };
}

std::array<int, 4> storedTexel (const juce::Image& image, int x, int y)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
    return { pixel->getAlpha(), pixel->getRed(), pixel->getGreen(), pixel->getBlue() };
}
} // namespace

TEST (Grain, TextureIsTheSeededGeneratorRowByRowInEveryTexel)
{
    const auto& image = surface::grainImage();
    ASSERT_EQ (image.getWidth(), 128);
    ASSERT_EQ (image.getHeight(), 128);
    ASSERT_EQ (image.getFormat(), juce::Image::ARGB);

    Drand48 generator (0x5EED);
    int mismatches = 0;

    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const auto expected = expectedTexel (generator.nextFloat());

            if (storedTexel (image, x, y) != expected && ++mismatches <= 5)
                ADD_FAILURE() << "texel (" << x << ", " << y << ") alpha " << storedTexel (image, x, y)[0] << ", expected " << expected[0];
        }

    EXPECT_EQ (mismatches, 0);
}

TEST (Grain, FirstTexelsComeFromTheFirstSecondAndHundredTwentyNinthDraw)
{
    juce::Random random (0x5EED);
    std::vector<float> draws;

    for (int i = 0; i < 129; ++i)
        draws.push_back (random.nextFloat());

    const auto& image = surface::grainImage();

    struct Case
    {
        int x, y;
        size_t draw;
    };

    for (const auto& c : { Case { 0, 0, 0 }, Case { 1, 0, 1 }, Case { 0, 1, 128 } })
    {
        const auto expected = surface::grainTexel (draws[c.draw]).getPixelARGB();
        const auto stored = storedTexel (image, c.x, c.y);
        EXPECT_EQ (stored[0], expected.getAlpha()) << c.x << ", " << c.y;
        EXPECT_EQ (stored[1], expected.getRed()) << c.x << ", " << c.y;
    }
}

TEST (Grain, TextureIsMadeOnceAndSharedByEveryCaller)
{
    const auto& first = surface::grainImage();
    const auto& second = surface::grainImage();
    EXPECT_EQ (&first, &second);
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (Grain, LightTexelsStayAtOrBelowAlpha64AndDarkOnesAtOrBelow115)
{
    const auto& image = surface::grainImage();
    int lightest = 0, darkest = 0, light = 0, dark = 0;

    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            const auto texel = storedTexel (image, x, y);

            if (texel[1] > 0)
            {
                ++light;
                lightest = juce::jmax (lightest, texel[0]);
                EXPECT_EQ (texel[1], (255 * texel[0] + 127) / 256); // white, premultiplied
            }
            else
            {
                ++dark;
                darkest = juce::jmax (darkest, texel[0]);
            }
        }

    EXPECT_LE (lightest, 64);
    EXPECT_LE (darkest, 115);

    // An even speckle: about half the draws each way, and both kinds near their limits.
    EXPECT_NEAR (light, 8192, 400);
    EXPECT_GE (lightest, 62);
    EXPECT_GE (darkest, 112);

    // The texel colours at the limits of the draws.
    EXPECT_EQ (surface::grainTexel (0.0f).getAlpha(), 0);
    EXPECT_EQ (surface::grainTexel (0.49999997f).getAlpha(), 64);
    EXPECT_EQ (surface::grainTexel (0.5f).getAlpha(), 0);
    EXPECT_EQ (surface::grainTexel (0.99999988f).getAlpha(), 115);
    EXPECT_EQ (surface::grainTexel (0.25f).getPixelARGB().getRed(), (255 * 32 + 127) / 256);
    EXPECT_EQ (surface::grainTexel (0.75f).getPixelARGB().getRed(), 0);
    EXPECT_EQ (dark + light, 128 * 128);
}

TEST (Grain, FillOpacityIsTheAmountAsAColourAlphaByte)
{
    struct Case
    {
        float amount;
        int alpha;
    };

    const Case cases[] = {
        { 0.1f, 26 }, // on plates and the knob cap
        { 0.06f, 15 }, // over the editor background
        { 0.0f, 0 },
        { -0.5f, 0 },
        { 1.0f, 255 },
        { 3.0f, 255 },
        { 0.5f, 128 }, // 127.5 rounds to even
        { std::nanf (""), 0 },
    };

    for (const auto& c : cases)
    {
        const auto fill = surface::grainFill (c.amount);
        EXPECT_TRUE (fill.isTiledImage()) << c.amount;
        EXPECT_EQ (fill.colour.getAlpha(), c.alpha) << c.amount;
        EXPECT_TRUE (fill.transform.isIdentity()) << c.amount;
        EXPECT_EQ (fill.image.getPixelData(), surface::grainImage().getPixelData());
    }
}

TEST (Grain, FillGrainTilesTheTextureFromTheContextOrigin)
{
    // At full strength over a transparent image the texture comes through byte for byte, repeating
    // every 128 pixels from the image's origin, whatever the path's own position.
    juce::Image image (juce::Image::ARGB, 300, 140, true, juce::SoftwareImageType());

    {
        juce::Graphics g (image);
        juce::Path left, right;
        left.addRectangle (0.0f, 0.0f, 150.0f, 140.0f);
        right.addRectangle (150.0f, 0.0f, 150.0f, 140.0f); // a neighbour starting mid-tile
        surface::fillGrain (g, left, 1.0f);
        surface::fillGrain (g, right, 1.0f);
    }

    // Rows of pixels across the tile boundary at 128, the neighbours' boundary at 150 and the
    // next tile at 256, compared with the texture at the same place modulo 128. The renderer may
    // round the last pixel of a run by one level, nothing more.
    const auto& texture = surface::grainImage();
    int mismatches = 0;

    for (const auto y : { 0, 3, 127, 128, 139 })
        for (const auto x0 : { 0, 120, 140, 250, 290 })
            for (int x = x0; x < x0 + 10; ++x)
            {
                const auto drawn = storedTexel (image, x, y), stored = storedTexel (texture, x % 128, y % 128);

                for (int channel = 0; channel < 4; ++channel)
                    if (std::abs (drawn[(size_t) channel] - stored[(size_t) channel]) > 1 && ++mismatches <= 5)
                        ADD_FAILURE() << "(" << x << ", " << y << "): alpha " << drawn[0] << ", texture " << stored[0];
            }

    EXPECT_EQ (mismatches, 0);
}

TEST (Grain, FillGrainAtNoAmountLeavesThePictureAndAnEmptyPathDrawsNothing)
{
    const auto grey = juce::Colour (0xFF404040);

    const auto none = uitest::paintImage (
        64, 64, [] (juce::Graphics& g)
        {
        juce::Path path;
        path.addRectangle (0.0f, 0.0f, 64.0f, 64.0f);
        surface::fillGrain (g, path, 0.0f);
        surface::fillGrain (g, juce::Path(), 1.0f); },
        grey);

    const auto some = uitest::paintImage (
        64, 64, [] (juce::Graphics& g)
        {
        juce::Path path;
        path.addRectangle (0.0f, 0.0f, 64.0f, 64.0f);
        surface::fillGrain (g, path, surface::plateGrainAmount); },
        grey);

    int changed = 0, largestChange = 0;

    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            EXPECT_EQ (none.getPixelAt (x, y), grey);
            const auto change = uitest::colourDistance (some.getPixelAt (x, y), grey);
            changed += change > 0 ? 1 : 0;
            largestChange = juce::jmax (largestChange, change);
        }

    // At 0.1 the grain is faint: a few levels at most, but visible across the area.
    EXPECT_GT (changed, 64 * 64 / 4);
    EXPECT_LE (largestChange, 8);
}
