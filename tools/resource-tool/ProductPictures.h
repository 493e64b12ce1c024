#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's pictures, drawn from geometry alone (no fonts, no randomness) so that every build
// draws the same pixels.
namespace ProductPictures
{
    juce::Image drawBackground();        // 1536 x 1024 RGB: the editor's dark background
    juce::Image drawHeaderLogo();        //  946 x 294 RGBA: the "TAVO" wordmark in white, for tinting
    juce::Image drawWorkspaceLogo();     // 1280 x 720 RGBA: emblem above the wordmark
    juce::Image drawMakersMark();        //  510 x 480 RGBA: the maker's mark
    juce::Image drawLightLogo();         // 1536 x 1024 RGBA: emblem and wordmark in light tones
} // namespace ProductPictures
