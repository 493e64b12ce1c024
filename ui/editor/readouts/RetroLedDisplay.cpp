/*
 * Draws a small LED-style readout panel and runs its buttons. New text enters through
 * setReadoutText, is split once into lines and measured once, and paint then picks tips, route
 * panel, logo or text lines from the current view and flags. Bounds come from one layout function,
 * and resized applies them before button visibility and the status cover are worked out, because
 * the cover is compared with the buttons' bounds. While the status line is too wide for its box,
 * the timer moves it and asks for a repaint of that strip alone. Route buttons report through
 * optional callbacks, and route values are read from the parameter state.
 */
#include "ui/editor/readouts/RetroLedDisplay.h"
#include "ui/kelo/ShownOnScreen.h"

#include "ui/editor/ButtonColours.h"
#include "ui/editor/readouts/LedText.h"
#include "ui/kelo/KeloFonts.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    // Button colours: normal, on, text off, text on.
    constexpr TextButtonColours viewColours { 0x00000000, 0x00000000, 0xff8ea2b2, 0xffeef8ff };
    constexpr TextButtonColours navigationColours { 0xff172b3b, 0xff315e75, 0xffd5e8f5, 0xffffffff };
    constexpr TextButtonColours modeColours { 0xff182735, 0xff315e75, 0xffb9cbd8, 0xffffffff };

    // The first index is the shown route page and the second is the button. The rows must stay in
    // step with the branches in modeClicked, which decide what each caption does.
    constexpr const char* modeCaptions[3][3] = { { "+", "-", "+/-" }, { "PREV", "LINE", "NEXT" }, { "FULL", "LOW", "HIGH" } };
    constexpr const char* routePageWords[] = { "LEVEL", "SHAPE", "RANGE" };
    // routeValueAndDetail picks a name by the rounded modCurve value and clamps it to 0..7, so the
    // order matters and a change in the number of names needs a change to that limit.
    constexpr const char* ledCurveNames[] = { "Linear", "Exponential", "Logarithmic", "S-Curve",
                                           "Rectify", "Quantize", "Clamp", "Invert" };
    constexpr int lastRoutePage = 2;

    // Page 0 is LEVEL, page 1 SHAPE; any other value shows the RANGE page, and the panel reads it
    // as that page throughout: word, captions and page number.
    int shownRoutePage (int routePage) { return routePage == 0 || routePage == 1 ? routePage : lastRoutePage; }
    // About 30 ticks a second. At the marquee's 0.042 pixels per millisecond, one tick moves the
    // line roughly 1.4 pixels.
    constexpr int timerMs = 33;

    namespace colours
    {
        constexpr juce::uint32 violetAccent = 0xffb693ff, cyanAccent = 0xff63c8ef;
        constexpr juce::uint32 bodyTop = 0xff183246, bodyBottom = 0xff0b1825, inset = 0x241c4a69, sheen = 0x305ba8d0;
        constexpr juce::uint32 glow = 0xffff2f47, border = 0xff3b647b, plate = 0xff18222b, plateOutline = 0xff2c3944;
        constexpr juce::uint32 title = 0xfff3f7fa, line = 0xffaebdca, detail = 0xffb8c9d6, tipBody = 0xffc2cfda;
    } // namespace colours

    const char* const ledFontName = "Avenir Next";
    juce::Font ledFont (float height, bool bold = false)
    {
        return kelo::ui::makeFont (ledFontName, height, bold ? juce::Font::bold : juce::Font::plain);
    }

    float textWidth (const juce::Font& font, const juce::String& text)
    {
        return juce::GlyphArrangement::getStringWidth (font, text);
    }

    // The escaped bytes are UTF-8, so they go through CharPointer_UTF8; juce::String's plain char
    // constructor expects ASCII.
    juce::String routeSeparator() { return juce::String (juce::CharPointer_UTF8 ("   \xe2\x80\xa2   ")); }

    // Percentages round halves away from zero.
    juce::String percent (double value) { return juce::String ((juce::int64) std::llround (value * 100.0)); }

    // Calling an empty std::function throws, so hooks that nobody has set are skipped here.
    template <typename Callback, typename... Args>
    void callIfSet (const Callback& callback, Args... args)
    {
        if (callback)
            callback (args...);
    }

    // The tip and page pairs share one geometry: two small buttons at the top right of the text area.
    void placePair (int leftW, int height, juce::Rectangle<int>& first, juce::Rectangle<int>& second)
    {
        // The pair ends at leftW and takes 64 pixels at most. With leftW 254 and height 100, span
        // is 64 and x is 190, which gives a first button at 190 and a second at 224, each 30 wide
        // and 25 high, with 4 between them. Smaller areas shrink the widths towards zero and never
        // make them negative.
        const auto lx = juce::jmax (leftW, 14);
        const auto span = juce::jmin (lx, 78) - 14;
        const auto x = lx - span;
        const auto h = juce::jmin (juce::jmax (height - 12, 8) - 8, 25);
        const auto half = juce::jmax ((juce::jmin (lx, 78) - 18) / 2, 1);
        const auto w1 = juce::jmin (half, span);
        first = { x, 10, w1, h };
        const auto gap = juce::jmin (span - w1, 4);
        second = { x + w1 + gap, 10, span - w1 - gap, h };
    }

