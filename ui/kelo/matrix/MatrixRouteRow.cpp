/*
 * Builds one route's row of controls, styles them, places them in a compact or an expanded layout,
 * paints the row's state and accepts dropped modulation sources. The controls themselves hold the
 * route's values, and readRouteView copies them out for display. Presses, moves, deletes and drops
 * are reported through callbacks carrying routeIndex, so the row never changes the selection or
 * the order itself. Recolouring and painting share controlOfStage, which ties a stage number to a
 * control. A new highlight needs restoreControlColours first, then highlightedStage, then
 * highlightStageControl.
 */
#include "ui/kelo/matrix/MatrixRouteRow.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ModulationNameTables.h"
#include "ui/kelo/matrix/MatrixGeometry.h"
#include "ui/kelo/matrix/MatrixRouteTexts.h"
#include "ui/kelo/matrix/RouteSelectorItems.h"
#include "ui/kelo/matrix/SourceDragDescription.h"

#include <cmath>

namespace kelo::ui
{
namespace
{
    // Rotary outline, rotary fill, thumb, track, text-box outline.
    using Palette = std::array<juce::uint32, 5>;

    // Runs in the same order as Palette, since setPalette pairs the two by index. Reordering one
    // means reordering the other and every table below.
    constexpr std::array<int, 5> sliderColourIds { juce::Slider::rotarySliderOutlineColourId, juce::Slider::rotarySliderFillColourId,
                                                   juce::Slider::thumbColourId, juce::Slider::trackColourId,
                                                   juce::Slider::textBoxOutlineColourId };

    struct SliderPalettes
    {
        // The constructor applies construction once; restoreControlColours replaces it with
        // normal, and nothing here brings it back.
        Palette construction, normal;
    };

    // By slider: amount, slew, curve amount, min, max.
    constexpr SliderPalettes sliderPalettes[5] {
        { { 0x6b7fc9ef, 0xff7fc9ef, 0xff9bd4f2, 0x527fc9ef, 0xd17fc9ef }, { 0x6b79dcff, 0xff79dcff, 0xff96e3ff, 0x5279dcff, 0xd179dcff } },
        { { 0x6b8da5df, 0xff8da5df, 0xffa5b8e6, 0x528da5df, 0xd18da5df }, { 0x6b8fb0ff, 0xff8fb0ff, 0xffa7c1ff, 0x528fb0ff, 0xd18fb0ff } },
        { { 0x6bd7b273, 0xffd7b273, 0xffdfc291, 0x52d7b273, 0xd1d7b273 }, { 0x6bffc36f, 0xffffc36f, 0xffffd08e, 0x52ffc36f, 0xd1ffc36f } },
        { { 0x6ba88bdb, 0xffa88bdb, 0xffbba4e2, 0x52a88bdb, 0xd1a88bdb }, { 0x6bbe90ff, 0xffbe90ff, 0xffcca8ff, 0x52be90ff, 0xd1be90ff } },
        { { 0x6b8ac8a7, 0xff8ac8a7, 0xffa3d4ba, 0x528ac8a7, 0xd18ac8a7 }, { 0x6ba9f0bc, 0xffa9f0bc, 0xffbbf3ca, 0x52a9f0bc, 0xd1a9f0bc } },
    };

    // The fill colours of the construction palettes at alpha e0, in the same slider order.
    constexpr juce::uint32 sliderCaptionColours[5] { 0xe07fc9ef, 0xe08da5df, 0xe0d7b273, 0xe0a88bdb, 0xe08ac8a7 };
    constexpr juce::uint32 captionColour = 0xff94a4b8;

    constexpr Palette highlightSlider { 0xff55acd3, 0xff8fe9ff, 0xffa8eeff, 0x598fe9ff, 0xff8fe9ff };
    // Used for the maximum slider when stage 5 is highlighted, beside highlightSlider on the
    // minimum one.
    constexpr Palette highlightRangeMax { 0x6b8fe9ff, 0xff8fe9ff, 0xffa7edff, 0x528fe9ff, 0xd18fe9ff };

