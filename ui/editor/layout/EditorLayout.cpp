#include "ui/editor/TAVOAudioProcessorEditor.h"

namespace
{
constexpr int headerHeight = 44;
constexpr int topBarHeight = 40;
constexpr int headerButtonWidth = 96;
constexpr int headerButtonGap = 4;
constexpr int headerMarkWidth = 40;
constexpr int headerLogoWidth = 120;
constexpr int margin = 8;
} // namespace

// The plain frame: header row, top bar, then the page area. The full proportional layout of every
// page comes with the layout issues; until then the other direct children have no area.
void TAVOAudioProcessorEditor::resized()
{
    auto area = getLocalBounds();
    auto header = area.removeFromTop (headerHeight).reduced (margin, 6);

    headerLogoMark.setBounds (header.removeFromLeft (headerMarkWidth));
    header.removeFromLeft (headerButtonGap);
    headerLogoImage.setBounds (header.removeFromLeft (headerLogoWidth));
    header.removeFromLeft (margin);

    for (auto* button : headerPageButtons())
    {
        if (button == &signalFlowTabButton)
            continue;
        button->setBounds (header.removeFromLeft (headerButtonWidth));
        header.removeFromLeft (headerButtonGap);
    }
    signalFlowTabButton.setVisible (false);
    signalFlowTabButton.setBounds ({});

    topBar.setBounds (area.removeFromTop (topBarHeight).reduced (margin, 0));
    mainContent.setBounds (area.reduced (margin));
    mainTabs.setBounds (mainContent.getLocalBounds());
}
