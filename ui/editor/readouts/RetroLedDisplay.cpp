#include "ui/editor/readouts/RetroLedDisplay.h"

// Still to come: the LED text and logo drawing, the alert and accent looks, the route view and
// the refreshers that show, enable and caption the buttons.
namespace tavo::ui
{
namespace
{
    const juce::Colour backdropColour { 0xff0b1116 };
    constexpr float backdropCornerRadius = 6.0f;

    // Button colours: normal, on, text off, text on.
    struct ButtonColours
    {
        juce::uint32 button, buttonOn, textOff, textOn;
    };

    constexpr ButtonColours viewColours { 0x00000000, 0x00000000, 0xff8ea2b2, 0xffeef8ff };
    constexpr ButtonColours navigationColours { 0xff172b3b, 0xff315e75, 0xffd5e8f5, 0xffffffff };
    constexpr ButtonColours modeColours { 0xff182735, 0xff315e75, 0xffb9cbd8, 0xffffffff };

    constexpr const char* modeCaptions[] = { "+", "-", "+/-" };
    constexpr int lastRoutePage = 2;

    void applyColours (juce::TextButton& b, const ButtonColours& c)
    {
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (c.button));
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (c.buttonOn));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (c.textOff));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (c.textOn));
    }

    template <typename Callback, typename... Args>
    void callIfSet (const Callback& callback, Args... args)
    {
        if (callback)
            callback (args...);
    }
} // namespace

RetroLedDisplay::RetroLedDisplay (TAVOAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : processor (p), parameters (state)
{
    setUpViewButton (overviewButton, overview);
    setUpViewButton (filterButton, filter);
    setUpViewButton (waveformButton, waveform);
    setUpViewButton (tipsButton, tips);

    setUpNavigationButton (tipPrevButton, "Previous tip page", [this]
    {
        tipLineIndex = juce::jmax (0, tipLineIndex - 1);
        updateLineButtons();
        repaint();
    });
    setUpNavigationButton (tipNextButton, "Next tip page", [this]
    {
        const auto cards = buildHelpCardLines().size();
        tipLineIndex = juce::jmin (tipLineIndex + 1, juce::jmax (0, cards - 1));
        updateLineButtons();
        repaint();
    });
    setUpNavigationButton (pagePrevButton, "Previous modulation-edit page", [this] { stepRoutePage (-1); });
    setUpNavigationButton (pageNextButton, "Next modulation-edit page", [this] { stepRoutePage (1); });

    for (int i = 0; i < (int) modeButtons.size(); ++i)
    {
        modeButtons[(size_t) i].setButtonText (modeCaptions[i]);
        setUpModeButton (modeButtons[(size_t) i], i);
    }

    setView (overview);
}

void RetroLedDisplay::setUpViewButton (juce::TextButton& button, View view)
{
    addAndMakeVisible (button);
    button.setClickingTogglesState (false);
    applyColours (button, viewColours);
    button.onClick = [this, view] { setView (view); };
}

void RetroLedDisplay::setUpNavigationButton (juce::TextButton& button, const juce::String& tooltip,
                                             std::function<void()> onClick)
{
    addAndMakeVisible (button);
    button.setClickingTogglesState (false);
    applyColours (button, navigationColours);
    button.setVisible (false);
    button.setTooltip (tooltip);
    button.onClick = std::move (onClick);
}

void RetroLedDisplay::setUpModeButton (juce::TextButton& button, int value)
{
    addAndMakeVisible (button);
    button.setClickingTogglesState (false);
    applyColours (button, modeColours);
    button.onClick = [this, value] { modeClicked (value); };
}

void RetroLedDisplay::modeClicked (int value)
{
    if (routePage == 0)
    {
        routeMode = value;
        callIfSet (onRouteModeChosen, value);
    }
    else if (routePage == 1)
    {
        callIfSet (onCurveStep, value - 1);   // PREV, LINE, NEXT
    }
    else
    {
        callIfSet (onRangePreset, value);
    }

    updateModeButtons();
    callIfSet (onRoutePageChanged);
    repaint();
}

void RetroLedDisplay::stepRoutePage (int delta)
{
    routePage = juce::jlimit (0, lastRoutePage, routePage + delta);
    updateModeButtons();
    callIfSet (onRoutePageChanged);
    resized();
    repaint();
}

void RetroLedDisplay::setView (View view)
{
    currentView = view;
    updateModeButtons();
    updateLineButtons();
    resized();
    repaint();
}

// The refreshers and the help cards come with the readout's drawing.
void RetroLedDisplay::updateModeButtons() {}
void RetroLedDisplay::updateLineButtons() {}
juce::StringArray RetroLedDisplay::buildHelpCardLines() const { return {}; }

void RetroLedDisplay::paint (juce::Graphics& g)
{
    g.setColour (backdropColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), backdropCornerRadius);
}

void RetroLedDisplay::setLogoImage (juce::Image image)
{
    logoImage = std::move (image);
    showLogo = true;
    repaint();
}
} // namespace tavo::ui
