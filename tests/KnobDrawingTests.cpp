// The knob: its geometry, accents and badges, and what the modulation properties change on screen.
// Pictures are compared between renders made here, never against stored ones.
#include <gtest/gtest.h>

#include "ui/kelo/KnobGeometry.h"
#include "ui/kelo/KnobModulationProperties.h"
#include "ui/kelo/ModernLookAndFeel.h"

#include <cmath>
#include <functional>

namespace
{
namespace props = kelo::ui::knobprops;
using kelo::ui::knobGeometry;

// Angles are in radians and grow clockwise from the right, so the standard dial starts at pi/2
// (straight down) and runs one whole turn to 5 pi/2. Position 0.25 therefore points left, 0.5 up,
// 0.75 right, and 1.0 lands on the bottom again.
constexpr float halfTurn = juce::MathConstants<float>::pi;
constexpr float standardStart = halfTurn / 2.0f, standardEnd = 5.0f * halfTurn / 2.0f;

// A knob drawn straight through the look and feel into an image of its own.
struct KnobRender
{
    // Declared before the slider so that it is destroyed after it: members go in reverse order,
    // and the slider holds a pointer to this object.
    kelo::ui::ModernLookAndFeel lnf;
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    int size = 200;

    KnobRender() { slider.setLookAndFeel (&lnf); }
    // Detaches the slider before any member is destroyed, because JUCE expects no component to be
    // using a LookAndFeel when that object goes away.
    ~KnobRender() { slider.setLookAndFeel (nullptr); }

    // The drawing code reads its modulation, accent and pan settings from the slider's property
    // set, so each test styles a knob through here before calling draw.
    void set (const juce::Identifier& name, const juce::var& value) { slider.getProperties().set (name, value); }

    // The position is handed over as a proportion from 0 to 1 and the slider's own value is never
    // set, so a test controls the angle directly. The slider still matters for its properties,
    // colours and enabled state.
    juce::Image draw (float position, float start = standardStart, float end = standardEnd)
    {
        // The last argument clears the image to transparent. Without it the pixels the knob leaves
        // alone would be undefined, and both the comparisons and the alpha checks would be
        // unreliable.
        juce::Image image (juce::Image::ARGB, size, size, true);
        juce::Graphics g (image);
        lnf.drawRotarySlider (g, 0, 0, size, size, position, start, end, slider);
        return image;
    }

    // Uses the same rectangle as draw, so points and radii taken from it are directly pixel
    // coordinates in the rendered image. Change size before calling either one.
    kelo::ui::KnobGeometry geometry() const { return knobGeometry (0, 0, size, size); }
};

// Walks the bounds of the first image only, so both images need the same size for the result to be
// complete. Any difference counts, even one step in one channel.
std::vector<juce::Point<int>> differingPixels (const juce::Image& a, const juce::Image& b)
{
    std::vector<juce::Point<int>> differing;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                differing.push_back ({ x, y });
    return differing;
}

// The bounds are tested first because differingPixels would not notice a second image that is
// larger than the first.
bool identical (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && differingPixels (a, b).empty();
}

// A pixel's integer coordinates name its top left corner, so half a pixel is added to measure from
// its middle. Without that, averages over many pixels would lean by 0.5 px.
float distance (juce::Point<int> p, juce::Point<float> centre)
{
    return (p.toFloat() + juce::Point<float> { 0.5f, 0.5f }).getDistanceFrom (centre);
}

// The pixels that change when only the accent changes, inside a radius.
std::vector<juce::Point<int>> accentFootprint (const std::function<void (KnobRender&)>& style, float position, float start,
                                               float end, float withinRadius)
{
    // Draws the same knob twice with only the exact accent changed from blue to red. A pixel that
    // differs must take some of its colour from the accent, so this finds the accented parts
    // without knowing how they are painted.
    KnobRender blue, red;
    for (auto* r : { &blue, &red })
    {
        style (*r);
        r->set (props::useExactKnobAccent, true);
    }
    // A juce::var stores a signed 32-bit integer, so the ARGB value is cast to int. The bits stay
    // the same although the number becomes negative.
    blue.set (props::exactAccentArgb, (int) 0xff2040ffu);
    red.set (props::exactAccentArgb, (int) 0xffff3020u);

    const auto centre = blue.geometry().centre;
    std::vector<juce::Point<int>> inside;
    // The radius cut is strict and lets callers leave out whatever accent colour reaches beyond
    // the body, looking only at parts inside it.
    for (const auto p : differingPixels (blue.draw (position, start, end), red.draw (position, start, end)))
        if (distance (p, centre) < withinRadius)
            inside.push_back (p);
    return inside;
}

// The order is final value first, then the two ends of the range. A test that wants an incomplete
// set has to write the properties itself, since this always sets all three.
void setModulation (KnobRender& r, double final, double lo, double hi)
{
    r.set (props::modFinal, final);
    r.set (props::modMin, lo);
    r.set (props::modMax, hi);
}

// Ring numbers start at 0 here. The ring is drawn only if the route count covers it and the
// overall modulation values are complete, so this call alone changes nothing on screen.
void setRing (KnobRender& r, int ring, double a, double b)
{
    r.set (props::modRouteMin (ring), a);
    r.set (props::modRouteMax (ring), b);
}
} // namespace

