#include "ui/editor/displays/MeterBar.h"

#include "ui/editor/displays/SettingsSectionCard.h"

#include "ui/kelo/KeloFonts.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace tavo::ui
{
namespace
{
    constexpr float minDb = -72.0f, maxDb = 6.0f, spanDb = maxDb - minDb;
    constexpr int scaleTicksDb[] = { 0, -6, -12, -18, -24, -36, -48, -60 };
    const juce::Colour meterFrameColour { 0x55b3d7ff };

    // Where the bar's well sits: left edge, width, height, and whether the dB scale fits beside it.
    struct Well
    {
        float x, width, height;
        bool withScale;
    };

    Well wellFor (float w, float h)
    {
        const auto aw = juce::jmax ((w - 2.0f) - 8.0f, 0.0f);
        const bool withScale = aw >= 54.0f;
        const auto label = withScale ? 22.0f : 0.0f;
        const auto gap = withScale ? juce::jmin (aw - 22.0f, 3.0f) : 0.0f;
        const auto avail = aw - label - gap;
        const auto bw = juce::jlimit (22.0f, 54.0f, 0.92f * avail);
        return { 5.0f + label + gap + avail / 2.0f - bw / 2.0f, bw, juce::jmax ((h - 2.0f) - 6.0f, 0.0f), withScale };
    }

    // A proportion's height in a column.
    float columnY (juce::Rectangle<float> r, float p)
    {
        const auto bottom = r.getBottom() - 1.5f, top = r.getY() + 1.5f;
        return bottom + (top - bottom) * juce::jlimit (0.0f, 1.0f, p);
    }

    void drawBar (juce::Graphics& g, juce::Rectangle<float> r, float level, float fall, float hold)
    {
        const auto yb = [r] (float p) { return columnY (r, p); };

        const auto fillTop = yb (juce::jmax (level, fall));
        const auto fillHeight = juce::jmax (r.getBottom() - fillTop, 0.0f);
        juce::ColourGradient gradient (juce::Colour (0xe645e06f), r.getX(), fillTop + fillHeight,
                                       juce::Colour (0xf2ff6b54), r.getX(), fillTop, false);
        gradient.addColour (0.62, juce::Colour (0xebe8e34d));
        g.setGradientFill (gradient);
        g.fillRoundedRectangle ({ r.getX(), fillTop, r.getWidth(), fillHeight }, 1.8f);

        g.setColour (juce::Colour (0x7affffff));
        g.drawLine (r.getX(), yb (hold), r.getRight(), yb (hold), 1.0f);
        g.setColour (juce::Colour (0x52000000));
        g.drawLine (r.getX(), yb (level), r.getRight(), yb (level), 0.8f);
    }
} // namespace

float MeterBar::proportionForDb (float db) noexcept
{
    return (juce::jlimit (minDb, maxDb, db) - minDb) / spanDb;
}

float MeterBar::proportionForAmplitude (float linear) noexcept
{
    return proportionForDb (20.0f * std::log10 (juce::jmax (linear, 1.0e-6f)));
}

void MeterBar::setLevels (const std::array<float, 4>& newLevels)
{
    const auto shown = face();
    levels = newLevels;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        const auto level = levels[ch * 2], peak = levels[ch * 2 + 1];
        smoothedLevel[ch] = 0.82f * smoothedLevel[ch] + 0.18f * level;
        peakHold[ch] = juce::jmax (peak, 0.94f * peakHold[ch]);
        peakFall[ch] = juce::jmax (peak, 0.90f * peakFall[ch]);
    }
    repaintChangedColumns (shown);
}

// Each column's fill takes its gradient from its top, so a new top repaints the column from the
// higher of the two tops down; a moved line repaints the strips it left and reached. Each column
// is repainted as one area holding its changes, since a clip of many strips costs more to paint
// through than the little it saves; for the same reason two columns that both moved are repainted
// as the one area holding both (the gap between them and the rows one of them left alone add less
// than the renderer spends cutting every shape and the backdrop to two areas). The rest of the bar
// (card, well, scale) stays as it was.
void MeterBar::repaintChangedColumns (const std::array<float, 6>& shown)
{
    const auto now = face();
    if (now == shown)
        return;

    const auto c = columns();
    // A line of up to 1 px, anti-aliased, touches the pixel rows on either side of its centre.
    constexpr float lineReach = 1.5f;
    juce::Rectangle<int> moved;
    for (size_t ch = 0; ch < 2; ++ch)
    {
        float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
        const auto take = [&] (float from, float to)
        {
            top = juce::jmin (top, from);
            bottom = juce::jmax (bottom, to);
        };
        const auto fillWas = shown[ch * 3], fillIs = now[ch * 3];
        if (! juce::exactlyEqual (fillWas, fillIs))
            take (juce::jmin (fillWas, fillIs) - 1.0f, c[ch].getBottom() + 1.0f);
        for (size_t line = 1; line < 3; ++line)
        {
            const auto was = shown[ch * 3 + line], is = now[ch * 3 + line];
            if (juce::exactlyEqual (was, is))
                continue;
            take (was - lineReach, was + lineReach);
            take (is - lineReach, is + lineReach);
        }
        if (top < bottom)
            moved = moved.getUnion (juce::Rectangle<float> (c[ch].getX() - 1.0f, top, c[ch].getWidth() + 2.0f, bottom - top)
                                        .getSmallestIntegerContainer());
    }
    if (! moved.isEmpty())
        repaint (moved);
}

