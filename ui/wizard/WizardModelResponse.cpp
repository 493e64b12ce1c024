/*
 * Draws the miniature response curves of the filter cards from a few simple shapes instead of
 * computing real filters. A model's family picks a formula built from bells, smooth ramps and
 * sines, its variant shifts the corner, and its resonance and gain values adjust bump and height.
 * The path builder samples that formula across the width and maps dB to height. The functions keep
 * no state, so the same model and rectangle give the same path.
 */
#include "ui/wizard/WizardModelResponse.h"

#include "core/FilterModelCatalogue.h"

#include <cmath>

namespace tavo::ui
{
namespace
{
constexpr juce::uint32 slotColours[8] { 0xffe45f7a, 0xffff7448, 0xff7fc8ff, 0xff8f98aa,
                                        0xffc99cff, 0xff7ed6a5, 0xffffc166, 0xff65d1c8 };


// Peaks at 1 for u = 0 and falls evenly on both sides: about 0.41 at half the width and 0.03 at
// the full width. The width must not be zero.
float bell (float u, float width)
{
    const float r = u / width;
    return std::exp (-3.6f * r * r);
}

// Eases from 0 to 1 and stays flat outside that range, so callers may pass any position.
float responseSmoothStep (float u)
{
    const float t = juce::jlimit (0.0f, 1.0f, u);
    return t * t * (3.0f - 2.0f * t);
}

// A corner ramp's width, taken from the corner so it matches where the ramp starts.
float rampWidth (float corner, float width)
{
    // The floor keeps the divisions by this width finite.
    return juce::jmax ((corner + width) - corner, 0.0001f);
}

// Shapes for family 10, where the variant picks the kind of curve as well as the corner. Here e is
// the distance from corner d, and b scales the bump at the corner.
float motionPlaneDb (int variant, float x, float d, float e, float b)
{
    switch (variant)
    {
        case 0: case 5: case 6:
            // Flat up to the corner, then down by 28 dB over the next 0.23, with a bump of up to
            // 5.5 dB at the corner.
            return -28.0f * responseSmoothStep (e / rampWidth (d, 0.23f)) + 5.5f * b * bell (e, 0.075f);
        case 1: case 2:
            // Peaks at +6 dB on the corner and settles at -23 dB away from it.
            return 29.0f * bell (e, 0.15f) - 23.0f;
        case 10:
            return 29.0f * bell (e, 0.24f) - 23.0f;
        case 3: case 4:
        {
            const float w = rampWidth (d, 0.23f);
            // The falling ramp mirrored: e = -w gives -28 dB and e = 0 gives 0 dB, so the rise
            // ends at the corner instead of starting there.
            return -28.0f * (1.0f - responseSmoothStep ((e + w) / w)) + 4.0f * b * bell (e, 0.075f);
        }
        case 7: case 8:
            return -22.0f * bell (e, 0.075f) - 1.0f;
        default:
            // Ignores the corner: 4 dB down at the far left, flat in the middle, 12 dB down at the
            // far right.
            return -4.0f * (1.0f - responseSmoothStep ((x - 0.08f) / 0.1f)) - 12.0f * responseSmoothStep ((x - 0.74f) / 0.24f);
    }
}
} // namespace

juce::uint32 wizardSlotColour (int slot)
{
    // Slots outside 0 to 7 take the nearest end's colour, so the index stays inside the table.
    return slotColours[juce::jlimit (0, 7, slot)];
}

// A drawing model of each family's typical shape, not the filter's response: it only has to read
// at a glance on a card.
float previewModelResponseDb (const FilterModelDescriptor& model, float x)
{
    // Variant 8 gives c = -2 and a corner of 0.47. Non-negative variants keep the corner between
    // 0.435 and 0.645; only negative ones can reach the 0.25 limit.
    const float c = (float) (model.variant % 7 - 3);   // the remainder keeps the variant's sign
    const float d = juce::jlimit (0.25f, 0.76f, 0.54f + 0.035f * c);
    const float e = x - d;
    const float b = juce::jlimit (0.25f, 1.0f, model.resonanceScale);

    float g = 0.0f;
    switch (model.family)
    {
        case 0:
            g = -26.0f * responseSmoothStep (e / rampWidth (d, 0.26f)) + 4.5f * b * bell (e, 0.085f);
            break;
        case 1:
        {
            const float w = rampWidth (d, 0.26f);
            g = -26.0f * (1.0f - responseSmoothStep ((e + w) / w)) + 3.5f * b * bell (e, 0.085f);
            break;
        }
        case 2: g = 28.0f * bell (e, 0.18f) - 22.0f; break;
        case 3: g = -20.0f * bell (e, 0.09f) - 1.5f; break;
        case 4:
            // Five ripples across the width with a dip at the corner. The offset weight slides the
            // ripples sideways.
            g = 4.0f * std::sin (juce::MathConstants<float>::twoPi * (5.0f * x + 0.3f * model.resonanceOffsetWeight)) - 5.0f - 7.0f * bell (e, 0.08f);
            break;
        case 5:
            g = -3.0f - 10.0f * bell (x - 0.32f - 0.015f * c, 0.07f) - 8.0f * bell (x - 0.62f + 0.012f * c, 0.08f);
            break;
        case 6:
            g = -14.0f + 17.0f * bell (x - 0.28f - 0.012f * c, 0.08f) + 13.0f * bell (x - 0.64f + 0.014f * c, 0.1f);
            break;
        case 7: g = 8.0f * bell (e, 0.13f) - 4.0f * bell (x - 0.92f, 0.18f); break;
        case 8:
            g = 12.0f * bell (x - d + 0.1f, 0.12f) - 18.0f * responseSmoothStep ((x - d - 0.05f) / rampWidth (d, 0.25f));
            break;
        case 9: g = 5.0f * std::sin (juce::MathConstants<float>::twoPi * (1.25f * x + 0.1f)); break;
        case 10: g = motionPlaneDb (model.variant, x, d, e, b); break;
        default: break;
    }

    // Gain counts at 0.45, so 10 dB lifts the curve by 4.5. The limits match the path's vertical
    // range and keep the curve inside its rectangle. An unknown family gives a flat line at the
    // gain.
    return juce::jlimit (-30.0f, 14.0f, g + 0.45f * model.gainDb);
}

// +14 dB on the top edge, -30 dB on the bottom one.
juce::Path buildModelResponsePath (int model, float x, float y, float width, float height)
{
    constexpr int points = 56;
    const auto& catalogue = getModelCatalogue();
    // An index outside the catalogue draws one gentle sine of 2 dB instead of reading past the
    // end.
    const bool known = juce::isPositiveAndBelow (model, (int) catalogue.size());

    juce::Path path;
    for (int i = 0; i < points; ++i)
    {
        // Dividing by points - 1 puts the last sample exactly on the right edge.
        const float t = (float) i / (float) (points - 1);
        const float db = known ? previewModelResponseDb (catalogue[(size_t) model], t)
                               : (i == 0 ? 0.0f : 2.0f * std::sin (juce::MathConstants<float>::twoPi * t));
        // 44 is the span from +14 to -30 dB, so 0 dB sits 14/44, about a third, of the way down.
        const juce::Point<float> point (x + width * t, y + height * (14.0f - db) / 44.0f);
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}
} // namespace tavo::ui
