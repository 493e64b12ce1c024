#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kelo/WrappingTextBox.h"
#include "ui/kelo/matrix/MatrixBlueprintCanvas.h"
#include "ui/kelo/matrix/MatrixFlowDiagram.h"
#include "ui/kelo/matrix/MatrixLedDisplay.h"
#include "ui/kelo/matrix/MatrixRouteRow.h"
#include "ui/kelo/matrix/MatrixRouteTexts.h"

#include <array>
#include <functional>
#include <optional>

namespace kelo::ui
{
// The modulation matrix: the 48 routes as two pages of route rows (ROUTES) or the selected route
// as a node blueprint (BLUEPRINT), with a filter, a flow strip, a dot-LED readout and the route
// actions. The panel reads no parameter and writes none itself: the route values live in its
// rows' controls, which the editor binds, and user intent goes out through five callbacks. Any
// number of panels can exist side by side; each keeps only presentation state.
class MatrixPanel : public juce::Component
{
public:
    using RowComponent = MatrixRouteRow;
    using FlowDiagram = MatrixFlowDiagram;
    using MatrixLedDisplay = kelo::ui::MatrixLedDisplay;
    using BlueprintCanvas = MatrixBlueprintCanvas;
    using RouteBlueprint = MatrixRouteBlueprint;

    static constexpr int numRoutes = 48;
    static constexpr int routesPerPage = 24;

    MatrixPanel();
    ~MatrixPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Selection; index below 0 selects nothing, above 47 selects route 48.
    void selectRoute (int index);
    int getSelectedRoute() const noexcept { return selectedRoute; }

    void updateAddRouteButton();
    void updateBlueprint();
    juce::String buildLedText() const;
    juce::String buildRouteDescription() const;

    void refreshRouteViews();
    void setExpandedLayout (bool expanded);
    bool isExpandedLayout() const noexcept { return expandedLayout; }
    void setViewMode (int mode);
    void setPage (int page);
    void revealNextRoute();
    void setSelectedRouteActive (bool on);
    void clearSelectedRoute();
    void removeRoute (int route);
    void selectStage (int stage);
    void openStage (int stage);

    // The blueprint menus, shown asynchronously with the panel as parent; the choice is applied
    // to the state current when it arrives, and not at all once the panel is gone.
    void showBlueprintNodeMenu (int stage, juce::Point<int> screenPoint);
    void showBlueprintCanvasMenu (juce::Point<int> screenPoint);
    juce::PopupMenu buildBlueprintNodeMenu (int stage) const;
    juce::PopupMenu buildBlueprintCanvasMenu() const;
    int findFreeRouteSlot() const;
    // The lowest slot not yet in use, or -1: the only kind of slot a duplicate may take.
    int findUnrevealedRouteSlot() const;
    void applyBlueprintMenuChoice (int result, int stage);
    // What a menu's result callback runs: the choice for the node menu's stage, or for the
    // selected stage of the moment (canvas menu); nothing once the panel is gone.
    std::function<void (int result)> blueprintMenuResultHandler (std::optional<int> nodeStage);
    static void addChoiceSection (juce::PopupMenu&, const juce::String& title, const juce::StringArray& names, int firstId,
                                  int tickedIndex);

    std::function<void (int route)> onRouteSelected;
    std::function<void (int route, int delta)> onMoveRoute;
    std::function<void (int route)> onClearRoute;
    std::function<void (int route, int stage)> onFocusRouteField;
    std::function<bool (int route, int stage)> onRevealRouteSource;

    juce::TextButton routesTab { "ROUTES" };
    juce::TextButton blueprintTab { "BLUEPRINT" };
    juce::TextButton firstPageButton { "1-24" };
    juce::TextButton secondPageButton { "25-48" };
    juce::TextEditor searchBox;
    juce::TextButton addRouteButton { "+ Add Route" };
    juce::ToggleButton activeOnlyToggle { "Active Only" };
    juce::TextButton clearRouteButton { "Clear Route" };
    juce::ToggleButton routeActiveToggle;
    juce::TextButton deleteRouteButton { "Delete Route" };
    FlowDiagram flowDiagram;
    MatrixLedDisplay ledDisplay;
    juce::Viewport rowViewport;
    juce::Component rowContent;
    juce::Label pageTitleLabel;
    juce::Label blueprintTitleLabel;
    juce::Label moduleLabel;
    WrappingTextBox moduleDescription;
    BlueprintCanvas blueprintCanvas;
    juce::OwnedArray<RowComponent> rows;
    juce::OwnedArray<juce::TextButton> routeButtons;

    int selectedRoute = -1;
    int page = 0;
    int hoveredFlowStage = -1;
    int selectedStage = 0;
    std::array<bool, numRoutes> revealedRoutes {};
    bool expandedLayout = false;
    bool ledVisible = true;   // a caller that clears it lays the panel out again
    int viewMode = 0;         // 0 ROUTES, 1 BLUEPRINT

private:
    void refreshLed();
    void layoutRoutesView (int y, int rest, int Wi);
    void layoutBlueprintView (int y, int rest, int W, int Wi);
    void restyleRow (RowComponent&);
    void refreshTabButtons();
    void setRowSelected (RowComponent&, bool shouldSelect);
    void setRowHighlight (RowComponent&, int stage);
    void hoverStage (int stage);
    void routeButtonClicked (int index);
    void sourceDropped (int route, int source);
    void rowChanged (RowComponent&);
    void polarityChanged (RowComponent&);
    const RowComponent* selectedRow() const;

    static void setTabButtonActive (juce::Button&, bool active);
    static void styleHeaderLabel (juce::Label&, const juce::String& text, float height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixPanel)
};
} // namespace kelo::ui
