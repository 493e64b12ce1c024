#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tavo::tools
{
// One page showing every control the look and feel draws, in its states: text buttons (normal,
// over, down, focused), switch toggles (on, off, disabled), a combo box, popup menu items, tabs,
// knobs (plain, with one to four route rings and badges, with a drag preview, disabled, as a pan
// dial) and linear sliders both ways with modulation. It lays itself out for any size.
class StyleSheet : public juce::Component
{
public:
    StyleSheet();
    ~StyleSheet() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Gives the focused button the keyboard focus; the sheet must be showing.
    void focusTheFocusedButton();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
} // namespace tavo::tools
