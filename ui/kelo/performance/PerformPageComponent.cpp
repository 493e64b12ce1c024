/*
 * Builds and runs a page with a preset header, a morph pad, four macro knobs and an output
 * section, plus a preset browser that covers the page when opened. Knobs and switches reach their
 * parameters through attachments, the pad through change gestures, and most buttons through
 * callbacks that the owner sets. resized() computes the areas that paint() later frames. A timer
 * brings the display back in step with the processor: the preset texts when the program changes,
 * the macro labels now and then, the meters and pad position at each tick. The constructor has to
 * create the children before a resize or a tick can reach them.
 */
#include "ui/kelo/performance/PerformPageComponent.h"

#include "core/TAVOAudioProcessor.h"
#include "presets/TAVOFactoryPresetBank.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/performance/PerformPageMorphPad.h"
#include "ui/kelo/performance/PerformPagePalette.h"
#include "ui/kelo/performance/PerformPagePresetBrowser.h"
#include "ui/kelo/performance/PerformPageStereoMeter.h"
#include "ui/kelo/performance/PerformPageTexts.h"

namespace kelo::ui
{
namespace
{
    constexpr int tickMs = 33;
    constexpr int macroLabelRefreshTicks = 30;
    constexpr int numRoutes = 48;
    // The route source number of macro 1; macros 2 to 4 follow it as 9 to 11.
    constexpr int firstMacroSource = 8;

    constexpr juce::uint32 macroAccents[4] { performpalette::cyan, performpalette::violet, performpalette::mint, performpalette::amber };
    // Shares its index with switchTooltips and with the toggles array in the constructor, so a new
    // order in one needs the same order in the others.
    constexpr const char* switchParameterIds[4] { "emergencyLimiter", "loudnessMatch", "clipEnable", "pluginBypass" };
    constexpr const char* switchTooltips[4] { "Final look-ahead brickwall limiter",
                                              "Match the final processed output level to the plugin input",
                                              "Enable the Clip module before output trim and limiter",
                                              "Bypass the complete TAVO processing path" };

    struct SectionStyle
    {
        const char* title;
        juce::uint32 accent;
    };
    // In the order of the sections array in paint(), which pairs the two by index.
    constexpr SectionStyle sectionStyles[3] { { "MORPH SPACE", performpalette::cyan }, { "PERFORMANCE MACROS", performpalette::violet },
                                              { "GLOBAL OUTPUT", performpalette::mint } };

    // Labels let mouse events through to what lies behind them. Making them visible here matters
    // for those added with addChildComponent(), which leaves the visibility as it is.
    void styleLabel (juce::Label& label, float height, bool bold, juce::uint32 colour)
    {
        label.setVisible (true);
        label.setFont (makeFont ("Avenir Next", height, bold ? juce::Font::bold : juce::Font::plain));
        label.setColour (juce::Label::textColourId, juce::Colour (colour));
        label.setInterceptsMouseClicks (false, false);
    }

    // Takes up to `size` from the front of what is left, as the layout's steps do.
    int take (int& left, int size)
    {
        // With 50 left, a request for 38 gets 38, the next one for 38 gets 12, and later ones get
        // 0. The amount left must not start below zero.
        const auto taken = std::min (size, left);
        left -= taken;
        return taken;
    }

