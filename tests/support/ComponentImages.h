#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace tavo::test
{
// What a component draws, itself and its children, on a transparent image of its size.
inline juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
    return image;
}

// Empty when the two images are alike pixel for pixel, else where and how they first differ.
inline juce::String firstPixelDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return "sizes " + a.getBounds().toString() + " and " + b.getBounds().toString();
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                return "(" + juce::String (x) + ", " + juce::String (y) + "): " + da.getPixelColour (x, y).toDisplayString (true)
                       + " and " + db.getPixelColour (x, y).toDisplayString (true);
    return {};
}

// A component that counts its paints.
template <typename Painted>
struct PaintCounting : Painted
{
    using Painted::Painted;
    int paints = 0;
    void paint (juce::Graphics& g) override
    {
        ++paints;
        Painted::paint (g);
    }
};

// Counts the repaints asked of the component it is set on; while set, painting the component
// through its parent draws nothing, so tests call its paint routine themselves.
struct RepaintRequestCounter final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}
    int count = 0;
};

// What the component's own paint routine draws on a transparent image of its size.
inline juce::Image paintedAlone (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paint (g);
    return image;
}

inline bool anyPixel (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return true;
    return false;
}

// A snapshot of a component after sizing it.
inline juce::Image snapshotAt (juce::Component& c, int w, int h)
{
    c.setSize (w, h);
    return c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f);
}

// What a display shows of a component at a scale, painted region by region the way JUCE's Linux
// peer does: each region widened to whole physical pixels, cleared, then the component and its
// children painted through that clip.
struct RegionScreen
{
    RegionScreen (juce::Component& c, float s)
        : shown (c), scale (s),
          image (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * s), juce::roundToInt ((float) c.getHeight() * s), true,
                 juce::SoftwareImageType())
    {
        paint (c.getLocalBounds());
    }

    void paint (const juce::RectangleList<int>& areas)
    {
        juce::RectangleList<int> physical;
        for (const auto& area : areas)
            physical.add ((area.toFloat() * scale).getSmallestIntegerContainer().getIntersection (image.getBounds()));
        if (physical.isEmpty())
            return;
        for (const auto& r : physical)
            image.clear (r);
        juce::LowLevelGraphicsSoftwareRenderer context (image, {}, physical);
        juce::Graphics g (context);
        if (scale != 1.0f)
            g.addTransform (juce::AffineTransform::scale (scale));
        shown.paintEntireComponent (g, true);
    }

    juce::Component& shown;
    float scale;
    juce::Image image;
};

// Collects the areas repainted on the component it is set on (in its own coordinates) and paints
// it as usual, so a parent painted through a RegionScreen still shows it.
struct RepaintRecorder final : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : owner (c) {}
    void paint (juce::Graphics& g) override { owner.paintEntireComponent (g, false); }
    bool invalidateAll() override { areas.add (owner.getLocalBounds()); return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return true; }
    void releaseResources() override {}

    // The areas since the last call, moved by an offset (the component's place in a parent).
    juce::RectangleList<int> take (juce::Point<int> offset = {})
    {
        auto taken = areas;
        taken.offsetAll (offset);
        areas.clear();
        return taken;
    }

    juce::Component& owner;
    juce::RectangleList<int> areas;
};

// Largest difference of any channel between two images of the same size.
inline int largestPixelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                  p.getAlpha() - q.getAlpha() })
                largest = juce::jmax (largest, std::abs (d));
        }
    return largest;
}

// A striped gradient over an area: laid behind a component under test, any pixel the component
// leaves to what lies behind it shows.
inline void paintStripedGradient (juce::Graphics& g, int width, int height)
{
    g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0.0f, 0.0f, juce::Colours::purple, (float) width,
                                             (float) height, false));
    g.fillAll();
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    for (int x = 0; x < width; x += 7)
        g.fillRect (x, 0, 2, height);
}

// Red, green and blue added up.
inline int brightness (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); }

// A colour of a component by its colour id, as ARGB.
inline juce::uint32 colourOf (const juce::Component& c, int id) { return c.findColour (id).getARGB(); }
} // namespace tavo::test
