#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace kelo::ui
{
class MatrixRouteRow;
}

namespace tavo::editor
{
// The focus identifier of a modulation source: this prefix and the source's number.
inline constexpr const char* sourceFocusPrefix = "modsrc:";

enum class FocusKind
{
    slider,
    comboBox,
    button
};

// One focus hook of a control that is found by its parameter identifier.
struct NamedFocusRow
{
    FocusKind kind;
    juce::String displayName, parameterId;
};

// The modulators panel's controls in installation order, the numbered families expanded.
std::vector<NamedFocusRow> modulatorFocusRows();

// The twelve controls of a route row in installation order: display "Route " + n + suffix,
// identifier prefix + n. The route-aware hook's field key is empty for the on button, which has none.
struct RouteRowFocusField
{
    FocusKind kind;
    const char* displaySuffix;
    const char* idPrefix;
    const char* fieldKey;
    juce::Component& (*control) (kelo::ui::MatrixRouteRow&);
};

extern const std::array<RouteRowFocusField, 12> routeRowFocusFields;

constexpr int numEditorFocusRows = 189, numMorphKnobFocusRows = 3, numModulatorFocusRows = 516,
              numRouteRowFocusRows = 48 * 12;
} // namespace tavo::editor