// One of the three text rows of the readout's line view, inside the text area (x0, width).
juce::Rectangle<int> ledRowBox (int x0, int width, int height, int row)
{
    // The rows share the height left after 7 pixels at top and bottom. At height 100 each is 28.67
    // high and row 2 starts near y 64. The painter and the moving-area code both take their box
    // from here, so the repainted strip and the drawn text agree.
    const auto rowH = juce::jmax (height - 14, 0) / 3.0f;
    return juce::Rectangle<float> ((float) (x0 + 2), 7.0f + (float) row * rowH, (float) juce::jmax (width - 4, 0), rowH)
        .toNearestInt();
}

// True if every pixel of the area lies wholly inside the rounded rectangle: within its straight
// band between the left and right corners, or between the top and bottom ones.
bool clearOfRoundedCorners (juce::Rectangle<int> area, juce::Rectangle<float> rounded, float corner)
{
    const auto a = area.toFloat();
    return ! area.isEmpty()
           && (rounded.reduced (corner, 0.0f).contains (a) || rounded.reduced (0.0f, corner).contains (a));
}
} // namespace

LedPanelLayout LedPanelLayout::forSize (int width, int height, bool tipsShown, bool routePanelShown)
{
    // Worked example, used again below: a 360 by 100 panel has innerW 346 and innerH 88. The
    // button column gets 346 / 4 = 86, spare is 260 and leftW is 254, which leaves 6 pixels
    // between the left area and the column.
    LedPanelLayout l;
    const auto innerW = juce::jmax (width - 14, 0), innerH = juce::jmax (height - 12, 0);
    // The fixed 84 meets the proportional width exactly at the switch, since 336 / 4 is 84, so the
    // column does not jump while the panel is resized. From an inner width of 432 it stays at 108.
    auto bw = width - 14 < 336 ? 84 : juce::jmin (innerW / 4, 108);
    bw = juce::jmin (bw, innerW);
    const auto spare = innerW - bw;
    const auto leftW = spare - juce::jmin (spare, 6);
    // A quarter of the height once the three 4 pixel gaps are taken off, and at least 1. For
    // innerH 88 that is (88 - 12) / 4 = 19.
    const auto u = juce::jmax ((int) std::floor ((innerH < 12 ? innerH - 9 : innerH - 12) / 4.0), 1);

    auto y = 6, left = innerH;
    for (int i = 0; i < 4; ++i)
    {
        if (i > 0)
        {
            const auto gap = juce::jmin (left, 4);
            y += gap;
            left -= gap;
        }
        // The last button takes whatever is left, so the rounding loss lands there: with innerH 90
        // the first three are 19 high and the fourth is 21. Each height and gap is capped by what
        // remains, so the column cannot run past the inner height.
        const auto h = i < 3 ? juce::jmin (left, u) : left;
        l.viewButtons[(size_t) i] = { spare + 7, y, bw, h };
        y += h;
        left -= h;
    }

    l.visualizer = { 7, 6, leftW, innerH };

    // Without this space the pair keeps its default empty rectangles, so those buttons have no
    // area to draw in or click.
    if (tipsShown && leftW > 20)
        placePair (leftW, height, l.tipPrev, l.tipNext);
    if (routePanelShown && leftW > 20)
        placePair (leftW, height, l.pagePrev, l.pageNext);

    if (routePanelShown)
    {
        // The first 64 pixels are left for the page word that paintRoutePanel draws at the bottom
        // left. With leftW 254 and height 100, a is 242, the buttons start at x 77 and 178 pixels
        // remain, split into three widths of 56 with two gaps of 5. The third button takes the
        // remainder, and in a narrow panel the later ones run down to zero width.
        const auto a = juce::jmax (leftW, 12) - 12;
        const auto h = juce::jmin (juce::jmax (height - 12, 10) - 10, 24);
        const auto by = juce::jmax (height - 12, 10) - h + 1;
        const auto lead = juce::jmin (a, 64);
        auto x = lead + 13, rest = a - lead;
        const auto unit = juce::jmax ((rest - 10) / 3, 34);
        for (int i = 0; i < 3; ++i)
        {
            const auto w = i < 2 ? juce::jmin (unit, rest) : rest;
            l.modeButtons[(size_t) i] = { x, by, w, h };
            x += w;
            rest -= w;
            if (i < 2)
            {
                const auto gap = juce::jmin (rest, 5);
                x += gap;
                rest -= gap;
            }
        }
    }
    return l;
}

double LedMarquee::offset (double textWidth, double elapsedMs)
{
    // For a text 210 wide the period is (210 + 42) / 0.042 + 900 = 6900 ms. At 1900 ms the offset
    // is 1000 * 0.042 = 42 pixels. Just before the wrap it nears 252, the distance between the two
    // copies, so the jump back to 0 cannot be seen. A start time ahead of the clock counts as zero
    // elapsed.
    const auto p = std::fmod (juce::jmax (elapsedMs, 0.0), periodMs (textWidth));
    return p > restMs ? (p - restMs) * pixelsPerMs : 0.0;
}

