/*
 * Recolours by arithmetic on the 8-bit channels.
 */
#include "ui/editor/displays/DerivedColours.h"

namespace tavo::ui
{
namespace
{
    template <typename Channel>
    juce::Colour mapChannels (juce::Colour c, Channel channel)
    {
        return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
    }
} // namespace

juce::Colour brightenedBy (juce::Colour colour, float k)
{
    // With k = 0.5, a channel of 100 becomes 255 - 155 / 1.5, cut to 151. A k of 0 or more keeps
    // the result within a byte.
    return mapChannels (colour, [k] (juce::uint8 v)
                        { return (juce::uint8) (int) (255.0f - (float) (255 - v) / (1.0f + k)); });
}

juce::Colour darkenedBy (juce::Colour colour, float k)
{
    // With k = 0.5, a channel of 100 becomes 66.
    return mapChannels (colour, [k] (juce::uint8 v) { return (juce::uint8) (int) ((float) v / (1.0f + k)); });
}

juce::Colour withAlphaFraction (juce::Colour colour, float a)
{
    const auto alpha = a <= 0.0f ? 0 : (a >= 1.0f ? 255 : juce::roundToInt (255.0f * a));
    return colour.withAlpha ((juce::uint8) alpha);
}
} // namespace tavo::ui