    constexpr std::array<int, 4> selectorColourIds { juce::ComboBox::outlineColourId, juce::ComboBox::backgroundColourId,
                                                     juce::ComboBox::textColourId, juce::ComboBox::arrowColourId };
    // Paired by index with selectorColourIds.
    constexpr std::array<juce::uint32, 4> highlightSelector { 0xff8fe9ff, 0xff1c2a45, 0xffe9f6ff, 0xff8fe9ff };

    // Sources that only push a destination one way; every other source is dropped as bipolar.
    bool dropsAsAdd (int source)
    {
        // Sources 7 and 33 give true; 3, 12, 27 and 41 give false. For a drop on the destination
        // box, itemDropped turns true into polarity id 1 and false into id 3.
        return (source >= 4 && source <= 11) || source == 24 || source == 25 || source == 26 || (source >= 28 && source <= 40)
            || source == 58;
    }

    // An amount closer to zero than this counts as unset when a source is dropped outside the
    // destination box.
    constexpr double silentAmount = 0.0001;
    constexpr int firstLfo = 1, lastLfo = 3;

    // A slider makes its text box anew on every colour change (96 rows of five sliders): the
    // colours that differ are set while it has no text box, which then comes back once.
    void setPalette (juce::Slider& slider, const Palette& palette)
    {
        // findColour falls back to the look and feel, so a colour that only happens to match there
        // still counts as different until it is set on the slider itself.
        bool differs = false;
        for (size_t i = 0; i < sliderColourIds.size(); ++i)
            differs = differs || ! slider.isColourSpecified (sliderColourIds[i])
                      || slider.findColour (sliderColourIds[i]) != juce::Colour (palette[i]);
        if (! differs)
            return;

        // Read before the box is taken away, because the style call below replaces the position
        // with NoTextBox.
        const auto position = slider.getTextBoxPosition();
        const auto readOnly = ! slider.isTextBoxEditable();
        const auto boxWidth = slider.getTextBoxWidth(), boxHeight = slider.getTextBoxHeight();
        if (position != juce::Slider::NoTextBox)
            slider.setTextBoxStyle (juce::Slider::NoTextBox, readOnly, boxWidth, boxHeight);
        for (size_t i = 0; i < sliderColourIds.size(); ++i)
            slider.setColour (sliderColourIds[i], juce::Colour (palette[i]));
        // A slider that had no text box does not gain one here.
        if (position != juce::Slider::NoTextBox)
            slider.setTextBoxStyle (position, readOnly, boxWidth, boxHeight);
    }

    // A left-to-right run of a line: each take is min(remaining, wanted).
    struct Run
    {
        // x is the next free pixel and remaining the width still to give out. Their sum stays the
        // right end of the line, so nothing is placed beyond it.
        int x, remaining;

        juce::Rectangle<int> take (int wanted, int y, int height)
        {
            // With 10 pixels left, a request for 18 gets 10 and the ones after it get 0. A
            // negative request counts as 0.
            const auto w = std::min (remaining, std::max (wanted, 0));
            const juce::Rectangle<int> r (x, y, w, height);
            x += w;
            remaining -= w;
            return r;
        }

