/*
 * Converts between pixels and values for a trigger range display, decides what a press grabs, and
 * computes the preview curves. forSize lays out the plot first; the other members and the envelope
 * points read that layout. For a drag, hitTest picks the target and triggerDragStep turns it, with
 * the range and pointer value saved at the press, into a new range. Both sort the range's ends, so
 * the start handle means the lower end even if the range is stored reversed. The functions keep no
 * state between calls.
 */
#include "ui/editor/displays/TriggerRangeGeometry.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
    constexpr float minimumRange = 0.002f, labelBoxHeight = 25.0f;

    bool inBox (juce::Rectangle<float> box, juce::Point<float> p)
    {
        return box.getX() <= p.x && p.x < box.getRight() && box.getY() <= p.y && p.y < box.getBottom();
    }

    // Floor rather than truncation keeps negative input in range: -0.25 gives 0.75. The noise
    // helper in lfoPreviewValue relies on this.
    double fractionalPart (double x) { return x - std::floor (x); }
    double clip (double y) { return juce::jlimit (-1.0, 1.0, y); }
} // namespace

TriggerRangeGeometry TriggerRangeGeometry::forSize (int W, int H, int displayMode)
{
    TriggerRangeGeometry g;
    g.width = W;
    g.height = H;
    g.vertical = displayMode == 1 || displayMode == 2;
    // Header, gap and plot take their share of the height in that order, so a small component
    // loses the plot first and nothing turns negative. At 226 by 200 in a vertical mode, body is
    // 182, avail is 156, and the plot starts at y = 37, 60 high and 200 wide.
    const auto body = (float) juce::jmax (H - 18, 0);
    g.headerH = juce::jmin (body, 17.0f);
    const auto rest = body - g.headerH;
    g.gap = juce::jmin (rest, 9.0f);
    g.avail = rest - g.gap;
    if (g.vertical)
    {
        g.plotTop = g.headerH + g.gap + 11.0f;
        g.plotHeight = juce::jmax (juce::jmin (g.avail, 64.0f) - 4.0f, 0.0f);
    }
    else
    {
        g.plotTop = g.headerH + g.gap + 16.0f;
        g.plotHeight = juce::jmax (juce::jmin (g.avail, 56.0f) - 14.0f, 0.0f);
    }
    g.plotWidth = (float) juce::jmax (W - 26, 0);
    return g;
}

float TriggerRangeGeometry::valueAt (juce::Point<float> p) const
{
    // Pixel y grows downward, so the value is measured up from the bottom. An empty plot gives 0
    // instead of dividing by zero.
    if (vertical)
        return avail < 5.0f || plotHeight <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, (bottom() - p.y) / plotHeight);
    return plotWidth <= 0.0f ? 0.0f : juce::jlimit (0.0f, 1.0f, (p.x - plotLeft) / plotWidth);
}

float TriggerRangeGeometry::xFor (float v) const { return plotLeft + juce::jlimit (0.0f, 1.0f, v) * plotWidth; }
float TriggerRangeGeometry::yFor (float v) const { return bottom() - juce::jlimit (0.0f, 1.0f, v) * plotHeight; }

juce::Rectangle<float> TriggerRangeGeometry::labelBox (const juce::String& caption, float v) const
{
    const auto n = (float) caption.length();
    if (! vertical)
    {
        // The width is estimated from the character count, not measured: 8 characters give 8 * 5.8
        // + 18 = 64.4.
        const auto lw = juce::jlimit (44.0f, 112.0f, n * 5.8f + 18.0f);
        const auto x0 = xFor (v) - lw * 0.5f;
        // Keeps the caption 8 pixels from the component's sides, then widens the box by 3 pixels
        // on each side, which is why the left limit becomes 5.
        const auto x = x0 < 8.0f ? 5.0f : juce::jmin ((float) width - lw - 8.0f, x0) - 3.0f;
        return { x, plotTop - 23.5f, lw + 6.0f, labelBoxHeight };
    }
    const auto lw = juce::jlimit (52.0f, 118.0f, n * 5.6f + 18.0f);
    const auto x0 = plotWidth * 0.5f + plotLeft - lw * 0.5f;
    const auto y0 = yFor (v) - 8.5f;
    const auto x = x0 < 8.0f ? 5.0f : juce::jmin ((float) width - lw - 8.0f, x0) - 3.0f;
    const auto y = y0 < 8.0f ? 4.0f : juce::jmin ((float) height - 25.0f, y0) - 4.0f;
    return { x, y, lw + 6.0f, labelBoxHeight };
}

