// The wizard window's own drawing: background, live guide card with the live drawing of the step
// (or the movement lanes), step visualisation and title, tab column card and progress bar.
#include "ui/wizard/SoundWizardComponent.h"

#include "core/TAVOAudioProcessor.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/WizardLanePreview.h"
#include "ui/wizard/WizardLiveSignalFlow.h"
#include "ui/wizard/WizardPaintingGeometry.h"
#include "ui/wizard/WizardTexts.h"

#include <cmath>
#include <optional>

namespace tavo::ui
{
namespace
{
    constexpr juce::uint32 chipBase = 0xff182832;
    constexpr juce::uint32 chipText = 0xffe8eef2;

    // Bold text in this file gets its font here, so a change of typeface reaches the lane chips,
    // the card's caption and the step title together.
    juce::Font boldFont (float height) { return kelo::ui::makeFont ("Avenir Next", height, juce::Font::bold); }

    // A one-pixel stroke is centred on its path, so half a pixel of inset on each side keeps the
    // outline inside the filled rectangle and on whole pixels. A rectangle under one pixel wide or
    // high gives a zero size instead of a negative one.
    juce::Rectangle<float> roundedFrame (juce::Rectangle<float> r)
    {
        return { r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f), juce::jmax (r.getHeight() - 1.0f, 0.0f) };
    }

    void drawLaneChip (juce::Graphics& g, const juce::String& label, bool sourceSide, juce::Rectangle<float> chip,
                       juce::Colour laneColour, float level)
    {
        // Only a source chip's fill follows the level; the destination chip's fill, outline and
        // text stay the same while the value moves.
        g.setColour (wizardLaneChipFill (laneColour, level, sourceSide));
        g.fillRoundedRectangle (chip, 8.0f);
        // The cast picks JUCE's 0 to 255 overload of withAlpha; the float overload expects 0 to 1,
        // and a plain int would be ambiguous between the two.
        g.setColour (laneColour.withAlpha ((juce::uint8) (sourceSide ? 0xeb : 0x9e)));
        g.drawRoundedRectangle (chip, 8.0f, sourceSide ? 1.5f : 1.0f);
        g.setColour (juce::Colour (chipText));
        g.setFont (boldFont (11.0f));
        // Long names wrap to at most two lines inside a 5 px margin.
        g.drawFittedText (label, chip.toNearestInt().reduced (5), juce::Justification::centred, 2);
    }

