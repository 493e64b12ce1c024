#pragma once

#include <juce_graphics/juce_graphics.h>

// Pictures of the editor, each decoded once per process by its caller's function-level static.
// Until the product's pictures are wired in, each gives an invalid image, which its component
// does not draw.
juce::Image loadHeaderMarkImage();
juce::Image loadTintedHeaderLogoImage();
juce::Image loadLightLogoImage();
