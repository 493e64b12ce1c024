#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The dark rounded panel under a card's header; the card's controls and preview are its children.
class CardBody : public juce::Component
{
public:
    CardBody() = default;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardBody)
};
} // namespace kelo::ui