    // Draws from back to front: line and arrow, then the two chips, then the dot on top. Positions
    // and strengths come from wizardLaneGeometry, so a layout change belongs there and not here.
    void drawMovementLane (juce::Graphics& g, float liveValue, int source, int destination, juce::Colour laneColour,
                           juce::Rectangle<float> lane)
    {
        const auto geometry = wizardLaneGeometry (lane, liveValue);

        g.setColour (laneColour.withAlpha (geometry.lineAlpha));
        g.drawLine (geometry.line, 2.0f);
        // The line ends at the destination chip's left edge, so the arrow's tip touches that chip
        // and its two strokes reach back 8 px and 5 px up and down.
        const float rx = geometry.line.getEndX(), cy = geometry.line.getEndY();
        juce::Path arrow;
        arrow.startNewSubPath (rx - 8.0f, cy - 5.0f);
        arrow.lineTo (rx, cy);
        arrow.lineTo (rx - 8.0f, cy + 5.0f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

        drawLaneChip (g, wizardLaneSourceName (source), true, geometry.sourceChip, laneColour, geometry.level);
        drawLaneChip (g, wizardDestinationName (destination), false, geometry.destinationChip, laneColour, geometry.level);

        g.setColour (laneColour);
        g.fillEllipse (juce::Rectangle<float> (6.0f, 6.0f).withCentre (geometry.dotCentre));
    }
} // namespace

//==============================================================================
WizardLiveCardLayout wizardLiveCardLayout (juce::Rectangle<int> card) noexcept
{
    // Hands out the height from top to bottom: each section takes its wanted size or whatever is
    // left, so a low card loses the title first, then the visualisation. A 400 px card leaves a =
    // 364: caption 22, gap 10, live area 160, gap 6, strip 96, gap 12, title 24. A 200 px card
    // leaves a = 164, so the live area shrinks to 132 and the strip and title get no height.
    const auto p = card.toFloat();
    const float x = p.getX(), y = p.getY();
    // The 36 is an 18 px margin on both sides; the limit at zero keeps a tiny card from giving
    // negative sizes further down.
    const float iw = juce::jmax (p.getWidth() - 36.0f, 0.0f);
    const float a = juce::jmax (p.getHeight() - 36.0f, 0.0f);
    const float c = juce::jmin (a, 22.0f);
    const float g1 = juce::jmin (a - c, 10.0f);
    const float y1 = y + 18.0f + c + g1;
    const float lh = juce::jmin (a - c - g1, 160.0f);
    const float g2 = juce::jmin (a - c - g1 - lh, 6.0f);
    const float y2 = y1 + lh + g2;
    const float r = a - c - g1 - lh - g2;
    const float vh = juce::jmin (r, 96.0f);
    const float g3 = juce::jmin (r - vh, 12.0f);

    WizardLiveCardLayout layout;
    layout.caption = { x + 18.0f, y + 18.0f, iw, c };
    layout.liveArea = { x + 18.0f, y1, iw, lh };
    // The lanes share the live area, set in by 10 px at the sides and 12 px above and below, so a
    // full 160 px area gives 136 px of lane height.
    layout.laneArea = { x + 28.0f, y1 + 12.0f, juce::jmax (iw - 20.0f, 0.0f), juce::jmax (lh - 24.0f, 0.0f) };
    layout.visualisation = { x + 20.0f, y2 + 2.0f, juce::jmax (iw - 4.0f, 0.0f), juce::jmax (vh - 4.0f, 0.0f) };
    layout.stepTitle = { x + 18.0f, y2 + vh + g3, iw, juce::jmin (r - vh - g3, 24.0f) };
    return layout;
}

juce::Rectangle<int> wizardOpaqueInside (juce::Rectangle<float> box, float cornerRadius) noexcept
{
    // A whole pixel more than the corners, so that no edge pixel's partial cover is counted.
    const auto inside = box.reduced (cornerRadius + 1.0f);
    // Rounding up at the left and top and down at the right and bottom keeps only fully covered
    // pixels. A box from 20.5 to 320 with radius 6 shrinks by 7 to 27.5 to 313, which gives pixels
    // 28 up to 313.
    const int left = (int) std::ceil (inside.getX()), top = (int) std::ceil (inside.getY());
    const int right = (int) std::floor (inside.getRight()), bottom = (int) std::floor (inside.getBottom());
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

juce::Rectangle<int> wizardLiveCardRepaintArea (juce::Rectangle<int> card) noexcept
{
    // Rounding up keeps the title's last, partly covered pixel row in the area. With a 400 px card
    // the title ends 348 px below the card's top, so the lowest 52 px are left out. In a card
    // under 18 px high the title's position falls below the card, and the limit pulls it back to
    // the card's bottom.
    const auto titleBottom = (int) std::ceil (wizardLiveCardLayout (card).stepTitle.getBottom());
    return card.withBottom (juce::jlimit (card.getY(), card.getBottom(), titleBottom));
}

WizardMovementLanes wizardMovementLanes (bool advanced, juce::Rectangle<float> laneArea) noexcept
{
    const float lx = laneArea.getX(), ly = laneArea.getY(), lw = laneArea.getWidth(), la = laneArea.getHeight();
    WizardMovementLanes lanes;
    if (advanced)
    {
        // Each lane gives up 3 px above and below, which leaves a 6 px gap between the two. A 136
        // px area gives two 62 px lanes, starting at 3 and 71.
        const float half = la / 2.0f;
        lanes.lanes[0] = { 0, juce::Colour (wizardLaneOneColour), { lx, ly + 3.0f, lw, juce::jmax (half - 6.0f, 0.0f) } };
        lanes.lanes[1] = { 1, juce::Colour (wizardLaneTwoColour), { lx, ly + half + 3.0f, lw, juce::jmax (la - half - 6.0f, 0.0f) } };
        lanes.count = 2;
    }
    else
    {
        // The single lane is centred by 26 px above and below: a 136 px area gives an 84 px lane.
        lanes.lanes[0] = { 0, juce::Colour (wizardLaneOneColour), { lx, ly + 26.0f, lw, juce::jmax (la - 52.0f, 0.0f) } };
        lanes.count = 1;
    }
    return lanes;
}

WizardLaneGeometry wizardLaneGeometry (juce::Rectangle<float> lane, float liveValue) noexcept
{
    const float x = lane.getX(), y = lane.getY(), w = lane.getWidth(), h = lane.getHeight();
    WizardLaneGeometry geometry;
    // The sign is dropped, so -0.5 and 0.5 look the same, and values beyond 1 count as 1. NaN and
    // infinity become 0, which keeps them out of the alpha, the colour blend and the dot's
    // position.
    geometry.level = std::isfinite (liveValue) ? juce::jmin (std::abs (liveValue), 1.0f) : 0.0f;

    // The source side takes its width first, then the destination side; the dot's span is what
    // remains and shrinks to zero in a lane of 242 px or less.
    const float left = juce::jmin (w, 116.0f);
    const float right = juce::jmin (w - left, 126.0f);
    const float span = w - left - right;
    const float chipHeight = juce::jmax (h - 16.0f, 0.0f);
    const float rx = x + w - right + 4.0f;
    const float cy = y + h / 2.0f;

    geometry.sourceChip = { x + 4.0f, y + 8.0f, juce::jmax (left - 8.0f, 0.0f), chipHeight };
    geometry.destinationChip = { rx, y + 8.0f, juce::jmax (right - 8.0f, 0.0f), chipHeight };
    geometry.line = { geometry.sourceChip.getRight(), cy, rx, cy };
    geometry.lineAlpha = 0.28f + 0.55f * geometry.level;
    // In a 400 px lane the span is 400 - 116 - 126 = 158, so the dot sits at 195 at rest and near
    // 220 at level 1. A negative value moves it right as well, because the level has no sign.
    geometry.dotCentre = { x + left + span * (0.5f + 0.16f * geometry.level), cy };
    return geometry;
}

juce::Colour wizardLaneChipFill (juce::Colour laneColour, float level, bool sourceSide) noexcept
{
    // A share of 0 is the plain base colour and 1 the lane colour, so the source side runs from
    // 0.14 at rest to 0.38 at full level.
    return juce::Colour (chipBase).interpolatedWith (laneColour, sourceSide ? 0.14f + 0.24f * level : 0.1f);
}

float wizardProgressFraction (int stepIndex, int stepCount) noexcept
{
    // Guards the division below while there are no steps.
    if (stepCount <= 0)
        return 0.0f;
    // The index counts from zero, so the first of 12 steps already shows 1/12 and the last shows a
    // full bar. The casts avoid an integer division, which would give 0 until the last step.
    return juce::jlimit (0.0f, 1.0f, (float) (stepIndex + 1) / (float) stepCount);
}

//==============================================================================
juce::Rectangle<int> SoundWizardComponent::liveCardArea() const
{
    // An empty result tells the callers that there is no card to repaint or to keep a picture of.
    if (livePanelBounds.isEmpty())
        return {};
    return wizardLiveCardRepaintArea (livePanelBounds).getIntersection (getLocalBounds());
}

// Draws the window's background, its border, and the live card's fill, frame and caption, none of
// which depend on the live values. paint calls it both for the kept picture and directly, so it
// has to give the same result in both: anything that changes with the step or a live value belongs
// in paintLiveCard.
void SoundWizardComponent::paintStillBackground (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    {
        // The live guide card's opaque fill covers its inside (all but the rounded corners), so
        // the background's gradient is not filled there first.
        juce::Graphics::ScopedSaveState outsideCard (g);
        // The 8 px margin is wider than the card's 7 px corner radius, so the gradient still shows
        // behind the rounded corners. At 16 px or less in either direction nothing would be left
        // to exclude.
        if (livePanelBounds.getWidth() > 16 && livePanelBounds.getHeight() > 16)
            g.excludeClipRegion (livePanelBounds.reduced (8));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101820), 0.0f, 0.0f, juce::Colour (0xff070c12), w, h, false));
        g.fillRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 8.0f);
    }
    g.setColour (juce::Colour (0xff2f4453));
    // Centred 0.8 px in, the stroke covers 0.3 to 1.3 px from the window's edge and so lies over
    // the edge of the fill at 0.5 px.
    g.drawRoundedRectangle (0.8f, 0.8f, juce::jmax (w - 1.6f, 0.0f), juce::jmax (h - 1.6f, 0.0f), 8.0f, 1.0f);

    if (! livePanelBounds.isEmpty())
    {
        const auto p = livePanelBounds.toFloat();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff16232d), p.getX(), p.getY(), juce::Colour (0xff0d151d),
                                                 p.getRight(), p.getBottom(), false));
        g.fillRoundedRectangle (p, 7.0f);
        g.setColour (juce::Colour (0xff314b5d));
        g.drawRoundedRectangle (roundedFrame (p), 7.0f, 1.0f);

        g.setColour (juce::Colour (0xff94a3ae));
        g.setFont (boldFont (13.0f));
        g.drawText ("Live guide", wizardLiveCardLayout (livePanelBounds).caption, juce::Justification::centredLeft, true);
    }
}

