#pragma once

#include "ui/editor/modulation/TriggerEditorRefresh.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

struct ParameterPointerTables;

namespace tavo::ui
{
// What the periodic refreshers last built their texts from. A refresher whose inputs read the same
// as last time keeps the texts it built then instead of building them again, so an editor at rest
// allocates nothing on its ticks; the widgets still get every field written, as before.

// The route fields the route summaries read: switch, source, source movement flag, via, via
// movement flag, destination and amount of each of the 48 routes. A missing parameter reads as a
// value no parameter takes.
using RouteSummaryKey = std::array<float, 48 * 7>;
RouteSummaryKey readRouteSummaryKey (const ParameterPointerTables&);

// A trigger card's texts and the inputs they were built from: the watched signal, the rule, the
// two thresholds, the sidechain target band edges (a band's span can name the signal) and the
// live level the "now" text shows.
struct TriggerCardTexts
{
    bool built = false;
    int watch = -1, rule = -1;
    float start = 0.0f, end = 0.0f, now = 0.0f;
    std::array<float, 6> bandEdges {};
    TriggerPreviewFields fields;
};

// What the trigger cards' refresh reads, looked up by name once: each card's watch and rule boxes
// and its parameters, the sidechain target band edges and the previews' LFO and envelope
// parameters. The boxes are those of the modulators panel named here; for another panel (its
// cards built anew) everything is looked up again.
struct TriggerCardLookups
{
    struct Card
    {
        const juce::ComboBox *sourceBox = nullptr, *conditionBox = nullptr;
        juce::RangedAudioParameter *source = nullptr, *condition = nullptr, *threshold = nullptr, *thresholdB = nullptr;
    };

    const void* panel = nullptr;
    std::array<Card, 8> cards {};
    std::array<const std::atomic<float>*, 6> bandEdges {};
    TriggerPreviewParameters preview;
};

// What the matrix panels' rows were last put in step with: each route's source, via and
// destination, the active filter count, and which rows the panel held.
struct MatrixRowsKey
{
    std::array<int, 48 * 3> routes {};
    int slotCount = 0;
    const void* firstRow = nullptr;
    int rowCount = 0;

    bool operator== (const MatrixRowsKey&) const = default;
};

struct RefreshKeys
{
    std::optional<RouteSummaryKey> activeRoutes, sourceUsage;
    std::uint32_t activeRoutesWrites = 0;                 // counts the writes of the matrix summary
    std::uint32_t activeRoutesWritesCopied = ~0u;         // the write the usage view's copy shows
    std::array<TriggerCardTexts, 8> triggerCards;
    TriggerCardLookups triggerLookups;
    std::array<std::optional<MatrixRowsKey>, 2> matrixRows;   // the MATRIX page's panel, the rack's
};
} // namespace tavo::ui
