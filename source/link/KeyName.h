#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace voren::link
{
/** The rules for key names: valid UTF-8 that fits the directory's fixed field, never empty, and
    unique among the running keys ("Kick", then "Kick 2", "Kick 3"...). */
struct KeyName
{
    /** The name given when a sender offers none. */
    static constexpr const char* fallback = "Key";

    /** The text as a valid UTF-8 name of at most maxBytes bytes: invalid bytes and control
        characters are dropped, a long name is cut at a character boundary, surrounding spaces
        are trimmed, and an empty result becomes fallback. */
    static std::string sanitise (const std::string& text, std::size_t maxBytes);

    /** The first of desired, "desired 2", "desired 3"... that is none of the taken names, each
        candidate fitting maxBytes (the number is kept, the base is cut). The desired name is
        sanitised first; a trailing " <number>" on it is kept as part of the base. */
    static std::string unique (const std::string& desired, const std::vector<std::string>& taken, std::size_t maxBytes);
};
} // namespace voren::link
