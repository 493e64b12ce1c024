/*
 * Builds the performance views one at a time, puts each into a chosen state by its setters, and
 * saves it through captureView. The write lambda is the shared path: it lends the look-and-feel,
 * builds the file name from the view's name and size, and counts failures without stopping. With
 * two sizes for all but the browser, a full run asks for 27 PNGs: 10 of the morph space, 8 of the
 * slot strip, 1 of the browser and 8 of the visualizer.
 */
#include "tools/render-editor/ViewRenders.h"

#include "core/FilterModelCatalogue.h"
#include "core/TAVOAudioProcessor.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/performance/ModelBrowserComponent.h"
#include "ui/kelo/performance/MorphSpaceComponent.h"
#include "ui/kelo/performance/SlotCard.h"
#include "ui/kelo/performance/VisualizerComponent.h"

namespace tavo::tools
{
namespace
{
// One model of every family, in family order, for the cards.
std::vector<int> oneModelPerFamily()
{
    std::vector<int> models;
    const auto& catalogue = getModelCatalogue();
    // The break leaves only the inner loop, so each family gives its first catalogue entry. A
    // family with no entry adds nothing, so a position in the result need not equal the family
    // number.
    for (int family = 0; family <= FilterFamily::motionPlane; ++family)
        for (int i = 0; i < (int) catalogue.size(); ++i)
            if (catalogue[(size_t) i].family == family)
            {
                models.push_back (i);
                break;
            }
    return models;
}
} // namespace

int renderPerformanceViews (TAVOAudioProcessor& processor, const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    int failures = 0;
    auto write = [&] (juce::Component& view, int w, int h, const juce::String& name)
    {
        view.setLookAndFeel (&lookAndFeel);
        if (! captureView (view, w, h, folder.getChildFile (name + "-" + juce::String (w) + "x" + juce::String (h) + ".png")))
            ++failures;
        view.setLookAndFeel (nullptr);
    };

    for (auto [w, h] : { std::pair { 640, 260 }, std::pair { 1300, 560 } })
    {
        for (auto count : { 2, 4, 8 })
        {
            // Built anew for each count, so no view state carries over from the picture before.
            kelo::ui::MorphSpaceComponent space (processor);
            space.setMorphState (0.35f, count < 3 ? 0.5f : 0.7f, 0.4f, count, 1);
            write (space, w, h, "morph-space-" + juce::String (count));
        }

        kelo::ui::MorphSpaceComponent hint (processor);
        hint.setMorphState (0.5f, 0.5f, 0.0f, 4, 0);
        hint.setWaveformMode (3);
        write (hint, w, h, "morph-space-4-wave");

        kelo::ui::MorphSpaceComponent orbited (processor);
        orbited.setMorphState (0.8f, 0.2f, 1.0f, 8, 5);
        orbited.setViewAngles (0.6f, -0.3f);
        write (orbited, w, h, "morph-space-8-orbited");
    }

    const auto families = oneModelPerFamily();
    juce::StringArray names;
    std::vector<int> ids;
    // Names and ids run in parallel, and an id is the model's index in the catalogue, the same
    // number setSlotModel is given below.
    for (int i = 0; i < (int) getModelCatalogue().size(); ++i)
    {
        names.add (getModelCatalogue()[(size_t) i].path);
        ids.push_back (i);
    }

    struct StripCase
    {
        const char* name;
        int active, selected, page;
        bool modulators;
    };
    const StripCase strips[] = { { "slot-strip-4", 4, 1, 0, false }, { "slot-strip-8-page2", 8, 6, 4, false },
                                 { "slot-strip-8", 8, 0, 0, false }, { "slot-strip-modulators", 4, 0, 0, true } };
    for (auto [w, h] : { std::pair { 392, 522 }, std::pair { 520, 1134 } })
        for (const auto& c : strips)
        {
            kelo::ui::SlotStripComponent strip;
            strip.setModelChoices (names, ids);
            strip.setCustomFilterCurves (processor.getCustomFilterCurve (0), processor.getCustomFilterCurve (1));
            for (int slot = 0; slot < 8; ++slot)
            {
                // The page value shifts which families the cards show: with page 4, slot 0 takes
                // entry 4 and slot 7 takes entry 11, wrapped by the remainder if the list is
                // shorter than 12. All eight slots are filled, even when only four are active.
                const auto model = families[(size_t) ((slot + c.page) % (int) families.size())];
                strip.setSlotModel (slot, model);
                strip.setSlotModelName (slot, getModelCatalogue()[(size_t) model].path);
            }
            strip.setActiveSlotCount (c.active);
            strip.setSelectedSlot (c.selected);
            if (c.modulators)
                strip.setDockTab (kelo::ui::SlotStripComponent::DockTab::modulators);
            write (strip, w, h, c.name);
        }

    {
        kelo::ui::ModelBrowserComponent browser;
        browser.setSize (520, 600);   // sized first, so the list scrolls the selected row into its real height
        browser.selectModelById (12);
        write (browser, 520, 600, "model-browser");
    }

    for (auto [w, h] : { std::pair { 261, 121 }, std::pair { 833, 241 } })
    {
        for (auto mode : { 0, 1, 2 })
        {
            kelo::ui::VisualizerComponent visualizer (processor, processor.getParameterState());
            visualizer.setMode (mode);
            write (visualizer, w, h, "visualizer-mode" + juce::String (mode));
        }

        kelo::ui::VisualizerComponent off (processor, processor.getParameterState());
        off.setActive (false);
        write (off, w, h, "visualizer-off");
    }

    return failures;
}
} // namespace tavo::tools
