#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace voren::link
{
/** The stable identity of a key: 128 random bits made by the sender once and kept in its saved
    state, so a receiver finds the same key again after a rename or a reopened project. All
    zero means "no key". */
struct KeyId
{
    std::array<std::uint8_t, 16> bytes {};

    /** A fresh random identity, never all zero. Message thread (reads the system's random
        source). */
    static KeyId random();

    /** The identity written as 32 lower-case hexadecimal digits, for saved states. */
    std::string toHex() const;

    /** Reads 32 hexadecimal digits; anything else gives the null identity. */
    static KeyId fromHex (const std::string& text);

    bool isNull() const noexcept;

    bool operator== (const KeyId& other) const noexcept { return bytes == other.bytes; }
    bool operator!= (const KeyId& other) const noexcept { return bytes != other.bytes; }
};
} // namespace voren::link