juce::uint8 ledGlowAlpha (float alertLevel, double timeMs)
{
    const auto a = juce::jlimit (0.0f, 1.0f, alertLevel);
    if (a <= 0.003f)
        return 0;
    // The wave repeats about every 524 ms. At full alert the pulse swings between 0.04 and 0.18,
    // which gives alpha bytes from 10 to 46; lower levels scale this down.
    const auto wave = 0.5 + 0.5 * std::sin (std::fmod (timeMs * 0.012, juce::MathConstants<double>::twoPi));
    const auto pulse = (double) a * (0.04 + 0.14 * wave);
    if (pulse <= 0.0)
        return 0;
    if (pulse >= 1.0)
        return 255;
    return (juce::uint8) juce::roundToInt (pulse * 255.0);
}

RetroLedDisplay::RetroLedDisplay (TAVOAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : titleFont (ledFont (14.0f, true)), lineFont (ledFont (12.5f)), processor (p), parameterState (state), visualizer (p, state)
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
    // The card list is built afresh at the click, so the step is limited by the cards of the text
    // shown now. With no cards the index stays at 0.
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
        modeButtons[(size_t) i].setButtonText (modeCaptions[0][i]);
        setUpModeButton (modeButtons[(size_t) i], i);
    }

    // Later children are drawn over earlier ones, so the cover lies above every button added so
    // far. updateStatusCover therefore has to hide it when it would overlap a visible one.
    addChildComponent (statusCover);

    // The visualizer comes after the buttons so that it never covers them.
    addChildComponent (visualizer);
    visualizer.setActive (true);
    visualizer.waveOverlay = 2;

    // Starts the marquee's first rest now. Left at zero, the line would begin somewhere in
    // mid-travel, depending on the clock.
    statusLineStartMs = now();
    startTimer (timerMs);
    // Comes last because it lays out and updates all the children set up above. It also hides the
    // mode buttons, which setUpModeButton leaves visible, since no route view is active yet.
    setView (overview);
}

RetroLedDisplay::~RetroLedDisplay()
{
    // Ticks read the text, fonts and cover, so they end before those members are destroyed.
    stopTimer();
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
    // Hidden until updateLineButtons or updateModeButtons finds that its view is showing.
    button.setVisible (false);
    button.setTooltip (tooltip);
    button.onClick = std::move (onClick);
}

void RetroLedDisplay::setUpModeButton (juce::TextButton& button, int value)
{
    addAndMakeVisible (button);
    // A click must not flip the lit state by itself: updateModeButtons sets it from routeMode and
    // routePage.
    button.setClickingTogglesState (false);
    applyColours (button, modeColours);
    button.onClick = [this, value] { modeClicked (value); };
}

void RetroLedDisplay::modeClicked (int value)
{
    // The same three buttons serve all pages. Page 0 stores the mode here and reports it, page 1
    // turns 0, 1, 2 into a step of -1, 0 or 1, and any other page passes the index on as a range
    // preset.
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

    // Runs after the callback, so the buttons also reflect any page or mode that the callback
    // itself has set. The page hook is called for every mode click, even though the page may be
    // the same.
    updateModeButtons();
    callIfSet (onRoutePageChanged);
    repaint();
}

void RetroLedDisplay::stepRoutePage (int delta)
{
    // The limit also pulls a stray page back into range: from 5, a step of -1 ends on 2. The hook
    // is called even if the page did not move.
    routePage = juce::jlimit (0, lastRoutePage, routePage + delta);
    updateModeButtons();
    callIfSet (onRoutePageChanged);
    resized();
    repaint();
}

void RetroLedDisplay::setReadoutText (const juce::String& text, bool flagA, bool flagB, bool scrollStatus)
{
    if (text == ledText && flagA == readoutFlagA && flagB == readoutFlagB && scrollStatus == scrollStatusLine)
    {
        // A running marquee is animated by the timer; a fitting line has nothing new to show.
        if (scrollStatus && needsScrollRepaint())
            repaintStatusLineIfMoved();
        return;
    }

    // Topic and status are taken before ledText is replaced, because lines() returns a reference
    // to a cache that is split again for the new text. The trimmed status is a copy and so
    // survives that.
    const auto oldTopic = ledTopicKey (ledText);
    const auto oldStatus = lines()[3].trim();
    const auto scrollChanged = scrollStatus != scrollStatusLine;

    ledText = text;
    readoutFlagA = flagA;
    readoutFlagB = flagB;
    scrollStatusLine = scrollStatus;

    // The marquee goes back to its rest only if the status itself or its scroll flag has changed.
    // A new value in the two lines above leaves the scroll where it is, so a status under a
    // constantly changing value can still travel to its end.
    if (scrollChanged || lines()[3].trim() != oldStatus)
        statusLineStartMs = now();

    if (ledTopicKey (ledText) != oldTopic)
        tipLineIndex = 0;

    // The same topic can come with fewer cards than before, so the index is brought back into
    // range even when it was not reset.
    tipLineIndex = juce::jlimit (0, juce::jmax (buildHelpCardLines().size() - 1, 0), tipLineIndex);
    updateLineButtons();
    repaint();
}

