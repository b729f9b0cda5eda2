#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include "ParameterAccess.h"

#include "ProcessorRig.h"

#include <cstring>
#include <random>

namespace ids = voren::ids;

using processortest::plain;
using processortest::setPlain;

namespace
{

juce::MemoryBlock save (VorenAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

void restore (VorenAudioProcessor& p, const juce::MemoryBlock& blob)
{
    p.setStateInformation (blob.getData(), (int) blob.getSize());
}

std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& blob)
{
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
}

/** A blob with this XML, in the framework's binary form. */
juce::MemoryBlock blobOf (const juce::String& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), blob);
    return blob;
}

/** Everything a restore may change, for "nothing changed" checks. */
struct Observable
{
    explicit Observable (VorenAudioProcessor& p)
    {
        for (auto* parameter : p.getParameters())
            values.push_back (parameter->getValue());

        program = p.getCurrentProgram();
        name = p.getPresetName();
        user = p.isUserPresetActive();
        slot = p.activeSlot.load();
        width = p.editorWidth.load();
    }

    bool operator== (const Observable& o) const
    {
        return values == o.values && program == o.program && name == o.name && user == o.user && slot == o.slot && width == o.width;
    }

    std::vector<float> values;
    int program, width;
    juce::String name;
    bool user, slot;
};

struct StateTest : ::testing::Test
{
    void SetUp() override { juce::MessageManager::getInstance(); }
};
} // namespace

TEST_F (StateTest, FreshInstanceSavesTheDocumentedBlob)
{
    VorenAudioProcessor p;
    const auto blob = save (p);
    const auto* bytes = static_cast<const unsigned char*> (blob.getData());

    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto xml = xmlOf (blob);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");
    EXPECT_EQ (xml->getIntAttribute ("stateVersion"), 2);
    EXPECT_EQ (xml->getIntAttribute ("program", -1), 0);
    EXPECT_EQ (xml->getIntAttribute ("editorWidth", -1), 0);
    EXPECT_EQ (xml->getIntAttribute ("abSlot", -1), 0);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Default");
    EXPECT_EQ (xml->getIntAttribute ("userPreset", -1), 0);

    int params = 0, sounds = 0;
    for (auto* child : xml->getChildIterator())
    {
        if (child->hasTagName ("PARAM"))
            ++params;

        if (child->hasTagName ("SOUND"))
        {
            ++sounds;
            EXPECT_EQ (child->getIntAttribute ("slot", -1), 0);
            EXPECT_EQ (child->getNumAttributes(), 14); // thirteen sound parameters and the slot
        }
    }

    EXPECT_EQ (params, 17);
    EXPECT_EQ (sounds, 1);
}

TEST_F (StateTest, SlotsPresetAndWidthSurviveARoundTrip)
{
    VorenAudioProcessor a;
    setPlain (a, ids::amount, 30.0f);
    a.selectSoundSlot (1);
    setPlain (a, ids::amount, 90.0f);
    setPlain (a, ids::mode, 4.0f);
    a.editorWidth.store (1234);
    a.applyPreset (6); // Side Carve, live in B
    setPlain (a, ids::amount, 91.0f);

    const auto blob = save (a);
    const auto xml = xmlOf (blob);
    EXPECT_EQ (xml->getIntAttribute ("abSlot"), 1);

    VorenAudioProcessor b;
    restore (b, blob);
    EXPECT_TRUE (b.activeSlot.load());
    EXPECT_FLOAT_EQ (plain (b, ids::amount), 91.0f);
    EXPECT_EQ (b.getCurrentProgram(), 6);
    EXPECT_EQ (b.getPresetName(), "Side Carve");
    EXPECT_EQ (b.editorWidth.load(), 1234);

    b.selectSoundSlot (0);
    EXPECT_FLOAT_EQ (plain (b, ids::amount), 30.0f);
    b.selectSoundSlot (1);
    EXPECT_FLOAT_EQ (plain (b, ids::amount), 91.0f);

    // Save, restore, save: slot entries never pile up.
    VorenAudioProcessor c;
    restore (c, blob);
    const auto again = xmlOf (save (c));
    const auto sounds = [] (const juce::XmlElement& x)
    {
        juce::StringArray s;
        for (auto* child : x.getChildWithTagNameIterator ("SOUND"))
            s.add (child->toString (juce::XmlElement::TextFormat().singleLine()));
        return s;
    };
    EXPECT_EQ (sounds (*again), sounds (*xml));
    EXPECT_EQ (sounds (*again).size(), 2);
}

