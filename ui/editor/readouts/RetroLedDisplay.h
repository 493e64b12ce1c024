#pragma once

#include "ui/kelo/RepaintCover.h"
#include "ui/kelo/TextRun.h"
#include "ui/kelo/performance/VisualizerComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <limits>
#include <utility>

class TAVOAudioProcessor;

namespace tavo::ui
{
// Where the panel's children go for a size: the view-button column on the right, the visualizer
// on the left, and the tip, page and mode buttons only while their view shows them (else empty).
struct LedPanelLayout
{
    std::array<juce::Rectangle<int>, 4> viewButtons;
    juce::Rectangle<int> visualizer, tipPrev, tipNext, pagePrev, pageNext;
    std::array<juce::Rectangle<int>, 3> modeButtons;

    static LedPanelLayout forSize (int width, int height, bool tipsShown, bool routePanelShown);
};

// The status line's marquee: it rests, then travels left until the copy that follows has reached
// the start, and repeats.
struct LedMarquee
{
    static constexpr double restMs = 900.0, pixelsPerMs = 0.042, copyGap = 42.0;

    static double periodMs (double textWidth) { return (textWidth + copyGap) / pixelsPerMs + restMs; }
    static double offset (double textWidth, double elapsedMs);
};

// The alpha byte of the red alert glow at an alert level and a millisecond time; 0 for no glow.
juce::uint8 ledGlowAlpha (float alertLevel, double timeMs);

// The LED readout: a three-line text (title, live line, status) with a marquee status, help cards,
// a route panel while a route is edited inline, the start-up logo and a visualizer view.
class RetroLedDisplay : public juce::Component,
                        private juce::Timer
{
public:
    enum View : int { overview = 0, filter = 1, waveform = 2, tips = 3 };

    RetroLedDisplay (TAVOAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~RetroLedDisplay() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The only way the text changes; an unchanged text and flags repaint only while the status
    // line actually scrolls.
    void setReadoutText (const juce::String& text, bool flagA, bool flagB, bool scrollStatus);

    // Shows the logo from now on.
    void setLogoImage (juce::Image image);

    // Selects a view and brings the buttons in line with it.
    void setView (View view);
    View getView() const noexcept { return currentView; }

    // Show, enable and caption the route-page and mode buttons, and the tip-page buttons.
    void updateModeButtons();
    void updateLineButtons();

    // The TIPS cards of the current focus; the tip-page buttons step through them.
    juce::StringArray buildHelpCardLines() const;

    // A field of the shown route, or the fallback without a route or parameter.
    float routeParameterValue (const juce::String& prefix, float fallback) const;

    // The route panel's texts for the current page: the header, the word, the value and detail lines.
    juce::String routeHeaderText() const;
    juce::String routePageWord() const;
    std::pair<juce::String, juce::String> routeValueAndDetail() const;

    // True while the status line is wider than its box and allowed to scroll in OVERVIEW.
    bool needsScrollRepaint() const;
    float statusLineWidth() const;

    // The left edge and width of the OVERVIEW and TIPS text area.
    juce::Range<int> textArea() const;

    juce::Colour accentColour() const;

    // The millisecond clock the marquee and the glow run on (the hi-res counter when unset).
    std::function<double()> clock;
    double now() const { return clock ? clock() : juce::Time::getMillisecondCounterHiRes(); }

    std::function<void (int)> onRouteModeChosen, onCurveStep, onRangePreset;
    std::function<void()> onRoutePageChanged;
    juce::String ledText { "MORPH X\nX 0.000\nINT 1.00  LAG 0.0ms" };
    bool readoutFlagA = false, readoutFlagB = false;
    bool scrollStatusLine = true;
    int accentMode = 0;
    juce::Image logoImage;
    bool showLogo = false;
    bool settingsPageShown = false;   // the editor shows SETTINGS; the editor's timer keeps it
    float alertLevel = 0.0f;
    float lastPaintedAlert = 0.0f;
    bool routeViewActive = false;
    int routeMode = 0;
    int routePage = 0;
    int routeNumber = -1;
    int tipLineIndex = 0;
    double statusLineStartMs = 0.0;

    // The buttons, in the order they are created and added.
    juce::TextButton overviewButton { "OVERVIEW" }, filterButton { "FILTER" }, waveformButton { "WAVEFORM" },
        tipsButton { "TIPS" };
    juce::TextButton tipPrevButton { "<" }, tipNextButton { ">" };
    juce::TextButton pagePrevButton { "<" }, pageNextButton { ">" };
    std::array<juce::TextButton, 3> modeButtons;

    // Lies over the status line's row while no button shows there, so a marquee step repaints that
    // row alone; it comes after the buttons and before the visualizer.
    kelo::ui::RepaintCover statusCover { *this };

private:
    // The status line's measured width and the text it was measured for: shaping allocates, and
    // the marquee asks on every tick.
    mutable juce::String measuredLedText;
    mutable float measuredStatusWidth = -1.0f;
    // The three lines of ledText, split once per text: every paint reads them.
    mutable juce::String splitText;
    mutable std::array<juce::String, 4> splitLines;
    mutable bool linesSplit = false;
    const std::array<juce::String, 4>& lines() const;

    // The title and the two lines below it in their fonts, made once.
    juce::Font titleFont, lineFont;

    // The running status line laid out once per text, as drawText lays it out in a box, with the
    // span each glyph's ink can reach (its advance widened by its height either side): a marquee
    // step draws only the glyphs that reach its row, without measuring the others again.
    mutable kelo::ui::TextRun statusRun;
    void layOutStatusRun (int rowHeight) const;
    // The part of the status line's row a marquee step repaints: the whole row unless the line runs.
    juce::Rectangle<int> statusLineMovingArea() const;

    void timerCallback() override;

    void setUpViewButton (juce::TextButton&, View);
    void setUpNavigationButton (juce::TextButton&, const juce::String& tooltip, std::function<void()> onClick);
    void setUpModeButton (juce::TextButton&, int value);
    void updateStatusCover();
    void repaintStatusLine();
    void repaintStatusLineIfMoved();

    // Where the running status line starts now, and where it started when last asked by
    // repaintStatusLineIfMoved (none yet: below any place).
    int runningStatusLineX() const;
    int lastAskedStatusLineX = std::numeric_limits<int>::min();
    void modeClicked (int value);
    void stepRoutePage (int delta);

    void paintFrame (juce::Graphics&, float alert);
    void paintLines (juce::Graphics&, int x0, int width);
    void paintRoutePanel (juce::Graphics&, int x0, int width);
    void paintTips (juce::Graphics&, int x0, int width);

    View currentView = overview;

    [[maybe_unused]] TAVOAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameterState;

public:
    kelo::ui::VisualizerComponent visualizer;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RetroLedDisplay)
};
} // namespace tavo::ui