void RetroLedDisplay::setView (View view)
{
    currentView = view;
    // The visualizer fills the left area in these two views, and paint draws no text there.
    visualizer.setVisible (view == filter || view == waveform);
    if (view == filter)
    {
        visualizer.setMode (1);
    }
    else if (view == waveform)
    {
        visualizer.setMode (0);
        visualizer.waveOverlay = 2;
        visualizer.repaint();
    }
    updateModeButtons();
    updateLineButtons();
    // The layout depends on the view: the tip and page buttons have empty bounds outside their own
    // views. Calling only the two update methods would show them without giving them a place.
    resized();
    repaint();
}

void RetroLedDisplay::updateModeButtons()
{
    // Both conditions are needed: an active route shows its buttons only in the overview, and they
    // go away as soon as another view is chosen.
    const auto shown = routeViewActive && currentView == overview;
    for (auto* b : { &pagePrevButton, &pageNextButton })
        b->setVisible (shown);
    pagePrevButton.setEnabled (shown && routePage > 0);
    pageNextButton.setEnabled (shown && routePage < lastRoutePage);

    const auto captions = modeCaptions[shownRoutePage (routePage)];
    for (int i = 0; i < 3; ++i)
    {
        auto& b = modeButtons[(size_t) i];
        b.setVisible (shown);
        if (b.getButtonText() != captions[i])
            b.setButtonText (captions[i]);
        // A button is lit on page 0 only, where the three are a choice; on the other pages they
        // are actions. No notification is sent, since a click message would run modeClicked again.
        b.setToggleState (routePage == 0 && i == routeMode, juce::dontSendNotification);
    }
    // Which buttons are visible decides whether the cover may show, so this follows every change
    // to them.
    updateStatusCover();
}

void RetroLedDisplay::updateLineButtons()
{
    const auto n = buildHelpCardLines().size();
    tipLineIndex = juce::jlimit (0, juce::jmax (n - 1, 0), tipLineIndex);
    const auto inTips = currentView == tips;
    tipPrevButton.setVisible (inTips);
    tipNextButton.setVisible (inTips);
    tipPrevButton.setEnabled (inTips && tipLineIndex > 0);
    // With no cards n counts as 1, so both buttons are disabled. With 3 cards the next button is
    // disabled at index 2.
    tipNextButton.setEnabled (inTips && tipLineIndex + 1 < juce::jmax (n, 1));
    updateStatusCover();
}

juce::StringArray RetroLedDisplay::buildHelpCardLines() const
{
    return helpCardsFor (ledText);
}

float RetroLedDisplay::routeParameterValue (const juce::String& prefix, float fallback) const
{
    // Parameter IDs are the prefix followed by the route number, so "modAmount" on route 3 reads
    // "modAmount3". The initial number of -1, or any below 1, means no route. An unknown ID gives
    // a null pointer, which also ends in the fallback.
    if (routeNumber <= 0)
        return fallback;
    if (auto* value = parameterState.getRawParameterValue (prefix + juce::String (routeNumber)))
        return value->load();
    return fallback;
}

juce::String RetroLedDisplay::routePageWord() const
{
    return routePageWords[shownRoutePage (routePage)];
}

juce::String RetroLedDisplay::routeHeaderText() const
{
    // Route 3 on page 1 reads "ROUTE 3", "SHAPE" and "2/3" between the separators. Without a route
    // the header shows number 1, although the values are then fallbacks.
    return "ROUTE " + juce::String (juce::jmax (routeNumber, 1)) + routeSeparator() + routePageWord() + routeSeparator()
           + juce::String (shownRoutePage (routePage) + 1) + "/3";
}

std::pair<juce::String, juce::String> RetroLedDisplay::routeValueAndDetail() const
{
    const auto dot = routeSeparator();
    if (routePage == 0)
    {
        const char* polarity = routeMode == 0 ? "Positive" : routeMode == 1 ? "Negative" : "Bipolar";
        // The sign is dropped because the polarity word comes from routeMode: an amount of -0.35
        // in mode 1 reads "Negative" and "Amount 35%".
        const auto amount = std::abs ((double) routeParameterValue ("modAmount", 0.0f));
        return { lines()[1].trim(), juce::String (polarity) + dot + "Amount " + percent (amount) + "%" };
    }
    if (routePage == 1)
    {
        // A stored 3.0 gives "S-Curve". Values outside the table are clamped, so the lookup stays
        // within its eight names.
        const auto index = juce::jlimit (0, 7, (int) std::lround (routeParameterValue ("modCurve", 0.0f)));
        return { ledCurveNames[index], "Curve " + percent (routeParameterValue ("modCurveParam", 0.5f)) + "%" + dot + "Slew "
                                        + juce::String (routeParameterValue ("modSlew", 0.0f), 1) + " ms" };
    }
    return { "Output Window", "Minimum " + percent (routeParameterValue ("modMin", 0.0f)) + "%" + dot + "Maximum "
                                  + percent (routeParameterValue ("modMax", 1.0f)) + "%" };
}

