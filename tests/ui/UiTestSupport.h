#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <lorvane/ui/SyntheticMouse.h>

#include <gtest/gtest.h>

#include <functional>

namespace uitest
{
/** The framework's GUI side (message manager, desktop) for the whole test program. No window
    is ever shown: everything paints into software images. */
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

/** A software image of width x height pixels, cleared to background, drawn into by paint. */
inline juce::Image paintImage (int width, int height, const std::function<void (juce::Graphics&)>& paint, juce::Colour background = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    paint (g);
    return image;
}

/** A software image of a component at its own size, on background. */
inline juce::Image paintComponent (juce::Component& component, juce::Colour background = juce::Colours::black)
{
    return paintImage (
        component.getWidth(), component.getHeight(), [&component] (juce::Graphics& g)
        { component.paintEntireComponent (g, true); },
        background);
}

/** The largest difference of any of red, green and blue between two colours (0 to 255). */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()));
}

/** True when the pixel at (x, y) is within tolerance of the expected colour. */
inline ::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 3)
{
    const auto actual = image.getPixelAt (x, y);

    if (colourDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << expected.toDisplayString (true);
}

using lorvane::ui::synthetic::mouseEvent;

/** A processor that only holds parameters, so that they report gestures as in a plug-in. */
class ParameterHost : public juce::AudioProcessor
{
public:
    ParameterHost() = default;

    template <typename Parameter>
    Parameter& add (std::unique_ptr<Parameter> parameter)
    {
        auto& reference = *parameter;
        addParameter (parameter.release());
        return reference;
    }

    const juce::String getName() const override { return "ParameterHost"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** Counts a parameter's gestures and value changes, and the most gestures open at once. */
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureRecorder (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }

    ~GestureRecorder() override { parameter.removeListener (this); }

    int starts = 0, ends = 0, values = 0, open = 0, mostOpen = 0;

private:
    void parameterValueChanged (int, float) override { ++values; }

    void parameterGestureChanged (int, bool starting) override
    {
        if (starting)
        {
            ++starts;
            mostOpen = juce::jmax (mostOpen, ++open);
        }
        else
        {
            ++ends;
            --open;
        }
    }

    juce::AudioProcessorParameter& parameter;
};
} // namespace uitest
