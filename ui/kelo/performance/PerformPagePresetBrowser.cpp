/*
 * Lists the processor's programs that pass a search text, two combo filters and a favourites
 * toggle. Each filter change runs refreshList, which rebuilds `visible`, a vector of program
 * indices. Painting, clicks and selection all turn a row number into a program through that
 * vector, so a row means nothing without it. The chosen index leaves through onLoadPreset, and
 * closing only hides the component, with its filters left as they are.
 */
#include "ui/kelo/performance/PerformPagePresetBrowser.h"

#include "core/TAVOAudioProcessor.h"
#include "presets/TAVOFactoryPresetBank.h"
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/performance/PerformPagePalette.h"
#include "ui/kelo/performance/PerformPageTexts.h"

#include <set>

namespace kelo::ui
{
namespace
{
    // These serve as combo box item ids and start at 1 because juce::ComboBox uses id 0 for
    // "nothing selected".
    enum ComplexityChoice
    {
        allPresets = 1,
        focusedOnly = 2,
        complexOnly = 3
    };

    constexpr int rowHeight = 42;
} // namespace

PerformPageComponent::PresetBrowser::PresetBrowser (TAVOAudioProcessor& p)
    : processor (p)
{
    using namespace performpalette;

    setWantsKeyboardFocus (true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    for (auto* c : std::initializer_list<juce::Component*> { &searchBox, &categoryFilter, &complexityFilter, &favouritesToggle,
                                                             &list, &loadAndCloseButton, &userPresetsButton, &closeButton })
        addAndMakeVisible (c);

    searchBox.setTextToShowWhenEmpty ("Search presets...", juce::Colour (0xff758695));
    searchBox.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff0c1218));
    searchBox.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineGrey));
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (cyan));
    searchBox.setColour (juce::TextEditor::textColourId, juce::Colour (0xffedf3f7));
    searchBox.onTextChange = [this] { refreshList(); };
    // The search box would take Escape (with any modifiers) for itself; passed on, it reaches
    // the browser's own key handling, so a plain Escape closes the browser also while typing.
    searchBox.setEscapeAndReturnKeysConsumed (false);

    categoryFilter.addItem ("All categories", 1);
    // The set sorts the names and drops duplicates, so "Bass > 808 Range" and "Bass > Sub" give a
    // single "Bass" item. Programs without a path are gathered under "Factory".
    std::set<juce::String> categories;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        categories.insert (performtext::topLevelCategory (categoryPathOf (i)));
    // Id 1 is taken by "All categories", so real categories count from 2; refreshList relies on
    // this when it reads any id below 2 as no filter.
    int nextId = 2;
    for (const auto& category : categories)
        categoryFilter.addItem (category, nextId++);
    categoryFilter.setSelectedId (1, juce::dontSendNotification);
    categoryFilter.onChange = [this] { refreshList(); };

    complexityFilter.addItem ("All presets", allPresets);
    complexityFilter.addItem ("Focused", focusedOnly);
    complexityFilter.addItem ("Complex", complexOnly);
    complexityFilter.setSelectedId (allPresets, juce::dontSendNotification);
    complexityFilter.onChange = [this] { refreshList(); };

    favouritesToggle.onClick = [this] { refreshList(); };

    styleTextButton (loadAndCloseButton, mint);
    styleTextButton (userPresetsButton, violet);
    styleTextButton (closeButton, red);
    loadAndCloseButton.onClick = [this] { loadSelectedAndClose(); };
    userPresetsButton.onClick = [this]
    {
        if (onUserPresets)
            onUserPresets();
    };
    closeButton.onClick = [this] { setVisible (false); };

    list.setRowHeight (rowHeight);
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff0b1016));
    list.setColour (juce::ListBox::outlineColourId, juce::Colour (outlineGrey));
    list.setOutlineThickness (1);

    // The first fill. The owner has not been able to set isPresetFavourite yet, which does no harm
    // here because the favourites toggle starts off.
    refreshList();
}

PerformPageComponent::PresetBrowser::~PresetBrowser()
{
    // `visible` is declared after `list` and is therefore destroyed before it. Detaching the model
    // keeps the list from asking this object for rows while its members go away.
    list.setModel (nullptr);
}

juce::String PerformPageComponent::PresetBrowser::categoryPathOf (int program) const
{
    // A missing bank or an index outside it gives an empty path, which topLevelCategory turns into
    // "Factory".
    const auto* bank = processor.getFactoryBank();
    if (bank == nullptr || program < 0 || program >= (int) bank->categories.size())
        return {};
    return bank->categories[(size_t) program];
}

bool PerformPageComponent::PresetBrowser::isComplex (int program) const
{
    // A program without a bank or a flag counts as focused: it passes the "Focused" filter and is
    // drawn with that tag.
    const auto* bank = processor.getFactoryBank();
    return bank != nullptr && program >= 0 && program < (int) bank->complexFlags.size() && bank->complexFlags[(size_t) program];
}

