/*
 * Handles a modulation source being dragged onto the editor's controls, from hover to drop. Enter
 * and move events look up the uncovered control under the pointer, turn the pointer's x position
 * on it into an amount, and search for the route a drop would write. The result lives in
 * dropPreview: updateDropPreview fills it, paintOverChildren draws from it, and itemDropped falls
 * back on it when its own look-up finds nothing. Routes are written only on the drop, and
 * clearModulationPreview ends the preview on exit and on drop.
 */
#include "ui/editor/SourceDrop.h"

#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/ModSourceDragDescription.h"
#include "ui/editor/modulation/ModulationPreviewKnobs.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/SourcePolarity.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ModulationNameTables.h"

#include <cmath>

// A modulation source dragged over the editor: the control under the pointer shows the range a
// route would give and a label says what the drop would write; the drop writes it.
namespace tavo::ui
{
// Prefers the name carried in the drag text: "7|Wobble" gives "Wobble", while "7|" has nothing
// after the bar and falls through to the number.
juce::String dropSourceName (const juce::String& description, int source)
{
    const auto text = description.trim();
    if (text.containsChar ('|'))
        if (const auto named = text.fromFirstOccurrenceOf ("|", false, false).trim(); named.isNotEmpty())
            return named;
    if (source <= 0)
        return {};
    // A number beyond the table is held at its last entry instead of reading outside it.
    return kelo::ui::modulationSourceNames[juce::jmin (source, kelo::ui::modulationSourceNames.size() - 1)];
}

juce::String dropPreviewTitle (const juce::String& sourceName, int source, const juce::String& destinationName)
{
    const auto& names = kelo::ui::modulationSourceNames;
    // Unlike dropSourceName, this also accepts 0 and negative numbers, which land on the table's
    // first entry.
    const auto name = sourceName.isNotEmpty() ? sourceName : names[juce::jlimit (0, names.size() - 1, source)];
    return name + " -> " + destinationName;
}

juce::String dropPreviewDetail (bool hasAmount, float amount, DropRoutePiece piece, int route)
{
    juce::String text;
    if (hasAmount)
    {
        // An amount of 0.334 shows as "+33%" and -0.334 as "-33%", with the minus coming from the
        // number itself; anything that rounds to 0 gets no sign.
        const auto percent = std::lround ((double) amount * 100.0);   // halves away from zero
        text << "Amount " << (percent > 0 ? "+" : "") << juce::String ((int) percent) << "%";
    }
    switch (piece)
    {
        case DropRoutePiece::newRoute:    text << "  |  New Route #" << route; break;
        case DropRoutePiece::updateRoute: text << "  |  Update Route #" << route; break;
        case DropRoutePiece::noFreeRoute: text << "  |  No free route"; break;
        case DropRoutePiece::none:        break;
    }
    return text;
}

// Compares with what is on screen, not with the previous look-up, so a slow drag still adds up to
// an update: with 0.330 showing, 0.334 changes nothing and 0.336 does.
bool showsSameDropPreview (const DropPreviewState& preview, const DropPreviewLookup& found)
{
    return found.parameterId == preview.previewParameterId && found.bounds == preview.previewBounds
           && found.hasAmount == preview.previewHasAmount && found.source == preview.previewSourceIndex
           && found.route == preview.previewRouteNumber && found.isNew == preview.previewIsNewRoute
           && (! found.hasAmount || std::abs (found.amount - preview.previewAmount) < 0.005f);
}

DropPreviewLabel dropPreviewLabel (const DropPreviewState& preview, bool destinationKnown)
{
    // A route number of -1 alone cannot tell a missing source, a control that is no destination
    // and a full route list apart. Only a valid source over a known destination leaves the full
    // list as the reason.
    auto piece = DropRoutePiece::none;
    if (preview.previewRouteNumber > 0)
        piece = preview.previewIsNewRoute ? DropRoutePiece::newRoute : DropRoutePiece::updateRoute;
    else if (preview.previewSourceIndex > 0 && destinationKnown)
        piece = DropRoutePiece::noFreeRoute;
    return { dropPreviewTitle (preview.previewSourceName, preview.previewSourceIndex, preview.previewDestinationName),
             dropPreviewDetail (preview.previewHasAmount, preview.previewAmount, piece, preview.previewRouteNumber) };
}
} // namespace tavo::ui

