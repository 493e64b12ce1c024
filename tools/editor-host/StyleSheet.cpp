/*
 * Lays out a sheet of sample controls in fixed states, so that one capture shows how the current
 * look and feel draws them. The constructor creates the controls and gives every caption a
 * component ID; resized finds the captions by that ID and places everything in rows scaled from a
 * 1200-wide design. Modulation is passed to the look and feel as slider properties, with no real
 * modulation behind it. The popup menu is no component: paint draws it through the look and feel
 * at the place resized has stored.
 */
#include "tools/editor-host/StyleSheet.h"

#include "ui/kelo/KnobModulationProperties.h"

#include <array>
#include <vector>

namespace tavo::tools
{
namespace
{
namespace props = kelo::ui::knobprops;

constexpr float pi = juce::MathConstants<float>::pi;

// A text button that draws itself in a chosen mouse state.
struct StateButton : juce::TextButton
{
    // The flags are fixed for the button's life. The focused sample passes false for both, as its
    // look comes from real keyboard focus.
    StateButton (const juce::String& buttonText, bool isOver, bool isDown) : juce::TextButton (buttonText), over (isOver), down (isDown) {}

    void paintButton (juce::Graphics& g, bool highlighted, bool pressed) override
    {
        // The chosen state is added to the real one, so a sample drawn as pressed stays so
        // wherever the mouse is.
        juce::TextButton::paintButton (g, highlighted || over, pressed || down);
    }

    bool over, down;
};

// The popup menu rows the sheet shows: text, shortcut, and the item's flags.
struct PopupRow
{
    const char* text;
    const char* shortcut;
    bool separator, active, highlighted, ticked, subMenu;
};

// One row per state worth seeing, including combinations such as inactive, highlighted and ticked
// at once. Adding a row needs no other change, since the menu's height and drawing both loop over
// this table.
constexpr PopupRow popupRows[] {
    { "Plain item",           "",       false, true,  false, false, false },
    { "",                     "",       true,  true,  false, false, false },
    { "Ticked item",          "",       false, true,  false, true,  false },
    { "Sub-menu with shortcut", "Ctrl+M", false, true, false, false, true },
    { "Highlighted item",     "",       false, true,  true,  false, false },
    { "Inactive highlighted", "Ctrl+I", false, false, true,  true,  false },
    { "Inactive item",        "",       false, false, false, false, false },
};
constexpr int popupItemHeight = 28, popupSeparatorHeight = 10, popupWidth = 300;

// The 8 is a margin of 4 above and 4 below the rows, matching the starting y in paint. With six
// items and one separator the height is 8 + 6 * 28 + 10 = 186.
int popupHeight()
{
    int height = 8;
    for (const auto& row : popupRows)
        height += row.separator ? popupSeparatorHeight : popupItemHeight;
    return height;
}

// Describes one ring under property names that carry its index; the caller sets the ring count
// separately.
void setRing (juce::Slider& s, int ring, double a, double b, juce::uint32 colour, double amount)
{
    auto& p = s.getProperties();
    p.set (props::modRouteMin (ring), a);
    p.set (props::modRouteMax (ring), b);
    // A var has no unsigned 32-bit form, so the colour is stored as an int. With full alpha the
    // number is negative, but the bits are kept and a cast back gives the same colour.
    p.set (props::modRouteSourceArgb (ring), (int) colour);
    p.set (props::modRouteAmount (ring), amount);
}

void setModulation (juce::Slider& s, double final, double lo, double hi, bool reflect)
{
    auto& p = s.getProperties();
    p.set (props::modFinal, final);
    p.set (props::modMin, lo);
    p.set (props::modMax, hi);
    p.set (props::modReflectValue, reflect);
    p.set (props::modSourceArgb, (int) 0xffb867ffu);
}

// One colour per ring, indexed by ring number: a fifth ring would read past the end.
constexpr juce::uint32 ringColours[] { 0xffb867ff, 0xff5ad1a4, 0xffffb454, 0xff69a8ff };
} // namespace

// Owns every sample. Components cannot be copied or moved, and the sheet keeps plain pointers to
// its children, so the growing lists hold them by pointer and their addresses stay put.
struct StyleSheet::Parts
{
    // The order matters: focusTheFocusedButton picks the last one by index 3.
    std::array<std::unique_ptr<StateButton>, 4> buttons { {
        std::make_unique<StateButton> ("NORMAL", false, false),
        std::make_unique<StateButton> ("OVER", true, false),
        std::make_unique<StateButton> ("DOWN", false, true),
        std::make_unique<StateButton> ("FOCUSED", false, false),
    } };
    juce::ToggleButton toggleOn { "Switch on" }, toggleOff { "Switch off" }, toggleDisabled { "Disabled" };
    juce::ComboBox combo;
    juce::TabbedButtonBar tabs { juce::TabbedButtonBar::TabsAtTop };
    std::vector<std::unique_ptr<juce::Slider>> knobs;
    std::vector<std::unique_ptr<juce::Slider>> linears;
    std::vector<std::unique_ptr<juce::Label>> captions;
    juce::Rectangle<int> popupArea;