juce::Range<int> RetroLedDisplay::textArea() const
{
    // Derived from where resized has put the overview button, so it means something only after a
    // layout. In the 360 wide example the button is at 267, and the area runs from 13 to 259. In a
    // very narrow panel the start follows the end down, which leaves an empty range and not a
    // reversed one.
    const auto m = overviewButton.getX() - 8;
    const auto x0 = juce::jmin (m, 13);
    return { x0, m };
}

juce::Colour RetroLedDisplay::accentColour() const
{
    return juce::Colour (accentMode == 1 ? colours::violetAccent : colours::cyanAccent);
}

bool RetroLedDisplay::needsScrollRepaint() const
{
    if (! scrollStatusLine || currentView != overview)
        return false;
    // The limit is the width of the row box, the same one paintLines compares with. If the two
    // tests differed, the timer could drive a line that is drawn standing still, or leave a
    // scrolling one frozen.
    const auto width = statusLineWidth();
    return width > 0.0f && width > (float) juce::jmax (textArea().getLength() - 4, 0);
}

// Measured once per text: the ticker asks on every tick and every paint.
float RetroLedDisplay::statusLineWidth() const
{
    // A negative width means nothing has been measured yet. The font is fixed at construction, so
    // the text alone is the key; an empty status counts as 0 and never scrolls.
    if (measuredStatusWidth < 0.0f || measuredLedText != ledText)
    {
        const auto s = lines()[3].trim();
        measuredLedText = ledText;
        measuredStatusWidth = s.isEmpty() ? 0.0f : textWidth (lineFont, s);
    }
    return measuredStatusWidth;
}

// The timer keeps running while the panel is hidden or the line fits, and these tests make such
// ticks cheap. setReadoutText can also advance the line; both go through the same last position,
// so one step is not repainted twice.
void RetroLedDisplay::timerCallback()
{
    // Only the running status line moves.
    if (kelo::ui::isShownOnScreen (*this) && needsScrollRepaint())
        repaintStatusLineIfMoved();
}

void RetroLedDisplay::repaintStatusLine()
{
    statusCover.repaintArea (statusLineMovingArea());
}

int RetroLedDisplay::runningStatusLineX() const
{
    // The 2 pixels match the left inset of ledRowBox. With a text area starting at 13, the line
    // rests at x 15 and, 42 pixels into its travel, starts at -27.
    const auto offset = LedMarquee::offset (statusLineWidth(), now() - statusLineStartMs);
    return juce::roundToInt ((double) (textArea().getStart() + 2) - offset);
}

// The line stands still while it rests, and a step shorter than a pixel lands where the last one
// did: the row is repainted only when the line has moved since the last time this was asked. The
// place only ever grows apart between two asks, so a line found where it was has been painted
// there whole since (any repaint in between drew it at that place too).
void RetroLedDisplay::repaintStatusLineIfMoved()
{
    const auto x = runningStatusLineX();
    if (x == lastAskedStatusLineX)
        return;
    lastAskedStatusLineX = x;
    repaintStatusLine();
}

void RetroLedDisplay::layOutStatusRun (int rowHeight) const
{
    const auto s = lines()[3].trim();
    // The box is a little wider than the measured text so that the whole line fits: a width of
    // 200.3 gives 205. The run is laid out again only if the text or the row height has changed.
    const auto runSize = juce::Point<int> ((int) std::ceil (statusLineWidth()) + 4, rowHeight).toFloat();
    if (! statusRun.holds (lineFont, s, runSize, juce::Justification::centredLeft))
        statusRun.layOut (lineFont, s, runSize, juce::Justification::centredLeft);
}

// A step of the running line changes only the rows its glyphs ink, two pixels more either side
// for their baselines' rounding and smoothed edges; the rest of the row stays as painted.
juce::Rectangle<int> RetroLedDisplay::statusLineMovingArea() const
{
    const auto row = ledRowBox (textArea().getStart(), textArea().getLength(), getHeight(), 2);
    if (! needsScrollRepaint() || row.isEmpty())
        return row;
    layOutStatusRun (row.getHeight());
    const auto ink = statusRun.inkRows();
    if (ink.isEmpty())
        return row;
    // Ink rows count from the top of the row. For a row at y 64, ink from 8.3 to 20.6 gives 70 to
    // 87. The intersection keeps the two extra pixels from reaching outside the row.
    const auto top = row.getY() + (int) std::floor (ink.getStart()) - 2;
    const auto bottom = row.getY() + (int) std::ceil (ink.getEnd()) + 2;
    return row.getIntersection (row.withTop (top).withBottom (bottom));
}