namespace
{
// The envelopes only rise, but their drop amount is signed like a bipolar source's.
bool dropsTwoSided (const juce::AudioProcessorValueTreeState& state, int source)
{
    // Sources 4 to 6 are two-sided here whatever isUnipolarSource answers.
    return ! tavo::ui::isUnipolarSource (state, source) || (source >= 4 && source <= 6);
}

struct DropRoute
{
    // -1 stands for no route; real routes count from 1, and isNew means something only with one of
    // those.
    int route = -1;
    bool isNew = false;
};

// The route a drop would write: the enabled one already joining source and destination, else the
// first free one; none when all 48 are in use by others.
DropRoute routeForDrop (const juce::AudioProcessorValueTreeState& state, int source, int destination)
{
    // Index 0 or below means no source or no destination, so neither search runs for it.
    if (source <= 0 || destination <= 0)
        return {};
    // Looking for a joining route first makes a repeated drop of the same source update that route
    // instead of using up another one. The helper takes the destination before the source.
    if (const auto joined = tavo::ui::findRouteForDestination (state, destination, source); joined >= 1)
        return { joined, false };
    if (const auto free = tavo::ui::findFreeModRoute (state); free >= 1)
        return { free, true };
    return {};
}
} // namespace

bool TAVOAudioProcessorEditor::isInterestedInDragSource (const SourceDetails& details)
{
    // JUCE sends the enter, move, exit and drop calls only to a target that answers true here, so
    // a drag without a source number above 0 does not reach them.
    return tavo::ui::parseModSourceDescription (details) > 0;
}

void TAVOAudioProcessorEditor::itemDragEnter (const SourceDetails& details)
{
    // This also clears the drop preview, so it has to run before the new preview is built.
    dismissInlineAssignment();
    updateDropPreview (details);
}

void TAVOAudioProcessorEditor::itemDragMove (const SourceDetails& details)
{
    updateDropPreview (details);
}

void TAVOAudioProcessorEditor::itemDragExit (const SourceDetails&)
{
    clearModulationPreview();
}

// A control under a layer in front of it (the rack overlay, a popup) is no target; a control of
// that layer at the same point is.
tavo::ui::ModulationDropTarget TAVOAudioProcessorEditor::uncoveredDropTarget (tavo::ui::ModulationDropTarget target)
{
    // A miss goes back untouched. Otherwise id, bounds and name are all replaced by those of the
    // uncovered control, and an empty id then means no target; the position stays the pointer's.
    if (target.parameterId.isEmpty())
        return target;
    juce::Rectangle<int> bounds;
    juce::String name;
    target.parameterId = findUncoveredControlAt (target.position, bounds, name);
    target.bounds = bounds;
    target.displayName = name;
    return target;
}

void TAVOAudioProcessorEditor::updateDropPreview (const SourceDetails& details)
{
    const auto source = tavo::ui::parseModSourceDescription (details);
    const auto sourceName = tavo::ui::dropSourceName (details.description.toString(), source);
    const auto target = uncoveredDropTarget (findModulationDropTarget (details));

    const auto hasAmount = target.parameterId.isNotEmpty();
    const auto amount = hasAmount ? tavo::ui::dropPositionAmount (target.bounds, (float) target.position.x,
                                                                  dropsTwoSided (parameterState, source))
                                  : 0.0f;
    const auto route = routeForDrop (parameterState, source, destinationIndexForParameter (target.parameterId));

    auto& preview = dropPreview;
    // A move that changes nothing visible ends here, sparing the knob update and the repaint.
    if (tavo::ui::showsSameDropPreview (preview, { target.parameterId, target.bounds, hasAmount, amount, source, route.route,
                                                   route.isNew }))
        return;

    // Has to be taken before the bounds are overwritten, or the frame around the previous control
    // would not be repainted away.
    const auto oldArea = tavo::ui::previewHighlightArea (preview.previewBounds, getLocalBounds());
    preview.previewParameterId = target.parameterId;
    preview.previewDestinationName = target.displayName;
    preview.previewBounds = target.bounds;
    preview.previewAmount = amount;
    preview.previewHasAmount = hasAmount;
    preview.previewSourceIndex = source;
    preview.previewSourceName = sourceName;
    preview.previewRouteNumber = route.route;
    preview.previewIsNewRoute = route.isNew;

    updateModulationPreview (target.parameterId, hasAmount, amount);

    const auto newArea = tavo::ui::previewHighlightArea (preview.previewBounds, getLocalBounds());
    // Entering or leaving a control has just one non-empty area and repaints that; going from
    // control to control repaints the union, so the old frame goes as the new one appears.
    if (oldArea.isEmpty() != newArea.isEmpty())
        repaint (oldArea.isEmpty() ? newArea : oldArea);
    else if (! oldArea.isEmpty())
        repaint (oldArea.getUnion (newArea));
}

