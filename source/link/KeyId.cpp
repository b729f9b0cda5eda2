/*
 * Draws key identities as random bytes and converts them to and from hexadecimal text; the
 * all-zero value is what failed parsing returns and what drawing rejects.
 */
#include "KeyId.h"

#include <random>

namespace voren::link
{
KeyId KeyId::random()
{
    std::random_device source;
    KeyId id;

    do
    {
        for (std::size_t i = 0; i < id.bytes.size(); i += 4)
        {
            const auto word = (std::uint32_t) source();

            // Each draw fills four bytes, lowest first: 0x11223344 is stored as 44, 33, 22, 11.
            for (std::size_t b = 0; b < 4; ++b)
                id.bytes[i + b] = (std::uint8_t) (word >> (8 * b));
        }
    } while (id.isNull());

    return id;
}

std::string KeyId::toHex() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve (2 * bytes.size());

    for (auto byte : bytes)
    {
        // High half first, so byte 0x2f becomes "2f", the order fromHex() reads back.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }

    return text;
}

KeyId KeyId::fromHex (const std::string& text)
{
    KeyId id;

    // Checking the length first keeps text[2 * i + 1] in bounds in the loop below.
    if (text.size() != 2 * id.bytes.size())
        return {};

    const auto nibble = [] (char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };

    for (std::size_t i = 0; i < id.bytes.size(); ++i)
    {
        const auto high = nibble (text[2 * i]), low = nibble (text[2 * i + 1]);

        // Returns a new null identity instead of id, which may already hold decoded bytes.
        if (high < 0 || low < 0)
            return {};

        id.bytes[i] = (std::uint8_t) (high * 16 + low);
    }

    return id;
}

bool KeyId::isNull() const noexcept
{
    for (auto byte : bytes)
        if (byte != 0)
            return false;

    return true;
}
} // namespace voren::link