// The cover needs the body's opaque colours under all of it: it is placed only where the row lies
// clear of the rounded corners and the outer edge. It is drawn over the tip, page and mode buttons,
// so it is hidden while one of them shows over it.
void RetroLedDisplay::updateStatusCover()
{
    const auto row = statusLineMovingArea();
    // The body's corners have radius 8 and start at 0.6, so 9 pixels at each side clear them, and
    // 1 pixel at top and bottom clears the outer edge.
    const auto insideBody = ! row.isEmpty() && juce::Rectangle<int> (9, 1, getWidth() - 18, getHeight() - 2).contains (row);
    // Must come before the loop, which compares each button with the cover's new bounds.
    statusCover.setBounds (insideBody ? row : juce::Rectangle<int>());

    bool underButton = false;
    for (const auto* b : { &tipPrevButton, &tipNextButton, &pagePrevButton, &pageNextButton, &modeButtons[0], &modeButtons[1],
                           &modeButtons[2] })
        underButton = underButton || (b->isVisible() && b->getBounds().intersects (statusCover.getBounds()));
    statusCover.setVisible (insideBody && ! underButton);
}

void RetroLedDisplay::resized()
{
    const auto l = LedPanelLayout::forSize (getWidth(), getHeight(), currentView == tips,
                                            routeViewActive && currentView == overview);
    juce::TextButton* views[] = { &overviewButton, &filterButton, &waveformButton, &tipsButton };
    for (int i = 0; i < 4; ++i)
        views[i]->setBounds (l.viewButtons[(size_t) i]);
    visualizer.setBounds (l.visualizer);
    tipPrevButton.setBounds (l.tipPrev);
    tipNextButton.setBounds (l.tipNext);
    pagePrevButton.setBounds (l.pagePrev);
    pageNextButton.setBounds (l.pageNext);
    for (int i = 0; i < 3; ++i)
        modeButtons[(size_t) i].setBounds (l.modeButtons[(size_t) i]);
    // Both run after all bounds are set: they end in updateStatusCover, which reads the overview
    // button's place through textArea and tests the cover against the other buttons.
    updateLineButtons();
    updateModeButtons();
}

void RetroLedDisplay::paint (juce::Graphics& g)
{
    const auto w = juce::jmax ((float) getWidth() - 1.2f, 0.0f), h = juce::jmax ((float) getHeight() - 1.2f, 0.0f);
    if (w < 20.0f || h < 12.0f)
        return;

    const auto alert = juce::jlimit (0.0f, 1.0f, alertLevel);
    paintFrame (g, alert);
    // Set before the early return below, so it holds the level last drawn in every view.
    lastPaintedAlert = alert;

    if (currentView == filter || currentView == waveform)
        return;

    // The first match wins: tips, then an active route, then the logo, then the text lines. The
    // logo therefore replaces the text but gives way to a route being edited.
    const auto area = textArea();
    if (currentView == tips)
        paintTips (g, area.getStart(), area.getLength());
    else if (routeViewActive)
        paintRoutePanel (g, area.getStart(), area.getLength());
    else if (showLogo && logoImage.isValid())
    {
        g.setOpacity (0.88f);
        g.drawImageWithin (logoImage, area.getStart() + 2, 12, juce::jmax (area.getLength() - 4, 0),
                           juce::jmax (getHeight() - 24, 0), juce::RectanglePlacement::centred);
        // Restored so that the opacity does not carry over to whatever is drawn next with this
        // context.
        g.setOpacity (1.0f);
    }
    else
        paintLines (g, area.getStart(), area.getLength());
}