int TriggerRangeGeometry::hitTest (juce::Point<float> p, int condition, float rangeStart, float rangeEnd,
                                   const juce::String& startText, const juce::String& endText) const
{
    const auto px = p.x, py = p.y;
    // Presses are accepted well outside the plot, so that handles at its edges and the captions
    // above it can still be grabbed.
    if (! (px >= -9.0f && py >= plotTop - 28.0f && px < juce::jmax (plotWidth + 44.0f, 0.0f) - 9.0f
           && py < plotTop - 28.0f + juce::jmax (plotHeight + 56.0f, 0.0f)))
        return none;
    // A rule with one threshold has a single handle, so a press anywhere in the area takes it.
    if (condition < 4)
        return startHandle;

    const auto lo = juce::jmin (rangeStart, rangeEnd), hi = juce::jmax (rangeStart, rangeEnd);
    // The texts belong to the stored ends. For a reversed range they swap, so each caption's box
    // is sized from the text of the value it stands at.
    const auto startIsLo = rangeStart <= rangeEnd;
    const auto loCaption = "START " + (startIsLo ? startText : endText);
    const auto hiCaption = "END " + (startIsLo ? endText : startText);

    auto lineAt = [this] (float v) { return vertical ? yFor (v) : xFor (v); };
    const auto along = vertical ? py : px;
    // Tests for a strip around a handle's line: 9 pixels either way when vertical, 10 when
    // horizontal.
    auto near = [&] (float v)
    {
        if (vertical)
            return std::abs (py - yFor (v)) <= 9.0f && px >= 3.0f && px < plotWidth + 23.0f && plotTop <= py && py < bottom();
        return std::abs (px - xFor (v)) <= 10.0f && plotLeft <= px && px < plotLeft + plotWidth && plotTop - 9.0f <= py
               && py < plotTop - 9.0f + juce::jmax (plotHeight + 18.0f, 0.0f);
    };

    const auto loSide = near (lo) || inBox (labelBox (loCaption, lo), p);
    const auto hiSide = near (hi) || inBox (labelBox (hiCaption, hi), p);
    const auto dLo = std::abs (along - lineAt (lo)), dHi = std::abs (along - lineAt (hi));

    // With both handles in reach, as in a narrow range, the nearer line wins and a tie goes to the
    // start.
    if (loSide && hiSide)
        return dHi < dLo ? endHandle : startHandle;
    if (loSide)
        return startHandle;
    if (hiSide)
        return endHandle;

    // The band lies strictly between the two lines. In vertical modes the higher value has the
    // smaller y, hence the swapped order of hi and lo.
    const auto inBand = vertical ? (yFor (hi) < py && py < yFor (lo) && px >= 1.0f && py < bottom()
                                    && px < juce::jmax (plotWidth + 24.0f, 0.0f) + 1.0f)
                                 : (xFor (lo) < px && px < xFor (hi) && plotLeft <= px && px < plotLeft + plotWidth
                                    && plotTop - 12.0f <= py && py < plotTop - 12.0f + juce::jmax (plotHeight + 24.0f, 0.0f));
    if (inBand)
        return band;
    // A press that hits neither handle nor band still grabs the nearer line.
    return dLo < dHi ? startHandle : endHandle;
}

std::pair<float, float> triggerDragStep (int target, float value, float dragStartValue, std::pair<float, float> rangeAtPress)
{
    const auto v = juce::jlimit (0.0f, 1.0f, value);
    // Works from the range at the press, not the last step's result, so repeated steps don't add
    // up rounding or clamping.
    const auto lo = juce::jmin (rangeAtPress.first, rangeAtPress.second);
    const auto hi = juce::jmax (rangeAtPress.first, rangeAtPress.second);

    std::pair<float, float> r { lo, hi };
    // A handle stops short of the other end instead of crossing it: dragging the start of 0.2..0.5
    // to 0.8 leaves it at 0.498.
    if (target == TriggerRangeGeometry::startHandle)
        r = { juce::jmin (v, hi - minimumRange), hi };
    else if (target == TriggerRangeGeometry::endHandle)
        r = { lo, juce::jmax (v, lo + minimumRange) };
    else if (target == TriggerRangeGeometry::band)
    {
        const auto width = juce::jmax (hi - lo, minimumRange);
        // Limiting the start by the width lets the band stop at the edge without shrinking. For
        // 0.2..0.5 pressed at 0.3 and dragged to 0.9, the start would be 0.8 but is held at 0.7,
        // giving 0.7..1.
        const auto start = juce::jlimit (0.0f, 1.0f - width, lo + v - dragStartValue);
        r = { start, start + width };
    }
    return { juce::jlimit (0.0f, 1.0f, r.first), juce::jlimit (0.0f, 1.0f, r.second) };
}

