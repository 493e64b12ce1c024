// The live signal-flow panel of the live guide card: gathers what the engine and the wizard hold
// now and draws the scene that WizardLiveSignalFlowScene.cpp lays out.
#include "ui/wizard/WizardLiveSignalFlow.h"
#include "ui/wizard/WizardLiveCardParts.h"

#include "core/TAVOAudioProcessor.h"
#include "engine/matrix/ModulationRoute.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/wizard/SoundWizardComponent.h"
#include "ui/wizard/WizardSliders.h"
#include "ui/wizard/WizardStepVisualisation.h"

namespace tavo::ui
{
// Takes one reading of the engine's meters, the modulation snapshot and the wizard's settings, has
// a scene laid out from it and draws that scene. The whole panel and the routes-only view start
// from the same gathering step. The panel pairs its scene with a list of parts and draws strictly
// in the list's order, so a piece can be skipped or clipped by its own area. Areas and drawing
// both depend on the wizard's animation phase, which must not change between them. The assertion
// ties the source loop below to the engine's number of sources.
static_assert (liveFlowSourceCount == numModulationSources);

namespace
{
juce::Font panelFont (float height) { return kelo::ui::makeFont ("Avenir Next", height, juce::Font::bold); }

// fillEllipse wants the top left corner, so half the diameter comes off the centre: centre (50,
// 20) with diameter 10 starts at (45, 15).
void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    g.fillEllipse (centre.x - diameter / 2.0f, centre.y - diameter / 2.0f, diameter, diameter);
}

// Whatever varies in this drawing has to be in the morph key built by addLiveFlowSceneParts, or
// the timer will not notice that it changed. The fixed colours and sizes need no entry there.
void drawMorphMarks (juce::Graphics& g, const MorphViewMarks& marks)
{
    const auto accent = marks.accent;
    if (! marks.square())
    {
        g.setColour (accent);
        fillCircle (g, marks.marker, 10.0f);
    }
    else
    {
        if (marks.cube())
        {
            g.setColour (marks.backColour);
            g.drawRoundedRectangle (marks.back, 4.0f, 1.0f);
            const auto front = marks.frontCorners(), back = marks.backCorners();
            // Corner i in front is joined to corner i behind, so both arrays must list their
            // corners in the same order.
            for (size_t i = 0; i < front.size(); ++i)
                g.drawLine ({ front[i], back[i] }, 1.0f);
        }
        g.setColour (accent.withAlpha ((juce::uint8) 0x8a));
        g.drawRoundedRectangle (marks.front, 4.0f, 1.3f);

        // The halo reaches 9 px from the marker. With the marker on the drawing area's edge that
        // stays inside morphMargin (12 px); a diameter above 24 would not.
        g.setColour (accent.withAlpha ((juce::uint8) 0x40));
        fillCircle (g, marks.marker, 18.0f);
        g.setColour (accent);
        fillCircle (g, marks.marker, 9.0f);

        const auto corners = marks.frontCorners();
        for (size_t i = 0; i < corners.size(); ++i)
        {
            g.setColour (marks.cornerColours[i]);
            fillCircle (g, corners[i], 6.0f);
        }
    }

    // Drawn last and with an opaque fill, so the readout stays legible where it covers marks.
    g.setColour (juce::Colour (0xff13212b));
    g.fillRoundedRectangle (marks.readoutBox, 5.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0x7a));
    g.drawRoundedRectangle (marks.readoutBox, 5.0f, 1.0f);
    g.setColour (juce::Colour (0xffe8eef2));
    g.setFont (panelFont (8.0f));
    // The text keeps 4 px off the border and may wrap to four lines and be squeezed to 75% of its
    // width before it is cut short.
    g.drawFittedText (marks.readoutText, marks.readoutBox.toNearestInt().reduced (4), juce::Justification::centred, 4, 0.75f);
}
} // namespace

//==============================================================================
void drawFlowNode (juce::Graphics& g, const juce::String& title, const juce::String& caption, juce::Colour colour, float x,
                   float y, float width, float height, float level)
{
    // The level acts only through this shape. A node's key holds the same inputs and the two
    // texts, so anything new that alters the drawing belongs in addNodePart too.
    const auto shape = flowNodeShape (colour, x, y, width, height, level);
    g.setColour (shape.fill);
    g.fillRoundedRectangle (shape.card, 6.0f);
    g.setColour (shape.outlineColour);
    g.drawRoundedRectangle (shape.outline, 6.0f, shape.outlineThickness);

    g.setColour (juce::Colour (0xffe8eef2));
    g.setFont (panelFont (9.2f));
    g.drawFittedText (title, shape.titleArea, juce::Justification::centred, 1, 0.74f);
    g.setColour (shape.captionColour);
    g.setFont (panelFont (7.8f));
    g.drawFittedText (caption, shape.captionArea, juce::Justification::centred, 2, 0.62f);
}