    // On a very small page the layout's sums can go below zero; clamping the sizes here lets
    // resized() pass them on without checking each one.
    void setBoundsClamped (juce::Component& c, int x, int y, int w, int h)
    {
        c.setBounds (x, y, std::max (w, 0), std::max (h, 0));
    }
} // namespace

// Refreshing the preset texts and starting the timer come last because they use the browser, the
// routes, the pad and the meters. resized() reaches the pad and the browser without a null check,
// so nothing here may give the page a size before both exist.
PerformPageComponent::PerformPageComponent (TAVOAudioProcessor& p)
    : processor (p), parameters (p.getParameterState())
{
    using namespace performpalette;

    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    styleLabel (presetNameLabel, 25.0f, true, 0xfff3f7fa);
    styleLabel (presetCategoryLabel, 11.5f, true, cyan);
    styleLabel (presetDescriptionLabel, 13.0f, false, 0xff9cabb6);
    presetDescriptionLabel.setMinimumHorizontalScale (0.78f);
    for (auto* label : { &presetNameLabel, &presetCategoryLabel, &presetDescriptionLabel })
        addChildComponent (label);

    struct ButtonStyle
    {
        juce::TextButton* button;
        juce::uint32 accent;
    };
    for (const auto& b : std::initializer_list<ButtonStyle> { { &previousButton, cyan }, { &nextButton, cyan }, { &favouriteButton, amber },
                           { &browseButton, cyan }, { &soundWizardButton, violet }, { &filterLabButton, cyan },
                           { &macroRoutingButton, violet }, { &toneButton, amber }, { &outputButton, mint } })
    {
        addAndMakeVisible (b.button);
        styleTextButton (*b.button, b.accent);
    }
    soundWizardButton.setColour (juce::TextButton::buttonColourId, juce::Colour (violet).darker (0.62f));
    soundWizardButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (violet).darker (0.38f));
    soundWizardButton.setColour (juce::TextButton::textColourOffId, juce::Colour (white));

    previousButton.setTooltip ("Previous preset");
    nextButton.setTooltip ("Next preset");
    favouriteButton.setTooltip ("Add or remove the current preset from Favorites");
    browseButton.setTooltip ("Search the factory library by name, category, complexity, or favorite status");
    soundWizardButton.setTooltip ("Open the guided Sound Wizard. Advanced mode is also available from the preset menu.");

    // Captures a reference to the callback and tests it at each click, so the owner may set or
    // replace callbacks after construction. Pass members of this page, since a temporary would be
    // gone by the time of the click.
    auto call = [] (const std::function<void()>& callback)
    {
        return [&callback]
        {
            if (callback)
                callback();
        };
    };
    previousButton.onClick = call (onPreviousPreset);
    nextButton.onClick = call (onNextPreset);
    favouriteButton.onClick = call (onToggleFavourite);
    soundWizardButton.onClick = call (onOpenSoundWizard);
    filterLabButton.onClick = call (onOpenFilterLab);
    macroRoutingButton.onClick = call (onEditMacroRouting);
    toneButton.onClick = call (onOpenTone);
    outputButton.onClick = call (onOpenOutput);
    browseButton.onClick = [this] { openBrowser(); };

    morphPad = std::make_unique<MorphPad>();
    morphPad->setTitle ("Morph Space");
    morphPad->setDescription ("Drag to move through the active filter space. Arrow keys make fine adjustments.");
    morphPad->onPaint = [this] { countPaint(); };
    addAndMakeVisible (*morphPad);
    styleLabel (morphStatusLabel, 12.0f, true, cyan);
    morphStatusLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (morphStatusLabel);

    morphXParameter = parameters.getParameter ("morph");
    morphYParameter = parameters.getParameter ("morphY");
    // The three pad callbacks make one gesture on both parameters: begin, any number of value
    // changes, end. An id that the parameter tree does not know gives a null pointer and is passed
    // over.
    morphPad->onDragStart = [this]
    {
        for (auto* parameter : { morphXParameter, morphYParameter })
            if (parameter != nullptr)
                parameter->beginChangeGesture();
    };
    morphPad->onPositionChanged = [this] (float x, float y)
    {
        // The pad's coordinates go out as normalised values from 0 to 1, the same form that
        // timerCallback() reads back with getValue().
        if (morphXParameter != nullptr)
            morphXParameter->setValueNotifyingHost (x);
        if (morphYParameter != nullptr)
            morphYParameter->setValueNotifyingHost (y);
    };
    morphPad->onDragEnd = [this]
    {
        for (auto* parameter : { morphXParameter, morphYParameter })
            if (parameter != nullptr)
                parameter->endChangeGesture();
    };

