#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// The editor's pictures: the faint background, the light logo of the LED readout and the two
// header images. Each is decoded once per process and shared by every editor.

// The source cut down to the smallest rectangle holding its visible pixels (alpha 7 or more; every
// pixel of an RGB image counts as visible). The source itself when nothing would be cut away or
// nothing is visible; otherwise a new image, ARGB for an RGB source, else the source's format.
juce::Image cropImageToOpaqueBounds (const juce::Image& source);

// The source scaled down, proportions kept, until it fits both limits; never scaled up, and never
// below 1 pixel either way. The source itself when it already fits.
juce::Image downscaleImageToFit (const juce::Image& source, int maxWidth, int maxHeight);

// The decoded background picture.
juce::Image loadBackgroundImage();

// The decoded background, filled on the first call in the process and kept: every paint draws it.
const juce::Image& editorBackgroundImage();

// The transform that stretches a picture over an area of the given size, exactly.
juce::AffineTransform backgroundImageTransform (int areaWidth, int areaHeight, const juce::Image& picture);

// The editor's backdrop over an area of the given size: its gradient and, faintly, the background
// picture stretched over it.
void paintEditorBackdrop (juce::Graphics&, int areaWidth, int areaHeight);

// The light logo: cropped, then fitted into 768 x 512.
juce::Image loadLightLogoImage();

// The maker mark from its decoded picture: cropped, then fitted into 256 x 240.
juce::Image makeHeaderMarkImage (const juce::Image& decodedMark);
juce::Image loadHeaderMarkImage();

// The product logo as a white silhouette of its cropped shape: each pixel becomes white with the
// pixel's alpha (an RGB pixel counts as opaque, a single-channel pixel's value is its alpha).
juce::Image tintImageWhite (const juce::Image& source);

// The header logo from the decoded product logo, tinted; when that is invalid, the light logo
// (decoded only then) cropped, without tint or fit.
juce::Image makeTintedHeaderLogoImage (const juce::Image& decodedProductLogo,
                                       const std::function<juce::Image()>& decodeLightLogo);
juce::Image loadTintedHeaderLogoImage();

// The two header images of the process, each built on its first use and kept.
const juce::Image& processHeaderMarkImage();
const juce::Image& processHeaderLogoImage();
