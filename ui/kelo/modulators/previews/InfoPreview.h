#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace kelo::ui
{
// Three short lines about a bus or processor card's source (title, value, explanation) from a
// provider called on every paint; "No source details" without lines.
class InfoPreview : public juce::Component
{
public:
    InfoPreview() = default;

    // The provider's lines padded or cut to exactly three.
    juce::StringArray shownLines() const;

    void paint (juce::Graphics&) override;

    std::function<juce::StringArray()> getLines;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InfoPreview)
};
} // namespace kelo::ui
