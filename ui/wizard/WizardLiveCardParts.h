#pragma once

#include <juce_graphics/juce_graphics.h>

#include "ui/wizard/WizardLiveSignalFlow.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tavo::ui
{
// The live guide card as separately drawn parts, each the area it draws in and a fingerprint of
// what it draws there, so the window's timer repaints only the parts whose drawing changed since
// they were last painted. Message thread.
struct LiveCardPart
{
    juce::Rectangle<int> area;
    std::uint64_t key = 0;
};

// The fingerprint of a part that may draw differently on every paint (live traces): never equal
// to anything, so the part is repainted on every tick.
inline constexpr std::uint64_t liveCardPartAlwaysMoving = 0;

// Builds a fingerprint from what a part draws (FNV-1a over the values' bytes).
class LiveCardKey
{
public:
    LiveCardKey& add (const void* data, size_t size) noexcept
    {
        const auto* bytes = static_cast<const unsigned char*> (data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        return *this;
    }
    LiveCardKey& add (float value) noexcept { return add (&value, sizeof (value)); }
    LiveCardKey& add (int value) noexcept { return add (&value, sizeof (value)); }
    LiveCardKey& add (bool value) noexcept { return add (value ? 1 : 0); }
    LiveCardKey& add (juce::Colour colour) noexcept { return add ((int) colour.getARGB()); }
    LiveCardKey& add (juce::Point<float> p) noexcept { return add (p.x).add (p.y); }
    LiveCardKey& add (juce::Rectangle<float> r) noexcept { return add (r.getPosition()).add (r.getBottomRight()); }
    LiveCardKey& add (juce::Rectangle<int> r) noexcept { return add (r.toFloat()); }
    LiveCardKey& add (const juce::String& text) noexcept
    {
        const auto bytes = (int) text.getNumBytesAsUTF8();
        return add (bytes).add (text.toRawUTF8(), (size_t) bytes);
    }

    // Never the always-moving fingerprint.
    std::uint64_t get() const noexcept { return hash == liveCardPartAlwaysMoving ? 1 : hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Draws one part of the card inside its area: not at all when the clip misses the area, and with
// the clip cut to the area when `clip` is set. The renderer builds every shape over the bounds of
// its clip and then cuts away, row by row, the gaps between the areas a tick repainted; inside one
// part's area there are none. A part's area holds all it draws, so no pixel changes.
template <typename Draw>
void drawInLiveCardPart (juce::Graphics& g, juce::Rectangle<int> area, bool clip, Draw&& draw)
{
    if (! g.clipRegionIntersects (area))
        return;
    juce::Graphics::ScopedSaveState inPart (g);
    if (clip)
        g.reduceClipRegion (area);
    draw();
}

// Where the live card's moving parts are repainted, inside the card's repaint area: 8 px in from
// its edges (the card's frame and corners never move), with each edge on a multiple of 4 so that
// it falls on whole device pixels at display scales 1, 1.25, 1.5, 1.75 and 2, where a clip
// would otherwise blend the edge's pixels.
juce::Rectangle<int> liveCardMovingArea (juce::Rectangle<int> cardArea) noexcept;

// The smallest whole-pixel area holding r grown by margin on every side.
juce::Rectangle<int> liveCardPartArea (juce::Rectangle<float> r, float margin);

// Where a wire or node of the signal flow draws at an animation phase: the area of its part.
juce::Rectangle<int> liveFlowItemArea (const FlowItem&, float animationPhase);

// Whether a part draws the same in the same place as a part painted before.
bool sameLiveCardPart (const LiveCardPart& now, const LiveCardPart& painted) noexcept;

// The parts of the signal-flow panel's scene at an animation phase: its title, each node and
// wire (with its flow dot), the routes' empty text, the morph marks and the status line.
void addLiveFlowSceneParts (const LiveFlowScene&, float animationPhase, std::vector<LiveCardPart>&);

// What a paint leaves on the screen. `painted` is what the screen showed before, `ticked` what the
// timer last read (and repainted where it differed from `painted`), `drawn` what this paint drew
// and `clip` the paint's clip bounds. A part the paint held whole takes its new fingerprint when
// it still draws what the timer read: the clip may be a list of areas with gaps, and a part in a
// gap was only left out because it had not changed. A part touched in part, or changed since the
// tick, is marked to be painted again; parts outside the clip keep what was there.
std::vector<LiveCardPart> recordPaintedLiveCardParts (const std::vector<LiveCardPart>& painted,
                                                      const std::vector<LiveCardPart>& ticked,
                                                      const std::vector<LiveCardPart>& drawn, juce::Rectangle<int> clip);

// The areas to repaint so that the screen shows `now`: every part that differs from what was
// painted, where it was and where it is; the whole card when the parts are not the same list.
juce::RectangleList<int> liveCardAreaToRepaint (const std::vector<LiveCardPart>& painted,
                                                const std::vector<LiveCardPart>& now, juce::Rectangle<int> wholeCard);
} // namespace tavo::ui