    for (size_t i = 0; i < 4; ++i)
    {
        const auto n = juce::String ((int) i + 1);
        const auto accent = juce::Colour (macroAccents[i]);
        auto& label = macroLabels[i];
        styleLabel (label, 12.0f, true, macroAccents[i]);
        label.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (label);

        auto& knob = macroKnobs[i];
        addAndMakeVisible (knob);
        knob.setName ("Macro " + n);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 68, 22);
        knob.setDoubleClickReturnValue (true, 0.0);
        knob.setColour (juce::Slider::rotarySliderFillColourId, accent);
        knob.setColour (juce::Slider::textBoxOutlineColourId, accent.withAlpha ((juce::uint8) 0x9e));
        knob.setTooltip ("Performance control. Its label follows the first active Matrix destinations for this preset.");
        // Without its parameter the knob stays visible but is not attached; the switches below are
        // treated the same way.
        if (parameters.getParameter ("macro" + n) != nullptr)
            macroAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, "macro" + n, knob);
    }

    inputMeter = std::make_unique<StereoMeter> (juce::Colour (cyan));
    outputMeter = std::make_unique<StereoMeter> (juce::Colour (mint));
    for (auto* meter : { inputMeter.get(), outputMeter.get() })
    {
        meter->onPaint = [this] { countPaint(); };
        addAndMakeVisible (meter);
    }
    inputLabel.setText ("INPUT", juce::dontSendNotification);
    outputLabel.setText ("OUTPUT", juce::dontSendNotification);
    styleLabel (inputLabel, 11.5f, true, cyan);
    styleLabel (outputLabel, 11.5f, true, mint);
    styleLabel (limiterStatusLabel, 11.5f, true, amber);
    styleLabel (levelMatchStatusLabel, 11.5f, true, mint);
    for (auto* label : { &inputLabel, &outputLabel, &limiterStatusLabel, &levelMatchStatusLabel })
        addAndMakeVisible (label);

    juce::ToggleButton* const toggles[4] { &limiterToggle, &matchInputToggle, &masterClipToggle, &bypassToggle };
    for (size_t i = 0; i < 4; ++i)
    {
        addAndMakeVisible (toggles[i]);
        toggles[i]->setClickingTogglesState (true);
        toggles[i]->setTooltip (switchTooltips[i]);
        if (parameters.getParameter (switchParameterIds[i]) != nullptr)
            switchAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, switchParameterIds[i], *toggles[i]);
    }

    // Keeps the raw value pointers of every route, so updateMacroLabels() can read 3 values for
    // each of 48 routes without building id strings again. The ids count from 1. An unknown id
    // gives a null pointer, and that method skips the route.
    for (int r = 0; r < numRoutes; ++r)
    {
        const auto n = juce::String (r + 1);
        routes[(size_t) r] = { parameters.getRawParameterValue ("modOn" + n), parameters.getRawParameterValue ("modSrc" + n),
                               parameters.getRawParameterValue ("modDst" + n) };
    }

    browser = std::make_unique<PresetBrowser> (processor);
    addChildComponent (*browser);
    browser->onLoadPreset = [this] (int index)
    {
        // The owner loads the preset first; the page then refreshes at once instead of waiting for
        // the next tick.
        if (onLoadPreset)
            onLoadPreset (index);
        refreshPresetInfo();
    };
    // Looks up the page's own callback when asked, so one that is set later is used; with none
    // set, no preset counts as a favourite.
    browser->isPresetFavourite = [this] (int index) { return isPresetFavourite != nullptr && isPresetFavourite (index); };
    browser->onUserPresets = [this]
    {
        if (onUserPresets)
            onUserPresets();
    };

    refreshPresetInfo();
    startTimer (tickMs);
}

// Stops the ticks while the members that timerCallback() uses still exist; the Timer base class is
// destroyed only after them.
PerformPageComponent::~PerformPageComponent()
{
    stopTimer();
}

// The list is refreshed before the current program is selected in it, and the browser is made
// visible before it asks for the keyboard, since a hidden component can't take the focus.
void PerformPageComponent::openBrowser()
{
    browser->refreshList();
    selectCurrentProgramInBrowser();
    browser->setVisible (true);
    browser->toFront (false);
    browser->grabKeyboardFocus();
}

void PerformPageComponent::selectCurrentProgramInBrowser()
{
    browser->selectProgram (processor.getCurrentProgram());
}

