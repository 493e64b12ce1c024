#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace tavo::ui
{
// Setters that leave a component alone while it already shows the value, so a refresh on the
// editor's timer neither repaints nor notifies anything that did not change.
inline void setAlphaIfChanged (juce::Component& c, float alpha)
{
    if (std::abs (c.getAlpha() - alpha) > 1.0e-4f)
        c.setAlpha (alpha);
}

inline void setColourIfChanged (juce::Component& c, int colourId, juce::Colour colour)
{
    if (c.findColour (colourId) != colour)
        c.setColour (colourId, colour);
}

inline void setEnabledIfChanged (juce::Component& c, bool enabled)
{
    if (c.isEnabled() != enabled)
        c.setEnabled (enabled);
}

inline void setToggleIfChanged (juce::Button& b, bool on)
{
    if (b.getToggleState() != on)
        b.setToggleState (on, juce::dontSendNotification);
}

inline void setTextIfChanged (juce::Label& label, juce::StringRef text)
{
    if (label.getText() != text)
        label.setText (text, juce::dontSendNotification);
}

inline void setTooltipIfChanged (juce::SettableTooltipClient& client, juce::StringRef text)
{
    if (client.getTooltip() != text)
        client.setTooltip (text);
}
} // namespace tavo::ui