        void gap (int g)
        {
            // Gaps shrink in the same way, so on a used-up line the later controls end up with no
            // width at its right end.
            const auto w = std::min (remaining, g);
            x += w;
            remaining -= w;
        }
    };
}

MatrixRouteRow::MatrixRouteRow (int index) : routeIndex (index)
{
    for (auto* c : std::initializer_list<juce::Component*> { &routeNumberLabel, &enableToggle, &sourceBox, &viaBox, &destinationBox,
                                                             &amountSlider, &polaritySelector, &slewSlider, &curveSelector,
                                                             &minSlider, &maxSlider, &curveAmountSlider, &depthModeSelector,
                                                             &moveUpButton, &moveDownButton, &deleteButton, &sourceCaption,
                                                             &viaCaption, &destinationCaption, &curveCaption, &polarityCaption,
                                                             &depthModeCaption, &amountCaption, &slewCaption, &curveAmountCaption,
                                                             &minCaption, &maxCaption })
        addAndMakeVisible (c);

    routeNumberLabel.setText (juce::String (routeIndex + 1), juce::dontSendNotification);
    routeNumberLabel.setJustificationType (juce::Justification::centred);
    routeNumberLabel.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
    routeNumberLabel.setTooltip ("Route number");

    enableToggle.setButtonText ("ROUTE OFF");
    enableToggle.setTooltip ("Enable or disable this modulation route");
    // JUCE also calls this when the mouse enters or presses the button, so the caption is
    // rewritten only if it differs. The whole row is repainted because its background and left bar
    // depend on the toggle.
    enableToggle.onStateChange = [this]
    {
        const juce::String caption = enableToggle.getToggleState() ? "ROUTE ON" : "ROUTE OFF";
        if (enableToggle.getButtonText() != caption)
            enableToggle.setButtonText (caption);
        repaint();
    };
    enableToggle.setColour (juce::ToggleButton::textColourId, juce::Colour (0xffeef7ff));

    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] {
        { &sourceBox, "Modulation source" },
        { &viaBox, "Optional VIA source" },
        { &destinationBox, "Destination parameter" },
        { &amountSlider, "Modulation amount" },
        { &polaritySelector, "Polarity mode" },
        { &slewSlider, "Slew smoothing in milliseconds" },
        { &curveSelector, "Response curve" },
        { &curveAmountSlider, "Curve parameter" },
        { &minSlider, "Minimum output clamp" },
        { &maxSlider, "Maximum output clamp" },
        { &depthModeSelector, "Depth interpretation mode" },
        { &moveUpButton, "Move route up" },
        { &moveDownButton, "Move route down" },
        { &deleteButton, "Delete this route" },
    };
    for (const auto& [client, tip] : tooltips)
        client->setTooltip (tip);

    moveUpButton.setButtonText ("^");
    moveDownButton.setButtonText ("v");
    deleteButton.setButtonText ("X");

    fillSourceSelector (sourceBox);
    fillSourceSelector (viaBox);
    fillDestinationSelector (destinationBox);
    // Ids are the index plus 1, because a combo box keeps id 0 for no selection.
    for (int i = 0; i < routePolarityNames.size(); ++i)
        polaritySelector.addItem (routePolarityNames[i], i + 1);
    for (int i = 0; i < routeCurveNames.size(); ++i)
        curveSelector.addItem (routeCurveNames[i], i + 1);
    depthModeSelector.addItem ("Depth (Norm)", 1);
    depthModeSelector.addItem ("Amount (Abs)", 2);

    // Selecting by id needs the items to be there, so this follows the filling above. No
    // notification is sent, so building a row does not count as an edit. Polarity id 3 is index 2,
    // Bipolar.
    depthModeSelector.setSelectedId (1, juce::dontSendNotification);
    sourceBox.setSelectedId (1, juce::dontSendNotification);
    viaBox.setSelectedId (1, juce::dontSendNotification);
    destinationBox.setSelectedId (1, juce::dontSendNotification);
    polaritySelector.setSelectedId (3, juce::dontSendNotification);
    curveSelector.setSelectedId (1, juce::dontSendNotification);

    struct SliderSetup
    {
        juce::Slider* slider;
        double low, high, doubleClickValue;
        const char* suffix;
    };
    const SliderSetup sliders[] {
        { &amountSlider, -1.0, 1.0, 0.0, "" },  { &slewSlider, 0.0, 500.0, 0.0, " ms" }, { &curveAmountSlider, 0.0, 1.0, 0.5, "" },
        { &minSlider, 0.0, 1.0, 0.0, "" },      { &maxSlider, 0.0, 1.0, 1.0, "" },
    };
    for (const auto& s : sliders)
    {
        s.slider->setSliderStyle (juce::Slider::LinearHorizontal);
        s.slider->setTextBoxStyle (juce::Slider::TextBoxRight, false, 52, 18);
        // Amount is the only slider with negative values; polarityChanged in the panel relies on
        // that sign.
        s.slider->setRange (s.low, s.high, 0.0001);
        s.slider->setTextValueSuffix (s.suffix);
        s.slider->setDoubleClickReturnValue (true, s.doubleClickValue);
    }