// Returns one entry per moving part, with its area and a key built from what it draws. With a null
// graphics context nothing is drawn and only the list is made. Both ways have to go through the
// same steps in the same order, so that the two lists can be compared: scene parts or lanes first,
// then the visualisation strip, then the title.
std::vector<LiveCardPart> SoundWizardComponent::paintLiveCard (juce::Graphics* g)
{
    std::vector<LiveCardPart> parts;
    if (livePanelBounds.isEmpty())
        return parts;

    // Each part is drawn in its own area (drawInLiveCardPart), and not at all outside the clip.
    const auto layout = wizardLiveCardLayout (livePanelBounds);
    // An index outside the list gives an empty name, which takes the signal-flow branch below and
    // draws an empty title.
    const auto stepName = juce::isPositiveAndBelow (stepIndex, stepNames.size()) ? stepNames[stepIndex] : juce::String();
    if (stepName != "Movement" && stepName != "Modulators")
    {
        const auto live = layout.liveArea;
        const auto scene = buildLiveFlowScene (gatherLiveFlowContext (*this), stepName, live);
        // The parts are filled in before the drawing, which receives the same list; at this point
        // it holds the scene's parts alone.
        addLiveFlowSceneParts (scene, animationPhase, parts);
        if (g != nullptr)
            drawLiveFlowScene (*g, scene, parts);
    }
    else
    {
        const auto lanes = wizardMovementLanes (advanced, layout.laneArea);
        for (int k = 0; k < lanes.count; ++k)
        {
            const auto& lane = lanes.lanes[(size_t) k];
            const bool first = lane.laneIndex == 0;
            const int source = first ? laneSource1 : laneSource2, destination = first ? laneDestination1 : laneDestination2;
            // The value is read once and used for both the drawing and the key, so the key
            // describes exactly what was drawn even if the source moves on meanwhile.
            const float value = readWizardLaneSource (processor, source, lane.laneIndex).value;
            // The chips, the line, its arrow and the dot all lie inside the lane.
            const auto area = liveCardPartArea (lane.bounds, 4.0f);
            if (g != nullptr)
                drawInLiveCardPart (*g, area, clipsLiveCardParts,
                                    [&] { drawMovementLane (*g, value, source, destination, lane.colour, lane.bounds); });
            // The key has to hold every input of drawMovementLane. An input added there but not
            // here could change without the lane's key showing it.
            parts.push_back ({ area, LiveCardKey().add (source).add (lane.laneIndex).add (destination).add (lane.colour)
                                         .add (lane.bounds).add (value).get() });
        }
    }

    // Wide enough for the live traces' broad strokes near the box's edge. Left out of the clip,
    // it is not drawn, only asked whether it would draw the same again.
    const auto stripArea = liveCardPartArea (layout.visualisation, 6.0f);
    std::optional<bool> stripStill;
    if (g != nullptr)
        drawInLiveCardPart (*g, stripArea, clipsLiveCardParts,
                            [&] { stripStill = drawStepVisualisation (*g, stepName, layout.visualisation); });
    // Also covers the call without a graphics context, so the flag has a value by the time the key
    // below reads it.
    if (! stripStill.has_value())
        stripStill = stepVisualisationIsStill (stepName);
    parts.push_back ({ stripArea, stepVisualisationKey (stepName, layout.visualisation, *stripStill) });

    const auto titleArea = liveCardPartArea (layout.stepTitle, 2.0f);
    if (g != nullptr)
        drawInLiveCardPart (*g, titleArea, clipsLiveCardParts, [&]
        {
            g->setColour (juce::Colour (0xffe8eef2));
            g->setFont (boldFont (15.0f));
            g->drawText (stepName, layout.stepTitle, juce::Justification::centredLeft, true);
        });
    parts.push_back ({ titleArea, LiveCardKey().add (stepName).add (layout.stepTitle).get() });

    // What moves draws inside the moving area; the margins around the parts reach past it.
    const auto moving = liveCardMovingArea (liveCardArea());
    // Done last, after the drawing used the full areas. A part wholly outside the moving area
    // keeps its entry and key with an empty area, so the list's order does not change.
    for (auto& part : parts)
        part.area = part.area.getIntersection (moving);
    return parts;
}

