/*
 * Turns the matrix's route parameters into two text summaries, a list of active routes and a count
 * of how often sources and destinations are used. A scan collects the active routes, and the two
 * builders format that list without touching the parameters. The editor's refreshers first compare
 * a flat snapshot of the raw route values with the last one they saw, and scan and build only on a
 * difference. A write counter links them: the matrix refresher raises it, and the usage refresher
 * copies the matrix text when it has moved, so the copy is current in the same pass only if the
 * matrix refresher runs first.
 */
#include "ui/editor/modulation/RouteSummaries.h"

#include "core/TAVOAudioProcessor.h"
#include "parameters/ParameterPointerTables.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/editor/modulation/ClampedName.h"
#include "ui/editor/modulation/DockState.h"
#include "ui/editor/modulation/RefreshKeys.h"
#include "ui/editor/modulation/RouteAccess.h"
#include "ui/editor/modulation/RouteFields.h"
#include "ui/kelo/ModulationNameTables.h"

#include <array>
#include <cmath>

namespace tavo::ui
{
namespace
{
    juce::String sourceNameOf (int source) { return clampedName (kelo::ui::modulationSourceNames, source); }
    juce::String destinationNameOf (int destination) { return clampedName (kelo::ui::modulationDestinationNames, destination); }

    juce::String activeRoutesLine (int count) { return "Active routes: " + juce::String (count) + " / " + juce::String (numRoutes); }
} // namespace

// A route counts as active when it is switched on and its destination is at least 1; its source is
// not tested, so a route with source 0 is still listed. The result is in ascending route order.
std::vector<ActiveRoute> scanActiveRoutes (const juce::AudioProcessorValueTreeState& state)
{
    std::vector<ActiveRoute> routes;
    for (int n = 1; n <= numRoutes; ++n)
    {
        if (readPlainValue (state, routeFieldId ("modOn", n)) <= 0.5f)
            continue;
        const auto destination = (int) readPlainValue (state, routeFieldId ("modDst", n));
        if (destination < 1)
            continue;
        // Field identifiers count routes from 1 while getRouteSourceIndex takes them from 0, hence
        // n - 1.
        routes.push_back ({ n, getRouteSourceIndex (state, n - 1, false), getRouteSourceIndex (state, n - 1, true), destination,
                            readPlainValue (state, routeFieldId ("modAmount", n)) });
    }
    return routes;
}

// The key is flat, seven values per route: field 3 of the second route sits at 1 * 7 + 3 = 10. A
// change to the table's field order or to the fields the summaries read has to be matched here, or
// a moved value would no longer trigger a rebuild.
RouteSummaryKey readRouteSummaryKey (const ParameterPointerTables& tables)
{
    // The stems the summaries read come first in the table's order.
    constexpr size_t fields = 7;
    static_assert (RouteSummaryKey().size() == (size_t) numRoutes * fields);
    // A fixed number rather than NaN, because NaN never equals itself and a missing cell would
    // make every key look changed.
    constexpr float missing = -1.0e30f;

    RouteSummaryKey key;
    for (size_t route = 0; route < (size_t) numRoutes; ++route)
        for (size_t field = 0; field < fields; ++field)
        {
            const auto* cell = tables.routeParameterValues[route][field];
            // Relaxed loads are enough, as each value is only compared and no other memory depends
            // on it; a change that lands during the loop shows up in the next key.
            key[route * fields + field] = cell != nullptr ? cell->load (std::memory_order_relaxed) : missing;
        }
    return key;
}

juce::String buildActiveRoutesText (const std::vector<ActiveRoute>& routes)
{
    juce::StringArray lines;
    lines.add (activeRoutesLine ((int) routes.size()));
    lines.add ({});
    for (const auto& r : routes)
    {
        auto line = "#" + juce::String (r.route) + "  " + sourceNameOf (r.source) + " -> " + destinationNameOf (r.destination)
                    + "    Amount: " + juce::String (r.amount, 3);
        // Via 0 means none, so the part is left out.
        if (r.via != 0)
            line << "    Via: " << sourceNameOf (r.via);
        lines.add (line);
    }
    if (routes.empty())
    {
        lines.add ("No active routes yet.");
        lines.add ("Tip: Drag a modulator card onto a destination, or click \"Open Matrix Editor\".");
    }
    return lines.joinIntoString ("\n");
}

// Counts each route once under its source, its via and its destination. Numbers outside the dock's
// ranges get no line of their own, yet their routes still count in the total and the average.
juce::String buildSourceUsageText (const std::vector<ActiveRoute>& routes)
{
    // One element longer than the highest number, so source and destination numbers index directly
    // and element 0 stays unused.
    std::array<int, lastDockSource + 1> asSource {}, asVia {};
    std::array<int, lastDockDestination + 1> hits {};
    double amountSum = 0.0;
    for (const auto& r : routes)
    {
        if (r.source >= 1 && r.source <= lastDockSource)
            ++asSource[(size_t) r.source];
        if (r.via >= 1 && r.via <= lastDockSource)
            ++asVia[(size_t) r.via];
        // This test is the only guard on the index below, so it must accept nothing above
        // lastDockDestination.
        if (isDockDestination (r.destination))
            ++hits[(size_t) r.destination];
        // Magnitudes are summed so that opposite signs don't cancel: 0.5 and -0.25 average to
        // 0.375.
        amountSum += std::abs (r.amount);
    }

    juce::StringArray lines;
    lines.add (activeRoutesLine ((int) routes.size()));
    // The check also keeps the division away from zero routes.
    if (! routes.empty())
        lines.add ("Average |Amount|: " + juce::String (amountSum / (double) routes.size(), 3));
    lines.add ({});
    lines.add ("Source usage:");

    auto anySource = false;
    for (int s = 1; s <= lastDockSource; ++s)
    {
        const auto src = asSource[(size_t) s], via = asVia[(size_t) s];
        if (src == 0 && via == 0)
            continue;
        auto line = "  " + sourceNameOf (s) + "  ";
        if (src > 0)
            line << "SRC " << src;
        // The divider appears only between two counts, as in "SRC 2  |  VIA 1".
        if (src > 0 && via > 0)
            line << "  |  ";
        if (via > 0)
            line << "VIA " << via;
        lines.add (line);
        anySource = true;
    }
    if (! anySource)
        lines.add ("  No active source assignments.");

    lines.add ({});
    lines.add ("Destination hits:");
    auto anyDestination = false;
    for (int d = 1; d <= lastDockDestination; ++d)
    {
        if (hits[(size_t) d] == 0)
            continue;
        lines.add ("  " + destinationNameOf (d) + "  x" + juce::String (hits[(size_t) d]));
        anyDestination = true;
    }
    if (! anyDestination)
        lines.add ("  No destinations mapped.");
    return lines.joinIntoString ("\n");
}
} // namespace tavo::ui