    const std::pair<juce::Label*, const char*> captions[] {
        { &sourceCaption, "Source" }, { &viaCaption, "Via" },           { &destinationCaption, "Destination" },
        { &curveCaption, "Curve" },   { &polarityCaption, "Polarity" }, { &depthModeCaption, "Depth Mode" },
        { &amountCaption, "Amount" }, { &slewCaption, "Slew" },         { &curveAmountCaption, "Curve Amt" },
        { &minCaption, "Min" },       { &maxCaption, "Max" },
    };
    for (const auto& [label, text] : captions)
    {
        label->setText (text, juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, juce::Colour (captionColour));
        label->setFont (makeFont ("Avenir Next", 9.5f, juce::Font::bold));
        // Lets a press on a caption fall through to the row, which then selects the route.
        label->setInterceptsMouseClicks (false, false);
    }

    // Both arrays must keep the order of sliderPalettes and sliderCaptionColours, as all four are
    // read with the same index.
    juce::Label* sliderCaptions[5] { &amountCaption, &slewCaption, &curveAmountCaption, &minCaption, &maxCaption };
    juce::Slider* paletteSliders[5] { &amountSlider, &slewSlider, &curveAmountSlider, &minSlider, &maxSlider };
    for (size_t i = 0; i < 5; ++i)
    {
        sliderCaptions[i]->setColour (juce::Label::textColourId, juce::Colour (sliderCaptionColours[i]));
        setPalette (*paletteSliders[i], sliderPalettes[i].construction);
    }

    // The row sends its index and a direction without checking the ends: route 0 still asks for
    // -1, and the receiver has to deal with it.
    moveUpButton.onClick = [this] { if (onMoveRequest) onMoveRequest (routeIndex, -1); };
    moveDownButton.onClick = [this] { if (onMoveRequest) onMoveRequest (routeIndex, +1); };
    deleteButton.onClick = [this] { if (onDeleteRequest) onDeleteRequest (routeIndex); };

    // Pressing any control selects the route; the row's own background reaches mouseDown directly.
    for (auto* child : getChildren())
        child->addMouseListener (this, true);
}

MatrixRouteRow::~MatrixRouteRow()
{
    // The children are members and outlive this body, so the row is taken off their listener lists
    // before it is gone.
    for (auto* child : getChildren())
        child->removeMouseListener (this);
}

// Stages count from source at 0 to destination at 7. Stage 5 is the output range and yields only
// the minimum slider, so highlightStageControl and paint add the maximum one themselves. Curve
// amount and depth mode belong to no stage. Any other number gives nullptr, which callers must
// check.
juce::Component* MatrixRouteRow::controlOfStage (int stage)
{
    juce::Component* const controls[] { &sourceBox, &viaBox, &curveSelector, &polaritySelector,
                                         &amountSlider, &minSlider, &slewSlider, &destinationBox };
    return stage >= 0 && stage < 8 ? controls[stage] : nullptr;
}

// Returns a separate copy that does not follow later edits, so each refresh has to read it again.
// Selectors are given as their displayed text, not as ids.
RouteView MatrixRouteRow::readRouteView() const
{
    RouteView v;
    v.on = enableToggle.getToggleState();
    v.source = sourceBox.getText();
    v.via = viaBox.getText();
    v.destination = destinationBox.getText();
    v.mode = polaritySelector.getText();
    v.curve = curveSelector.getText();
    v.depthMode = depthModeSelector.getText();
    v.amount = amountSlider.getValue();
    v.slew = slewSlider.getValue();
    v.minimum = minSlider.getValue();
    v.maximum = maxSlider.getValue();
    v.curveAmount = curveAmountSlider.getValue();
    return v;
}

