#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace tavo::test
{
// Points the user's home at a fresh temporary folder for the life of a test, so the per-user
// folders the product writes land there.
class TemporaryHome
{
public:
    TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      // Random, so tests running side by side in other processes never share one.
                      .getNonexistentChildFile ("tavo-home-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "", false))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("HOME"))
            previousHome = old;
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    juce::File folder;

private:
    juce::String previousHome;
};
} // namespace tavo::test
