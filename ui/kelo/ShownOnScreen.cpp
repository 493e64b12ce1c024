/*
 * Climbs from the component to its topmost parent, giving up at the first hidden one, then asks
 * that parent's window whether it is minimised, reusing a recent answer for the same window.
 */
#include "ui/kelo/ShownOnScreen.h"

namespace kelo::ui
{
namespace
{
constexpr juce::uint32 minimisedStateLifetimeMs = 250;

struct MinimisedState
{
    const juce::ComponentPeer* peer = nullptr;
    juce::uint32 askedAtMs = 0;
    bool minimised = false;
};
} // namespace

bool isShownOnScreen (const juce::Component& component)
{
    const auto* top = &component;
    for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
    {
        if (! c->isVisible())
            return false;
        top = c;
    }

    const auto* peer = top->getPeer();
    if (peer == nullptr)
        return false;

    static MinimisedState state;
    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction keeps the age right when the counter wraps.
    if (peer != state.peer || now - state.askedAtMs >= minimisedStateLifetimeMs)
        state = { peer, now, peer->isMinimised() };
    return ! state.minimised;
}
} // namespace kelo::ui