namespace
{
// Periodic refreshers write a box only when its text changes, so an idle editor repaints nothing.
void setTextIfChanged (juce::TextEditor& box, const juce::String& text)
{
    if (box.getText() != text)
        box.setText (text, juce::dontSendNotification);
}
} // namespace

// Both summaries are built again only when a route field they read has moved; the usage view's
// copy of the matrix summary follows each new write of it.
void TAVOAudioProcessorEditor::refreshActiveRoutesSummary()
{
    auto& keys = refreshKeys;
    const auto key = tavo::ui::readRouteSummaryKey (processorRef.getParameterPointerTables());
    if (keys.activeRoutes == key)
        return;
    keys.activeRoutes = key;
    // Raised on each rebuild, even if the text comes out the same; the copy compares texts again
    // before it writes.
    ++keys.activeRoutesWrites;
    setTextIfChanged (matrixPage.summaryBox, tavo::ui::buildActiveRoutesText (tavo::ui::scanActiveRoutes (parameterState)));
}

void TAVOAudioProcessorEditor::refreshSourceUsageSummary()
{
    auto& keys = refreshKeys;
    auto& copyBox = modulationViewArea.infoBoxes[0];
    auto& usageBox = modulationViewArea.infoBoxes[1];
    if (keys.activeRoutesWritesCopied != keys.activeRoutesWrites)
    {
        keys.activeRoutesWritesCopied = keys.activeRoutesWrites;
        setTextIfChanged (copyBox, matrixPage.summaryBox.getText());
    }

    // This view keeps a key of its own, since sharing one would let whichever refresher ran first
    // hide the change from the other.
    const auto key = tavo::ui::readRouteSummaryKey (processorRef.getParameterPointerTables());
    if (keys.sourceUsage == key)
        return;
    keys.sourceUsage = key;
    setTextIfChanged (usageBox, tavo::ui::buildSourceUsageText (tavo::ui::scanActiveRoutes (parameterState)));
}