// The readings are copied into the context, so one frame is laid out from one set of values; only
// the parameter lookup stays live.
LiveFlowContext gatherLiveFlowContext (const SoundWizardComponent& wizard)
{
    auto& processor = wizard.processor;
    LiveFlowContext context;
    const auto& meters = processor.getEngineMeters();
    auto& r = context.readings;
    // The louder channel counts: 0.2 on the left and 0.5 on the right give 0.5.
    r.inputPeak = juce::jmax (meters.inputPeakLeft.get(), meters.inputPeakRight.get());
    r.outputPeak = juce::jmax (meters.outputPeakLeft.get(), meters.outputPeakRight.get());
    r.stereoWidth = meters.stereoWidth;
    r.stereoCorrelation = meters.stereoCorrelation;
    r.limiterReductionDb = meters.limiterReductionDb;
    for (size_t i = 0; i < r.morph.size(); ++i)
        r.morph[i] = meters.morphPosition[i];
    const auto& snapshot = processor.getModulationSnapshot();
    for (int i = 0; i < liveFlowSourceCount; ++i)
        r.sources[(size_t) i] = snapshot.sourceValue (i);

    // This captures the processor by reference and reads when it is called, so the context must
    // not outlive the processor.
    context.parameter = [&p = processor] (const juce::String& id, float fallback) { return readParameterValue (p, id, fallback); };
    context.filterCount = wizard.filterCount;
    context.accent = wizard.accentColour;
    const char* const morphIds[] { "morph", "morphY", "morphZ" };
    // The loop runs over shownMorph but indexes morphIds, so shownMorph may hold no more than
    // three entries.
    for (size_t i = 0; i < context.shownMorph.size(); ++i)
        context.shownMorph[i] = wizard.wizardParameterValue (morphIds[i], readParameterValue (processor, morphIds[i], 0.0f));
    // The slots' weights as slotMorphWeight gives them, from these three readings rather than
    // three more lookups per slot.
    const auto axis = [&context] (size_t i) { return juce::jlimit (0.0f, 1.0f, context.shownMorph[i]); };
    // All eight slots are filled whatever the filter count, which is passed on for the weights.
    // The axes are limited for the weights only: a shown position of 1.2 counts as 1 here but
    // stays 1.2 in shownMorph.
    for (int slot = 0; slot < 8; ++slot)
    {
        context.slotNames[(size_t) slot] = wizard.slotModelShortName (slot);
        context.slotWeights[(size_t) slot] = morphSlotWeight (slot, wizard.filterCount, axis (0), axis (1), axis (2));
    }
    context.sourceName = wizard.wizardSourceName();
    context.goalName = wizard.wizardGoalName();
    context.routingName = wizard.wizardRoutingName();
    return context;
}

namespace
{
// Wires and nodes in the order the view lists them, each in its part's area when `parts` (the
// items' parts, in the same order) is given; those wholly outside the clip (the timer repaints
// only the parts that moved) are not drawn at all.
void drawFlowItems (SoundWizardComponent& wizard, juce::Graphics& g, const std::vector<FlowItem>& items,
                    const LiveCardPart* parts)
{
    // One index serves both lists, so `parts` must hold at least as many entries as `items`.
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        const auto draw = [&wizard, &g, &item]
        {
            if (const auto* wire = std::get_if<FlowWireItem> (&item))
                wizard.drawFlowWire (g, wire->colour, wire->dashed, wire->start.x, wire->start.y, wire->end.x, wire->end.y,
                                     wire->level);
            else if (const auto* node = std::get_if<FlowNodeItem> (&item))
                drawFlowNode (g, node->title, node->caption, node->colour, node->area.getX(), node->area.getY(),
                              node->area.getWidth(), node->area.getHeight(), node->level);
        };
        // Without a list the area only decides whether to draw, and the clip is not narrowed. It
        // is worked out at the phase drawFlowWire uses, so a wire's moving dot is counted in.
        if (parts != nullptr)
            drawInLiveCardPart (g, parts[i].area, wizard.clipsLiveCardParts, draw);
        else if (g.clipRegionIntersects (liveFlowItemArea (item, wizard.animationPhase)))
            draw();
    }
}

void drawRoutesEmptyText (juce::Graphics& g, const LiveRoutesView& view)
{
    // The list has a part for this text even when it is empty, so only the drawing is skipped and
    // the caller still steps past the part.
    if (view.emptyText.isEmpty())
        return;
    g.setColour (juce::Colour (0xff94a3ae));
    g.setFont (panelFont (10.0f));
    g.drawFittedText (view.emptyText, view.emptyTextArea, juce::Justification::centred, 3, 0.78f);
}

void drawStatusLine (juce::Graphics& g, const LiveStatusLine& status)
{
    g.setColour (status.colour);
    g.fillEllipse (status.dot);
    g.setFont (panelFont (7.8f));
    g.drawFittedText (status.text, status.textArea, juce::Justification::centredLeft, 1, 0.72f);
}
} // namespace