void MatrixRouteRow::restoreControlColours()
{
    // Selectors have no palette of their own, so removing the overrides returns them to the look
    // and feel. The depth mode selector is left out because no stage highlights it.
    for (auto* box : { &sourceBox, &viaBox, &curveSelector, &polaritySelector, &destinationBox })
    {
        for (const auto id : selectorColourIds)
            box->removeColour (id);
        box->repaint();
    }
    // The normal palette replaces any highlight's colours on every slider.
    juce::Slider* paletteSliders[5] { &amountSlider, &slewSlider, &curveAmountSlider, &minSlider, &maxSlider };
    for (size_t i = 0; i < 5; ++i)
        setPalette (*paletteSliders[i], sliderPalettes[i].normal);
    amountSlider.repaint();
    slewSlider.repaint();
}

void MatrixRouteRow::highlightStageControl()
{
    // An unselected row keeps its highlightedStage but shows no highlight. Colours set while it
    // was selected stay until restoreControlColours runs.
    if (! selected || highlightedStage < 0 || highlightedStage > 7)
        return;

    auto* control = controlOfStage (highlightedStage);
    if (auto* box = dynamic_cast<juce::ComboBox*> (control))
    {
        for (size_t i = 0; i < selectorColourIds.size(); ++i)
            box->setColour (selectorColourIds[i], juce::Colour (highlightSelector[i]));
        box->repaint();
    }
    else if (auto* slider = dynamic_cast<juce::Slider*> (control))
    {
        setPalette (*slider, highlightSlider);
        slider->repaint();
        // The control found is the minimum slider; the maximum slider is the other half of the
        // range and is coloured with it.
        if (highlightedStage == 5)
        {
            setPalette (maxSlider, highlightRangeMax);
            maxSlider.repaint();
        }
    }
}

// Also reached for presses deep inside a control, such as a slider's text box, because the
// listeners were added for nested children too.
void MatrixRouteRow::mouseDown (const juce::MouseEvent&)
{
    if (onSelectRequest)
        onSelectRequest (routeIndex);
}

