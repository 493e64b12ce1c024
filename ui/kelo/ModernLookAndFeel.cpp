#include "ui/kelo/ModernLookAndFeel.h"

#include "ui/kelo/KeloFonts.h"

namespace kelo::ui
{
juce::Typeface::Ptr ModernLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return typefaceFor (font);
}
} // namespace kelo::ui