void SoundWizardComponent::drawLiveSignalFlow (juce::Graphics& g, const juce::String& stepName, float x, float y,
                                               float width, float height)
{
    drawLiveFlowScene (g, buildLiveFlowScene (gatherLiveFlowContext (*this), stepName, { x, y, width, height }));
}

// For callers that hold only a scene: the parts are made at the current animation phase, the one
// the wires are drawn at.
void SoundWizardComponent::drawLiveFlowScene (juce::Graphics& g, const LiveFlowScene& scene)
{
    std::vector<LiveCardPart> parts;
    addLiveFlowSceneParts (scene, animationPhase, parts);
    drawLiveFlowScene (g, scene, parts);
}

// Only the number of parts is checked, so the list must come from this very scene at the current
// phase; stale areas would skip or cut off drawings.
void SoundWizardComponent::drawLiveFlowScene (juce::Graphics& g, const LiveFlowScene& scene,
                                              const std::vector<LiveCardPart>& sceneParts)
{
    // The parts come in drawing order: the title, the routes' items and empty text, the items,
    // the morph marks and the status line.
    const auto routeItems = scene.routes.has_value() ? scene.routes->items.size() + 1 : 0;
    // Two route items, five other items and a morph give 1 + 3 + 5 + 1 + 1 = 11; with neither
    // routes nor morph it is 1 + 5 + 1 = 7.
    const auto expected = 1 + routeItems + scene.items.size() + (scene.morph.has_value() ? 1 : 0) + 1;
    jassert (sceneParts.size() == expected);
    // Where jassert is compiled out this still stops the cursor from running past the list or
    // using another piece's area.
    if (sceneParts.size() != expected)
        return;
    const auto* part = sceneParts.data();
    // The cursor moves on even when the clip misses the area and nothing is drawn, which keeps
    // later pieces on their own parts.
    const auto inNextPart = [this, &g, &part] (auto&& draw) { drawInLiveCardPart (g, (part++)->area, clipsLiveCardParts, draw); };

    inNextPart ([&]
    {
        g.setColour (juce::Colour (0xb894a3ae));
        g.setFont (panelFont (7.8f));
        g.drawText (scene.title, scene.titleArea, juce::Justification::centredLeft, true);
    });

    // The routes are those of drawLiveModulationRoutes, laid out from the same reading of the
    // engine as the rest of this frame.
    if (scene.routes.has_value())
    {
        drawFlowItems (*this, g, scene.routes->items, part);
        // drawFlowItems gets a copy of the pointer, so the cursor is moved here, on to the empty
        // text's part.
        part += scene.routes->items.size();
        inNextPart ([&] { drawRoutesEmptyText (g, *scene.routes); });
    }
    drawFlowItems (*this, g, scene.items, part);
    part += scene.items.size();
    // A scene without a morph has no part for it, so the cursor must stay where it is for the
    // status line.
    if (scene.morph.has_value())
        inNextPart ([&] { drawMorphMarks (g, *scene.morph); });
    inNextPart ([&] { drawStatusLine (g, scene.status); });
}

// Takes its own reading and passes no parts, so each item is tested against the clip by its own
// area.
void SoundWizardComponent::drawLiveModulationRoutes (juce::Graphics& g, float x, float y, float width, float height)
{
    const auto view = buildLiveRoutesView (gatherLiveFlowContext (*this), { x, y, width, height });
    drawFlowItems (*this, g, view.items, nullptr);
    drawRoutesEmptyText (g, view);
}

void SoundWizardComponent::drawFlowWire (juce::Graphics& g, juce::Colour colour, bool dashed, float x1, float y1, float x2,
                                         float y2, float level)
{
    // The same function with the same inputs gives the wire its part's area, so the drawing and
    // the area agree as long as both use one phase.
    const auto shape = flowWireShape (colour, dashed, { x1, y1 }, { x2, y2 }, level, animationPhase);
    g.setColour (shape.colour);
    for (const auto& stroke : shape.strokes)
        g.drawLine (stroke, shape.thickness);
    if (shape.arrowhead.has_value())
    {
        const auto& a = *shape.arrowhead;
        juce::Path head;
        head.addTriangle (a[0], a[1], a[2]);
        g.fillPath (head);
    }
    // Drawn after the line and arrowhead, so the dot lies on top of them.
    if (shape.dotCentre.has_value())
    {
        g.setColour (shape.dotColour);
        fillCircle (g, *shape.dotCentre, FlowWireShape::dotDiameter);
    }
}

juce::String SoundWizardComponent::slotModelShortName (int slot) const
{
    // An index outside the array takes the nearest slot: -1 reads slot 0 and 9 reads slot 7.
    return modelShortName (slotModels[(size_t) juce::jlimit (0, 7, slot)]);
}
} // namespace tavo::ui