bool PerformPageComponent::PresetBrowser::isFavourite (int program) const
{
    // Until the owner sets the callback, no program is a favourite.
    return isPresetFavourite != nullptr && isPresetFavourite (program);
}

void PerformPageComponent::PresetBrowser::refreshList()
{
    visible.clear();

    // Both sides of the search are lowercased, and trimming means that a text of spaces filters
    // nothing.
    const auto search = searchBox.getText().trim().toLowerCase();
    const auto categoryFilterText = categoryFilter.getSelectedId() < 2 ? juce::String() : categoryFilter.getText();
    const auto complexity = complexityFilter.getSelectedId();
    const bool favouritesOnly = favouritesToggle.getToggleState();

    for (int i = 0; i < processor.getNumPrograms(); ++i)
    {
        const auto category = performtext::topLevelCategory (categoryPathOf (i));

        // A hit in either the program name or the top-level category is enough. Deeper category
        // levels are not searched, so "808" does not match through "Bass > 808 Range" alone.
        if (search.isNotEmpty() && ! processor.getProgramName (i).toLowerCase().contains (search)
            && ! category.toLowerCase().contains (search))
            continue;
        if (categoryFilterText.isNotEmpty() && ! category.equalsIgnoreCase (categoryFilterText))
            continue;
        if (favouritesOnly && ! isFavourite (i))
            continue;
        if (complexity == complexOnly && ! isComplex (i))
            continue;
        if (complexity == focusedOnly && isComplex (i))
            continue;

        // Indices are added in ascending order, so rows keep the order of the programs whatever
        // the filters are.
        visible.push_back (i);
    }

    // updateContent makes the list read the row count again. The repaint is needed as well, since
    // the same number of rows can now stand for other programs.
    list.updateContent();
    list.repaint();
}

bool PerformPageComponent::PresetBrowser::selectProgram (int programIndex)
{
    const auto found = std::find (visible.begin(), visible.end(), programIndex);
    if (found == visible.end())
        return false;

    // The position in `visible` is the row number: with visible programs 3, 8 and 12, program 8 is
    // row 1. The two flags let the list scroll to the row and drop any earlier selection.
    const auto row = (int) std::distance (visible.begin(), found);
    list.selectRow (row, false, true);
    return true;
}

void PerformPageComponent::PresetBrowser::loadSelectedAndClose()
{
    // The list answers -1 when nothing is selected; the browser then stays open and nothing is
    // loaded.
    const auto row = list.getSelectedRow (0);
    if (row < 0 || row >= (int) visible.size())
        return;

    if (onLoadPreset)
        onLoadPreset (visible[(size_t) row]);
    setVisible (false);
}

bool PerformPageComponent::PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Only Escape without modifiers is taken. For any other key the method returns false, which
    // lets the key travel on to the parent components.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown()
        && ! mods.isAltDown() && ! mods.isCommandDown())
    {
        setVisible (false);
        return true;
    }
    return false;
}

int PerformPageComponent::PresetBrowser::getNumRows()
{
    return (int) visible.size();
}

// A single click already loads the preset and leaves the browser open, so several can be tried in
// turn.
void PerformPageComponent::PresetBrowser::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < (int) visible.size() && onLoadPreset)
        onLoadPreset (visible[(size_t) row]);
}

// The clicks that make up a double click also reach listBoxItemClicked, so onLoadPreset can
// receive the same index more than once. What this handler adds is the closing.
void PerformPageComponent::PresetBrowser::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0 && row < (int) visible.size() && onLoadPreset)
        onLoadPreset (visible[(size_t) row]);
    setVisible (false);
}

void PerformPageComponent::PresetBrowser::paint (juce::Graphics& g)
{
    using namespace performpalette;

    const auto w = getWidth(), h = getHeight();
    g.fillAll (juce::Colour (0xd905090d));

    // The panel keeps margins of 42 at the sides and 30 above and below. resized() builds on the
    // same numbers, so both must change together; the clamps stop a tiny window from giving
    // negative sizes.
    const juce::Rectangle<float> panel { 42.0f, 30.0f, (float) std::max (w - 84, 0), (float) std::max (h - 60, 0) };
    g.setColour (juce::Colour (0xff10171e));
    g.fillRoundedRectangle (panel, 7.0f);
    g.setColour (juce::Colour (cyan).withAlpha ((juce::uint8) 0x8f));
    g.drawRoundedRectangle (panel, 7.0f, 1.2f);

    g.setColour (juce::Colour (0xffedf4f8));
    g.setFont (makeFont ("Avenir Next", 21.0f, juce::Font::bold));
    g.drawText ("Preset Browser", juce::Rectangle<int> (60, 30, std::max (std::max (w - 84, 0) - 36, 0), 46),
                juce::Justification::centredLeft, true);
}

