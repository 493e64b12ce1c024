#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The editor's look and feel.
class ModernLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // JUCE's own default fonts (buttons, combo boxes, labels) resolve to the embedded typefaces.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;
};
} // namespace kelo::ui
