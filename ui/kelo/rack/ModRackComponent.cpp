/*
 * Builds the modulation rack and switches it between a scrolling stack of modulator cards and a
 * matrix pane laid over the same area. The flag matrixPaneShown holds the current view; the
 * switching methods change it and then call resized(), which turns it into visibility and bounds.
 * The content height follows from the cards' state, so a change reported by the modulators panel
 * also triggers a layout. The owner follows the view through onViewChanged, which is told after
 * the layout has run.
 */
#include "ui/kelo/rack/ModRackComponent.h"

namespace kelo::ui
{
ModRackComponent::ModRackComponent()
{
    addAndMakeVisible (rackTabs);
    rackTabs.setOutline (0);
    rackTabs.setColour (juce::TabbedComponent::outlineColourId, juce::Colour (0x00000000));
    rackTabs.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0x00000000));
    rackTabs.setColour (juce::TabbedButtonBar::frontOutlineColourId, juce::Colour (0x00000000));

    for (juce::Component* pane : { (juce::Component*) &matrixPanel, (juce::Component*) &inspectorPanel })
    {
        addAndMakeVisible (pane);
        pane->setVisible (false);
    }

    modulatorsContent.addAndMakeVisible (modulatorsPanel);
    modulatorsViewport.setViewedComponent (&modulatorsContent, false);
    // Only the vertical bar may appear; the last two flags also rule out scrolling without a bar.
    modulatorsViewport.setScrollBarsShown (true, false, false, false);
    auto& bar = modulatorsViewport.getVerticalScrollBar();
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::trackColourId, juce::Colour (0x00000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0x6647a4df));

    rackTabs.addTab ("MODULATORS", juce::Colour (0x00000000), &modulatorsViewport, false);

    // The tab row only holds the viewport: it takes no room and is never shown.
    rackTabs.setTabBarDepth (0);
    rackTabs.getTabbedButtonBar().setVisible (false);

    // Set after addTab, because adding the first tab selects it and would report a change while
    // the rack is still being built.
    rackTabs.onTabChanged = [this] (int)
    {
        if (matrixPaneShown)
        {
            matrixPaneShown = false;
            resized();
        }
        if (onViewChanged)
            onViewChanged (0);
    };
    modulatorsPanel.onLayoutChanged = [this] { resized(); };
}

void ModRackComponent::paint (juce::Graphics& g)
{
    if (expandedLayout)
        return;

    const auto w = juce::jmax (0.0f, (float) getWidth() - 1.2f);
    const auto h = juce::jmax (0.0f, (float) getHeight() - 1.2f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xaa141a25), 0.6f, 0.6f,
                                             juce::Colour (0x900d1119), 0.6f + w, 0.6f + h, false));
    g.fillRoundedRectangle (0.6f, 0.6f, w, h, 8.0f);
}

int ModRackComponent::contentHeightForCards() const
{
    const auto& panel = modulatorsPanel;
    const auto& m = panel.metrics();
    // With ledHeight 20, headerRow 24 and cardGap 6, two shown cards (one expanded, cardHeight
    // 100) and one hidden card need 42 + 130 + 30 + 24 = 226. Hidden cards share a single extra
    // row, however many there are.
    int total = m.ledHeight + 22;
    bool anyHidden = false;

    for (int i = 0; i < panel.cards.size(); ++i)
    {
        const auto* header = panel.cards[i];
        // A card past the end of cardShown counts as hidden, so a shorter flag list is not read
        // out of range.
        if ((size_t) i < panel.cardShown.size() && panel.cardShown[(size_t) i])
            total += m.headerRow + (header->expanded ? header->cardHeight : 0) + m.cardGap;
        else
            anyHidden = true;
    }

    if (anyHidden)
        total += m.headerRow;

    return total;
}

void ModRackComponent::resized()
{
    ++layoutPasses;
    const int W = getWidth(), H = getHeight();

    modulatorsViewport.setScrollBarsShown (true, false, false, false);
    rackTabs.setVisible (! matrixPaneShown);
    rackTabs.getTabbedButtonBar().setVisible (false);
    matrixPanel.setVisible (matrixPaneShown);
    inspectorPanel.setVisible (false);

    rackTabs.setBounds (6, 6, juce::jmax (0, W - 12), juce::jmax (0, H - 12));

    if (matrixPaneShown)
    {
        const juce::Rectangle<int> pane (8, 8, juce::jmax (0, W - 16), juce::jmax (0, H - 16));
        matrixPanel.setBounds (pane);
        inspectorPanel.setBounds (pane);
        matrixPanel.toFront (false);
    }
    else
    {
        // The same rectangle as the pane above: for 300 x 200 the tabs are (6, 6, 288, 188), and 2
        // less on each side gives (8, 8, 284, 184).
        const auto tabs = rackTabs.getBounds();
        const juce::Rectangle<int> area (tabs.getX() + 2, tabs.getY() + 2, juce::jmax (0, tabs.getWidth() - 4),
                                         juce::jmax (0, tabs.getHeight() - 4));
        matrixPanel.setBounds (area);
        inspectorPanel.setBounds (area);
    }

    // Read after rackTabs has its bounds, since those size the viewport. A width of 400 leaves 386
    // for the cards, 215 leaves 201, and anything narrower gets 200. The content is at least as
    // high as the viewport.
    const int V = modulatorsViewport.getWidth();
    const int VH = modulatorsViewport.getHeight();
    modulatorsContent.setBounds (0, 0, V >= 215 ? V - 14 : 200, juce::jmax (contentHeightForCards(), VH));
    modulatorsPanel.setBounds (modulatorsContent.getLocalBounds());
}

void ModRackComponent::showOverlay (int mode)
{
    if (mode == 1)
    {
        if (! matrixPaneShown)
        {
            matrixPaneShown = true;
            resized();
        }
        if (onViewChanged)
            onViewChanged (1);
        return;
    }

    if (matrixPaneShown)
    {
        matrixPaneShown = false;
        resized();
    }
    // JUCE reports no change when tab 0 is already current, so onViewChanged is called here as
    // well.
    rackTabs.setCurrentTabIndex (0, true);
    if (onViewChanged)
        onViewChanged (0);
}

bool ModRackComponent::revealSourceCard (int sourceId)
{
    if (matrixPaneShown)
    {
        matrixPaneShown = false;
        resized();
    }
    rackTabs.setCurrentTabIndex (0, true);

    if (! modulatorsPanel.selectCardForSource (sourceId))
        return false;

    // Lays out before any bounds are read, so the scroll range and the card positions match the
    // selection just made.
    resized();

    for (auto* header : modulatorsPanel.cards)
    {
        if (header->sourceId != sourceId)
            continue;

        auto area = header->getBounds();
        const auto body = header->body.getBounds();
        if (header->body.isVisible() && ! body.isEmpty())
            area = area.isEmpty() ? body : area.getUnion (body);

        if (area.getWidth() >= 1 && area.getHeight() >= 1)
        {
            // Leaves 10 pixels above the card: y 300 scrolls to 290, y 4 to 0. The scroll bar
            // itself limits a target near the end.
            const auto target = juce::jmax (area.getY() - 10, 0);
            auto& bar = modulatorsViewport.getVerticalScrollBar();
            bar.setCurrentRangeStart (target, juce::sendNotificationAsync);
        }
        break;
    }

    if (onViewChanged)
        onViewChanged (0);
    return true;
}
} // namespace kelo::ui