TEST_F (StateTest, AttributesTakeDefaultsAndLimits)
{
    struct Case
    {
        const char* attributes;
        int program;
        const char* name;
    };
    const Case cases[] = {
        { "program=\"12\"", 7, "Aggressive Cut" },
        { "program=\"-3\"", 0, "Default" },
        { "program=\"2\"", 2, "Vocal Clarity" },
        { "program=\"2\" presetName=\"Mine\" userPreset=\"1\"", 2, "Mine" },
        { "", 0, "Default" },
    };

    for (const auto& c : cases)
    {
        VorenAudioProcessor p;
        restore (p, blobOf (juce::String ("<PARAMETERS ") + c.attributes + "/>"));
        EXPECT_EQ (p.getCurrentProgram(), c.program) << c.attributes;
        EXPECT_EQ (p.getPresetName(), c.name) << c.attributes;
        EXPECT_FALSE (p.activeSlot.load());
    }
}

TEST_F (StateTest, MissingOrBrokenParametersRestoreAtTheirDefaults)
{
    VorenAudioProcessor p;
    setPlain (p, ids::psycho, 1.0f);
    setPlain (p, ids::amount, 80.0f);
    setPlain (p, ids::release, 900.0f);

    restore (p, blobOf ("<PARAMETERS><PARAM id=\"amount\" value=\"25\"/><PARAM id=\"release\" value=\"inf\"/>"
                        "<PARAM id=\"mode\" value=\"2.6\"/><PARAM id=\"unknown\" value=\"3\"/><PARAM id=\"attack\" value=\"lots\"/></PARAMETERS>"));

    EXPECT_FLOAT_EQ (plain (p, ids::amount), 25.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::psycho), 0.0f); // not in the state: default
    EXPECT_FLOAT_EQ (plain (p, ids::release), 150.0f); // not a finite number: default
    EXPECT_FLOAT_EQ (plain (p, ids::mode), 3.0f); // snapped to a choice
    EXPECT_FLOAT_EQ (plain (p, ids::attack), 0.1f); // non-numeric reads as 0, limited by the range
}

// A value outside a parameter's range in a restored state opens at the nearer end of the range,
// and the next save holds that end, not the stray value. The framework's tree keeps a restored
// value until the parameter moves, and a parameter already at the nearer end does not move, so
// each parameter here is put at that end before the restore.
TEST_F (StateTest, ValuesOutsideTheRangeOpenAtTheNearerEndAndAreSavedSo)
{
    VorenAudioProcessor p;
    const auto lowcutTop = p.parameters.getParameter (ids::lowcut)->getNormalisableRange().end;

    for (const auto& [id, atTheEnd] : { std::pair { ids::bypass, 0.0f }, { ids::lowcut, lowcutTop }, { ids::amount, 0.0f }, { ids::mix, 100.0f } })
    {
        setPlain (p, id, 50.0f);
        setPlain (p, id, atTheEnd);
    }

    p.parameters.copyState(); // writes the moves into the tree, as the framework's timer would

    restore (p, blobOf ("<PARAMETERS><PARAM id=\"bypass\" value=\"-109.952\"/><PARAM id=\"lowcut\" value=\"1e6\"/>"
                        "<PARAM id=\"amount\" value=\"-50\"/><PARAM id=\"mix\" value=\"250\"/></PARAMETERS>"));

    EXPECT_FLOAT_EQ (plain (p, ids::bypass), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::mix), 100.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::lowcut), lowcutTop);

    const auto saved = save (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);

    for (const auto* id : { ids::bypass, ids::lowcut, ids::amount, ids::mix })
    {
        const auto* entry = xml->getChildByAttribute ("id", id);
        ASSERT_NE (entry, nullptr) << id;
        EXPECT_FLOAT_EQ ((float) entry->getDoubleAttribute ("value"), plain (p, id)) << id;
    }

    VorenAudioProcessor again;
    restore (again, saved);
    EXPECT_EQ (save (again), saved);
}

