// Writes a PNG of every editor view at the smallest and the largest window size, after a second
// of noise through the processor, with the editor open on the desktop so its timers have run.
// Usage: tavo_render_editor [output folder] [view name prefix] [factory program]
// (default: editor-renders, every view, the program the processor starts on)
// Fails when the editor falls back, a view does not show its page, or a capture is empty.

#include "tools/editor-host/DesktopEditorHost.h"
#include "tools/editor-host/EditorViews.h"
#include "tools/editor-host/MessagePump.h"
#include "tools/editor-host/ModMapViews.h"
#include "tools/render-editor/ControlModulationRenders.h"
#include "tools/render-editor/DockRenders.h"
#include "tools/render-editor/EditorShellRenders.h"
#include "tools/render-editor/InlineEditRenders.h"
#include "tools/render-editor/ModulationEditingRenders.h"
#include "tools/render-editor/ModulatorActionRenders.h"
#include "tools/render-editor/ModulatorRenders.h"
#include "tools/render-editor/MorphActionRenders.h"
#include "tools/render-editor/ProgramRenders.h"
#include "tools/render-editor/ReadoutRenders.h"
#include "tools/render-editor/RingRenders.h"
#include "tools/render-editor/ShapeEditorRenders.h"
#include "tools/render-editor/TopBarRenders.h"
#include "tools/render-editor/ViewRenders.h"
#include "tools/render-editor/WidgetRenders.h"
#include "tools/render-editor/WizardRenders.h"
#include "ui/editor/EditorTestAccess.h"
#include "ui/editor/TAVOAudioProcessorEditor.h"
#include "ui/kelo/matrix/ParameterDetailsPanel.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/performance/MacroKnobRowComponent.h"
#include "ui/kelo/performance/MacroShortcutColumnComponent.h"
#include "ui/kelo/performance/MorphKnobRowComponent.h"
#include "ui/kelo/performance/PerformPageComponent.h"
#include "ui/kelo/performance/PerformPagePresetBrowser.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace
{
using tavo::tools::pumpMessages;

struct CaptureSize
{
    int width, height;
};

// Both sizes have the ratio 3:2. The smallest comes first, and the shape call-outs rely on that
// when they take entry 0.
constexpr CaptureSize captureSizes[] { { 1200, 800 }, { 2250, 1500 } };
// Milliseconds of message pumping, so that timers, layout and repaints can run before a picture is
// taken.
constexpr int settleAfterOpeningMs = 800;
constexpr int settleAfterViewMs = 250;
constexpr int settleAfterResizeMs = 250;

// Why a capture shows nothing, or an empty string.
juce::String emptinessOf (const juce::Image& image)
{
    // Checked before the pixels are read, because pixel (0, 0) has to exist for the comparison
    // below.
    if (! image.isValid() || image.getWidth() <= 0 || image.getHeight() <= 0)
        return "no image";

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    const auto first = pixels.getPixelColour (0, 0);
    // One pixel that differs from the first is enough to count as content, so the scan of a normal
    // picture ends early. Only a flat image is read to the end.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y) != first)
                return {};
    return "every pixel is " + first.toDisplayString (true);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // An output stream on an existing file starts at its end, so an old PNG has to go first or the
    // new one would be appended to it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    // The stream is checked before writing, so a folder that cannot be written to is reported as a
    // failure.
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

// Returns the exit code for the process, not the failure count. The host lives for this whole
// function, so everything below shares one processor and one editor, and each group starts from
// the state the one before has left.
int renderViews (const juce::File& folder, const juce::String& onlyPrefix, int program)
{
    tavo::tools::DesktopEditorHost host;
    // A negative number keeps the program the processor starts on.
    if (program >= 0)
        host.getProcessor().setCurrentProgram (program);
    // Runs before the editor opens, so the meters and displays have had a signal to show.
    host.renderNoise (1.0);

    // Without an editor there is nothing to draw, so this is the one failure that ends the run at
    // once.
    if (const auto error = host.openEditor(); error.isNotEmpty())
    {
        std::fprintf (stderr, "render-editor: %s\n", error.toRawUTF8());
        return 1;
    }
    auto& editor = host.getEditor();
    pumpMessages (settleAfterOpeningMs);

    int failures = 0;
    // Reports and counts, then lets the run continue, so that one broken view does not hide the
    // others.
    auto fail = [&failures] (const juce::String& message)
    {
        std::fprintf (stderr, "render-editor: %s\n", message.toRawUTF8());
        ++failures;
    };

    // Copies the tables into one list, so a prefix can filter them together. Their order is the
    // order in which the shared editor is driven.
    std::vector<tavo::tools::EditorView> views (tavo::tools::editorViews.begin(), tavo::tools::editorViews.end());
    views.insert (views.end(), tavo::tools::layoutStateViews.begin(), tavo::tools::layoutStateViews.end());
    views.insert (views.end(), tavo::tools::modMapViews.begin(), tavo::tools::modMapViews.end());
    views.insert (views.end(), tavo::tools::subPageViews.begin(), tavo::tools::subPageViews.end());
    views.insert (views.end(), tavo::tools::dockInspectorViews.begin(), tavo::tools::dockInspectorViews.end());
    views.insert (views.end(), tavo::tools::modulationEditingViews.begin(), tavo::tools::modulationEditingViews.end());
    views.insert (views.end(), tavo::tools::modulationRingViews.begin(), tavo::tools::modulationRingViews.end());
    views.insert (views.end(), tavo::tools::modulatorActionViews.begin(), tavo::tools::modulatorActionViews.end());
    views.insert (views.end(), tavo::tools::morphActionViews.begin(), tavo::tools::morphActionViews.end());

    // A name prefix renders only the views it starts (and the ring knob row for "rings").
    if (onlyPrefix.isNotEmpty())
    {
        // remove_if moves the views to keep to the front and erase drops the rest. The match is
        // case-sensitive.
        views.erase (std::remove_if (views.begin(), views.end(),
                                     [&] (const auto& v) { return ! juce::String (v.name).startsWith (onlyPrefix); }),
                     views.end());
    }

    const auto renderView = [&] (const tavo::tools::EditorView& view)
    {
        // The view is reached once, at whatever size the editor has by then, and both sizes are
        // captured from that state.
        view.reach (editor);
        pumpMessages (settleAfterViewMs);
        // A wrong page counts as a failure, yet the picture is still taken and shows where the
        // editor went instead.
        if (editor.getCurrentPage() != view.expectedPage)
            fail (juce::String (view.name) + ": the editor shows page " + juce::String (editor.getCurrentPage())
                  + " instead of page " + juce::String (view.expectedPage));

        for (const auto size : captureSizes)
        {
            editor.setSize (size.width, size.height);
            pumpMessages (settleAfterResizeMs);

            // Asked for again after each resize, together with its current bounds.
            auto& component = view.capture (editor);
            const auto image = component.createComponentSnapshot (component.getLocalBounds());
            const auto name = juce::String (view.name) + "-" + juce::String (size.width) + "x" + juce::String (size.height);

            // An empty picture is reported and not written, and the next size is still tried.
            if (const auto emptiness = emptinessOf (image); emptiness.isNotEmpty())
            {
                fail (name + ": empty capture (" + emptiness + ")");
                continue;
            }
            // A capture is expected to fill the editor: a component of 1180 x 800 in a 1200 x 800
            // window is reported, but still written.
            if (image.getWidth() != size.width || image.getHeight() != size.height)
                fail (name + ": captured " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()));

            const auto file = folder.getChildFile (name + ".png");
            if (! writePng (image, file))
                fail ("cannot write " + file.getFullPathName());
            else
                std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        }
    };
    for (const auto& view : views)
        renderView (view);

    // The bound pages with a factory program loaded; the state before comes back afterwards.
    std::vector<tavo::tools::EditorView> programViews;
    // Every name starts with an empty prefix, so a full run takes all of these.
    std::copy_if (tavo::tools::factoryProgramViews.begin(), tavo::tools::factoryProgramViews.end(),
                  std::back_inserter (programViews),
                  [&] (const auto& v) { return juce::String (v.name).startsWith (onlyPrefix); });
    // The state is saved and restored only when a program is going to be loaded over it.
    if (! programViews.empty())
    {
        juce::MemoryBlock stateBefore;
        host.getProcessor().getStateInformation (stateBefore);
        for (const auto& view : programViews)
            renderView (view);
        // Puts the parameters back, so later pictures do not show the factory program's values.
        // The layout is reset after that, and messages are pumped to let the controls follow.
        host.getProcessor().setStateInformation (stateBefore.getData(), (int) stateBefore.getSize());
        tavo::tools::resetLayoutState (editor);
        pumpMessages (settleAfterViewMs);
    }

    // Matches in both directions: an empty prefix or "ri" is the start of "rings", while "rings-x"
    // starts with it.
    if (juce::String ("rings").startsWith (onlyPrefix) || onlyPrefix.startsWith ("rings"))
        failures += tavo::tools::renderRingKnobRow (editor, folder);
    // Called for every prefix, whether or not the knob row was drawn, and while the editor is
    // still open.
    tavo::tools::releaseRingBindings();

    // The shell's overlays: signal flow, drop preview, inline amount editor.
    if (onlyPrefix.isEmpty() || onlyPrefix.startsWith ("shell"))
        for (const auto size : captureSizes)
        {
            editor.setSize (size.width, size.height);
            pumpMessages (settleAfterResizeMs);
            failures += tavo::tools::renderEditorShellOverlays (editor, folder, juce::String (size.width) + "x" + juce::String (size.height));
        }
    // Every step of the Sound Wizard, both modes, at its own size.
    if (onlyPrefix.isEmpty() || onlyPrefix.startsWith ("wizard"))
        failures += tavo::tools::renderSoundWizardSteps (editor, folder);
    // The shape call-outs, on the smallest editor.
    if (onlyPrefix.isEmpty() || onlyPrefix.startsWith ("callout"))
    {
        // The loops above end on the largest size, so the smallest has to be set again.
        editor.setSize (captureSizes[0].width, captureSizes[0].height);
        pumpMessages (settleAfterResizeMs);
        failures += tavo::tools::renderShapeCallOuts (editor, folder);
    }
    // The top bar on its own, with a user preset and with a favourite.
    if (onlyPrefix.isEmpty() || onlyPrefix.startsWith ("TOPBAR"))
        failures += tavo::tools::renderTopBarViews (host.getProcessor(), folder);
    // With a prefix the run ends here. The groups below are drawn in a full run only and have no
    // prefix of their own.
    if (onlyPrefix.isNotEmpty())
        return failures == 0 ? 0 : 1;

    // The LED readout's views and looks at both window sizes.
    for (const auto size : captureSizes)
    {
        editor.setSize (size.width, size.height);
        pumpMessages (settleAfterResizeMs);
        failures += tavo::tools::renderLedPanelStates (editor, folder, juce::String (size.width) + "x" + juce::String (size.height));
        failures += tavo::tools::renderInlineEditing (editor, folder, juce::String (size.width) + "x" + juce::String (size.height));
        failures += tavo::tools::renderControlModulation (editor, folder, juce::String (size.width) + "x" + juce::String (size.height));
    }

    // Clears what the readout and editing pictures changed before the processor is handed on to
    // the performance views.
    tavo::tools::resetLayoutState (editor);
    failures += tavo::tools::renderPerformanceViews (host.getProcessor(), folder);
    failures += tavo::tools::renderDisplayWidgets (folder);
    failures += tavo::tools::renderSmallWidgets (folder);
    failures += tavo::tools::renderModulatorViews (folder);

    // The performance views on their own, at the sizes the editor gives them.
    kelo::ui::ModernLookAndFeel lookAndFeel;
    // Sizes a component, gives it the look, lets it settle and writes it under its name and size.
    // The look is declared before all the components below, so it outlives them.
    auto capture = [&] (juce::Component& component, const juce::String& name, int width, int height)
    {
        component.setLookAndFeel (&lookAndFeel);
        component.setSize (width, height);
        pumpMessages (120);
        const auto image = component.createComponentSnapshot (component.getLocalBounds());
        const auto fullName = name + "-" + juce::String (width) + "x" + juce::String (height);
        // Ends this one capture after counting the failure; the next call goes on as usual.
        if (const auto emptiness = emptinessOf (image); emptiness.isNotEmpty())
            return fail (fullName + ": empty capture (" + emptiness + ")");
        const auto file = folder.getChildFile (fullName + ".png");
        if (! writePng (image, file))
            fail ("cannot write " + file.getFullPathName());
        else
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        component.setLookAndFeel (nullptr);
    };

    {
        // One page serves both sizes, so each pass has to undo the favourite mark and the browser
        // it leaves behind.
        kelo::ui::PerformPageComponent page (host.getProcessor());
        for (const auto size : { CaptureSize { 1168, 521 }, CaptureSize { 2192, 1133 } })
        {
            // An empty callback means no preset is marked. The refresh is needed because assigning
            // the callback does not redraw the preset info.
            page.isPresetFavourite = {};
            page.refreshPresetInfo();
            capture (page, "PERFORM-page", size.width, size.height);

            // Answers yes for any preset, so the mark shows whichever program is loaded.
            page.isPresetFavourite = [&page] (int) { return true; };
            page.refreshPresetInfo();
            capture (page, "PERFORM-page-favourite", size.width, size.height);

            page.browseButton.triggerClick();
            // The click is only posted, so it has to be delivered before the browser is used.
            pumpMessages (60);
            auto& browser = page.getPresetBrowser();
            // The second argument sends the change notification, so the list is filtered as if the
            // text had been typed.
            browser.searchBox.setText ("bass", true);
            capture (page, "PERFORM-page-browser", size.width, size.height);
            // Cleared and hidden again, or the next size would start with the browser over the
            // page.
            browser.searchBox.setText ({}, true);
            browser.setVisible (false);
        }
    }
    {
        kelo::ui::MacroKnobRowComponent row;
        // Set before the first capture and kept for both widths.
        row.setReserveCentreArea (true);
        capture (row, "PERFORM-macro-knob-row", 1146, 108);
        capture (row, "PERFORM-macro-knob-row", 2168, 122);
    }
    {
        kelo::ui::MacroShortcutColumnComponent column;
        capture (column, "PERFORM-shortcut-column", 87, 522);
        capture (column, "PERFORM-shortcut-column", 283, 1134);
    }
    {
        kelo::ui::MorphKnobRowComponent row;
        capture (row, "PERFORM-morph-knob-row", 600, 100);
        capture (row, "PERFORM-morph-knob-row", 1100, 120);
    }
    {
        // The inspector panel with the info texts the editor builds over its processor.
        using I = EditorTestAccess;
        // The texts are built while the table is filled, from the live editor, so they follow the
        // processor's current state.
        const struct
        {
            const char *file, *title, *subtitle;
            juce::String text;
        } infoTexts[] {
            { "INFO-control-cutoff", "Cutoff", "Control Info", I::controlInfoText (editor, "Cutoff", "cutoff") },
            { "INFO-source-lfo1", "LFO1", "Source Info", I::sourceInfoText (editor, 1, {}) },
            { "INFO-source-trigger3", "Trigger 3", "Source Info", I::sourceInfoText (editor, 33, {}) },
        };
        for (const auto& info : infoTexts)
        {
            // A new panel for each text, so nothing from the previous one remains.
            kelo::ui::InspectorPanel panel;
            panel.setInspectedParameter (info.title, info.subtitle, info.text);   // the kind of info in place of an identifier
            capture (panel, info.file, 620, 760);
        }
    }

    {
        // The matrix panel on its own: an active selected route and a bypassed one, in both row
        // layouts, then the blueprint in its two-row and one-row forms.
        const auto prepare = [] (kelo::ui::MatrixPanel& panel, int selected)
        {
            // No listeners are told about these changes, which is why the panel is refreshed by
            // hand at the end.
            const auto quiet = juce::dontSendNotification;
            // Routes 1 and 2 are marked as revealed first; the add button and the views are
            // updated from that below.
            panel.revealedRoutes[1] = panel.revealedRoutes[2] = true;
            auto& active = *panel.rows[1];
            active.enableToggle.setToggleState (true, quiet);
            active.sourceBox.setSelectedId (2, quiet);
            active.destinationBox.setSelectedId (5, quiet);
            active.amountSlider.setValue (0.4, quiet);
            active.viaBox.setSelectedId (9, quiet);
            // Its enable switch is not touched, so this route keeps the initial state of a new
            // panel, which shows it as bypassed.
            auto& bypassed = *panel.rows[2];
            bypassed.sourceBox.setSelectedId (5, quiet);
            bypassed.destinationBox.setSelectedId (8, quiet);
            bypassed.amountSlider.setValue (-0.5, quiet);
            // Order matters: the button and the selection are settled first, then the views are
            // rebuilt from both.
            panel.updateAddRouteButton();
            panel.selectRoute (selected);
            panel.refreshRouteViews();
        };
        // Two layouts at two sizes give four pictures, each from a new panel with route 1
        // selected.
        for (const auto expanded : { false, true })
            for (const auto size : { CaptureSize { 1156, 471 }, CaptureSize { 2168, 883 } })
            {
                kelo::ui::MatrixPanel panel;
                prepare (panel, 1);
                panel.setExpandedLayout (expanded);
                capture (panel, expanded ? "MATRIX-routes-expanded" : "MATRIX-routes-compact", size.width, size.height);
            }
        // The form follows from the width: 700 gives two rows, 1156 and 2168 give one. The middle
        // entry selects route 2, so the bypassed route is shown in the blueprint too.
        const struct
        {
            CaptureSize size;
            int selected;
            const char* name;
        } blueprints[] {
            { { 700, 520 }, 1, "MATRIX-blueprint-two-rows" },
            { { 1156, 471 }, 2, "MATRIX-blueprint-one-row" },
            { { 2168, 883 }, 1, "MATRIX-blueprint-one-row" },
        };
        for (const auto& b : blueprints)
        {
            kelo::ui::MatrixPanel panel;
            prepare (panel, b.selected);
            // Switches from the route list to the blueprint once the routes are filled in.
            panel.setViewMode (1);
            capture (panel, b.name, b.size.width, b.size.height);
        }

        // One panel at two sizes, this time with the parameter's identifier as the second
        // argument.
        kelo::ui::InspectorPanel inspector;
        inspector.setInspectedParameter ("Cutoff", "cutoff", EditorTestAccess::controlInfoText (editor, "Cutoff", "cutoff"));
        capture (inspector, "MATRIX-inspector", 240, 320);
        capture (inspector, "MATRIX-inspector", 450, 600);
    }

    // Reduced to 0 or 1, because a raw count could be cut to 0 by the system's limit on exit
    // codes.
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char* argv[])
{
    // Comes before JUCE is initialised, so the desktop setup is in place when the GUI starts.
    tavo::tools::prepareDesktop();
    // Lives until main returns, so it outlasts the host, the editor and all the components, which
    // are local to renderViews.
    juce::ScopedJuceInitialiser_GUI juceGui;

    // A relative name is taken from the working directory, while an absolute path is used as it
    // is.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "editor-renders");
    // A folder that already exists counts as success, so a run can be repeated into the same
    // place.
    if (const auto result = folder.createDirectory(); result.failed())
    {
        std::fprintf (stderr, "render-editor: cannot make %s: %s\n", folder.getFullPathName().toRawUTF8(),
                      result.getErrorMessage().toRawUTF8());
        return 1;
    }

    // Arguments are positional: to choose a program for all views, pass an empty prefix before it.
    // Text that is not a number reads as 0 and loads program 0, while leaving the argument out
    // gives -1 and loads none.
    return renderViews (folder, argc > 2 ? juce::String (argv[2]) : juce::String(), argc > 3 ? juce::String (argv[3]).getIntValue() : -1);
}
