#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// A read-only, multi-line text box that wraps its text only while it is wide enough to show it.
// Narrower than minimumWrapWidth (a hidden box laid out at no width, or one whose text is set
// before its first layout) the text stays unwrapped: wrapping into a sliver would lay the text out
// one line per character, each line shaped on its own. At a legible width the text wraps exactly as
// a plain word-wrapping TextEditor of that size would.
class WrappingTextBox : public juce::TextEditor
{
public:
    // Narrower than this no text is legible, wrapped or not.
    static constexpr int minimumWrapWidth = 24;

    explicit WrappingTextBox (const juce::String& boxName = {});

    // True while the text wraps at the box's width.
    bool isWrapping() const noexcept { return wrapping; }

    // The box decides wrapping from its width; a caller switching it would wrap into a sliver again.
    void setMultiLine (bool, bool) = delete;

    void resized() override;

private:
    bool wrapping = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrappingTextBox)
};
} // namespace kelo::ui
