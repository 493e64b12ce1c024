/*
 * Filters the owner's repaint requests by testing each against one rectangle, hidden. That
 * rectangle changes only in update(), which the window's listener callbacks, the timer and
 * follow() all reach. install() places the object in the owner's cached-image slot, and
 * stopFollowing() has that slot emptied from a later message.
 */
#include "ui/kelo/HiddenByWindow.h"

#include <utility>

namespace kelo::ui
{
namespace
{
// How often the owner's own place on the screen is read again; the window's moves are followed
// as they happen.
constexpr int ownerFollowMs = 100;
} // namespace

HiddenByWindow* HiddenByWindow::install (juce::Component& owner, juce::Component& window)
{
    if (&owner == &window)
        return nullptr;

    auto* follower = find (owner);
    if (follower == nullptr)
    {
        if (owner.getCachedComponentImage() != nullptr)
            return nullptr;
        follower = new HiddenByWindow (owner);
        owner.setCachedComponentImage (follower);
    }
    follower->follow (window);
    return follower;
}

HiddenByWindow* HiddenByWindow::find (const juce::Component& owner)
{
    return dynamic_cast<HiddenByWindow*> (owner.getCachedComponentImage());
}

HiddenByWindow::HiddenByWindow (juce::Component& ownerToFollow) : owner (ownerToFollow) {}

void HiddenByWindow::follow (juce::Component& windowInFront)
{
    // Following the same window again adds no second listener; it only restarts the timer and
    // measures anew.
    if (window != &windowInFront)
    {
        if (window != nullptr)
            window->removeComponentListener (this);
        window = &windowInFront;
        window->addComponentListener (this);
    }
    startTimer (ownerFollowMs);
    update();
}

HiddenByWindow::~HiddenByWindow()
{
    if (window != nullptr)
        window->removeComponentListener (this);
}

juce::Rectangle<int> HiddenByWindow::measureHiddenArea() const
{
    if (window == nullptr || ! window->isVisible() || ! window->isOnDesktop() || ! window->isOpaque())
        return {};

    auto* peer = window->getPeer();
    if (peer == nullptr || peer == owner.getPeer() || owner.getPeer() == nullptr
        || (peer->getStyleFlags() & juce::ComponentPeer::windowIsSemiTransparent) != 0 || peer->isMinimised())
        return {};

    // A pixel in from every edge, so that a pixel the window covers only in part at a fractional
    // scale is never counted as hidden.
    return owner.getLocalArea (nullptr, window->getScreenBounds()).reduced (1).getIntersection (owner.getLocalBounds());
}

void HiddenByWindow::update()
{
    const auto now = measureHiddenArea();
    if (now == hidden)
        return;

    // hidden takes its new value before the repaints go out, because owner.repaint comes back
    // through invalidate(), which would drop them against the old one. If the hidden width shrinks
    // from 0..100 to 0..60, only 60..100 is repainted.
    juce::RectangleList<int> uncovered (std::exchange (hidden, now));
    uncovered.subtract (now);
    for (const auto& area : uncovered)
        owner.repaint (area);
}

void HiddenByWindow::stopFollowing()
{
    stopTimer();
    if (window != nullptr)
        window->removeComponentListener (this);
    // Cleared before update(), so the measured area is empty and all that was hidden is repainted.
    window = nullptr;
    update();

    // Emptying the slot deletes this object, which may still be inside a listener callback, so
    // that waits for a later message.
    juce::MessageManager::callAsync ([ownerLeft = juce::Component::SafePointer<juce::Component> (&owner),
                                      self = juce::WeakReference<HiddenByWindow> (this)]
    {
        // Unless a window came to follow meanwhile.
        if (ownerLeft != nullptr && self != nullptr && self->window == nullptr
            && ownerLeft->getCachedComponentImage() == self.get())
            ownerLeft->setCachedComponentImage (nullptr);
    });
}

void HiddenByWindow::paint (juce::Graphics& g)
{
    owner.paintEntireComponent (g, false);
}

// False drops the repaint. Since the measured area is a pixel in from the window's edges, a window
// exactly the owner's size still lets whole repaints through.
bool HiddenByWindow::invalidateAll()
{
    return hidden.isEmpty() || ! hidden.contains (owner.getLocalBounds());
}

bool HiddenByWindow::invalidate (const juce::Rectangle<int>& area)
{
    return hidden.isEmpty() || ! hidden.contains (area);
}

void HiddenByWindow::componentMovedOrResized (juce::Component&, bool, bool)
{
    update();
}

void HiddenByWindow::componentVisibilityChanged (juce::Component&)
{
    update();
}

void HiddenByWindow::componentBeingDeleted (juce::Component&)
{
    stopFollowing();
}

// Only the window is listened to, so the owner's own moves are noticed here.
void HiddenByWindow::timerCallback()
{
    update();
}
} // namespace kelo::ui
