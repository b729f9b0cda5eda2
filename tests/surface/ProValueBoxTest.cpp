#include "SurfaceTestSupport.h"

#include <lorvane/surface/ProValueBox.h>
#include <lorvane/ui/Palette.h>

#include <Scribbled.h>

namespace surface = lorvane::surface;

namespace
{
/** A slider from -12 to +12 dB (value text "<value> dB") at start, and a boxed value box with the
    unit "dB" on it, 72 x 22 pixels. */
struct BoxRig
{
    explicit BoxRig (double start = 0.0)
    {
        slider.setRange (-12.0, 12.0, 0.01);
        slider.setTextValueSuffix (" dB");
        slider.setValue (start, juce::dontSendNotification);
        box->setSize (72, 22);
    }

    /** Opens typed entry, replaces the selected text by typed as keystrokes would (through the
        field's character filter) and returns the field. */
    juce::TextEditor& type (const juce::String& typed)
    {
        box->beginTyping();
        auto* field = box->getTypingField();
        field->insertTextAtCaret (typed);
        return *field;
    }

    juce::Slider slider;
    std::unique_ptr<surface::ProValueBox> box = std::make_unique<surface::ProValueBox> (slider, "dB", true);
    surfacetest::SliderRecorder recorder { slider };
};

const juce::KeyPress returnKey (juce::KeyPress::returnKey);
const juce::KeyPress escapeKey (juce::KeyPress::escapeKey);
} // namespace

TEST (ProValueBox, ValueTextDropsATrailingUnitAndTheUnitShowsOnlyBesideDigits)
{
    struct Case
    {
        const char* unit;
        const char* suffix;
        const char* text;
        bool unitShown;
    };

    const Case cases[] = {
        { "dB", " dB", "-3.50", true },
        { "dB", " DB", "-3.50", true }, // compared ignoring case
        { "dB", "dB", "-3.50", true },
        { "ms", " ms", "120.00", true },
        { "%", "", "-3.50", true }, // no unit in the text: nothing to drop
        { "", " dB", "-3.50 dB", false }, // no unit: the text stays whole
        { "dB", " dB  x", "-3.50 dB  x", true },
    };

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setRange (-12.0, 200.0, 0.01);
        slider.setValue (juce::String (c.text).startsWith ("120") ? 120.0 : -3.5, juce::dontSendNotification);
        slider.setTextValueSuffix (c.suffix);
        surface::ProValueBox box (slider, c.unit, true);
        EXPECT_EQ (box.valueText(), juce::String (c.text)) << c.unit << "|" << c.suffix;
        EXPECT_EQ (box.showsUnit (box.valueText()), c.unitShown) << c.unit << "|" << c.suffix;
    }

    // A value text made only of letters stands alone.
    juce::Slider slider;
    slider.textFromValueFunction = [] (double)
    { return juce::String ("Off"); };
    surface::ProValueBox box (slider, "dB", true);
    EXPECT_EQ (box.valueText(), "Off");
    EXPECT_FALSE (box.showsUnit ("Off"));
}

TEST (ProValueBox, TypedTextIsReadWithCommasAsDecimalPointsAndLimitedToTheRange)
{
    struct Case
    {
        const char* typed;
        bool sets;
        double value;
    };

    const Case cases[] = {
        { "-3,5", true, -3.5 },
        { "-3.5", true, -3.5 },
        { "  4,25 ", true, 4.25 },
        { "+2", true, 2.0 },
        { "99", true, 12.0 }, // above the range: the maximum
        { "-40,0", true, -12.0 }, // below: the minimum
        { "dB", false, 0.0 }, // letters only: nothing
        { "", false, 0.0 },
        { "-,", false, 0.0 },
    };

    for (const auto& c : cases)
    {
        BoxRig rig (1.0);
        const auto value = surface::ProValueBox::typedValue (rig.slider, c.typed);
        ASSERT_EQ (value.has_value(), c.sets) << c.typed;

        if (c.sets)
        {
            EXPECT_NEAR (*value, c.value, 1.0e-9) << c.typed;
        }
    }
}