// Paints from back to front: background, the left bar of a row that is on or selected, then the
// frame round the highlighted stage's control. During a drag over the row the drop tint replaces
// all of this.
void MatrixRouteRow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Keeps sizes from going negative: a row 1 pixel high gives b = 0 instead of -1.
    const auto a = std::max (w - 2.0f, 0.0f), b = std::max (h - 2.0f, 0.0f);

    if (dropHover)
    {
        // A stronger tint over the destination box, where a drop also overwrites polarity and
        // amount.
        g.setColour (juce::Colour (dropOnDestination ? 0x3446dbffu : 0x253cd1ffu));
        g.fillRoundedRectangle (1.0f, 1.0f, a, b, 6.0f);
        return;
    }

    const auto on = enableToggle.getToggleState();
    if (selected)
    {
        // The rectangle starts at y = 1, so b + 1 is its lower edge, where the gradient ends.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xf12a3548), 1.0f, juce::Colour (0xf01b2433), b + 1.0f));
        g.fillRoundedRectangle (1.0f, 1.0f, a, b, 8.0f);
        g.setColour (juce::Colour (0x123f6a99));
        g.fillRoundedRectangle (2.0f, 2.0f, std::max (a - 2.0f, 0.0f), std::max (b - 2.0f, 0.0f), 8.0f);
        g.setColour (juce::Colour (0xeb89c9ef));
        g.fillRoundedRectangle (1.0f, 1.0f, a, std::min (b, 4.0f), 8.0f);
        g.setColour (juce::Colour (0xff9fd7f5));
        g.drawRoundedRectangle (1.0f, 1.0f, a, b, 8.0f, 1.5f);
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (on ? 0xb71a2331 : 0xaa12161d), 1.0f,
                                                           juce::Colour (on ? 0xb3141b25 : 0x99101318), b + 1.0f));
        g.fillRoundedRectangle (1.0f, 1.0f, a, b, 8.0f);
        g.setColour (juce::Colour (on ? 0x245e86a8 : 0x1f364352));
        g.drawRoundedRectangle (1.0f, 1.0f, a, b, 8.0f, 1.0f);
    }

    const auto bh = std::max (h - 6.0f, 0.0f);
    if (on)
    {
        g.setColour (juce::Colour (selected ? 0x428fe9ff : 0x4250d7ff));
        g.fillRoundedRectangle (1.0f, 3.0f, selected ? 8.0f : 6.0f, bh, 1.6f);
        g.setColour (juce::Colour (selected ? 0xff8fe9ff : 0xff50d7ff));
        g.fillRoundedRectangle (3.0f, 3.0f, selected ? 4.0f : 2.0f, bh, 1.4f);
    }
    else if (selected)
    {
        // Selected but off: one faint bar instead of the glow and bright line of an active route.
        g.setColour (juce::Colour (0x558fe9ff));
        g.fillRoundedRectangle (3.0f, 3.0f, 3.0f, bh, 1.4f);
    }
    else
    {
        return;
    }

    if (! selected || highlightedStage < 0)
        return;

    juce::Rectangle<int> frame;
    // Frames both range sliders together. If the layout left one of them without area, only the
    // other is framed.
    if (highlightedStage == 5)
        frame = minSlider.getBounds().isEmpty() ? maxSlider.getBounds()
              : maxSlider.getBounds().isEmpty() ? minSlider.getBounds()
                                                : minSlider.getBounds().getUnion (maxSlider.getBounds());
    else if (auto* control = controlOfStage (highlightedStage))
        frame = control->getBounds();

    // A control that got no room must stop here, since growing an empty frame by 5 on each side
    // would still draw a 10 by 10 box.
    if (frame.isEmpty())
        return;

    // Child components are painted over the row, so the margin is what keeps the frame visible
    // around the control.
    const auto grown = frame.toFloat().expanded (5.0f);
    g.setColour (juce::Colour (0x3d5ea2ff));
    g.fillRoundedRectangle (grown, 6.0f);
    g.setColour (juce::Colour (0xff8de8ff));
    g.drawRoundedRectangle (grown, 6.0f, 2.0f);
}

void MatrixRouteRow::resized()
{
    // Only the expanded layout places the captions, so they are hidden in the compact one. After
    // expanded changes, this has to run again even if the size stays the same.
    const auto showCaptions = expanded;
    for (auto* caption : { &sourceCaption, &viaCaption, &destinationCaption, &curveCaption, &polarityCaption, &depthModeCaption,
                           &amountCaption, &slewCaption, &curveAmountCaption, &minCaption, &maxCaption })
        caption->setVisible (showCaptions);

    if (expanded)
        layoutExpanded();
    else
        layoutCompact();
}

