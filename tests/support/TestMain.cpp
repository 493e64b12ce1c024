#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#if ! JUCE_MAC
 #include "display/HeadlessDisplay.h"
#endif

#include <cstdlib>
#include <unistd.h>

int main (int argc, char** argv)
{
    // Every processor writes its preset folders under the user's home: keep the tests out of
    // the real one. One folder per user, shared by the test processes, so the factory library
    // is written once rather than once per test.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("tavo-test-home-" + juce::String ((int) getuid()));
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_CACHE_HOME");

    ::testing::InitGoogleTest (&argc, argv);
   #if ! JUCE_MAC
    tavo::test::prepareHeadlessDisplay();
   #endif
    juce::ScopedJuceInitialiser_GUI juceInit;
    return RUN_ALL_TESTS();
}