TEST (ProValueBox, TypingFieldAcceptsTwelveNumberCharactersAndStartsWithTheValueSelected)
{
    BoxRig rig (-3.5);
    rig.box->beginTyping();
    auto* field = rig.box->getTypingField();
    ASSERT_NE (field, nullptr);

    EXPECT_EQ (field->getText(), "-3.50");
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 5));
    EXPECT_EQ (field->getBounds(), rig.box->getLocalBounds());
    EXPECT_EQ (field->getParentComponent(), rig.box.get());
    EXPECT_TRUE (field->isVisible());
    EXPECT_EQ (field->findColour (juce::TextEditor::focusedOutlineColourId), juce::Colour (lorvane::ui::palette::accent));

    field->insertTextAtCaret ("1a2,b5 xyz+-.99999999999999");
    EXPECT_EQ (field->getText(), "12,5+-.99999"); // letters and spaces dropped, 12 characters at most

    // A second double-click while the field is open keeps the same field.
    rig.box->beginTyping();
    EXPECT_EQ (rig.box->getTypingField(), field);

    // The open field covers the box as it is resized.
    rig.box->setSize (90, 30);
    EXPECT_EQ (field->getBounds(), rig.box->getLocalBounds());
}

TEST (ProValueBox, ReturnCommitsOnceAndTheFocusLossAfterItIsIgnored)
{
    BoxRig rig;
    auto& field = rig.type ("-3,5");

    // The field reports Return, then loses the focus as it goes, both before the deferred deletion.
    field.onReturnKey();
    field.onFocusLost();

    EXPECT_DOUBLE_EQ (rig.slider.getValue(), -3.5);
    EXPECT_EQ (rig.recorder.values, 1);
    EXPECT_EQ (rig.recorder.starts, 1);
    EXPECT_EQ (rig.recorder.ends, 1);
    EXPECT_TRUE (rig.box->isFinishing());
    EXPECT_EQ (rig.box->getTypingField(), &field); // still there: deleted later, not in its callback

    rig.box->finishTyping (true); // a further commit in that window is ignored as well
    EXPECT_EQ (rig.recorder.values, 1);
    EXPECT_EQ (rig.recorder.starts, 1);

    surfacetest::pumpMessages();
    EXPECT_EQ (rig.box->getTypingField(), nullptr);
    EXPECT_FALSE (rig.box->isFinishing());
    EXPECT_DOUBLE_EQ (rig.slider.getValue(), -3.5);
}

TEST (ProValueBox, TheReturnKeyOfTheFieldCommitsAndClosesIt)
{
    BoxRig rig;
    rig.type ("-3,5").keyPressed (returnKey);
    surfacetest::pumpMessages(); // the field reports Return through the message queue

    EXPECT_DOUBLE_EQ (rig.slider.getValue(), -3.5);
    EXPECT_EQ (rig.recorder.starts, 1);
    EXPECT_EQ (rig.box->getTypingField(), nullptr);

    // Typed entry opens again afterwards.
    rig.type ("7").keyPressed (returnKey);
    surfacetest::pumpMessages();
    EXPECT_DOUBLE_EQ (rig.slider.getValue(), 7.0);
    EXPECT_EQ (rig.recorder.starts, 2);
    EXPECT_EQ (rig.recorder.ends, 2);
}

TEST (ProValueBox, EscapeFocusLossAndLettersCloseWithoutAChange)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::TextEditor&)> finish;
    };

    const Case cases[] = {
        { "escape", [] (juce::TextEditor& f)
          { f.keyPressed (escapeKey); } },
        { "focus loss", [] (juce::TextEditor& f)
          { f.onFocusLost(); } },
        { "return on nothing but letters", [] (juce::TextEditor& f)
          {
              f.setText ("abc", false);
              f.keyPressed (returnKey);
          } },
    };

    for (const auto& c : cases)
    {
        BoxRig rig (2.0);
        auto& field = rig.type ("5");
        c.finish (field);
        surfacetest::pumpMessages();

        EXPECT_DOUBLE_EQ (rig.slider.getValue(), 2.0) << c.name;
        EXPECT_EQ (rig.recorder.values, 0) << c.name;
        EXPECT_EQ (rig.recorder.starts, 0) << c.name;
        EXPECT_EQ (rig.box->getTypingField(), nullptr) << c.name;
    }
}