    // Returns the label so that the caller can set its component ID, without which resized cannot
    // find it. Captions that share an ID are told apart by the order in which they were added.
    juce::Label& caption (juce::Component& parent, const juce::String& text)
    {
        captions.push_back (std::make_unique<juce::Label> (juce::String(), text));
        auto& label = *captions.back();
        label.setColour (juce::Label::textColourId, juce::Colour (0xff94a3ae));
        label.setJustificationType (juce::Justification::centred);
        parent.addAndMakeVisible (label);
        return label;
    }
};

StyleSheet::StyleSheet() : parts (std::make_unique<Parts>())
{
    auto& p = *parts;

    for (auto& b : p.buttons)
        addAndMakeVisible (*b);

    p.toggleOn.setToggleState (true, juce::dontSendNotification);
    p.toggleDisabled.setToggleState (true, juce::dontSendNotification);
    p.toggleDisabled.setEnabled (false);
    for (auto* t : { &p.toggleOn, &p.toggleOff, &p.toggleDisabled })
        addAndMakeVisible (*t);

    p.combo.addItemList ({ "Low Pass 24", "Band Pass 12", "High Pass 24" }, 1);
    // IDs start at 1, so this selects "Band Pass 12".
    p.combo.setSelectedId (2, juce::dontSendNotification);
    addAndMakeVisible (p.combo);

    // Index -1 appends, keeping the tabs in this order; index 1 below is then "MATRIX".
    for (const auto* name : { "FILTER", "MATRIX", "OUTPUT" })
        p.tabs.addTab (name, juce::Colours::transparentBlack, -1);
    p.tabs.setCurrentTabIndex (1, false);
    addAndMakeVisible (p.tabs);

    // Knobs: plain, one to four rings with badges, a drag preview, disabled, a pan dial, and a
    // small knob with a ring (too small for badges).
    const char* knobNames[] { "Plain", "1 ring", "2 rings", "3 rings", "4 rings", "Preview", "Disabled", "Pan", "Small" };
    for (int i = 0; i < 9; ++i)
    {
        auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        knob->setRange (0.0, 1.0);
        // Angles run clockwise from the top, so this is a full turn starting at three o'clock. The
        // value 0.45 lies at 90 + 0.45 * 360 = 252 degrees.
        knob->setRotaryParameters (pi / 2.0f, 5.0f * pi / 2.0f, true);
        knob->setValue (0.45, juce::dontSendNotification);
        addAndMakeVisible (*knob);
        p.caption (*this, knobNames[i]).setComponentID ("knob");
        p.knobs.push_back (std::move (knob));
    }
    p.knobs[0]->setName ("Drive");
    // The knob's index equals its ring count, which is why the loop starts at 1 and leaves the
    // plain knob alone.
    for (int rings = 1; rings <= 4; ++rings)
    {
        auto& k = *p.knobs[(size_t) rings];
        setModulation (k, 0.62, 0.3, 0.75, false);
        k.getProperties().set (props::modRouteCount, rings);
        // Each ring is shifted by 0.15 and the amounts alternate in sign, so overlapping ranges
        // and both directions show. The fourth ring (n = 3) spans 0.55 to 0.85 with amount -0.75,
        // the third 0.4 to 0.7 with 0.75.
        for (int n = 0; n < rings; ++n)
            setRing (k, n, 0.1 + 0.15 * n, 0.4 + 0.15 * n, ringColours[n], n % 2 == 0 ? 0.35 + 0.2 * n : -0.25 * n);
    }
    p.knobs[5]->getProperties().set (props::modPreviewActive, true);
    // The preview starts from the knob's own value of 0.45.
    p.knobs[5]->getProperties().set (props::modPreviewFrom, 0.45);
    p.knobs[5]->getProperties().set (props::modPreviewTo, 0.8);
    setModulation (*p.knobs[6], 0.6, 0.35, 0.7, false);
    p.knobs[6]->setEnabled (false);
    p.knobs[7]->getProperties().set (props::panKnob, true);
    // Replaces the full turn with a 270 degree sweep from 135 to 405 degrees, which puts 0.3 at
    // 216 degrees.
    p.knobs[7]->setRotaryParameters (3.0f * pi / 4.0f, 9.0f * pi / 4.0f, true);
    p.knobs[7]->setValue (0.3, juce::dontSendNotification);
    setModulation (*p.knobs[8], 0.7, 0.4, 0.8, true);
    p.knobs[8]->getProperties().set (props::modRouteCount, 1);
    setRing (*p.knobs[8], 0, 0.2, 0.6, ringColours[1], 0.5);

    // Linear sliders: each way, with modulation, then with the final value reflected.
    const juce::Slider::SliderStyle styles[] { juce::Slider::LinearHorizontal, juce::Slider::LinearHorizontal,
                                               juce::Slider::LinearVertical, juce::Slider::LinearVertical };
    const char* linearNames[] { "Horizontal", "Horizontal, reflected", "Vertical", "Vertical, reflected" };
    // Odd entries reflect the final value, and the last two are vertical. resized relies on that
    // split when it treats index 2 and up as vertical.
    for (int i = 0; i < 4; ++i)
    {
        auto slider = std::make_unique<juce::Slider> (styles[i], juce::Slider::NoTextBox);
        slider->setRange (0.0, 1.0);
        slider->setValue (0.4, juce::dontSendNotification);
        setModulation (*slider, 0.7, 0.25, 0.8, i % 2 == 1);
        addAndMakeVisible (*slider);
        p.caption (*this, linearNames[i]).setComponentID ("linear");
        p.linears.push_back (std::move (slider));
    }

    p.caption (*this, "Buttons").setComponentID ("buttons");
    p.caption (*this, "Toggles").setComponentID ("toggles");
    p.caption (*this, "Combo box").setComponentID ("combo");
    p.caption (*this, "Popup menu").setComponentID ("popup");
    p.caption (*this, "Tabs").setComponentID ("tabs");
}

// Defined here, where Parts is complete, because the unique pointer needs the full type to delete
// it.
StyleSheet::~StyleSheet() = default;

// A component can take the focus only while it is showing, so the sheet must already be visible
// inside a visible parent when this is called.
void StyleSheet::focusTheFocusedButton()
{
    parts->buttons[3]->setWantsKeyboardFocus (true);
    parts->buttons[3]->grabKeyboardFocus();
}

void StyleSheet::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0d1319));

    // The popup menu, drawn into an image of its own as a menu window would be.
    auto& lnf = getLookAndFeel();
    // The image starts transparent, so whatever the background leaves unpainted shows the sheet's
    // own fill. The inner block ends the drawing context before the image is used.
    juce::Image popup (juce::Image::ARGB, popupWidth, popupHeight(), true);
    {
        juce::Graphics pg (popup);
        lnf.drawPopupMenuBackground (pg, popupWidth, popup.getHeight());
        int y = 4;
        for (const auto& row : popupRows)
        {
            const auto h = row.separator ? popupSeparatorHeight : popupItemHeight;
            // The two nulls stand for no icon and no special text colour. Rows start at y 4, 32,
            // 42 and so on, and the last ends at 182, leaving the bottom margin of 4.
            lnf.drawPopupMenuItem (pg, { 0, y, popupWidth, h }, row.separator, row.active, row.highlighted, row.ticked,
                                   row.subMenu, row.text, row.shortcut, nullptr, nullptr);
            y += h;
        }
    }
    const auto& area = parts->popupArea;
    g.drawImageAt (popup, area.getX(), area.getY());
}

