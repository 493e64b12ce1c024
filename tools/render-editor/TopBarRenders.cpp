/*
 * Draws one top bar, outside the editor, in two states at two sizes, which makes four PNGs with
 * names such as TOPBAR-favourite-1200x46.png.
 */
#include "tools/render-editor/TopBarRenders.h"

#include "core/TAVOAudioProcessor.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/TopBarComponent.h"

#include <cstdio>

namespace tavo::tools
{
int renderTopBarViews (TAVOAudioProcessor& processor, const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    kelo::ui::TopBarComponent bar (processor);
    bar.setLookAndFeel (&lookAndFeel);

    int failures = 0;
    auto capture = [&] (const juce::String& name, int width, int height)
    {
        const auto file = folder.getChildFile (name + "-" + juce::String (width) + "x" + juce::String (height) + ".png");
        if (! captureView (bar, width, height, file))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            ++failures;
        }
    };

    // The bar's heights in the editor at 1200 x 800 and 2250 x 1500.
    for (const auto& [width, height] : { std::pair { 1200, 46 }, std::pair { 2250, 52 } })
    {
        // The same bar serves every picture, so each state also undoes the other: favourites left
        // from the previous size are cleared here, and the preset name is cleared before the
        // favourite is shown.
        bar.loadedUserPresetName = "Bass";
        bar.setFavouritePresetIds ({});
        capture ("TOPBAR-user-preset", width, height);

        bar.loadedUserPresetName = {};
        bar.setFavouritePresetIds ({ processor.getCurrentProgram() });
        capture ("TOPBAR-favourite", width, height);
    }

    // The bar lets go of the look-and-feel before either local is destroyed.
    bar.setLookAndFeel (nullptr);
    return failures;
}
} // namespace tavo::tools
