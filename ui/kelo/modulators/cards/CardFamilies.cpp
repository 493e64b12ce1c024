#include "ui/kelo/modulators/ModulatorsPanel.h"

// The card families' own work: names and colours of the knobs, the combo boxes' lists, what each
// card body holds, the controls' actions and the inner layout of each card. The cards stand empty
// until these are filled.
namespace kelo::ui
{
void ModulatorsPanel::nameRotaryControls()
{
}

void ModulatorsPanel::fillComboBoxes()
{
}

void ModulatorsPanel::populateCardBody (int)
{
}

void ModulatorsPanel::installControlActions()
{
}

void ModulatorsPanel::layoutCardInteriors()
{
}
} // namespace kelo::ui
