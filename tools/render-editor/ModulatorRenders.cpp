#include "tools/render-editor/ModulatorRenders.h"

#include "tools/editor-host/MessagePump.h"
#include "tools/render-editor/ViewCapture.h"
#include "ui/kelo/ModernLookAndFeel.h"
#include "ui/kelo/rack/ModRackComponent.h"

namespace tavo::tools
{
namespace
{
// The stack's height for the panel's shown cards, as the rack computes it.
int stackHeight (kelo::ui::ModRackComponent& rack)
{
    return rack.contentHeightForCards() + 300;
}
} // namespace

int renderModulatorViews (const juce::File& folder)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    int failures = 0;

    for (const bool expanded : { false, true })
    {
        kelo::ui::ModRackComponent rack;
        auto& panel = rack.modulatorsPanel;
        panel.setLookAndFeel (&lookAndFeel);
        panel.setExpandedLayout (expanded);
        for (int i = 1; i < panel.cards.size(); ++i)
            panel.revealCard (i);
        // Fold a few, so both card states show.
        for (const auto index : { 1, 4, 9, 17 })
            panel.cards[index]->triggerClick();
        panel.cards[0]->triggerClick();
        panel.cards[0]->triggerClick();
        pumpMessages (50);

        const auto width = expanded ? 760 : 400;
        if (! captureView (panel, width, stackHeight (rack),
                             folder.getChildFile (juce::String ("MODULATORS-panel-") + (expanded ? "expanded" : "compact") + ".png")))
            ++failures;
        panel.setLookAndFeel (nullptr);
    }

    for (const bool pane : { false, true })
    {
        kelo::ui::ModRackComponent rack;
        rack.setLookAndFeel (&lookAndFeel);
        rack.modulatorsPanel.showOnlySourceCards ({ 4, 1, 2, 31 });
        rack.modulatorsPanel.cards[4]->triggerClick();
        pumpMessages (50);
        rack.showOverlay (pane ? 1 : 0);
        if (! captureView (rack, 400, 760, folder.getChildFile (juce::String ("MODULATORS-rack-") + (pane ? "matrix-pane" : "modulators") + ".png")))
            ++failures;
        rack.setLookAndFeel (nullptr);
    }

    return failures;
}
} // namespace tavo::tools
