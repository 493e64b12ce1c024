// A page's listener that sees a slider's changes ahead of the slider's binding.
#include <gtest/gtest.h>

#include "ui/editor/pages/SliderValueHook.h"

#include <optional>

// Attached first, the hook runs before listeners added later and before onValueChange, and what
// it sets quietly is what they read.
TEST (SliderValueHook, RunsAheadOfLaterListenersAndTheyReadItsCorrection)
{
    juce::Slider slider;
    slider.setRange (0.0, 100.0);
    juce::StringArray heard;
    tavo::ui::SliderValueHook hook;
    hook.attach (slider, [&]
    {
        heard.add ("hook");
        if (slider.getValue() > 50.0)
            slider.setValue (50.0, juce::dontSendNotification);
    });

    struct Later final : juce::Slider::Listener
    {
        juce::StringArray& log;
        juce::Slider& s;
        Later (juce::StringArray& l, juce::Slider& sl) : log (l), s (sl) {}
        void sliderValueChanged (juce::Slider*) override { log.add ("later " + juce::String (s.getValue())); }
    } later { heard, slider };
    slider.addListener (&later);
    slider.onValueChange = [&] { heard.add ("callback " + juce::String (slider.getValue())); };

    slider.setValue (80.0, juce::sendNotificationSync);
    EXPECT_EQ (heard, juce::StringArray ({ "hook", "later 50", "callback 50" }));
    slider.removeListener (&later);
}

// Destroyed or attached elsewhere, the hook no longer hears the slider it left.
TEST (SliderValueHook, LeavesTheSliderWhenDestroyedOrMoved)
{
    juce::Slider first, second;
    int runs = 0;

    std::optional<tavo::ui::SliderValueHook> hook;
    hook.emplace();
    hook->attach (first, [&] { ++runs; });
    first.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (runs, 1);

    hook->attach (second, [&] { ++runs; });
    first.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (runs, 1);
    second.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (runs, 2);

    hook.reset();
    second.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (runs, 2);
}
