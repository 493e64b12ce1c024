/*
 * Puts a view on the desktop long enough for it to settle, then saves its picture; writePng also
 * serves images made elsewhere.
 */
#include "tools/render-editor/ViewCapture.h"

#include "tools/editor-host/MessagePump.h"

#include <cstdio>

namespace tavo::tools
{
bool captureView (juce::Component& view, int width, int height, const juce::File& file)
{
    juce::Component window;
    window.setSize (width, height);
    view.setBounds (0, 0, width, height);
    window.addAndMakeVisible (view);
    window.addToDesktop (0);
    window.setVisible (true);
    pumpMessages (300);

    const auto image = view.createComponentSnapshot (view.getLocalBounds());
    // The view belongs to the caller, so it is taken out before the temporary window goes.
    window.removeChildComponent (&view);
    return writePng (image, file);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // juce::FileOutputStream starts at the end of an existing file, so without this the new PNG
    // would follow the old bytes.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    const auto ok = stream.openedOk() && png.writeImageToStream (image, stream);
    if (ok)
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    return ok;
}
} // namespace tavo::tools