void PerformPageComponent::PresetBrowser::resized()
{
    // Content sits 14 inside the panel, from x = 56 to b, with width a. At 800 by 600, a is 688, b
    // is 744, the panel height c is 540 and the header band hb is 54. At a width of 112 or less, a
    // is 0 and everything collapses to zero width.
    const auto W = getWidth(), H = getHeight();
    const bool roomy = W - 84 > 28;
    const int a = roomy ? W - 112 : 0;
    const int b = roomy ? W - 56 : 56;
    const int c = std::max (H - 60, 0);
    const int hb = std::min (c, 54);

    closeButton.setBounds (b - std::min (a, 36), 38, std::min (a, 36), std::max (hb, 16) - 16);

    const int f = std::min (c - hb, 48);
    const int controlHeight = f > 10 ? f - 10 : 0;
    const int rowY = hb + 35;
    int x = 56;
    int rest = a;
    // `take` places a control at x and uses up its width, and `gap` skips up to 10. Callers never
    // ask for more than `rest`, so it cannot go negative.
    auto take = [&] (juce::Component& comp, int width)
    {
        comp.setBounds (x, rowY, width, controlHeight);
        x += width;
        rest -= width;
    };
    auto gap = [&]
    {
        const auto g = std::min (rest, 10);
        x += g;
        rest -= g;
    };
    // Each control gets a share of the remaining width but at least a fixed minimum, and earlier
    // ones win when space is short. With a = 688 the widths are 261, 170, 130 and 97; with a = 300
    // the search box takes 220, the category 70 and the others nothing.
    take (searchBox, std::min (a, std::max (220, a * 38 / 100)));
    gap();
    take (categoryFilter, std::min (rest, std::max (170, rest * 34 / 100)));
    gap();
    take (complexityFilter, std::min (rest, std::max (130, rest * 24 / 100)));
    gap();
    take (favouritesToggle, rest);

    // u is the height left below the header and filter bands, and v is the footer's part of it. At
    // a height of 600, u is 438 and v is 54, so the buttons start at y = 524 and are 38 high.
    const int u = c - hb - f;
    const int v = std::min (u, 54);
    const int footerY = c + 38 - v;
    const int footerHeight = v > 16 ? v - 16 : 0;
    const int t = std::min (a, 156);
    loadAndCloseButton.setBounds (b - t, footerY, t, footerHeight);
    const int g = std::min (a - t, 10);
    const int userWidth = std::min (a - t - g, 148);
    // Placed leftwards from the load button, which has first claim on the width: at a window width
    // of 800 it covers 430 to 578, and the load button starts at 588.
    userPresetsButton.setBounds (56 + a - t - g - userWidth, footerY, userWidth, footerHeight);

    // The list takes what the bands leave, less 8 above and below: at a height of 600 it runs from
    // 140 to 508, which is 16 above the footer buttons.
    list.setBounds (56, hb + f + 38, a, std::max (u - v - 16, 0));
}

void PerformPageComponent::PresetBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    using namespace performpalette;

    if (row < 0 || row >= (int) visible.size())
        return;

    const auto p = visible[(size_t) row];
    // The drawn area is inset by 4 at the sides and 2 above and below, which leaves a visible gap
    // between selected boxes.
    const auto w = std::max (width - 8, 0);
    const auto h = std::max (height - 4, 0);

    if (selected)
    {
        const juce::Rectangle<float> box { 4.0f, 2.0f, (float) w, (float) h };
        g.setColour (juce::Colour (cyan).withAlpha ((juce::uint8) 0x2e));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (juce::Colour (cyan).withAlpha ((juce::uint8) 0x94));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
    }

    const bool fav = isFavourite (p);
    const bool complex = isComplex (p);
    // D is the block reserved at the right for category, tag (tw) and star (s). For a width of
    // 600, w is 592: the category starts at 416, the tag at 494 and the star at 570, while the
    // name ends at 406, so the texts do not overlap.
    const int D = std::min (w, 180);
    const int s = std::min (w, 26);
    const int tw = std::min (D - s, 76);

    g.setFont (makeFont ("Avenir Next", 15.0f, juce::Font::bold));
    g.setColour (juce::Colour (fav ? 0xffe0ad66 : 0xff62717e));
    g.drawText (fav ? "*" : "", juce::Rectangle<int> (w - s + 4, 2, s, h), juce::Justification::centred, false);

    g.setFont (makeFont ("Avenir Next", 10.5f, juce::Font::bold));
    g.setColour (juce::Colour (complex ? 0xffb596f2 : 0xff7fe0bd));
    g.drawText (complex ? "COMPLEX" : "FOCUSED", juce::Rectangle<int> (w - s - tw + 4, 2, tw, h),
                juce::Justification::centredRight, true);

    g.setColour (juce::Colour (0xff8898a5));
    g.drawFittedText (performtext::topLevelCategory (categoryPathOf (p)), juce::Rectangle<int> (w - D + 4, 2, D - s - tw, h),
                      juce::Justification::centredRight, 1);

    g.setFont (makeFont ("Avenir Next", 13.5f, juce::Font::plain));
    g.setColour (juce::Colour (selected ? 0xffffffff : 0xffdce5eb));
    g.drawFittedText (processor.getProgramName (p), juce::Rectangle<int> (14, 2, std::max (w - D - 20, 0), h),
                      juce::Justification::centredLeft, 1);
}
} // namespace kelo::ui