float lfoPreviewValue (int shape, float x, float startPhase, bool invert, const std::array<float, 1025>& customShape)
{
    using juce::MathConstants;
    // The result is at least 0 and below 1, since a sum of 1 turns into 0. The step and table
    // indices below depend on that.
    const auto a = fractionalPart (juce::jlimit (0.0, 1.0, (double) startPhase + (double) x));
    const auto twoPi = MathConstants<double>::twoPi, pi = MathConstants<double>::pi;
    const auto t = 2.0 * a - 1.0;
    const auto tri = 1.0 - std::abs (2.0 * a - 1.0);
    auto s = [&] (double k) { return std::sin (twoPi * k * a); };
    const auto step8 = juce::jlimit (0, 7, (int) std::floor (8.0 * a));
    // Noise computed from k alone, so the same step gives the same value on every repaint and the
    // random shapes hold still.
    auto rnd = [] (double k) { return 2.0 * fractionalPart (43758.547 * std::sin (12.9898 * k + 78.233)) - 1.0; };
    const auto ln10 = std::log (10.0);
    auto pulse = [] (bool high) { return high ? 1.0 : -1.0; };
    // Spreads n levels evenly over 0..1, both ends included: with n = 4, a = 0.6 falls in step 2
    // and gives 2 / 3.
    auto steps = [&] (int n) { return juce::jlimit (0, n - 1, (int) std::floor (n * a)) / (double) (n - 1); };
    auto sixteenthIn = [&] (std::initializer_list<int> on)
    {
        const auto step = (int) std::floor (16.0 * a);
        for (auto i : on)
            if (i == step)
                return 1.0;
        return -1.0;
    };
    constexpr double fixedSteps[] = { -0.75, 0.15, -0.35, 0.95, -0.6, 0.45, -0.05, 0.72 };

    double y = 0.0;
    // Shape numbers outside the list fall back to the first or last shape.
    switch (juce::jlimit (0, 53, shape))
    {
        case 0:  y = s (1); break;
        case 1:
        case 21: y = 2.0 * tri - 1.0; break;
        case 2:  y = t; break;
        case 3:  y = -t; break;
        case 4:  y = pulse (a < 0.5); break;
        case 5:  y = pulse (a < 0.25); break;
        case 6:  y = pulse (a < 0.1); break;
        case 38: y = pulse (a < 0.125); break;
        case 7:  y = 2.0 * std::pow (a, 2.0) - 1.0; break;
        case 8:  y = 2.0 * std::pow (a, 3.0) - 1.0; break;
        case 42: y = 2.0 * std::pow (a, 4.0) - 1.0; break;
        case 9:  y = clip (1.0 - 2.0 * std::pow (1.0 - a, 3.0)); break;
        case 10:
        // A logarithmic rise from -1 toward 1 that climbs fastest at the start: a = 0.5 already
        // gives about 0.48.
        case 44: y = 2.0 * std::log (1.0 + 9.0 * a) / ln10 - 1.0; break;
        case 11: y = clip (1.0 - 2.0 * std::log (1.0 + 9.0 * (1.0 - a)) / ln10); break;
        case 12: y = rnd (std::floor (16.0 * a) + 31.0); break;
        // Glides from this step's noise value to the next one's. The next step starts from that
        // same value, so the curve has no jumps between steps.
        case 13: y = rnd (step8 + 131) + (rnd (step8 + 132) - rnd (step8 + 131)) * (8.0 * a - step8); break;
        case 14: y = 2.0 * steps (4) - 1.0; break;
        case 15: y = 2.0 * steps (8) - 1.0; break;
        case 16: y = 2.0 * steps (16) - 1.0; break;
        case 17: y = 2.0 * std::sin (pi * a) - 1.0; break;
        case 18: y = 2.0 * std::abs (s (1)) - 1.0; break;
        case 19: y = -s (1); break;
        case 20:
        {
            const auto q = a < 0.2 ? a / 0.2 : a < 0.8 ? 1.0 : 1.0 - (a - 0.8) / 0.2;
            y = 2.0 * q - 1.0;
            break;
        }
        case 22:
        {
            // The 1025 points bound 1024 segments, so reading point i + 1 stays inside the table.
            // Entries of 0..1 are scaled to -1..1 and blended by the position within the segment.
            const auto i = juce::jlimit (0, 1024, (int) std::floor (1024.0 * a));
            const auto next = juce::jmin (i + 1, 1024);
            const auto w = 1024.0 * a - i;
            const auto y0 = 2.0 * customShape[(size_t) i] - 1.0, y1 = 2.0 * customShape[(size_t) next] - 1.0;
            y = y0 + (y1 - y0) * w;
            break;
        }
        case 23:
        case 48: y = 2.0 * step8 / 7.0 - 1.0; break;
        case 24:
        case 49: y = 1.0 - 2.0 * step8 / 7.0; break;
        case 25: y = clip (1.85 * s (1) * std::abs (s (1))); break;
        case 26: y = clip (0.62 * std::sin (twoPi * (5.0 * a + 0.13)) + 0.38 * std::sin (twoPi * (11.0 * a + 0.71))); break;
        case 27: y = clip (0.58 * (2.0 * tri - 1.0) + 0.42 * std::sin (twoPi * 3.7 * a)); break;
        case 28: y = clip (0.72 * s (1) + 0.28 * std::sin (3.0 * twoPi * a + 0.65)); break;
        case 29: y = s (2); break;
        case 30: y = s (3); break;
        case 31: y = clip (0.55 * t + 0.45 * s (1)); break;
        case 32: y = clip (0.18 * s (1) + 1.65 * tri - 1.0); break;
        case 33: y = pulse ((int) std::floor (8.0 * a) % 2 == 0 && std::floor (8.0 * a) <= 7.0); break;
        case 34: y = pulse ((int) std::floor (16.0 * a) % 2 == 0 && std::floor (16.0 * a) <= 15.0); break;
        case 35: y = fixedSteps[step8]; break;
        case 36: y = sixteenthIn ({ 0, 3, 6, 10, 13 }); break;
        case 37: y = sixteenthIn ({ 0, 2, 5, 7, 9, 12, 14 }); break;
        case 39: y = pulse (0.45 <= a && a <= 0.6); break;
        case 40: y = clip (1.0 - 2.0 * std::exp (-7.0 * a)); break;
        case 41: y = 2.0 * std::exp (-7.0 * a) - 1.0; break;
        case 43: y = clip (a < 0.72 ? 1.0 : 1.0 - 2.0 * (a - 0.72) / 0.28); break;
        case 45: y = clip (1.0 - 2.0 * std::log (1.0 + 9.0 * a) / ln10); break;
        case 46:
        {
            // Two bell-shaped bumps centred at 0.12 and 0.28. The second has 0.7 of the height, so
            // it peaks near 2 * 0.7 - 1 = 0.4.
            const auto p1 = (a - 0.12) / 0.035, p2 = (a - 0.28) / 0.045;
            y = clip (2.0 * (std::exp (-p1 * p1) + 0.7 * std::exp (-p2 * p2)) - 1.0);
            break;
        }
        case 47: y = clip (0.35 * s (1) + 0.65 * std::sin (12.0 * twoPi * a + 0.4)); break;
        // Dividing by tanh(3.25) brings the flattened sine's peaks back to exactly 1 and -1.
        case 50: y = std::tanh (3.25 * s (1)) / std::tanh (3.25); break;
        case 51: y = a < 0.16 ? -1.0 + 2.0 * a / 0.16 : 1.0 - 2.0 * (a - 0.16) / 0.84; break;
        case 52: y = clip (2.0 * std::abs (std::sin (5.0 * pi * a)) * std::exp (-2.8 * a) - 1.0); break;
        case 53: y = pulse (fractionalPart (3.0 * a) < 0.28); break;
        default: break;
    }
    return (float) (invert ? -y : y);
}

