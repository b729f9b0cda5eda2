#include "EmbeddedFace.h"

#include "Typography.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's own call (its lsan_interface.h, which Debian's GCC does not install).
extern "C" void __lsan_ignore_object (const void* p);
#endif

namespace lorvane::ui
{
namespace
{
    /** Big-endian reader over the bytes of an sfnt font; reads past the end give 0. */
    struct SfntReader
    {
        const juce::uint8* bytes;
        size_t size;

        juce::uint32 u16 (size_t at) const
        {
            return at + 2 <= size ? (juce::uint32) ((bytes[at] << 8) | bytes[at + 1]) : 0u;
        }

        int s16 (size_t at) const { return (int) (juce::int16) (juce::uint16) u16 (at); }

        juce::uint32 u32 (size_t at) const { return (u16 (at) << 16) | u16 (at + 2); }

        /** Offset of the table with the given four-letter tag, or 0 when it is absent. */
        size_t findTable (const char* tag) const
        {
            // The table directory: the table count at byte 4, 16-byte records from byte 12.
            constexpr size_t countOffset = 4, recordsOffset = 12, recordSize = 16;
            const auto wanted = (juce::uint32) juce::ByteOrder::bigEndianInt (tag);
            const auto count = u16 (countOffset);

            for (size_t i = 0; i < count; ++i)
            {
                const auto record = recordsOffset + i * recordSize;

                if (u32 (record) == wanted)
                    return u32 (record + 8); // the record's offset field
            }

            return 0;
        }
    };
} // namespace

const EmbeddedFace* EmbeddedFace::leak (const char* data, int size)
{
    auto* cell = new EmbeddedFace (data, size);

#if defined(__SANITIZE_ADDRESS__)
    // Kept on purpose: tells LeakSanitizer (in the instrumented test builds) that the cell, and
    // the typeface it holds, are not lost when a host unloads the plug-in.
    __lsan_ignore_object (cell);
#endif

    return cell;
}

EmbeddedFace::EmbeddedFace (const char* data, int size)
    : typeface (juce::Typeface::createSystemTypefaceFor (data, (size_t) size))
    , heightPerEm (readHeightPerEm (data, (size_t) size))
{
}

juce::Font EmbeddedFace::font (float emSize) const
{
    const auto height = fontHeightForEmSize (emSize, heightPerEm);

    if (typeface == nullptr)
        return juce::Font (height);

    return juce::Font (typeface).withHeight (height);
}

float EmbeddedFace::readHeightPerEm (const void* data, size_t size)
{
    if (data == nullptr)
        return 1.0f;

    const SfntReader font { static_cast<const juce::uint8*> (data), size };

    const auto head = font.findTable ("head");
    const auto hhea = font.findTable ("hhea");

    if (head == 0 || hhea == 0)
        return 1.0f;

    // Field offsets within their tables, as the OpenType font format defines them.
    const auto unitsPerEm = (int) font.u16 (head + 18);
    auto ascender = font.s16 (hhea + 4);
    auto descender = font.s16 (hhea + 6);

    if (ascender == 0 && descender == 0)
    {
        if (const auto os2 = font.findTable ("OS/2"); os2 != 0)
        {
            ascender = font.s16 (os2 + 68); // sTypoAscender
            descender = font.s16 (os2 + 70); // sTypoDescender
        }
    }

    if (unitsPerEm <= 0 || ascender - descender <= 0)
        return 1.0f;

    return (float) (ascender - descender) / (float) unitsPerEm;
}
} // namespace lorvane::ui
