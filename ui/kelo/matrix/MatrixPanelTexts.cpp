/*
 * Rebuilds the blueprint view and the LED text from the row controls, so no second copy of a
 * route's values has to be kept in step. The route buttons are updated for all routes, then a
 * snapshot of the selected row feeds the toggle, title and canvas. Without a selected row a null
 * route is passed on instead. The canvas and description follow selectedStage, while the LED
 * follows hoveredFlowStage.
 */
#include "ui/kelo/matrix/MatrixPanel.h"

// The BLUEPRINT view's texts and states and the LED text, all read from the selected row.
namespace kelo::ui
{
namespace
{
    struct RouteButtonColours
    {
        juce::uint32 button, text;
    };

    // First match wins: selected, on, revealed, otherwise.
    constexpr RouteButtonColours routeButtonColours[4] {
        { 0xff2b455a, 0xfff4fbff }, { 0xff203745, 0xff9fe6ff }, { 0xff171f2a, 0xff94a3ae }, { 0xff10161e, 0xff596675 },
    };
    // Equal to the first table entry, so a selected button looks the same whether JUCE takes its
    // on or its off colours.
    constexpr juce::uint32 routeButtonOn = 0xff2b455a, routeButtonTextOn = 0xfff4fbff;
}

// Texts and toggles are set without notifications, so a refresh cannot come back as a user's
// action.
void MatrixPanel::updateBlueprint()
{
    if (selectedStage < 0 || selectedStage > 7)
        selectedStage = 0;

    pageTitleLabel.setText (page == 0 ? "ROUTES 1-24" : "ROUTES 25-48", juce::dontSendNotification);

    for (int j = 0; j < numRoutes; ++j)
    {
        auto& button = *routeButtons[j];
        const auto on = rows[j]->enableToggle.getToggleState();
        const auto revealed = revealedRoutes[(size_t) j];
        const auto isSelected = j == selectedRoute;

        const auto caption = routeButtonCaption (j, on);
        if (button.getButtonText() != caption)
            button.setButtonText (caption);
        button.setToggleState (isSelected, juce::dontSendNotification);
        button.setTooltip ((revealed ? "Select matrix route " : "Reveal matrix route ") + juce::String (j + 1));

        // On is tested before revealed: a hidden route that is switched on still gets entry 1, not
        // 3.
        const auto& colours = routeButtonColours[isSelected ? 0 : on ? 1 : revealed ? 2 : 3];
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (colours.button));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (colours.text));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (routeButtonOn));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (routeButtonTextOn));
    }

    const auto* row = selectedRow();
    const auto view = row != nullptr ? row->readRouteView() : RouteView {};
    // Points into the local snapshot, so it is valid only until this function returns. Null stands
    // for no selection in the calls below.
    const auto* route = row != nullptr ? &view : nullptr;
    const auto on = route != nullptr && route->on;

    routeActiveToggle.setEnabled (route != nullptr);
    routeActiveToggle.setToggleState (on, juce::dontSendNotification);
    const juce::String caption = on ? "Active" : "Bypassed";
    if (routeActiveToggle.getButtonText() != caption)
        routeActiveToggle.setButtonText (caption);
    routeActiveToggle.setColour (juce::TextButton::buttonColourId, juce::Colour (on ? 0xff254760 : 0xff151d27));
    routeActiveToggle.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff254760));
    routeActiveToggle.setColour (juce::TextButton::textColourOffId, juce::Colour (on ? 0xffdff8ff : 0xff94a3ae));
    routeActiveToggle.setColour (juce::TextButton::textColourOnId, juce::Colour (0xfff2fbff));

    blueprintTitleLabel.setText (blueprintTitleText (selectedRoute, route), juce::dontSendNotification);

    blueprintCanvas.blueprint = buildRouteBlueprint (route);
    blueprintCanvas.route = route != nullptr ? selectedRoute : -1;
    blueprintCanvas.active = on;
    blueprintCanvas.selectedNode = selectedStage;
    blueprintCanvas.repaint();

    moduleDescription.setText (buildRouteDescription(), false);
}

juce::String MatrixPanel::buildRouteDescription() const
{
    const auto* row = selectedRow();
    // The namespace must be spelled out, because the plain name would find this member function,
    // which takes no arguments.
    if (row == nullptr)
        return kelo::ui::buildRouteDescription (-1, nullptr, 0);
    const auto view = row->readRouteView();
    return kelo::ui::buildRouteDescription (selectedRoute, &view, selectedStage);
}

// The hovered stage is passed on unclamped, so the text builder has to cope with -1 and other
// values outside 0..7.
juce::String MatrixPanel::buildLedText() const
{
    const auto* row = selectedRow();
    if (row == nullptr)
        return buildMatrixLedText (-1, nullptr, hoveredFlowStage);
    const auto view = row->readRouteView();
    return buildMatrixLedText (selectedRoute, &view, hoveredFlowStage);
}

void MatrixPanel::refreshLed()
{
    const auto text = buildLedText();
    if (text != ledDisplay.text)
        ledDisplay.text = text;
    // The text is assigned as a plain field, so the repaint has to be requested here.
    ledDisplay.repaint();
}
} // namespace kelo::ui