//==============================================================================
void PerformPageComponent::resized()
{
    // Each part is cut from a remaining length, so parts served late shrink first when space runs
    // out. The worked numbers below are for a page of 1200 by 800, where w0 is 1184 and hh is 116.
    const int W = getWidth(), H = getHeight();
    const int hh = std::min (std::max (H - 16, 0), 116);
    const int w0 = W - 16;
    headerArea = { 8, 8, std::max (W - 16, 0), hh };

    // Header: the button cluster at the right, the preset texts to its left.
    const int d = w0 > 36 ? W - 52 : 0;
    // The button cluster is 420 wide until 43% of d catches up with it, at w0 = 1013, so the width
    // does not jump there; 520 is the upper limit. Here d is 1148 and e becomes 493.
    int e = w0 < 1013 ? 420 : std::min (d * 43 / 100, 520);
    e = std::min (d, e);
    const int buttonHeight = std::max (hh - 24, 0);
    {
        // The cluster starts where the texts to its left end: both work out to W - 26 - e, here
        // 681.
        int x = std::max (w0, 36) - e - 10;
        int rest = e;
        auto place = [&] (juce::Component& c, int size)
        {
            const auto width = take (rest, size);
            setBoundsClamped (c, x, 20, width, buttonHeight);
            x += width;
        };
        auto gap = [&] (int size) { x += take (rest, size); };
        place (previousButton, 38);
        gap (6);
        place (nextButton, 38);
        gap (6);
        place (favouriteButton, 38);
        gap (10);
        // Browse gets two fifths of what is left, up to 142, and Sound Wizard the remainder: of
        // 357 pixels, 142 and, after the gap, 207.
        place (browseButton, std::min ({ rest * 2 / 5, rest, 142 }));
        gap (8);
        place (soundWizardButton, rest);
    }
    {
        int y = 20;
        int rest = buttonHeight;
        for (const auto& [label, size] : std::initializer_list<std::pair<juce::Label*, int>> { { &presetCategoryLabel, 18 },
                                           { &presetNameLabel, 34 }, { &presetDescriptionLabel, 40 } })
        {
            const auto height = take (rest, size);
            setBoundsClamped (*label, 26, y, d - e, height);
            y += height;
        }
    }

    // Body: three columns under the header.
    const int t = w0 < 800 ? 8 : std::min (std::max (w0, 0) / 100, 14);
    // The gap t is cut short when the page has no height left for it. Here it is 11, which puts
    // the body at 8 + 116 + 11 = 135 and makes it 657 high.
    const int bodyTop = 8 + hh + std::min (std::max (H - 16, 0) - hh, t);
    const int bodyHeight = std::max (H - 8 - bodyTop, 0);
    {
        const int width = std::max (w0, 0);
        int rest = width;
        // The output column is served first, then the macros, and the morph column gets the rest,
        // so it is the first to shrink. Here they are 272, 367 and 523 wide. The fixed widths of
        // 225 and 300 give way to percentages where the two are equal, at w0 = 979 and 968.
        const int outputWidth = take (rest, w0 < 979 ? 225 : std::min (width * 23 / 100, 292));
        const int gap1 = take (rest, t);
        const int macrosWidth = take (rest, w0 < 968 ? 300 : std::min (width * 31 / 100, 390));
        const int gap2 = take (rest, t);
        const int morphWidth = rest;
        outputArea = { 8 + width - outputWidth, bodyTop, outputWidth, bodyHeight };
        macrosArea = { outputArea.getX() - gap1 - macrosWidth, bodyTop, macrosWidth, bodyHeight };
        morphArea = { macrosArea.getX() - gap2 - morphWidth, bodyTop, morphWidth, bodyHeight };
    }

    // Morph section: title band, pad, then the status and the Filter Lab button.
    {
        const auto [x, y, w, h] = std::tuple { morphArea.getX(), morphArea.getY(), morphArea.getWidth(), morphArea.getHeight() };
        const int iw = w >= 29 ? w - 28 : 0;
        int rest = h >= 29 ? h - 28 : 0;
        const int titleBand = take (rest, 28);
        const int bottomRow = take (rest, 38);
        // The pad takes what the title band and the bottom row leave, less a gap of 8 above the
        // row: in a section 657 high, 563 remain and the pad is 555 high.
        const int ph = rest;
        setBoundsClamped (*morphPad, x + 14, y + 14 + titleBand, iw, ph - std::min (ph, 8));
        const int rowY = y + 14 + titleBand + ph;
        const int bw = std::min (iw, 142);
        setBoundsClamped (filterLabButton, x + std::max (w, 28) - 14 - bw, rowY, bw, bottomRow);
        setBoundsClamped (morphStatusLabel, x + 14, rowY, iw - bw, bottomRow);
    }

    // Macros section: a 2 × 2 grid of label and knob between the title and the routing button.
    {
        const juce::Rectangle<int> inner { macrosArea.getX() + 14, macrosArea.getY() + 14, std::max (macrosArea.getWidth() - 28, 0),
                                           std::max (macrosArea.getHeight() - 28, 0) };
        int rest = inner.getHeight();
        const int titleBand = take (rest, 34);
        const int buttonRow = take (rest, 38);
        const int gh = rest;
        setBoundsClamped (macroRoutingButton, inner.getX(), inner.getBottom() - buttonRow, inner.getWidth(), buttonRow);

        const int cw = (inner.getWidth() - 8) / 2;
        // One 8 is the gap above the routing button, the other the gap between the rows: a gh of
        // 557 gives rows of 270. In a very low section the result is negative, and
        // setBoundsClamped() turns it into an empty height.
        const int rh = (gh - std::min (gh, 8) - 8) / 2;
        const int lh = std::min (rh, 20);
        const int kw = cw >= 11 ? cw - 10 : 0;
        const int kh = rh >= lh ? rh - lh : 0;
        const int gridY = inner.getY() + titleBand;
        for (int i = 0; i < 4; ++i)
        {
            const int cx = inner.getX() + (i % 2) * (cw + 8);
            const int cy = gridY + (i / 2) * (rh + 8);
            setBoundsClamped (macroLabels[(size_t) i], cx, cy, cw, lh);
            setBoundsClamped (macroKnobs[(size_t) i], cx + 5, cy + lh, kw, kh);
        }
    }

    // Output section: meters, status texts and switches stacked, the page shortcuts at the bottom.
    {
        const juce::Rectangle<int> inner { outputArea.getX() + 14, outputArea.getY() + 14, std::max (outputArea.getWidth() - 28, 0),
                                           std::max (outputArea.getHeight() - 28, 0) };
        const int iw = inner.getWidth();
        int rest = inner.getHeight();
        int y = inner.getY();
        // Gives the next strip of the column to c, or leaves it blank when c is null. The strips
        // below add up to 332 pixels; in a lower section the last ones lose their height first.
        auto stack = [&] (juce::Component* c, int size)
        {
            const auto height = take (rest, size);
            if (c != nullptr)
                setBoundsClamped (*c, inner.getX(), y, iw, height);
            y += height;
        };
        stack (nullptr, 34);
        stack (&inputLabel, 17);
        stack (inputMeter.get(), 38);
        stack (nullptr, 8);
        stack (&outputLabel, 17);
        stack (outputMeter.get(), 38);
        stack (nullptr, 10);
        stack (&limiterStatusLabel, 18);
        stack (&limiterToggle, 30);
        stack (nullptr, 4);
        stack (&levelMatchStatusLabel, 18);
        stack (&matchInputToggle, 30);
        stack (nullptr, 5);
        stack (&masterClipToggle, 30);
        stack (nullptr, 5);
        stack (&bypassToggle, 30);

        // The shortcuts sit on the section's bottom edge and get what the stack and a gap of 8
        // leave, up to 34. With 360 pixels inside, that is 360 - 332 - 8 = 20.
        take (rest, 8);
        const int rowHeight = std::min (rest, 34);
        const int rowY = inner.getBottom() - rowHeight;
        const int tw = std::min ((iw - 8) / 2, iw);
        const int gap = std::min (iw - tw, 8);
        setBoundsClamped (toneButton, inner.getX(), rowY, tw, rowHeight);
        setBoundsClamped (outputButton, inner.getX() + tw + gap, rowY, iw - tw - gap, rowHeight);
    }

    browser->setBounds (getLocalBounds());
    browser->toFront (false);
}