//==============================================================================
TEST (KnobDrawing, GeometryFollowsTheKnobSize)
{
    struct Case
    {
        int x, y, size;
        float margin;
        juce::Rectangle<float> box;
        float radius, trackRadius, ringSpacing, ring0, ring1;
    };
    // Expected numbers for a square of 100: 100 - 2 = 98, and 0.12 x 98 = 11.76 is the margin. The
    // box starts at 1 + 11.76 = 12.76 and is 100 - 2 x 12.76 = 74.48 wide, so R = 37.24. The track
    // lies 4.5 inside R, ring 0 lies 4.7 outside it, and ring 1 adds one spacing.
    const Case cases[] {
        // Too small for its margin: the 5 px inset box.
        { 0, 0, 30, 8.0f, { 5.0f, 5.0f, 20.0f, 20.0f }, 10.0f, 5.5f, 2.2f, 14.7f, 16.9f },
        { 10, 20, 30, 8.0f, { 15.0f, 25.0f, 20.0f, 20.0f }, 10.0f, 5.5f, 2.2f, 14.7f, 16.9f },
        // 0.12 of 98 = 11.76 lies between the clamps.
        { 0, 0, 100, 11.76f, { 12.76f, 12.76f, 74.48f, 74.48f }, 37.24f, 32.74f, 2.2f, 41.94f, 44.14f },
        // 0.055 R = 4.565 is held at 3.6.
        { 0, 0, 200, 16.0f, { 17.0f, 17.0f, 166.0f, 166.0f }, 83.0f, 78.5f, 3.6f, 87.7f, 91.3f },
        { 0, 0, 140, 16.0f, { 17.0f, 17.0f, 106.0f, 106.0f }, 53.0f, 48.5f, 2.915f, 57.7f, 60.615f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        const auto k = knobGeometry (c.x, c.y, c.size, c.size);
        EXPECT_NEAR (k.margin, c.margin, 1.0e-4f);
        EXPECT_NEAR (k.box.getX(), c.box.getX(), 1.0e-4f);
        EXPECT_NEAR (k.box.getY(), c.box.getY(), 1.0e-4f);
        EXPECT_NEAR (k.box.getWidth(), c.box.getWidth(), 1.0e-4f);
        EXPECT_NEAR (k.box.getHeight(), c.box.getHeight(), 1.0e-4f);
        EXPECT_NEAR (k.radius, c.radius, 1.0e-4f);
        EXPECT_NEAR (k.trackRadius, c.trackRadius, 1.0e-4f);
        // The spacing is 0.055 R held between 2.2 and 3.6. R = 53 gives 2.915 unchanged, while R =
        // 37.24 would give 2.05 and is raised to 2.2.
        EXPECT_NEAR (kelo::ui::routeRingSpacing (k.radius), c.ringSpacing, 1.0e-4f);
        EXPECT_NEAR (kelo::ui::routeRingRadius (k, 0), c.ring0, 1.0e-4f);
        EXPECT_NEAR (kelo::ui::routeRingRadius (k, 1), c.ring1, 1.0e-4f);
    }

    // A wide slider: the knob is the square of its short side, centred.
    const auto wide = knobGeometry (0, 0, 300, 100);
    // The short side of 100 decides the size, so the margin is the 11.76 of the square case. The
    // extra width only moves the centre to 300 / 2 = 150.
    EXPECT_NEAR (wide.diameter, 100.0f - 2.0f - 2.0f * 11.76f, 1.0e-4f);
    EXPECT_NEAR (wide.centre.x, 150.0f, 1.0e-4f);

    // Angles grow clockwise from the right: a quarter turn points down.
    EXPECT_NEAR (wide.pointAt (halfTurn / 2.0f, 10.0f).y, wide.centre.y + 10.0f, 1.0e-4f);
}

TEST (KnobDrawing, BadgeTextsAndMarkerSizes)
{
    struct Case { double amount; const char* text; };
    // The amount is held to the range -1 to 1 before it becomes a percentage, so 1.5 reads +100%.
    // Halves round up: 0.125 is 12.5 and reads +13%. An amount that rounds to 0% gives an empty
    // text, which is why 0.004 has none and 0.005 has one.
    const Case cases[] {
        { 1.5, "+100%" }, { -1.2, "-100%" }, { 1.0, "+100%" }, { -0.25, "-25%" }, { 0.125, "+13%" },
        { 0.005, "+1%" }, { 0.004, "" }, { -0.004, "" }, { 0.0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kelo::ui::routeAmountBadgeText (c.amount), c.text) << c.amount;

    // The marker grows more slowly than the knob: between radius 10 and 83, more than eight times
    // as large, its size only doubles from 3.4 to 6.8.
    EXPECT_FLOAT_EQ (kelo::ui::finalMarkerSize (10.0f), 3.4f);
    EXPECT_FLOAT_EQ (kelo::ui::finalMarkerSize (50.0f), 5.5f);
    EXPECT_FLOAT_EQ (kelo::ui::finalMarkerSize (83.0f), 6.8f);
}

TEST (KnobDrawing, AccentRules)
{
    using kelo::ui::KnobAccentInputs;
    // A default juce::Colour has alpha 0, which the accent rules treat as no colour set.
    const juce::Colour standard { 0xff69c8e8 }, transparent {};
    const juce::Colour amber { 0xffe1a758 };

    // The inputs are, in order, the flag for an exact accent, that accent if there is one, the
    // knob's own fill, the inherited fill, and the name searched for keywords.
    struct Case
    {
        const char* what;
        KnobAccentInputs in;
        juce::Colour expected;
    };
    // The rules in order: a visible exact colour wins when its flag is set. Otherwise the own fill
    // is used, then the inherited one, and 28% of the accent found from the name is mixed in.
    // Keywords match in any letter case. With no visible fill, or with an exact colour of alpha 0,
    // the name accent is used unmixed.
    const Case cases[] {
        { "exact colour", { true, juce::Colour (0xff112233), standard, standard, "cutoff" }, juce::Colour (0xff112233) },
        { "exact colour with alpha 0 falls to the name accent", { true, juce::Colour (0x0000ff00), standard, standard, "Input Gain" }, juce::Colour (0xff79dcff) },
        { "exact colour unused without the flag", { false, juce::Colour (0xff112233), standard, standard, "cutoff" }, standard.interpolatedWith (standard, 0.28f) },
        { "amount is tested before mix", { false, std::nullopt, standard, standard, "Dry Mix Amount" }, standard.interpolatedWith (amber, 0.28f) },
        { "mix alone", { false, std::nullopt, standard, standard, "wet MIX" }, standard.interpolatedWith (juce::Colour (0xffba8dff), 0.28f) },
        { "own fill colour", { false, std::nullopt, juce::Colour (0xffff0000), standard, "morph x" }, juce::Colour (0xffff0000).interpolatedWith (juce::Colour (0xff75f0d4), 0.28f) },
        { "transparent own fill inherits", { false, std::nullopt, transparent, juce::Colour (0xff00ff00), "drive" }, juce::Colour (0xff00ff00).interpolatedWith (amber, 0.28f) },
        { "no fill anywhere", { false, std::nullopt, transparent, transparent, "punch" }, juce::Colour (0xff8db2ff) },
        { "flag without exact colour keeps the fill", { true, std::nullopt, juce::Colour (0xff123456), standard, "focus" }, juce::Colour (0xff123456) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (kelo::ui::knobAccent (c.in), c.expected) << c.what;

    // The drawn accent reads the slider: with no fill colour of its own the look and feel's.
    EXPECT_EQ (standard.interpolatedWith (amber, 0.28f), kelo::ui::knobAccent ({ false, std::nullopt, standard, standard, "mix amount" }));
}

TEST (KnobDrawing, ArcsAreFineEnoughPolylines)
{
    // A full turn gets 100 segments and an empty arc still gets 8. A quarter turn plus 0.01 is
    // 1.581 radians, or 25.16 segments at that rate, and must round up to 26 so that no segment is
    // longer than intended. Swapped ends give the same count.
    EXPECT_EQ (kelo::ui::arcSegmentCount (0.0f, 0.0f), 8);
    EXPECT_EQ (kelo::ui::arcSegmentCount (0.0f, 2.0f * halfTurn), 100);
    EXPECT_EQ (kelo::ui::arcSegmentCount (2.0f * halfTurn, 0.0f), 100);
    EXPECT_EQ (kelo::ui::arcSegmentCount (0.0f, halfTurn / 2.0f + 0.01f), 26);

    // Close to the centre there is no arc at all, so 0.5019 counts as centred although it is not
    // exactly 0.5.
    EXPECT_FALSE (kelo::ui::panOffsetArc (0.5f, standardStart, standardEnd).has_value());
    EXPECT_FALSE (kelo::ui::panOffsetArc (0.5019f, standardStart, standardEnd).has_value());
    // The pair runs from the smaller angle to the larger. For 0.25 that is the value's own angle,
    // a quarter of the 2 pi sweep past the start, up to the centre half a turn past the start.
    const auto left = kelo::ui::panOffsetArc (0.25f, standardStart, standardEnd);
    ASSERT_TRUE (left.has_value());
    EXPECT_FLOAT_EQ (left->first, standardStart + 0.5f * halfTurn);
    EXPECT_FLOAT_EQ (left->second, standardStart + halfTurn);
}

//==============================================================================
TEST (KnobDrawing, ModulationEndsMayComeInEitherOrder)
{
    // Both the overall range and the route's ring are given reversed in one knob and sorted in the
    // other. The final value and the drawn position are equal, so only the order of the ends could
    // make the pictures differ.
    KnobRender a, b;
    setModulation (a, 0.6, 0.8, 0.2);
    setModulation (b, 0.6, 0.2, 0.8);
    setRing (a, 0, 0.9, 0.3);
    setRing (b, 0, 0.3, 0.9);
    a.set (props::modRouteCount, 1);
    b.set (props::modRouteCount, 1);
    EXPECT_TRUE (identical (a.draw (0.4f), b.draw (0.4f)));
}

TEST (KnobDrawing, AtMostFourRouteRings)
{
    // Both knobs receive data for all six routes, leaving the route count as the only difference.
    // Equal pictures then mean that routes 5 and 6 add neither a ring nor a badge.
    KnobRender six, four;
    for (auto* r : { &six, &four })
    {
        setModulation (*r, 0.5, 0.3, 0.7);
        for (int n = 0; n < 6; ++n)
        {
            setRing (*r, n, 0.1 * n, 0.1 * n + 0.3);
            r->set (props::modRouteAmount (n), 0.2 * (n + 1));
        }
    }
    six.set (props::modRouteCount, 6);
    four.set (props::modRouteCount, 4);
    EXPECT_TRUE (identical (six.draw (0.5f), four.draw (0.5f)));

    // Guards against a false pass: if the fourth ring were not drawn either, the comparison above
    // would hold for the wrong reason. Going from three to four must change the picture.
    KnobRender three;
    setModulation (three, 0.5, 0.3, 0.7);
    for (int n = 0; n < 6; ++n)
    {
        setRing (three, n, 0.1 * n, 0.1 * n + 0.3);
        three.set (props::modRouteAmount (n), 0.2 * (n + 1));
    }
    three.set (props::modRouteCount, 3);
    EXPECT_FALSE (identical (three.draw (0.5f), four.draw (0.5f)));
}

TEST (KnobDrawing, IncompleteModulationDrawsNothingOfIt)
{
    KnobRender plain;
    const auto reference = plain.draw (0.3f);

    for (const auto reflect : { false, true })
    {
        // The maximum is left out on purpose. The final value of 0.9 lies far from the drawn 0.3,
        // so a reflected value would show at once, and the two routes would show if rings did not
        // depend on the complete set.
        KnobRender partial;
        partial.set (props::modFinal, 0.9);
        partial.set (props::modMin, 0.1);
        partial.set (props::modReflectValue, reflect);
        partial.set (props::modRouteCount, 2);
        setRing (partial, 0, 0.2, 0.6);
        EXPECT_TRUE (identical (partial.draw (0.3f), reference)) << reflect;

        // A void value counts as absent.
        partial.set (props::modMax, juce::var());
        EXPECT_TRUE (identical (partial.draw (0.3f), reference)) << reflect;
    }

    // With the missing maximum supplied the picture does change, which shows that the equal
    // pictures above come from the gap in the data.
    KnobRender complete;
    setModulation (complete, 0.9, 0.1, 0.95);
    EXPECT_FALSE (identical (complete.draw (0.3f), reference));
}

TEST (KnobDrawing, RingsKeepTheirRadiusWhenAnInnerRingIsSkipped)
{
    // Ring 1 spans the lower half of the turn; ring 0 either spans the upper half or is too
    // narrow to draw.
    auto render = [] (bool ringZeroDrawn, bool ringOne)
    {
        KnobRender r;
        // Final value and both ends coincide, so the overall range has no length. Ring 0 is either
        // 0.55 to 0.95 or a sliver of 0.0004, and neither overlaps ring 1 at 0.1 to 0.4.
        setModulation (r, 0.5, 0.5, 0.5);
        r.set (props::modRouteCount, 2);
        setRing (r, 0, ringZeroDrawn ? 0.55 : 0.6, ringZeroDrawn ? 0.95 : 0.6004);
        if (ringOne)
            setRing (r, 1, 0.1, 0.4);
        return r.draw (0.5f);
    };

    const auto geometry = KnobRender().geometry();
    const auto expectedRadius = kelo::ui::routeRingRadius (geometry, 1);

    for (const auto ringZeroDrawn : { false, true })
    {
        SCOPED_TRACE (ringZeroDrawn);
        // Rendering with and without ring 1 and taking the difference leaves only the pixels ring
        // 1 touches, whatever else is on the knob.
        const auto ringOnly = differingPixels (render (ringZeroDrawn, true), render (ringZeroDrawn, false));
        ASSERT_FALSE (ringOnly.empty());

        double sum = 0.0;
        for (const auto p : ringOnly)
            sum += distance (p, geometry.centre);
        // The average distance of the changed pixels estimates the ring's radius. At this size the
        // rings are 3.6 px apart (87.7 and 91.3), so a tolerance of 1 px still catches ring 1
        // sliding inwards into the place of ring 0.
        EXPECT_NEAR (sum / (double) ringOnly.size(), expectedRadius, 1.0);
    }

    // Ring 1's pixels are the same either way.
    const auto skipped = render (false, true), drawn = render (true, true);
    // Only ring 1's pixels are compared, because the two pictures rightly differ where ring 0 is
    // drawn in one of them.
    for (const auto p : differingPixels (render (false, true), render (false, false)))
        EXPECT_EQ (skipped.getPixelAt (p.x, p.y), drawn.getPixelAt (p.x, p.y));
}

TEST (KnobDrawing, RingColourFallsBackToTheSourceColour)
{
    // Four kinds of colour source are compared: the route's own colour, the knob's source colour
    // when the route has none, a different route colour, and no colour at all. The fifth knob
    // spells out the default to pin its value.
    KnobRender explicitColour, fallback, otherColour, defaulted, purple;
    for (auto* r : { &explicitColour, &fallback, &otherColour, &defaulted, &purple })
    {
        setModulation (*r, 0.5, 0.4, 0.6);
        r->set (props::modRouteCount, 1);
        setRing (*r, 0, 0.2, 0.7);
    }
    for (auto* r : { &explicitColour, &fallback, &otherColour })
        r->set (props::modSourceArgb, (int) 0xffff8000u);
    explicitColour.set (props::modRouteSourceArgb (0), (int) 0xffff8000u);
    // A property that is present but void must behave like a missing one, so this ring takes the
    // source colour.
    fallback.set (props::modRouteSourceArgb (0), juce::var());
    otherColour.set (props::modRouteSourceArgb (0), (int) 0xff00ff00u);
    // Only the RGB of a colour counts.
    purple.set (props::modSourceArgb, (int) 0x10b867ffu);

    EXPECT_TRUE (identical (explicitColour.draw (0.5f), fallback.draw (0.5f)));
    EXPECT_FALSE (identical (explicitColour.draw (0.5f), otherColour.draw (0.5f)));
    // The alpha of 0x10 is ignored and the RGB b867ff equals the built-in default. If the alpha
    // were used, this ring would be almost invisible.
    EXPECT_TRUE (identical (defaulted.draw (0.5f), purple.draw (0.5f)));
}

TEST (KnobDrawing, BadgesOnlyOnLargeKnobsAndForVisibleAmounts)
{
    // Only the amount and the size vary, while the ring's ends stay fixed. Any difference between
    // two renders of one size therefore comes from the badge.
    auto render = [] (int size, double amount)
    {
        KnobRender r;
        r.size = size;
        setModulation (r, 0.5, 0.4, 0.6);
        r.set (props::modRouteCount, 1);
        setRing (r, 0, 0.1, 0.3);
        r.set (props::modRouteAmount (0), amount);
        return r.draw (0.5f);
    };

    EXPECT_FALSE (identical (render (200, 0.5), render (200, 0.0)));
    // 0.004 rounds to 0%, so its badge text is empty and the picture equals that of a zero amount.
    EXPECT_TRUE (identical (render (200, 0.004), render (200, 0.0)));
    // 70 px: R = 25.84, below 29.
    EXPECT_LT (knobGeometry (0, 0, 70, 70).radius, kelo::ui::minimumBadgeKnobRadius);
    EXPECT_TRUE (identical (render (70, 1.0), render (70, 0.0)));
}

TEST (KnobDrawing, PreviewAloneAddsOnlyTheTargetDotAtTheDrawnValue)
{
    // No preview target is set here, so the dot has to fall back to the value being drawn.
    KnobRender plain, preview;
    preview.set (props::modPreviewActive, true);

    const auto value = 0.3f;
    const auto added = differingPixels (preview.draw (value), plain.draw (value));
    ASSERT_FALSE (added.empty());

    const auto k = plain.geometry();
    // The dot sits 8.6 px outside the track at the angle of 0.3. Its radius is 3.2, and the check
    // below allows one more pixel for the soft edge.
    const auto dot = k.pointAt (kelo::ui::angleOf (value, standardStart, standardEnd), k.trackRadius + 8.6f);
    for (const auto p : added)
        EXPECT_LE (distance (p, dot), 3.2f + 1.0f) << p.x << ", " << p.y;

    // A false flag shows nothing.
    KnobRender off;
    off.set (props::modPreviewActive, false);
    // The target is placed well away from the drawn value, so a dot shown despite the false flag
    // could not go unnoticed.
    off.set (props::modPreviewTo, 0.9);
    EXPECT_TRUE (identical (off.draw (value), plain.draw (value)));
}

TEST (KnobDrawing, DisabledKnobDimsItsTranslucentLayersOnly)
{
    KnobRender enabled, disabled;
    disabled.slider.setEnabled (false);
    const auto on = enabled.draw (0.7f), off = disabled.draw (0.7f);
    const auto k = enabled.geometry();
    const auto R = k.radius;

    // The loop tests pixels only inside two bands and could pass without testing any. The counters
    // prove that both bands held a fair number of pixels.
    int faceChecked = 0, bodyChecked = 0;
    for (int y = 0; y < enabled.size; ++y)
        for (int x = 0; x < enabled.size; ++x)
        {
            const auto r = distance ({ x, y }, k.centre);
            // The face's gradient between its tinted disc (0.66 R) and its outline (0.8 R).
            if (r > 0.68f * R && r < 0.78f * R)
            {
                // The face must match exactly, so dimming may not be applied to the knob as a
                // whole: only the translucent layers are allowed to fade.
                EXPECT_EQ (on.getPixelAt (x, y), off.getPixelAt (x, y)) << x << ", " << y;
                ++faceChecked;
            }
            // The body stays opaque, under a lighter shadow.
            if (r > 0.82f * R && r < k.trackRadius - 8.6f)
            {
                EXPECT_EQ (off.getPixelAt (x, y).getAlpha(), 255);
                EXPECT_GE (off.getPixelAt (x, y).getBrightness(), on.getPixelAt (x, y).getBrightness());
                ++bodyChecked;
            }
        }
    EXPECT_GT (faceChecked, 1000);
    EXPECT_GT (bodyChecked, 300);

    // The halo outside the body fades to 0.45 of its alpha.
    const auto halo = juce::Point<int> { (int) k.centre.x, (int) (k.centre.y - 1.14f * R) };
    // The point lies 1.14 R above the centre, outside the body, over the transparent image. Its
    // alpha is therefore that of the halo alone, and 2 steps out of 255 allow for rounding.
    EXPECT_NEAR (off.getPixelAt (halo.x, halo.y).getAlpha(), 0.45 * on.getPixelAt (halo.x, halo.y).getAlpha(), 2.0);
    // Needed because an alpha of 0 in both pictures would satisfy the ratio above without a halo
    // being there.
    EXPECT_GT (on.getPixelAt (halo.x, halo.y).getAlpha(), 0);

    // The value arc fades too.
    const auto onArc = k.pointAt (kelo::ui::angleOf (0.35f, standardStart, standardEnd), k.trackRadius).toInt();
    // The sample is taken at 0.35, half way along the arc drawn for 0.7, so it is well inside the
    // lit part and far from the pointer.
    EXPECT_LT (off.getPixelAt (onArc.x, onArc.y).getBrightness(), on.getPixelAt (onArc.x, onArc.y).getBrightness());
}

TEST (KnobDrawing, PanDialAtCentreShowsNoOffsetArc)
{
    const auto pan = [] (KnobRender& r) { r.set (props::panKnob, true); };
    // The pan dial covers three quarters of a turn, from 3 pi/4 at the lower left to 9 pi/4 at the
    // lower right. Its middle, 3 pi/2, points straight up.
    const auto panStart = 3.0f * halfTurn / 4.0f, panEnd = 9.0f * halfTurn / 4.0f;
    const auto k = KnobRender().geometry();
    const auto inside = k.radius - 2.0f;

    // Counts accent pixels more than 9 px from the pointer's place on the track. The pointer
    // carries the accent at every value, so it has to be left out before an offset arc can be
    // recognised.
    auto outsidePointer = [&] (float value)
    {
        const auto pointer = k.pointAt (kelo::ui::angleOf (value, panStart, panEnd), k.trackRadius);
        int count = 0;
        for (const auto p : accentFootprint (pan, value, panStart, panEnd, inside))
            if (distance (p, pointer) > 9.0f)
                ++count;
        return count;
    };

    EXPECT_EQ (outsidePointer (0.5f), 0);
    // 0.5015 is off centre but within the small zone where panOffsetArc returns nothing, so the
    // drawing must agree with that rule.
    EXPECT_EQ (outsidePointer (0.5015f), 0);
    // One value on each side of the centre, since the arc runs from the value to the centre on the
    // left and from the centre to the value on the right.
    EXPECT_GT (outsidePointer (0.3f), 100);
    EXPECT_GT (outsidePointer (0.8f), 100);
}

TEST (KnobDrawing, StandardKnobAtZeroPointsStraightDown)
{
    const auto none = [] (KnobRender&) {};
    const auto k = KnobRender().geometry();

    // Between the face and the body's edge only the pointer carries the accent.
    std::vector<juce::Point<int>> ring;
    for (const auto p : accentFootprint (none, 0.0f, standardStart, standardEnd, k.radius - 2.0f))
        if (distance (p, k.centre) > 0.8f * k.radius + 1.0f)
            ring.push_back (p);
    ASSERT_FALSE (ring.empty());

    juce::Point<float> sum;
    for (const auto p : ring)
        sum += p.toFloat() + juce::Point<float> { 0.5f, 0.5f };
    const auto centroid = sum / (float) ring.size();
    // A pointer straight down is symmetrical about the vertical through the centre, so the average
    // x must match it. The y check then rules out a pointer facing up, which would be just as
    // symmetrical.
    EXPECT_NEAR (centroid.x, k.centre.x, 0.5f);
    EXPECT_GT (centroid.y, k.centre.y + 0.8f * k.radius);
    for (const auto p : ring)
        EXPECT_LE (distance (p, k.pointAt (halfTurn / 2.0f, k.trackRadius)), 9.0f);
}
