#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/matrix/ParameterDetailsPanel.h"
#include "ui/kelo/matrix/MatrixPanel.h"
#include "ui/kelo/modulators/ModulatorsPanel.h"

#include <functional>

namespace kelo::ui
{
// The modulation rack: the modulators panel scrolling in a viewport under a single, hidden tab,
// with a second matrix panel shown over it as a pane on request, and an inspector that stays hidden.
class ModRackComponent : public juce::Component
{
public:
    // The tab row that holds the viewport; it reports tab changes to the rack.
    class RackTabs : public juce::TabbedComponent
    {
    public:
        using juce::TabbedComponent::TabbedComponent;
        ~RackTabs() override = default;

        void currentTabChanged (int newIndex, const juce::String&) override
        {
            if (onTabChanged)
                onTabChanged (newIndex);
        }

        std::function<void (int newIndex)> onTabChanged;
    };

    ModRackComponent();
    ~ModRackComponent() override = default;

    void paint (juce::Graphics&) override;
    void resized() override;

    // 1 shows the matrix pane; any other value goes back to the modulators.
    void showOverlay (int mode);

    // Back to the modulators, the source's card selected and scrolled into view; false when no card
    // carries the source.
    bool revealSourceCard (int sourceId);

    // The height the panel's stacking needs for its current cards.
    int contentHeightForCards() const;

    // Told 1 when the matrix pane was shown, 0 when the rack went back to the modulators.
    std::function<void (int view)> onViewChanged;

    // The tab shows the viewport and the viewport shows modulatorsContent; neither owns them.
    RackTabs rackTabs { juce::TabbedButtonBar::TabsAtTop };
    juce::Viewport modulatorsViewport;
    juce::Component modulatorsContent;
    ModulatorsPanel modulatorsPanel;
    MatrixPanel matrixPanel;
    InspectorPanel inspectorPanel;
    bool expandedLayout = false;
    bool matrixPaneShown = false;

    // How often the rack has laid itself out; the pane switches relayout only when they change it.
    int layoutPasses = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModRackComponent)
};
} // namespace kelo::ui