// Places the controls on two lines with margins of 6 at the sides and 5 above. A row 68 high gives
// H = 58, t = 28 and r = 30, so the second line starts at 39, is 24 high and ends at 63.
void MatrixRouteRow::layoutCompact()
{
    const auto W = std::max (getWidth() - 12, 0);
    const auto H = std::max (getHeight() - 10, 0);
    const auto t = std::min (H, 28);
    const auto r = H - t;
    const auto y1 = 5 + t;

    Run line1 { 6, W };
    routeNumberLabel.setBounds (line1.take (20, 5, t));
    enableToggle.setBounds (line1.take (94, 5, t));
    line1.gap (6);
    moveUpButton.setBounds (line1.take (18, 5, t));
    moveDownButton.setBounds (line1.take (18, 5, t));
    line1.gap (6);
    deleteButton.setBounds (line1.take (20, 5, t));
    line1.gap (6);
    // The fixed controls and gaps before this use 188 pixels if there is room. A row 812 wide has
    // W = 800 and N = 612, so the source's share of 0.24 is about 147.
    const auto N = line1.remaining;
    sourceBox.setBounds (line1.take (clampWidth (0.24 * N, 96, 162), 5, t));
    line1.gap (6);
    viaBox.setBounds (line1.take (clampWidth (0.18 * N, 86, 136), 5, t));
    line1.gap (6);
    destinationBox.setBounds (line1.take (clampWidth (0.27 * N, 104, 180), 5, t));
    line1.gap (6);
    // Amount takes what is left, so it is the first on this line to vanish as the row narrows.
    amountSlider.setBounds (line1.take (line1.remaining, 5, t));

    const auto y2 = y1 + std::min (r, 6);
    // The gap is served before the height: with r = 4 the gap takes all 4 and the second line has
    // no height.
    const auto h2 = std::min (r - std::min (r, 6), 24);
    Run line2 { 6, W };
    polaritySelector.setBounds (line2.take (clampWidth (0.12 * W, 72, 98), y2, h2));
    line2.gap (6);
    slewSlider.setBounds (line2.take (clampWidth (0.18 * W, 92, 144), y2, h2));
    line2.gap (6);
    curveSelector.setBounds (line2.take (clampWidth (0.16 * W, 88, 132), y2, h2));
    line2.gap (6);
    curveAmountSlider.setBounds (line2.take (clampWidth (0.17 * W, 92, 138), y2, h2));
    line2.gap (6);
    // Computed once so that minimum and maximum stay equally wide while there is room. Shares on
    // this line are of the whole W, not of a remainder.
    const auto rangeWidth = clampWidth (0.13 * W, 78, 118);
    minSlider.setBounds (line2.take (rangeWidth, y2, h2));
    line2.gap (6);
    maxSlider.setBounds (line2.take (rangeWidth, y2, h2));
    line2.gap (6);
    depthModeSelector.setBounds (line2.take (line2.remaining, y2, h2));
}

// Stacks a button line, captioned selectors and captioned sliders. Each band takes its height from
// what the one above leaves, so a row that is too short loses the sliders first.
void MatrixRouteRow::layoutExpanded()
{
    const auto W = std::max (getWidth() - 12, 0);
    const auto H = std::max (getHeight() - 10, 0);
    const auto t = std::min (H, 28);
    const auto r = H - t;
    const auto y1 = 5 + t;

    Run line1 { 6, W };
    routeNumberLabel.setBounds (line1.take (24, 5, t));
    enableToggle.setBounds (line1.take (118, 5, t));
    // After a gap of 10, the three buttons want 66 pixels: 3 times 18 plus 2 gaps of 6. The block
    // is aligned to the right, so W = 800 puts its start at 740. With less room the delete button
    // is cut first.
    const auto L = line1.remaining - std::min (line1.remaining, 10);
    const auto d = std::min (L, 66);
    Run block { 6 + W - d, d };
    moveUpButton.setBounds (block.take (18, 5, t));
    block.gap (6);
    moveDownButton.setBounds (block.take (18, 5, t));
    block.gap (6);
    deleteButton.setBounds (block.take (18, 5, t));

    const auto e = std::min (r, 12);
    const auto h = std::min (r - e, 28);
    Run line2 { 6, W };
    // The widths add up to 674, and 5 gaps of 8 make 714. If W is smaller, the last entry, depth
    // mode, shrinks first.
    const std::tuple<juce::Component*, juce::Label*, int> selectors[] {
        { &sourceBox, &sourceCaption, 120 },       { &viaBox, &viaCaption, 114 },
        { &destinationBox, &destinationCaption, 134 }, { &curveSelector, &curveCaption, 92 },
        { &polaritySelector, &polarityCaption, 98 }, { &depthModeSelector, &depthModeCaption, 116 },
    };
    for (size_t i = 0; i < std::size (selectors); ++i)
    {
        const auto& [control, caption, width] = selectors[i];
        if (i > 0)
            line2.gap (8);
        const auto area = line2.take (width, y1 + e, h);
        control->setBounds (area);
        // The caption follows the area really granted, so it collapses together with its control.
        caption->setBounds (area.getX(), y1, area.getWidth(), e);
    }

    // A row 200 high has r = 162 and leaves rest = 122. After a gap of 10, a caption of 16 and a
    // gap of 6, the sliders get 90, from y = 105 to 195.
    const auto rest = r - e - h;
    const auto captionY = y1 + e + h + std::min (rest, 10);
    const auto c = std::min (rest - std::min (rest, 10), 16);
    const auto q = rest - std::min (rest, 10) - c;
    const auto sliderY = captionY + c + std::min (q, 6);
    const auto sliderH = std::min (q - std::min (q, 6), 102);
    // The 48 is 4 gaps of 12, so W = 800 gives 150 per slider. Below W = 418 the minimum of 74
    // applies and the run cuts the last sliders short.
    const auto s = std::max ((W - 48) / 5, 74);
    Run line3 { 6, W };
    const std::pair<juce::Slider*, juce::Label*> sliders[] {
        { &amountSlider, &amountCaption }, { &slewSlider, &slewCaption }, { &curveAmountSlider, &curveAmountCaption },
        { &minSlider, &minCaption },       { &maxSlider, &maxCaption },
    };
    for (size_t i = 0; i < std::size (sliders); ++i)
    {
        if (i > 0)
            line3.gap (12);
        const auto area = line3.take (s, sliderY, sliderH);
        sliders[i].first->setBounds (area);
        sliders[i].second->setBounds (area.getX(), captionY, area.getWidth(), c);
    }
}