TEST_F (StateTest, ForeignBlobsChangeNothing)
{
    VorenAudioProcessor p;
    setPlain (p, ids::amount, 66.0f);
    p.applyPreset (4);
    p.editorWidth.store (900);
    const Observable before (p);

    const auto good = save (p);
    std::vector<juce::MemoryBlock> blobs;
    blobs.emplace_back();
    blobs.emplace_back (good.getData(), 8);
    blobs.emplace_back (good.getData(), 5);
    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    blobs.push_back (wrongMagic);
    blobs.push_back (blobOf ("<SOUND amount=\"1\"/>"));
    blobs.push_back (blobOf ("<OTHER/>"));
    juce::MemoryBlock notXml;
    juce::MemoryOutputStream out (notXml, false);
    out.writeInt (0x21324356);
    out.writeInt (20);
    out.writeString ("this is not xml at all");
    blobs.push_back (notXml);

    for (const auto& blob : blobs)
    {
        restore (p, blob);
        EXPECT_TRUE (Observable (p) == before) << blob.getSize() << " bytes";
    }

    p.setStateInformation (nullptr, 100);
    EXPECT_TRUE (Observable (p) == before);
}

// Many thousand damaged copies of a real state: restoring never crashes, never leaves a
// non-finite parameter, and a rejected blob leaves the state exactly as it was.
// The framework takes a parameter's value from every child of the state that names it, whatever
// its element, the last one winning: a damaged or hand-edited state that names a parameter again,
// or names it on another element, with a value that is not a finite number, restores the default
// there too, never a NaN that the engine would carve with.
TEST_F (StateTest, EveryEntryNamingAParameterIsCheckedNotOnlyTheFirst)
{
    struct Case
    {
        const char* what;
        const char* xml;
        const char* id;
        float expected;
    };

    const Case cases[] {
        { "named again, not a number", "<PARAMETERS><PARAM id=\"highcut\" value=\"900\"/><PARAM id=\"highcut\" value=\"nan\"/></PARAMETERS>", ids::highcut, 20000.0f },
        { "named again, infinite", "<PARAMETERS><PARAM id=\"tilt\" value=\"40\"/><PARAM id=\"tilt\" value=\"-inf\"/></PARAMETERS>", ids::tilt, 0.0f },
        { "named on another element", "<PARAMETERS><PARAN id=\"highcut\" value=\"nan\"/></PARAMETERS>", ids::highcut, 20000.0f },
        { "another element before the entry", "<PARAMETERS><PARAM id=\"release\" value=\"300\"/><X id=\"release\" value=\"nan\"/></PARAMETERS>", ids::release, 150.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        testRig::Rig rig;
        restore (rig.processor, blobOf (c.xml));

        for (auto* parameter : rig.processor.getParameters())
            EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (32);

        EXPECT_FLOAT_EQ (plain (rig.processor, c.id), c.expected);

        juce::AudioBuffer<float> track (2, 4800), key (2, 4800);

        for (int i = 0; i < 4800; ++i)
            for (int ch = 0; ch < 2; ++ch)
                track.setSample (ch, i, 0.25f * (float) std::sin (0.05 * i + ch));

        key.makeCopyOf (track);
        const auto out = rig.run (track, &key);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4800; ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "sample " << i;
    }
}

// Whatever a restored state held, what the instance saves restores into a fresh instance that
// saves the same bytes and holds the same values; a comparison slot is not an entry of the
// parameter it names. The restoring instance held another value before, as one in use does.
TEST_F (StateTest, ARestoredStateSavesWhatRestoresToItself)
{
    struct Case
    {
        const char* what;
        const char* xml;
        const char* id; // set to before, in the instance that restores the xml
        float before, restored;
    };

    const Case cases[] {
        { "a switch at a value it rounds", "<PARAMETERS><PARAM id=\"focus\" value=\"1e-45\"/></PARAMETERS>", ids::focus, 0.0f, 0.0f },
        { "a value between steps", "<PARAMETERS><PARAM id=\"lowcut\" value=\"179.4\"/></PARAMETERS>", ids::lowcut, 179.0f, 179.0f },
        { "a slot naming a parameter after its entry", "<PARAMETERS><PARAM id=\"highcut\" value=\"5000\"/><SOUND slot=\"0\" id=\"highcut\" value=\"20\"/></PARAMETERS>", ids::highcut, 900.0f, 5000.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VorenAudioProcessor used;
        setPlain (used, c.id, c.before);
        restore (used, blobOf (c.xml));
        EXPECT_FLOAT_EQ (plain (used, c.id), c.restored);
        const auto saved = save (used);

        VorenAudioProcessor fresh;
        restore (fresh, saved);
        const auto savedAgain = save (fresh);

        EXPECT_TRUE (saved == savedAgain) << xmlOf (saved)->toString() << "\nrestored and saved again:\n"
                                          << xmlOf (savedAgain)->toString();

        for (auto* id : { c.id, ids::amount, ids::focus })
            EXPECT_EQ (plain (fresh, id), plain (used, id)) << id;
    }
}

// A blob whose text breaks off inside a UTF-8 sequence: the framework's parser would step past
// the text's end; it changes nothing, like any blob that is not one of ours.
TEST_F (StateTest, TextThatIsNotUtf8ChangesNothing)
{
    VorenAudioProcessor p;
    setPlain (p, ids::amount, 80.0f);
    const Observable before (p);

    for (const char* text : { "<PARAMETERS program=\"3\"><PARAM id=\"amount\" value=\"20\"/>\xf0", "<PARAMETERS program=\"3\" presetName=\"\xe2\x82\"/>", "<\xc3" })
    {
        juce::MemoryBlock blob;
        const juce::uint32 magic = 0x21324356, length = (juce::uint32) std::strlen (text) + 1;
        blob.append (&magic, 4);
        blob.append (&length, 4);
        blob.append (text, length);
        restore (p, blob);
        EXPECT_TRUE (Observable (p) == before) << text;
    }
}

TEST_F (StateTest, FuzzedBlobsNeverHurt)
{
    VorenAudioProcessor source;
    source.selectSoundSlot (1);
    source.applyPreset (5);
    source.editorWidth.store (1100);
    const auto good = save (source);

    std::mt19937 rng (2026);
    VorenAudioProcessor p;

    for (int round = 0; round < 4000; ++round)
    {
        juce::MemoryBlock blob (good);
        auto* bytes = static_cast<unsigned char*> (blob.getData());

        switch (rng() % 4u)
        {
            case 0: // flip bits
                for (int i = 0, n = 1 + (int) (rng() % 8u); i < n; ++i)
                    bytes[rng() % blob.getSize()] ^= (unsigned char) (1u << (rng() % 8u));
                break;
            case 1: // truncate
                blob.setSize (rng() % blob.getSize());
                break;
            case 2: // splice in a piece of itself
            {
                const auto from = rng() % good.getSize(), to = rng() % blob.getSize();
                const auto length = std::min<size_t> (rng() % 64u, std::min (good.getSize() - from, blob.getSize() - to));
                std::memmove (bytes + to, static_cast<const char*> (good.getData()) + from, length);
                break;
            }
            default: // random bytes
                for (size_t i = 8 + rng() % 200u; i < blob.getSize(); i += 1 + rng() % 50u)
                    bytes[i] = (unsigned char) rng();
                break;
        }

        if (round % 50 == 0)
            restore (p, good);

        const Observable before (p);
        const bool parses = blob.getSize() > 8 && [&]
        {
            auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
            return xml != nullptr && xml->getTagName().equalsIgnoreCase ("PARAMETERS");
        }();

        restore (p, blob);

        for (auto* parameter : p.getParameters())
            ASSERT_TRUE (std::isfinite (parameter->getValue())) << "round " << round;

        ASSERT_TRUE (juce::isPositiveAndBelow (p.getCurrentProgram(), 8));

        if (! parses)
        {
            ASSERT_TRUE (Observable (p) == before) << "round " << round;
        }
    }
}

TEST_F (StateTest, RestoringAnotherEngineSwitchesAtTheNextBlockWithoutAFade)
{
    VorenAudioProcessor p;
    setPlain (p, ids::mix, 0.0f); // dry only, before and after: the output is the track as it is delayed
    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.getLatencySamples(), 1792);

    juce::Random random (17);
    juce::AudioBuffer<float> block (4, 256);
    juce::MidiBuffer midi;
    const auto fill = [&]
    {
        for (int ch = 0; ch < 4; ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, 0.5f * random.nextFloat() - 0.25f);
    };

    fill();
    p.processBlock (block, midi);

    restore (p, blobOf ("<PARAMETERS><PARAM id=\"engine\" value=\"0\"/><PARAM id=\"mix\" value=\"0\"/></PARAMETERS>"));
    EXPECT_EQ (p.getLatencySamples(), 0);

    fill();
    const juce::AudioBuffer<float> input (block);
    p.processBlock (block, midi);

    // The LIVE engine has no latency: from the first sample on, the block is the track itself,
    // with no fade from silence, no silent hold and no delay left over from MIX.
    EXPECT_EQ (p.engineIndex.load(), 0);
    float largest = 0.0f;
    int firstWrong = -1;

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const auto difference = std::abs (block.getSample (ch, i) - input.getSample (ch, i));
            largest = std::max (largest, difference);

            if (difference > 1.0e-6f && firstWrong < 0)
                firstWrong = i;
        }

    EXPECT_LE (largest, 1.0e-6f) << "first wrong sample " << firstWrong;
}