void RetroLedDisplay::paintFrame (juce::Graphics& g, float alert)
{
    // The 0.6 inset leaves room for the 1 pixel border, which reaches half a pixel outside the
    // body.
    const auto w = juce::jmax ((float) getWidth() - 1.2f, 0.0f), h = juce::jmax ((float) getHeight() - 1.2f, 0.0f);
    const juce::Rectangle<float> body { 0.6f, 0.6f, w, h };
    const juce::Rectangle<float> inset { 3.6f, 3.6f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f) };

    // A repaint that lies where every layer covers whole pixels (the status line's row) fills the
    // layers as plain rectangles: a rounded shape running past the repaint's right edge leaves that
    // edge's last column a 256th short of opaque, unlike the same pixels of the panel painted whole.
    const auto clip = g.getClipBounds();
    // Tested against the inset because its straight bands are the tightest: at width 360 it runs
    // from 9.6 to 350.4, inside those of the body, sheen and glow. A layer with a tighter band
    // would need to be tested here instead. A full repaint touches the corners and takes the
    // rounded path.
    const auto insideEveryLayer = clearOfRoundedCorners (clip, inset, 6.0f);
    const auto fillLayer = [&g, clip, insideEveryLayer] (juce::Rectangle<float> layer, float corner)
    {
        if (insideEveryLayer)
            g.fillRect (clip);
        else
            g.fillRoundedRectangle (layer, corner);
    };

    g.setGradientFill ({ juce::Colour (colours::bodyTop), 0.6f, 0.6f, juce::Colour (colours::bodyBottom), 0.6f + w, 0.6f + h, false });
    fillLayer (body, 8.0f);
    g.setColour (juce::Colour (colours::inset));
    fillLayer (inset, 6.0f);
    // The sheen fades to nothing half way down: a repaint below that has nothing of it to draw.
    const auto sheenEnd = 0.6f + h * 0.5f;
    // At height 100 the sheen ends at y 50, so a status strip whose clip starts at y 70 skips it.
    // The 2 pixels are a margin around the end.
    if ((float) clip.getY() < sheenEnd + 2.0f)
    {
        g.setGradientFill ({ juce::Colour (colours::sheen), 0.0f, 0.6f, juce::Colours::transparentBlack, 0.0f, sheenEnd, false });
        fillLayer ({ 2.1f, 2.1f, juce::jmax (w - 3.0f, 0.0f), juce::jmax (h - 3.0f, 0.0f) }, 7.0f);
    }

    if (const auto glowAlpha = ledGlowAlpha (alert, now()); glowAlpha > 0)
    {
        g.setColour (juce::Colour (colours::glow).withAlpha (glowAlpha));
        fillLayer ({ 1.6f, 1.6f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) }, 7.0f);
    }

    // The border runs along the outer edge, outside any such repaint.
    if (! insideEveryLayer)
    {
        g.setColour (juce::Colour (colours::border));
        g.drawRoundedRectangle (body, 8.0f, 1.0f);
    }

    // The view buttons have transparent backgrounds, and children are painted after their parent,
    // so the plates drawn here show behind their captions.
    const auto accent = accentColour();
    // This order must match the View enum, because the index is compared with currentView to find
    // the highlighted plate.
    const juce::TextButton* views[] = { &overviewButton, &filterButton, &waveformButton, &tipsButton };
    for (int i = 0; i < 4; ++i)
    {
        // A repaint of the running status line leaves the view plates alone.
        const auto b = views[i]->getBounds().toFloat();
        if (! g.clipRegionIntersects (b.getSmallestIntegerContainer().expanded (2)))
            continue;
        if (i == (int) currentView)
        {
            g.setColour (accent.withAlpha (0.18f));
            g.fillRoundedRectangle (b, 5.0f);
            g.setColour (accent.withAlpha (0.8f));
            g.drawRoundedRectangle (b, 5.0f, 1.2f);
            g.setColour (accent);
            g.fillRoundedRectangle (b.withWidth (2.0f), 1.0f);
        }
        else
        {
            g.setColour (juce::Colour (colours::plate));
            g.fillRoundedRectangle (b, 5.0f);
            g.setColour (juce::Colour (colours::plateOutline));
            g.drawRoundedRectangle (b, 5.0f, 0.8f);
        }
    }
}

void RetroLedDisplay::paintLines (juce::Graphics& g, int x0, int width)
{
    const auto& shown = lines();
    const auto boxW = juce::jmax (width - 4, 0);

    for (int i = 0; i < 3; ++i)
    {
        // A repaint of the running status line lays out neither of the lines above it: a line's
        // glyphs lie within a font height centred on its box, give or take a few pixels.
        const auto box = ledRowBox (x0, width, getHeight(), i);
        // These heights repeat those given to titleFont and lineFont in the constructor. A larger
        // font there needs the same change here, or a partial repaint could skip a line whose
        // glyphs reach into it.
        const auto fontHeight = i == 0 ? 14.0f : 12.5f;
        if (! g.clipRegionIntersects (box.withSizeKeepingCentre (box.getWidth() + 8, (int) std::ceil (fontHeight) + 8)))
            continue;

        // The drawn rows are entries 1 to 3 of the split text: title, live line and status.
        const auto s = shown[(size_t) i + 1].trim();
        const auto& font = i == 0 ? titleFont : lineFont;
        g.setFont (font);
        g.setColour (juce::Colour (i == 0 ? colours::title : colours::line));

        const auto tw = i == 2 ? statusLineWidth() : 0.0f;
        if (i == 2 && scrollStatusLine && s.isNotEmpty() && tw > (float) boxW)
        {
            // With a text 210 wide at x 15, the second copy starts at 15 + 210 + 42 = 267. After
            // 252 pixels of travel it stands at 15, exactly where the first copy begins the next
            // round. Clipping to the box keeps both off the frame and buttons, and the saved state
            // lifts that clip again.
            const auto x = runningStatusLineX();
            layOutStatusRun (box.getHeight());

            juce::Graphics::ScopedSaveState save (g);
            g.reduceClipRegion (box);
            statusRun.draw (g, juce::Point<int> (x, box.getY()).toFloat());
            statusRun.draw (g, juce::Point<int> (juce::roundToInt ((float) x + tw + (float) LedMarquee::copyGap), box.getY()).toFloat());
            continue;
        }
        // A line that does not scroll is squeezed to no less than 75% of its width before it is
        // shortened.
        g.drawFittedText (s, box, juce::Justification::centredLeft, 1, 0.75f);
    }
}