void SoundWizardComponent::paint (juce::Graphics& g)
{
    // The timer repaints the parts of the live card that moved, up to 30 times a second: what
    // does not move there comes from a kept picture, drawn again only when the window or the card
    // changes size or place.
    const auto liveArea = keepsLiveCardBackdrop ? liveCardArea() : juce::Rectangle<int>();
    // With the kept picture switched off, or without a card, liveArea is empty and the direct
    // paint further down covers the whole clip.
    if (! liveArea.isEmpty() && g.clipRegionIntersects (liveArea))
    {
        // The card can move while the window keeps its size, so both rectangles are compared, and
        // both are stored after the picture is dropped.
        if (liveCardBackdropWindow != getLocalBounds() || liveCardBackdropCard != livePanelBounds)
        {
            liveCardBackdrop.invalidate();
            liveCardBackdropWindow = getLocalBounds();
            liveCardBackdropCard = livePanelBounds;
        }
        // The picture is painted whole, in the window's own coordinates and unclipped: shifted
        // or clipped, its gradients and edges round differently from a direct paint.
        juce::Graphics::ScopedSaveState inArea (g);
        // The saved state ends with this block, so the direct paint below starts again from the
        // caller's full clip.
        g.reduceClipRegion (liveArea);
        // The step visualisation's opaque box, painted below, hides the picture inside it.
        g.excludeClipRegion (wizardOpaqueInside (wizardLiveCardLayout (livePanelBounds).visualisation,
                                                 wizardStepVisualisationCornerRadius));
        // The picture only has to reach just below the live area: in a 700 px window with that
        // area ending at 400 it is 408 px high. paintStillBackground still works from the window's
        // full size, so the shorter picture does not change the gradient.
        liveCardBackdrop.draw (g, getWidth(), juce::jmin (getHeight(), liveArea.getBottom() + 8), 0, false,
                               [this] (juce::Graphics& layer) { paintStillBackground (layer); });
    }
    {
        juce::Graphics::ScopedSaveState outsideArea (g);
        if (! liveArea.isEmpty())
            g.excludeClipRegion (liveArea);
        // When the repaint lies wholly inside the live area, excluding that area leaves nothing,
        // and the gradients are not drawn a second time.
        if (! g.isClipEmpty())
            paintStillBackground (g);
    }

    // Everything the live card draws lies inside its repaint area.
    if (! livePanelBounds.isEmpty() && g.clipRegionIntersects (liveCardArea()))
        paintedLiveCardParts = recordPaintedLiveCardParts (paintedLiveCardParts, tickedLiveCardParts, paintLiveCard (&g),
                                                           g.getClipBounds());

    if (! tabColumnBounds.isEmpty())
    {
        const auto t = tabColumnBounds.toFloat();
        g.setColour (juce::Colour (0xff0d151c));
        g.fillRoundedRectangle (t, 7.0f);
        g.setColour (juce::Colour (0xff283c49));
        g.drawRoundedRectangle (roundedFrame (t), 7.0f, 1.0f);
    }

    if (! progressBarBounds.isEmpty())
    {
        const auto b = progressBarBounds.toFloat();
        g.setColour (juce::Colour (0xff1b2a34));
        g.fillRoundedRectangle (b, 2.0f);
        const float f = wizardProgressFraction (stepIndex, stepNames.size());
        g.setColour (accentColour.withAlpha ((juce::uint8) 0xeb));
        // On a 240 px bar, the third of 12 steps fills 0.25 of the width, which is 60 px.
        g.fillRoundedRectangle (b.withWidth (juce::jmax (f * b.getWidth(), 0.0f)), 2.0f);
    }
}
} // namespace tavo::ui