void StyleSheet::resized()
{
    auto& p = *parts;
    // Horizontal and vertical positions both scale with the width alone: at 600 wide, px (120)
    // gives 60. Caption heights and the popup and tab sizes stay in fixed pixels.
    const auto u = (float) getWidth() / 1200.0f;
    auto px = [u] (float v) { return juce::roundToInt (v * u); };
    // Returns the caption at the given position among those with this ID. The counter moves only
    // on a matching ID, so ("knob", 2) passes two knob captions and returns the third. An unknown
    // ID falls back to the first caption, which keeps the reference valid.
    auto captionFor = [&p] (const char* id, int index = 0) -> juce::Label&
    {
        int seen = 0;
        for (auto& c : p.captions)
            if (c->getComponentID() == id && seen++ == index)
                return *c;
        return *p.captions.front();
    };

    // Row 1: buttons, toggles, combo box.
    captionFor ("buttons").setBounds (px (20), px (16), px (120), 20);
    // Buttons are 120 wide at a step of 130, and their height never falls below 20 pixels when the
    // sheet is narrow.
    for (size_t i = 0; i < p.buttons.size(); ++i)
        p.buttons[i]->setBounds (px (20 + 130 * (float) i), px (40), px (120), std::max (px (30), 20));
    captionFor ("toggles").setBounds (px (560), px (16), px (120), 20);
    int ti = 0;
    for (auto* t : { &p.toggleOn, &p.toggleOff, &p.toggleDisabled })
        t->setBounds (px (560 + 160 * (float) ti++), px (40), px (150), 26);
    captionFor ("combo").setBounds (px (1040), px (16), px (140), 20);
    p.combo.setBounds (px (1040), px (40), px (140), 28);

    // Row 2: popup menu and tabs.
    captionFor ("popup").setBounds (px (20), px (96), popupWidth, 20);
    p.popupArea = { px (20), px (120), popupWidth, popupHeight() };
    captionFor ("tabs").setBounds (px (400), px (96), px (120), 20);
    p.tabs.setBounds (px (400), px (120), 3 * 112 + 8, 32);

    // Row 3: knobs.
    const auto knobSize = px (120);
    for (size_t i = 0; i < p.knobs.size(); ++i)
    {
        // The last knob is smaller, but its caption keeps the full knob width and height offset,
        // so all captions share one line.
        const auto size = i == 8 ? px (70) : knobSize;
        const auto x = px (20 + 128 * (float) i);
        p.knobs[i]->setBounds (x, px (380), size, size);
        captionFor ("knob", (int) i).setBounds (x, px (380) + knobSize + 2, knobSize, 20);
    }

    // Row 4: linear sliders.
    for (size_t i = 0; i < p.linears.size(); ++i)
    {
        const auto vertical = i >= 2;
        const auto x = vertical ? px (720 + 120 * (float) (i - 2)) : px (20 + 340 * (float) i);
        const auto bounds = vertical ? juce::Rectangle<int> (x, px (560), px (40), px (200))
                                     : juce::Rectangle<int> (x, px (600), px (300), px (30));
        p.linears[i]->setBounds (bounds);
        // A vertical slider is 40 wide and its caption 120, so the caption starts 40 further left
        // to be centred: the first slider spans 720 to 760 and its caption 680 to 800, before
        // scaling.
        captionFor ("linear", (int) i).setBounds (bounds.getX() - (vertical ? px (40) : 0), bounds.getBottom() + 2,
                                                  vertical ? px (120) : bounds.getWidth(), 20);
    }
}
} // namespace tavo::tools
