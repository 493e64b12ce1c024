// A component under an opaque window of the program asks for no repaint that the window hides
// entirely, and shows its current state again as soon as the window moves away, hides or goes.
#include "support/EditorTestSupport.h"
#include "ui/kelo/HiddenByWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using kelo::ui::HiddenByWindow;
using tavo::test::offScreenPosition;
using tavo::test::pumpMessages;
using tavo::test::pumpUntil;
using tavo::test::pumpUntilQuiet;

// Counts how often it is really painted. Filling the whole area matters as well, because a
// component set opaque promises to cover its bounds.
struct Counted : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        ++paints;
        g.fillAll (juce::Colours::darkslategrey);
    }
    int paints = 0;
};

// A window on the desktop with a display in it, and a second window laid over part of it.
struct Scene
{
    // In the owner's coordinates: x from 100 to 220 and y from 100 to 160. The window areas passed
    // to the constructor use the same origin.
    static inline const juce::Rectangle<int> displayArea { 100, 100, 120, 60 };

    Scene (juce::Rectangle<int> windowArea, bool windowOpaque)
    {
        owner.setOpaque (true);
        owner.setBounds (juce::Rectangle<int> (400, 300) + offScreenPosition());
        owner.addAndMakeVisible (display);
        display.setBounds (displayArea);
        owner.addToDesktop (0);
        owner.setVisible (true);

        window = std::make_unique<Counted>();
        window->setOpaque (windowOpaque);
        // Desktop windows are placed in screen coordinates, so the owner's position is added to
        // the area given relative to it.
        window->setBounds (windowArea + owner.getPosition());
        window->addToDesktop (windowOpaque ? 0 : juce::ComponentPeer::windowIsSemiTransparent);
        window->setVisible (true);
        // Both windows must have painted once before the follower is installed, and the display
        // must then fall quiet. Otherwise late first paints would be counted as repaints by the
        // tests.
        EXPECT_TRUE (pumpUntil ([this] { return owner.paints > 0 && window->paints > 0; }, 20000));
        follower = HiddenByWindow::install (owner, *window);
        pumpUntilQuiet ([this] { return display.paints; }, 1000, 20000);
    }

    ~Scene()
    {
        // The window goes first, while the owner is still on the desktop and all members are
        // alive.
        window.reset();
        owner.removeFromDesktop();
    }

    // The display's paints while it asks for a repaint on every turn of the message loop.
    int paintsWhileRepainting()
    {
        const auto before = display.paints;
        // A repaint request is only carried out by the message loop, and requests made together
        // merge into one paint. Pumping after each request gives each its own chance, and the wait
        // after the loop lets a late paint still be counted.
        for (int turn = 0; turn < 8; ++turn)
        {
            display.repaint();
            pumpMessages (40);
        }
        pumpUntilQuiet ([this] { return display.paints; }, 600, 10000);
        return display.paints - before;
    }

    Counted owner, display;
    std::unique_ptr<Counted> window;
    // Not owned by the scene. Use it only while the window exists, since the owner lets go of it
    // afterwards.
    HiddenByWindow* follower = nullptr;
};
} // namespace

TEST (RepaintsUnderAWindow, OnlyWhatAnOpaqueWindowHidesWhollyIsNotRepainted)
{
    const struct
    {
        const char* name;
        juce::Rectangle<int> window;
        // The first window spans x 80 to 280 and y 80 to 200, past the display on all sides. The
        // second starts at x 160 and leaves the left half visible. An exact fit does not count as
        // hidden, and the last window begins 20 pixels right of the display.
        bool opaque, displayRepaints;
    } cases[] {
        { "opaque, over the whole display", { 80, 80, 200, 120 }, true, false },
        { "opaque, over half the display", { 160, 80, 200, 120 }, true, true },
        { "opaque, edge to edge with the display", Scene::displayArea, true, true },
        { "see-through, over the whole display", { 80, 80, 200, 120 }, false, true },
        { "opaque, beside the display", { 240, 80, 100, 120 }, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Scene scene (c.window, c.opaque);
        ASSERT_NE (scene.follower, nullptr);
        EXPECT_EQ (scene.paintsWhileRepainting() > 0, c.displayRepaints);
    }
}

TEST (RepaintsUnderAWindow, WhatTheWindowNoLongerHidesIsRepaintedOnceAtOnce)
{
    const struct
    {
        const char* name;
        std::function<void (Scene&)> uncover;
    } cases[] {
        { "hidden", [] (Scene& s) { s.window->setVisible (false); } },
        { "moved aside", [] (Scene& s) { s.window->setTopLeftPosition (s.window->getPosition() + juce::Point<int> (150, 0)); } },
        { "deleted", [] (Scene& s) { s.window.reset(); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Scene scene ({ 80, 80, 200, 120 }, true);
        // Without this, a display that was never held back would pass the rest of the test.
        ASSERT_EQ (scene.paintsWhileRepainting(), 0);

        const auto before = scene.display.paints;
        c.uncover (scene);
        // No repaint is requested here, so the paint has to come from the uncovering itself.
        EXPECT_TRUE (pumpUntil ([&] { return scene.display.paints > before; }, 5000));
        EXPECT_GT (scene.paintsWhileRepainting(), 0) << "it repaints as before";
    }
}

TEST (RepaintsUnderAWindow, TheOwnerLetsGoOnceTheWindowIsGone)
{
    Scene scene ({ 80, 80, 200, 120 }, true);
    ASSERT_EQ (HiddenByWindow::find (scene.owner), scene.follower);
    EXPECT_TRUE (scene.follower->getHiddenArea().contains (Scene::displayArea));
    scene.window.reset();
    // Waits on the message loop, because the release need not happen within the reset itself.
    EXPECT_TRUE (pumpUntil ([&] { return HiddenByWindow::find (scene.owner) == nullptr; }, 5000));
}