void TAVOAudioProcessorEditor::itemDropped (const SourceDetails& details)
{
    const auto source = tavo::ui::parseModSourceDescription (details);
    auto target = uncoveredDropTarget (findModulationDropTarget (details));
    auto amount = 0.0f;
    auto explicitAmount = false;

    // A drop whose own look-up misses lands where the preview was.
    if (target.parameterId.isEmpty() && dropPreview.previewParameterId.isNotEmpty())
    {
        // The shown values are copied out here because clearModulationPreview below forgets them.
        // The amount is the one that was showing; it is not worked out again from the centre
        // point.
        const auto& preview = dropPreview;
        target.parameterId = preview.previewParameterId;
        target.bounds = preview.previewBounds;
        target.displayName = preview.previewDestinationName;
        target.position = { preview.previewBounds.getX() + preview.previewBounds.getWidth() / 2,
                            preview.previewBounds.getY() + preview.previewBounds.getHeight() / 2 };
        explicitAmount = preview.previewHasAmount;
        amount = explicitAmount ? preview.previewAmount : 0.0f;
    }
    else if (target.parameterId.isNotEmpty())
    {
        // Uses the preview's calculation but the release point, so a last movement too small to
        // update the preview still counts.
        amount = tavo::ui::dropPositionAmount (target.bounds, (float) target.position.x, dropsTwoSided (parameterState, source));
        explicitAmount = true;
    }

    // Runs whether or not a route gets written, so a drop that hits nothing leaves no frame
    // behind.
    clearModulationPreview();

    if (source > 0 && target.parameterId.isNotEmpty())
        assignModulationRoute (source, target.parameterId, explicitAmount, true, amount);
}

void TAVOAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    const auto& preview = dropPreview;
    if (preview.previewParameterId.isEmpty())
        return;

    const auto area = preview.previewBounds.toFloat();
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // The frame lies 2 px outside the control and its 1.6 px stroke reaches another 0.8 px, so
    // repaints of the preview have to cover 2.8 px around the bounds.
    const juce::Rectangle<float> frame { x - 2.0f, y - 2.0f, juce::jmax (w + 4.0f, 0.0f), juce::jmax (h + 4.0f, 0.0f) };
    g.setColour (juce::Colour (0x3348d4ffu));
    g.fillRoundedRectangle (frame, 8.0f);
    g.setColour (juce::Colour (0xff9deaffu));
    g.drawRoundedRectangle (frame, 8.0f, 1.6f);

    if (preview.previewDestinationName.isNotEmpty())
    {
        const auto label = tavo::ui::dropPreviewLabel (preview, destinationIndexForParameter (preview.previewParameterId) > 0);
        const auto& title = label.title;
        const auto& detail = label.detail;

        const auto textWidth = juce::jmax (w - 12.0f, 0.0f);
        // Control height above 34 px adds no text space. At 40 px the text gets 30 px, 16 for the
        // title and 14 for the detail; at 20 px the title takes all 16 and the detail has no
        // height left.
        const auto textHeight = juce::jmax (juce::jmin (h, 34.0f) - 4.0f, 0.0f);
        const auto lineHeight = juce::jmin (textHeight, 16.0f);

        g.setFont (kelo::ui::makeFont ("Avenir Next", 11.6f, juce::Font::bold));
        g.setColour (juce::Colour (0xffc7efffu));
        g.drawText (title, juce::Rectangle<float> (x + 6.0f, y + 2.0f, textWidth, lineHeight).toNearestInt(),
                    juce::Justification::centredLeft, true);
        if (detail.isNotEmpty())
        {
            g.setFont (kelo::ui::makeFont ("Avenir Next", 10.4f, juce::Font::plain));
            g.setColour (juce::Colour (0xff9ad5f0u));
            g.drawText (detail,
                        juce::Rectangle<float> (x + 6.0f, y + 2.0f + lineHeight, textWidth, textHeight - lineHeight).toNearestInt(),
                        juce::Justification::centredLeft, true);
        }
    }

    if (preview.previewHasAmount)
    {
        // On a control 40 px wide the bar runs from x + 33 to x + 39, 1 px inside the right edge;
        // below 8 px of width it shrinks with the control.
        const auto s = juce::jmin (w, 8.0f);
        const auto barX = x + w - s + 1.0f, barY = y + 4.0f;
        const auto barWidth = juce::jmax (s - 2.0f, 0.0f), barHeight = juce::jmax (h - 8.0f, 0.0f);
        g.setColour (juce::Colour (0x3388dfffu));
        g.fillRoundedRectangle (barX, barY, barWidth, barHeight, 2.0f);
        g.setColour (juce::Colour (0x8c9deaffu));
        g.fillRect (barX, barY + barHeight * 0.5f - 0.5f, barWidth, 1.0f);
        const auto a = juce::jlimit (-1.0f, 1.0f, preview.previewAmount);
        // Maps +1 to the top, 0 to the middle line and -1 to the bottom: with a 32 px bar and an
        // amount of 0.5 the marker sits 32 * 0.5 * 0.5 = 8 px below the top.
        const auto centreY = barY + barHeight * (1.0f - a) * 0.5f;
        g.setColour (juce::Colour (0xff9deaffu));
        g.fillEllipse (barX - 1.0f, centreY - 2.5f, barWidth + 2.0f, 5.0f);
    }
}