bool MatrixRouteRow::isInterestedInDragSource (const SourceDetails& details)
{
    // Uses the same lower limit as itemDropped, so a description that yields no source number from
    // 1 up is refused.
    return sourceNumberFromDragDescription (details.description) >= 1;
}

void MatrixRouteRow::itemDragEnter (const SourceDetails& details)
{
    dropHover = isInterestedInDragSource (details);
    dropOnDestination = dropHover && destinationBox.getBounds().contains (details.localPosition);
    repaint();
}

void MatrixRouteRow::itemDragExit (const SourceDetails&)
{
    dropHover = false;
    dropOnDestination = false;
    repaint();
}

// Completes a route from one drop. On the destination box it sets polarity and amount anew;
// elsewhere on the row it keeps the polarity and any amount already set.
void MatrixRouteRow::itemDropped (const SourceDetails& details)
{
    const auto source = sourceNumberFromDragDescription (details.description);
    // Tested again at the drop, because the pointer may have moved since itemDragEnter.
    const auto onDestination = destinationBox.getBounds().contains (details.localPosition);
    // Cleared before the early return, so a refused drop also loses its tint.
    dropHover = false;
    dropOnDestination = false;
    repaint();
    if (source < 1)
        return;

    // Index -1, nothing selected, and index 0 both count as no destination and are replaced by
    // Cutoff. This must come before the amount is chosen, which reads the box's text.
    if (onDestination && destinationBox.getSelectedItemIndex() < 1)
        destinationBox.setSelectedId (modulationNumberOf (modulationDestinationNames, "Cutoff") + 1, juce::sendNotificationSync);

    // The row leaves its source box to the receiver; MatrixPanel::sourceDropped sets it.
    if (onSourceDropped)
        onSourceDropped (routeIndex, source);

    // Source 2 gets 0.15 while the box shows Cutoff, wherever it lands. Source 7 gets 0.5 on the
    // destination box and 1.0 elsewhere, the latter used only if the amount is near zero.
    auto amount = onDestination ? 0.5 : 1.0;
    if (source >= firstLfo && source <= lastLfo && destinationBox.getText() == "Cutoff")
        amount = 0.15;

    if (onDestination)
    {
        polaritySelector.setSelectedId (dropsAsAdd (source) ? 1 : 3, juce::sendNotificationSync);
        amountSlider.setValue (amount, juce::sendNotificationSync);
    }
    else if (std::abs (amountSlider.getValue()) < silentAmount)
    {
        amountSlider.setValue (amount, juce::sendNotificationSync);
    }

    // Switched on last, so the route becomes active with its source, destination and amount
    // already in place.
    enableToggle.setToggleState (true, juce::sendNotificationSync);

    if (onSelectRequest)
        onSelectRequest (routeIndex);
}
} // namespace kelo::ui