void RetroLedDisplay::paintRoutePanel (juce::Graphics& g, int x0, int width)
{
    const auto accent = accentColour();
    const auto Wt = juce::jmax (width - 6, 0);
    // The height is shared out in order: page word, header, value, then detail, each taking no
    // more than is left. At height 100, avail is 84: the word gets 28 at y 64, the header 18 at y
    // 8, the value 20 at y 26 and the detail the last 18 at y 46. In a low panel the detail is the
    // first to vanish.
    const auto avail = juce::jmax (getHeight() - 14, 2) - 2;
    const auto tH = juce::jmin (avail, 28);
    const auto x = x0 + 3;

    g.setColour (accent);
    g.setFont (ledFont (11.5f, true));
    g.drawText (routePageWord(), x, 8 + avail - tH, juce::jmin (Wt, 68), tH, juce::Justification::centredLeft, true);

    const auto hh = juce::jmin (avail - tH, 18);
    g.setColour (accent.withAlpha (0.92f));
    g.setFont (ledFont (10.8f, true));
    // The 70 pixels taken off the width keep the header clear of the page buttons, which span at
    // most 64 at the top right.
    g.drawText (routeHeaderText(), x, 8, Wt - juce::jmin (Wt, 70), hh, juce::Justification::centredLeft, true);

    const auto y1 = 8 + hh;
    const auto rest = avail - tH - hh;
    const auto vh = juce::jmin (rest, 20);
    const auto [value, detail] = routeValueAndDetail();
    g.setColour (juce::Colour (colours::title));
    g.setFont (ledFont (13.5f, true));
    g.drawFittedText (value, x, y1, Wt, vh, juce::Justification::centredLeft, 1, 0.8f);
    g.setColour (juce::Colour (colours::detail));
    g.setFont (ledFont (11.8f));
    g.drawFittedText (detail, x, y1 + vh, Wt, rest - vh, juce::Justification::topLeft, 2, 0.78f);
}

void RetroLedDisplay::paintTips (juce::Graphics& g, int x0, int width)
{
    const auto accent = accentColour();
    const auto& shown = lines();
    const auto avail = juce::jmax (getHeight() - 14, 4);
    const auto cards = buildHelpCardLines();
    const auto n = juce::jmax (cards.size(), 1);
    // The index is clamped again for drawing, since tipLineIndex is public and the cards are
    // rebuilt here. Without cards this shows "1 / 1" and the default texts.
    const auto k = juce::jlimit (0, n - 1, tipLineIndex);
    const auto Wt = juce::jmax (width - 6, 0);
    const auto hh = juce::jmin (avail - 4, 22);
    // Leaves the same 70 pixels for the tip buttons as the route header does for the page buttons.
    const auto hw = Wt >= 70 ? Wt - 70 : 0;

    auto header = "TIPS  " + juce::String (k + 1) + " / " + juce::String (n);
    if (shown[1].trim().isNotEmpty())
        header << "   |   " << shown[1].trim();
    g.setColour (accent);
    g.setFont (ledFont (12.5f, true));
    g.drawFittedText (header, x0 + 3, 9, hw, hh, juce::Justification::centredLeft, 1, 0.78f);

    const auto rest = avail - 4 - hh;
    const auto gap = juce::jmin (rest, 3);
    const auto y = 9 + hh + gap;

    juce::StringArray cardLines;
    cardLines.addLines (juce::isPositiveAndBelow (k, cards.size()) ? cards[k] : juce::String());
    // A card's first line is its heading, and the remaining lines are joined with spaces so that
    // they wrap to the panel's width. A card with a heading alone gets the default sentence as its
    // body.
    const auto heading = cardLines.isEmpty() ? juce::String ("WHAT IT DOES") : cardLines[0].trim();
    if (! cardLines.isEmpty())
        cardLines.remove (0);
    auto body = cardLines.joinIntoString (" ").trim();
    if (body.isEmpty())
        body = defaultHelpSentence;

    const auto hd = juce::jmin (rest - gap, 18);
    g.setColour (accent.withAlpha (0.88f));
    g.setFont (ledFont (11.0f, true));
    g.drawText (heading, x0 + 3, y, Wt, hd, juce::Justification::centredLeft, true);

    // What remains goes to the body. At height 100, rest is 60; after a gap of 3, the heading's 18
    // and another 2, the body gets 37 pixels starting at y 54.
    const auto r2 = rest - gap - hd;
    const auto g2 = juce::jmin (r2, 2);
    g.setColour (juce::Colour (colours::tipBody));
    g.setFont (ledFont (12.5f));
    g.drawFittedText (body, x0 + 3, y + hd + g2, Wt, r2 - g2, juce::Justification::topLeft, 5, 0.82f);
}

const std::array<juce::String, 4>& RetroLedDisplay::lines() const
{
    // The flag covers the first call: an empty ledText would equal the still empty splitText, and
    // the unfilled array would be returned as if it had been split.
    if (! linesSplit || splitText != ledText)
    {
        splitLines = splitLedLines (ledText);
        splitText = ledText;
        linesSplit = true;
    }
    return splitLines;
}

void RetroLedDisplay::setLogoImage (juce::Image image)
{
    logoImage = std::move (image);
    showLogo = true;
    repaint();
}
} // namespace tavo::ui