std::array<juce::Rectangle<float>, 2> MeterBar::columns() const
{
    const auto [bx, bw, bh, withScale] = wellFor ((float) getWidth(), (float) getHeight());
    juce::ignoreUnused (withScale);
    const auto iw = juce::jmax (bw - 6.0f, 0.0f);
    const auto barGap = juce::jlimit (2.0f, 4.0f, 0.12f * bw);
    const auto cw = juce::jmin (iw, (iw - barGap) / 2.0f);
    const auto actualGap = juce::jmin (iw - cw, barGap);
    const auto ih = juce::jmax (bh - 4.0f, 0.0f);
    return { juce::Rectangle<float> { bx + 3.0f, 6.0f, cw, ih },
             juce::Rectangle<float> { bx + 3.0f + cw + actualGap, 6.0f, iw - cw - actualGap, ih } };
}

std::array<float, 6> MeterBar::face() const
{
    const auto c = columns();
    std::array<float, 6> f {};
    for (size_t ch = 0; ch < 2; ++ch)
    {
        f[ch * 3] = columnY (c[ch], juce::jmax (smoothedLevel[ch], peakFall[ch]));
        f[ch * 3 + 1] = columnY (c[ch], peakHold[ch]);
        f[ch * 3 + 2] = columnY (c[ch], smoothedLevel[ch]);
    }
    return f;
}

// The card paints its body (and its accent's tint) flat away from its edges; a bar wholly there,
// with nothing of the card's beneath it, can paint that colour itself.
void MeterBar::updateOpacity()
{
    bool flat = false;
    if (const auto* card = dynamic_cast<const SettingsSectionCard*> (getParentComponent()))
    {
        flat = card->flatInteriorContains (getBounds());
        for (int i = 0; flat && i < card->getIndexOfChildComponent (this); ++i)
        {
            const auto* below = card->getChildComponent (i);
            flat = ! (below->isVisible() && below->getBounds().intersects (getBounds()));
        }
    }
    if (flat != isOpaque())
        setOpaque (flat);
}

void MeterBar::resized() { updateOpacity(); }
void MeterBar::moved() { updateOpacity(); }
void MeterBar::parentSizeChanged() { updateOpacity(); }
void MeterBar::parentHierarchyChanged() { updateOpacity(); }

// The card, the well, the scale and the 0 dB line: they change only with the size.
void MeterBar::paintBackdrop (juce::Graphics& g) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    const juce::Rectangle<float> card { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    g.setColour (juce::Colour (0xff070b12));
    g.fillRoundedRectangle (card, 4.0f);
    g.setColour (meterFrameColour);
    g.drawRoundedRectangle (card, 4.0f, 1.0f);

    const auto [bx, bw, bh, withScale] = wellFor (w, h);

    const juce::Rectangle<float> well { bx, 4.0f, bw, bh };
    g.setColour (juce::Colour (0xff040a12));
    g.fillRoundedRectangle (well, 4.0f);
    g.setColour (meterFrameColour);
    g.drawRoundedRectangle (well, 4.0f, 1.0f);

    const auto wellY = [bh] (float p)
    {
        const auto bottom = 4.0f + bh - 1.5f, top = 4.0f + 1.5f;
        return bottom + (top - bottom) * p;
    };

    if (withScale)
    {
        g.setFont (kelo::ui::makeFont ("Avenir Next", 7.4f));
        for (const auto db : scaleTicksDb)
        {
            const auto y = wellY (proportionForDb ((float) db));
            g.setColour (juce::Colour (0x30ffffff));
            g.drawLine (bx + 1.5f, y, bx + bw - 1.5f, y, 0.8f);
            g.setColour (juce::Colour (0x92d5e8ff));
            g.drawText (juce::String (db), juce::Rectangle<int> (5, juce::roundToInt (y - 5.0f), 22, 10),
                        juce::Justification::centredRight, true);
        }
    }
    else
    {
        g.setColour (juce::Colour (0x16ffffff));
        for (int k = 1; k <= 6; ++k)
        {
            const auto y = 4.0f + bh * (float) k / 7.0f;
            g.drawLine (bx + 2.0f, y, bx + bw - 2.0f, y, 0.8f);
        }
    }

    const auto zeroY = wellY (proportionForDb (0.0f));
    g.setColour (juce::Colour (0x3affffff));
    g.drawLine (bx + 1.5f, zeroY, bx + bw - 1.5f, zeroY, 1.0f);
}

void MeterBar::paint (juce::Graphics& g)
{
    const auto* card = isOpaque() ? dynamic_cast<const SettingsSectionCard*> (getParentComponent()) : nullptr;
    const auto paintLayer = [this] (juce::Graphics& layer) { paintBackdrop (layer); };

    // At scale 1 the card's fill and the blended backdrop land on whole pixels, so one opaque
    // picture of both gives the same pixels as doing both here; at other scales the backdrop's
    // resampling depends on where the bar sits, so it is blended here.
    if (card != nullptr && juce::exactlyEqual (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f))
    {
        const auto key = ((std::uint64_t) card->bodyColour().getARGB() << 32) | card->interiorTint().getARGB();
        cardAndBackdrop.draw (g, getWidth(), getHeight(), key, true, [&] (juce::Graphics& layer)
        {
            card->fillFlatInterior (layer);
            backdrop.draw (layer, getWidth(), getHeight(), 0, false, paintLayer);
        });
    }
    else
    {
        if (card != nullptr)
            card->fillFlatInterior (g);
        backdrop.draw (g, getWidth(), getHeight(), 0, false, paintLayer);
    }

    const auto c = columns();
    for (size_t ch = 0; ch < 2; ++ch)
        drawBar (g, c[ch], smoothedLevel[ch], peakFall[ch], peakHold[ch]);
}
} // namespace tavo::ui