void PerformPageComponent::paint (juce::Graphics& g)
{
    using namespace performpalette;

    countPaint();

    // Moves the box in by half a pixel, so that a 1 pixel outline centred on its edge fills whole
    // pixels: x 8 with a width of 100 gives edges at 8.5 and 107.5.
    const auto inset = [] (juce::Rectangle<int> r)
    {
        return juce::Rectangle<float> ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, std::max ((float) r.getWidth() - 1.0f, 0.0f),
                                       std::max ((float) r.getHeight() - 1.0f, 0.0f));
    };

    const auto header = inset (headerArea);
    g.setColour (juce::Colour (headerFill));
    g.fillRoundedRectangle (header, 6.0f);
    g.setColour (juce::Colour (cyan).withAlpha ((juce::uint8) 0x8a));
    g.drawRoundedRectangle (header, 6.0f, 1.0f);
    g.setColour (juce::Colour (cyan).withAlpha ((juce::uint8) 0xe6));
    g.fillRect (header.getX(), header.getY() + 12.0f, 3.0f, std::max (header.getHeight() - 24.0f, 0.0f));

    const juce::Rectangle<int> sections[3] { morphArea, macrosArea, outputArea };
    g.setFont (makeFont ("Avenir Next", 13.0f, juce::Font::bold));
    for (size_t i = 0; i < 3; ++i)
    {
        const auto box = inset (sections[i]);
        g.setColour (juce::Colour (sectionFill));
        g.fillRoundedRectangle (box, 6.0f);
        g.setColour (juce::Colour (outlineGrey).withAlpha ((juce::uint8) 0xc7));
        g.drawRoundedRectangle (box, 6.0f, 1.0f);
        g.setColour (juce::Colour (sectionStyles[i].accent).withAlpha ((juce::uint8) 0xd6));
        g.fillRect (box.getX() + 14.0f, box.getY(), std::min (0.18f * box.getWidth(), 72.0f), 2.0f);
        g.setColour (juce::Colour (0xffdce5eb));
        g.drawText (sectionStyles[i].title,
                    juce::Rectangle<int> (sections[i].getX() + 16, sections[i].getY(), std::max (sections[i].getWidth() - 32, 0), 34),
                    juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void PerformPageComponent::refreshPresetInfo()
{
    // Brings everything that depends on the current program up to date. It runs at construction,
    // after a load from the browser and when timerCallback() sees another program. Recording the
    // program here keeps the next tick from refreshing again.
    const auto program = processor.getCurrentProgram();
    lastShownProgram = program;

    const auto* bank = processor.getFactoryBank();
    const bool inBank = bank != nullptr && program >= 0;
    // The length of each bank vector is checked separately, so a missing bank, a negative program
    // or one past a vector's end gives an empty path here and false for the flag below.
    const auto categoryPath = inBank && program < (int) bank->categories.size() ? bank->categories[(size_t) program] : juce::String();
    const bool complex = inBank && program < (int) bank->complexFlags.size() && bank->complexFlags[(size_t) program];

    presetNameLabel.setText (processor.getProgramName (program), juce::dontSendNotification);
    presetCategoryLabel.setText (categoryPath.isNotEmpty() ? categoryPath.toUpperCase() : juce::String ("FACTORY PRESET"),
                                 juce::dontSendNotification);

    juce::String description;
    // The preset's own description is used only if its state is marked as authored and the text is
    // not blank; otherwise a text is made from the category and the complexity.
    if (const auto tree = decodeFactoryPresetState (bank, program); tree.isValid() && (bool) tree.getProperty ("factoryPresetPurposeAuthored", false))
        description = tree.getProperty ("factoryPresetDescription").toString().trim();
    if (description.isEmpty())
        description = performtext::fallbackDescription (categoryPath, complex);
    presetDescriptionLabel.setText (description, juce::dontSendNotification);

    setCurrentPresetFavourite (isPresetFavourite != nullptr && isPresetFavourite (program));
    updateMacroLabels();

    browser->refreshList();
    selectCurrentProgramInBrowser();
}

// Changes the page's flag and the button's look without calling back to the owner, so it can also
// be used to show a change made elsewhere.
void PerformPageComponent::setCurrentPresetFavourite (bool isFavourite)
{
    using namespace performpalette;

    currentPresetFavourite = isFavourite;
    favouriteButton.setButtonText (isFavourite ? "*" : "+");
    favouriteButton.setColour (juce::TextButton::buttonColourId,
                               isFavourite ? juce::Colour (amber).darker (0.58f) : juce::Colour (buttonFill));
    favouriteButton.setTooltip (isFavourite ? "Remove current preset from Favorites" : "Add current preset to Favorites");
}

// Labels each macro with up to two distinct destination names from its active routes, in route
// order. A macro without any passes an empty list to macroLabel().
void PerformPageComponent::updateMacroLabels()
{
    for (int n = 1; n <= 4; ++n)
    {
        juce::StringArray names;
        for (const auto& route : routes)
        {
            if (names.size() >= 2)
                break;
            if (route.on == nullptr || route.source == nullptr || route.destination == nullptr)
                continue;
            // Switch and source are read as floats: on means above 0.5, and macro n matches source
            // 7 + n, so macro 3 looks for 10.
            if (route.on->load() <= 0.5f || (int) route.source->load() != firstMacroSource - 1 + n)
                continue;
            const auto name = performtext::destinationShortName ((int) route.destination->load());
            // A repeated name is not added, so it does not use up one of the two places.
            if (name.isNotEmpty())
                names.addIfNotAlreadyThere (name);
        }
        macroLabels[(size_t) n - 1].setText (performtext::macroLabel (n, names), juce::dontSendNotification);
    }
}

void PerformPageComponent::updateMeters()
{
    const auto& m = processor.getEngineMeters();
    using performtext::meterLevel;

    inputMeter->firstBar = meterLevel (m.inputRmsLeft);
    inputMeter->secondBar = meterLevel (m.inputRmsRight);
    inputMeter->firstHold = meterLevel (m.inputPeakLeft);
    inputMeter->secondHold = meterLevel (m.inputPeakRight);
    outputMeter->firstBar = meterLevel (m.outputRmsLeft);
    outputMeter->secondBar = meterLevel (m.outputRmsRight);
    outputMeter->firstHold = meterLevel (m.outputPeakLeft);
    outputMeter->secondHold = meterLevel (m.outputPeakRight);
    inputMeter->advance();
    outputMeter->advance();
}

// The method returns early when the status texts have nothing new to show, so work that is needed
// at each tick must stay above that return.
void PerformPageComponent::timerCallback()
{
    if (processor.getCurrentProgram() != lastShownProgram)
        refreshPresetInfo();

    // The countdown is read before it is lowered: set to 30, it reads 1 on the 30th tick, about a
    // second later. A value of 1 or less refreshes at once.
    const auto countdown = macroLabelCountdown--;
    if (countdown <= 1)
    {
        updateMacroLabels();
        macroLabelCountdown = macroLabelRefreshTicks;
    }

    updateMeters();

    const auto x = morphXParameter != nullptr ? morphXParameter->getValue() : 0.5f;
    const auto y = morphYParameter != nullptr ? morphYParameter->getValue() : 0.5f;
    morphPad->setPosition (x, y);

    // The status texts are formatted again only when what they show moved.
    const StatusInputs status { x, y, limiterToggle.getToggleState(), processor.getEngineMeters().limiterReductionDb,
                                matchInputToggle.getToggleState(), true };
    if (status == shownStatus)
        return;

    // Until the texts have been formatted once, all three are written. After that each is written
    // when its own inputs change, so a moving limiter reduction leaves the morph text alone.
    const auto all = ! shownStatus.formatted;
    if (all || ! juce::exactlyEqual (status.morphX, shownStatus.morphX) || ! juce::exactlyEqual (status.morphY, shownStatus.morphY))
        morphStatusLabel.setText (performtext::morphStatus (x, y), juce::dontSendNotification);
    if (all || status.limiterOn != shownStatus.limiterOn || ! juce::exactlyEqual (status.reductionDb, shownStatus.reductionDb))
        limiterStatusLabel.setText (performtext::limiterStatus (status.limiterOn, status.reductionDb), juce::dontSendNotification);
    if (all || status.matchOn != shownStatus.matchOn)
        levelMatchStatusLabel.setText (performtext::levelMatchStatus (status.matchOn), juce::dontSendNotification);
    shownStatus = status;
}
} // namespace kelo::ui
