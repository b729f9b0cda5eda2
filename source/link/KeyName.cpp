/*
 * Turns free text into key names that fit a byte limit and differ from the names already in use.
 * sanitise() walks the text one UTF-8 sequence at a time, copies what is valid and printable until
 * the limit, then trims spaces. unique() starts from that result and tries numbered forms of it
 * against the given list. Neither keeps any state, so uniqueness holds just for the list the
 * caller passes in.
 */
#include "KeyName.h"

#include <algorithm>
#include <cstdint>

namespace voren::link
{
namespace
{
    /** The length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one
        (overlong forms, surrogates and code points past U+10FFFF are not valid). */
    std::size_t sequenceLength (const std::string& text, std::size_t i)
    {
        const auto byteAt = [&] (std::size_t k)
        { return (unsigned char) text[k]; };
        const auto lead = byteAt (i);

        if (lead < 0x80)
            return 1;

        std::size_t length = 0;
        std::uint32_t codePoint = 0;

        if ((lead & 0xe0) == 0xc0)
        {
            length = 2;
            codePoint = lead & 0x1f;
        }
        else if ((lead & 0xf0) == 0xe0)
        {
            length = 3;
            codePoint = lead & 0x0f;
        }
        else if ((lead & 0xf8) == 0xf0)
        {
            length = 4;
            codePoint = lead & 0x07;
        }
        else
        {
            return 0;
        }

        // Checked before the loop reads on: a lead byte at the very end of the text must not send
        // it past the end.
        if (i + length > text.size())
            return 0;

        for (std::size_t k = 1; k < length; ++k)
        {
            if ((byteAt (i + k) & 0xc0) != 0x80)
                return 0;

            // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            codePoint = (codePoint << 6) | (byteAt (i + k) & 0x3f);
        }

        // The smallest code point each length may carry (UTF-8, RFC 3629): anything below is
        // an overlong form.
        static constexpr std::uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };

        if (codePoint < smallest[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return 0;

        return length;
    }

    std::string trimmed (const std::string& text)
    {
        const auto first = text.find_first_not_of (' ');

        if (first == std::string::npos)
            return {};

        return text.substr (first, text.find_last_not_of (' ') - first + 1);
    }
} // namespace

std::string KeyName::sanitise (const std::string& text, std::size_t maxBytes)
{
    std::string clean;

    for (std::size_t i = 0; i < text.size();)
    {
        const auto length = sequenceLength (text, i);

        if (length == 0)
        {
            // One byte is skipped, not the length the lead byte promised, so in E2 41 the "A"
            // survives.
            ++i;
            continue;
        }

        const auto c = (unsigned char) text[i];
        const bool control = length == 1 && (c < 0x20 || c == 0x7f);

        if (! control)
        {
            // Stops instead of skipping, so a shorter character further on cannot fill the gap and
            // change the text.
            if (clean.size() + length > maxBytes)
                break;

            clean.append (text, i, length);
        }

        i += length;
    }

    // Trimmed after the cut, because the cut itself can leave a space at the end.
    clean = trimmed (clean);
    return clean.empty() ? std::string (fallback).substr (0, maxBytes) : clean;
}

std::string KeyName::unique (const std::string& desired, const std::vector<std::string>& taken, std::size_t maxBytes)
{
    const auto isTaken = [&] (const std::string& name)
    { return std::find (taken.begin(), taken.end(), name) != taken.end(); };
    const auto base = sanitise (desired, maxBytes);

    if (! isTaken (base))
        return base;

    // More candidates than taken names: one of them is free.
    for (std::size_t number = 2; number <= taken.size() + 1; ++number)
    {
        const auto suffix = " " + std::to_string (number);
        const auto room = maxBytes > suffix.size() ? maxBytes - suffix.size() : 0;
        // A second sanitise() cuts at a character boundary and drops a space left there: with
        // maxBytes 7, "Kick Dr" has room for 5 bytes, becomes "Kick" and then "Kick 2".
        auto candidate = sanitise (base, room);

        if (candidate.size() + suffix.size() > maxBytes)
            candidate.clear();

        candidate += suffix;

        if (! isTaken (candidate))
            return candidate;
    }

    return base;
}
} // namespace voren::link
