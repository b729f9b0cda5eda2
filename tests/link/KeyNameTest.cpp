// Key names: valid UTF-8 that fits the directory's field, never empty, unique among the running
// keys.

#include <link/KeyId.h>
#include <link/KeyName.h>

#include <gtest/gtest.h>

using voren::link::KeyId;
using voren::link::KeyName;

TEST (KeyName, SanitisedNamesAreValidShortAndNeverEmpty)
{
    struct Case
    {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };

    const Case cases[] = {
        { "Kick", 63, "Kick" },
        { "  Lead Vox  ", 63, "Lead Vox" },
        { "", 63, "Key" },
        { "   ", 63, "Key" },
        { "Bass\n\tDI", 63, "BassDI" },
        { "Caf\xc3\xa9 Drums", 63, "Caf\xc3\xa9 Drums" }, // two-byte character kept
        { "Caf\xc3\xa9", 4, "Caf" }, // cut before a character that does not fit whole
        { "\xe2\x99\xab Synth", 63, "\xe2\x99\xab Synth" }, // three-byte character kept
        { "Bad\xff\xfeName", 63, "BadName" }, // bytes that are no UTF-8
        { "Over\xc0\xaflong", 63, "Overlong" }, // an overlong form of '/'
        { "Half\xe2\x99", 63, "Half" }, // a character cut off at the end
        { "Surrogate\xed\xa0\x80", 63, "Surrogate" },
        { std::string (100, 'x'), 63, std::string (63, 'x') },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (KeyName::sanitise (c.text, c.maxBytes), c.expected);
    }
}

TEST (KeyName, UniqueNamesNumberTheSecondAndLaterOnes)
{
    struct Case
    {
        std::string desired;
        std::vector<std::string> taken;
        std::string expected;
    };

    const Case cases[] = {
        { "Kick", {}, "Kick" },
        { "Kick", { "Snare" }, "Kick" },
        { "Kick", { "Kick" }, "Kick 2" },
        { "Kick", { "Kick", "Kick 2" }, "Kick 3" },
        { "Kick", { "Kick", "Kick 3" }, "Kick 2" }, // the first free number
        { "Kick 2", { "Kick 2" }, "Kick 2 2" }, // a number the user typed is part of the name
        { "", { "Key" }, "Key 2" },
        { std::string (63, 'x'), { std::string (63, 'x') }, std::string (61, 'x') + " 2" }, // the number fits the field
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.desired);
        EXPECT_EQ (KeyName::unique (c.desired, c.taken, 63), c.expected);
    }
}

TEST (KeyId, HexTextRoundTripsAndRejectsAnythingElse)
{
    const auto id = KeyId::random();
    EXPECT_FALSE (id.isNull());
    EXPECT_NE (id, KeyId::random());
    EXPECT_EQ (KeyId::fromHex (id.toHex()), id);
    EXPECT_EQ (id.toHex().size(), 32u);

    for (const auto& bad : std::vector<std::string> { "", "00", std::string (31, 'a'), std::string (33, 'a'), std::string (31, 'a') + "g" })
        EXPECT_TRUE (KeyId::fromHex (bad).isNull()) << bad;
}