std::array<juce::Point<float>, 5> envelopePreviewPoints (float attackValue, float decayValue, float sustainValue,
                                                        float releaseValue, const TriggerRangeGeometry& geo)
{
    const auto w = geo.plotWidth, L = TriggerRangeGeometry::plotLeft;
    const auto release = w * (0.14f + 0.24f * releaseValue);
    // A zero attack gets no width at all, so the curve rises vertically; otherwise the stage takes
    // at least 10% of the plot.
    auto attack = attackValue <= 0.000001f ? 0.0f : w * (0.10f + 0.22f * attackValue);
    auto decay = w * (0.12f + 0.20f * decayValue);
    // Sustain takes what the other stages leave, but at least a tenth of the width. With w = 200
    // and every value at 0.5, attack is 42, decay 44 and release 52, leaving 62.
    const auto sustain = juce::jmax (w - (attack + decay + release), 0.1f * w);

    const auto over = attack + decay + sustain + release - w;
    if (over > 0.0f)
    {
        // Shares the excess among the three timed stages by width. With w = 200 and every value at
        // 1 they need 204, and sustain's 20 makes the excess 24, so attack and decay each shrink
        // from 64 to about 56.5. Release needs no subtraction: the last point is fixed at the
        // right edge, so it gets the remaining 67.
        const auto sum = juce::jmax (attack + decay + release, 0.001f);
        const auto a0 = attack, d0 = decay;
        attack -= over * a0 / sum;
        decay -= over * d0 / sum;
    }

    const auto top = geo.plotTop, bottom = geo.bottom();
    const auto ys = bottom - sustainValue * geo.plotHeight;
    return { { { L, bottom }, { L + attack, top }, { L + attack + decay, ys }, { L + attack + decay + sustain, ys }, { L + w, bottom } } };
}
} // namespace tavo::ui
