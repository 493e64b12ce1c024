#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// Keeps a component from asking for repaints that another opaque window of this program, kept in
// front of it, hides entirely (a modal dialog over the editor): the screen would show none of them,
// yet the meters, tickers and live displays under that window would go on painting for nothing. A
// repaint only partly under the window passes whole. When the window moves, hides or goes, the
// part it no longer hides is repainted once and shows the current state at once; where the owner
// itself moves is read again a few times a second. It sits in the owner's cached-image slot, which
// owns it, and paints the owner exactly as JUCE does without it. Message thread only.
class HiddenByWindow final : public juce::CachedComponentImage,
                             private juce::ComponentListener,
                             private juce::Timer
{
public:
    // Starts following `window` over `owner` (a follower already there turns to it); nothing (and
    // nullptr) when the owner has a cached image of another kind.
    static HiddenByWindow* install (juce::Component& owner, juce::Component& window);
    static HiddenByWindow* find (const juce::Component& owner);

    ~HiddenByWindow() override;

    // The owner's area, in its own coordinates, whose repaints are dropped; empty while none is.
    juce::Rectangle<int> getHiddenArea() const noexcept { return hidden; }
    // Reads again where the window lies over the owner; repaints what it no longer hides.
    void update();

    void paint (juce::Graphics&) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>&) override;
    void releaseResources() override {}

private:
    explicit HiddenByWindow (juce::Component& owner);

    void follow (juce::Component& window);

    juce::Rectangle<int> measureHiddenArea() const;
    // The window is gone: everything it hid is repainted, and the owner lets go of this later.
    void stopFollowing();

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;

    juce::Component& owner;
    juce::Component* window = nullptr;
    juce::Rectangle<int> hidden;

    JUCE_DECLARE_WEAK_REFERENCEABLE (HiddenByWindow)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HiddenByWindow)
};
} // namespace kelo::ui
