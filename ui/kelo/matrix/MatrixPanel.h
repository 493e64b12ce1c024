#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kelo::ui
{
// The modulation matrix shown over the rack. So far it keeps its layout choice and reports no
// selected route; the route rows, their editing and their drawing are still to come.
class MatrixPanel : public juce::Component
{
public:
    MatrixPanel() = default;

    void setExpandedLayout (bool shouldExpand);
    bool isExpandedLayout() const { return expandedLayout; }

    // -1 while no route is selected.
    int getSelectedRoute() const { return selectedRoute; }
    void selectRoute (int row) { selectedRoute = row; }

private:
    bool expandedLayout = false;
    int selectedRoute = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPanel)
};
} // namespace kelo::ui
