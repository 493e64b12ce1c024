#pragma once

#include "ui/kelo/CachedLayer.h"

#include <cstdint>
#include <functional>

namespace kelo::ui
{
// A display's still picture (see CachedLayer) together with what shows behind the display, for a
// display that paints its own background so that it can be opaque: a repaint of it then stops at
// it, instead of copying the owner's backdrop under it on every tick first. The owner says what
// shows behind (setBehind); until it does, the still picture is drawn alone over whatever the
// parents painted.
class BackedStillLayer
{
public:
    // Paints what shows behind the display, into a context whose origin is the display's.
    using BehindPainter = std::function<void (juce::Graphics&)>;
    // Names everything that picture depends on besides the display's size (where the display
    // sits, the owner's size).
    using BehindPlace = std::function<std::uint64_t()>;

    void setBehind (BehindPainter painter, BehindPlace place)
    {
        paintBehind = std::move (painter);
        placeOfBehind = std::move (place);
        backed.invalidate();
    }

    // True once the owner said what shows behind: the display then covers all its pixels.
    bool coversBehind() const noexcept { return paintBehind != nullptr; }

    // Draws the still picture at the context's origin, over what shows behind when that is known;
    // `key` names what the still picture depends on besides the size, as for CachedLayer.
    template <typename Painter>
    void draw (juce::Graphics& g, int width, int height, std::uint64_t key, Painter&& paintStill)
    {
        if (paintBehind == nullptr)
        {
            still.draw (g, width, height, key, false, paintStill);
            return;
        }

        // At scale 1 both pictures land on whole pixels, so one opaque picture of the backdrop with
        // the still picture blended over it gives the pixels that drawing both here gives; at other
        // scales both are drawn here, as the owner and the display would draw them.
        if (! juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
        {
            {
                const juce::Graphics::ScopedSaveState saved (g);
                paintBehind (g);
            }
            still.draw (g, width, height, key, false, paintStill);
            return;
        }

        const auto place = placeOfBehind != nullptr ? placeOfBehind() : 0;
        if (key != backedKey || place != backedPlace)
            backed.invalidate();
        backedKey = key;
        backedPlace = place;
        backed.draw (g, width, height, 0, true, [&] (juce::Graphics& layer)
        {
            {
                const juce::Graphics::ScopedSaveState saved (layer);
                paintBehind (layer);
            }
            still.draw (layer, width, height, key, false, paintStill);
        });
    }

    // Forgets both pictures; the next draw paints them again.
    void invalidate() noexcept
    {
        still.invalidate();
        backed.invalidate();
    }

private:
    CachedLayer still, backed;
    BehindPainter paintBehind;
    BehindPlace placeOfBehind;
    std::uint64_t backedKey = 0, backedPlace = 0;
};
} // namespace kelo::ui