TEST (ProValueBox, CommitOnAnAttachedParameterIsOneHostGesture)
{
    uitest::ParameterHost host;
    auto& output = host.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "output", 1 }, "Output", juce::NormalisableRange<float> (-24.0f, 12.0f, 0.1f), 0.0f));
    juce::Slider slider;
    juce::SliderParameterAttachment attachment (output, slider);
    surface::ProValueBox box (slider, "dB", false);
    uitest::GestureRecorder gestures (output);

    box.beginTyping();
    box.getTypingField()->setText ("-6,5", false);
    box.finishTyping (true);

    EXPECT_NEAR (output.get(), -6.5f, 1.0e-5f);
    EXPECT_EQ (gestures.starts, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (gestures.values, 1);
    surfacetest::pumpMessages();
}

TEST (ProValueBox, DeferredDeletionNeverTouchesABoxThatIsGone)
{
    // The box's memory is scribbled over once it is destroyed: a deferred deletion that reached
    // it all the same would crash.
    juce::Slider slider;
    slider.setRange (-12.0, 12.0, 0.01);
    surfacetest::SliderRecorder recorder (slider);
    Scribbled<surface::ProValueBox> box (slider, "dB", true);
    box->setSize (72, 22);
    box->beginTyping();
    juce::Component::SafePointer<juce::TextEditor> field (box->getTypingField());
    ASSERT_NE (field.getComponent(), nullptr);
    field->insertTextAtCaret ("4");

    box->finishTyping (true);
    EXPECT_DOUBLE_EQ (slider.getValue(), 4.0);

    box.destroy(); // the editor window closes before the deferred deletion runs
    EXPECT_EQ (field.getComponent(), nullptr); // the field went with its box

    surfacetest::pumpMessages();

    // The slider keeps the committed value, set once in one gesture.
    EXPECT_DOUBLE_EQ (slider.getValue(), 4.0);
    EXPECT_EQ (recorder.values, 1);
    EXPECT_EQ (recorder.starts, 1);
    EXPECT_EQ (recorder.ends, 1);
}

TEST (ProValueBox, PaintsTheValueAndASmallerDimmerUnitOrOnlyTheBoxWhileTyping)
{
    const auto ink = [] (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += uitest::colourDistance (image.getPixelAt (x, y), colour) < 24 ? 1 : 0;

        return count;
    };

    const juce::Colour primary (lorvane::ui::palette::textPrimary), dim (lorvane::ui::palette::textDim);

    BoxRig rig (-3.5);
    rig.slider.setRange (0.0, 200.0, 1.0);
    rig.slider.setTextValueSuffix (" ms");
    rig.slider.setValue (120.0, juce::dontSendNotification);
    surface::ProValueBox box (rig.slider, "ms", true);
    box.setSize (72, 22);

    const auto shown = uitest::paintComponent (box);
    const auto all = box.getLocalBounds();
    EXPECT_GT (ink (shown, primary, all), 10);
    EXPECT_GT (ink (shown, dim, all), 3);

    // The recessed box itself: fill 0xFF0E1114 inside, edgeDark on the outline.
    EXPECT_TRUE (uitest::pixelNear (shown, 6, 18, juce::Colour (0xFF0E1114), 2));
    EXPECT_TRUE (uitest::pixelNear (shown, 36, 21, juce::Colour (lorvane::ui::palette::edgeDark), 2));

    // Value and unit are centred together: the text starts as far from the left as the unit ends
    // from the right, within a pixel or two.
    int first = 72, last = -1;

    for (int x = 0; x < 72; ++x)
        for (int y = 3; y < 19; ++y)
            if (uitest::colourDistance (shown.getPixelAt (x, y), juce::Colour (0xFF0E1114)) > 40)
            {
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }

    EXPECT_NEAR (first, 71 - last, 3);

    box.beginTyping();
    box.getTypingField()->setVisible (false); // look at the box beneath the field
    const auto typing = uitest::paintComponent (box);
    EXPECT_EQ (ink (typing, primary, all), 0);
    EXPECT_EQ (ink (typing, dim, all), 0);
    surfacetest::pumpMessages();
}
