/*
 * Paints buttons, toggles, menus, combo boxes and tabs for JUCE, which calls these overrides
 * whenever a component using this look and feel needs drawing or laying out. The constructor loads
 * the colour table into the look and feel, and the drawing code reads part of it back through
 * findColour, so a colour set on a single component can still win; other shades are fixed in the
 * code. Each painter works out a rectangle from the current size, fills it, outlines it and then
 * adds state marks on top, so the order of the drawing calls decides what stays visible. Nothing
 * is remembered between paints.
 */
#include "ui/kelo/ModernLookAndFeel.h"

#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/SliderModulation.h"

namespace kelo::ui
{
namespace
{
const juce::String sansName { "Avenir Next" };

// The colours the drawing uses as they are.
const juce::Colour accent { 0xff69c8e8 };
const juce::Colour primaryText { 0xffe8eef2 };
const juce::Colour secondaryText { 0xff94a3ae };
const juce::Colour lookAndFeelOutlineGrey { 0xff222d36 };
const juce::Colour outlineBlueGrey { 0xff2b3944 };
const juce::Colour focusRing { 0xeb69c8e8 };

constexpr float bodyCorner = 5.0f;
constexpr float popupCorner = 6.0f;

constexpr float toggleLabelHeight = 12.5f;
constexpr float popupFontHeight = 14.5f;
constexpr float popupTickHeight = 15.0f;
constexpr float popupShortcutHeight = 14.0f;
constexpr float comboBoxFontHeight = 13.0f;
constexpr float labelFontHeight = 13.0f;
constexpr float tabFontHeight = 11.0f;

constexpr int tabButtonWidth = 112;
constexpr int comboPopupMinimumWidth = 260;
constexpr int comboPopupItemHeight = 28;

// The body of a control: its bounds less one pixel all round.
juce::Rectangle<float> bodyOf (int width, int height)
{
    // Half of a stroke's width falls outside its path, so the inset keeps a 1 px outline within
    // the component. A side shorter than 2 px gives an empty body, not a negative one.
    return { 1.0f, 1.0f, static_cast<float> (std::max (width - 2, 0)), static_cast<float> (std::max (height - 2, 0)) };
}

float enabledFactor (const juce::Component& c)
{
    // A JUCE component also counts as disabled when one of its parents is, so disabling a panel
    // dims the controls in it that use this factor.
    return c.isEnabled() ? 1.0f : 0.45f;
}

juce::Colour opaque (juce::Colour c)
{
    // The cast selects the withAlpha overload that takes a byte from 0 to 255; the other one takes
    // a float from 0 to 1.
    return c.withAlpha (static_cast<juce::uint8> (0xff));
}
} // namespace

// The array size is part of the declaration in the header, so a new row needs the count changed
// there too. Too many rows fail to compile, but too few are filled with zeros and the constructor
// would then set colour id 0.
const std::array<ModernLookAndFeel::ColourEntry, 25> ModernLookAndFeel::colourTable { {
    { juce::TabbedComponent::outlineColourId,             0x00000000 },
    { juce::TabbedButtonBar::tabOutlineColourId,          0x00000000 },
    { juce::TabbedButtonBar::frontOutlineColourId,        0x00000000 },
    { juce::ScrollBar::backgroundColourId,                0x00000000 },
    { juce::ScrollBar::trackColourId,                     0x00000000 },
    { juce::ScrollBar::thumbColourId,                     0x7569c8e8 },
    { juce::Slider::thumbColourId,                        0xff69c8e8 },
    { juce::Slider::rotarySliderFillColourId,             0xff69c8e8 },
    { juce::Slider::rotarySliderOutlineColourId,          0xff222d36 },
    { juce::Slider::trackColourId,                        0xff9bdcf0 },
    { juce::Slider::textBoxTextColourId,                  0xffe8eef2 },
    { juce::ComboBox::backgroundColourId,                 0xff131a21 },
    { juce::ComboBox::outlineColourId,                    0xff222d36 },
    { juce::ComboBox::textColourId,                       0xffe8eef2 },
    { juce::ComboBox::focusedOutlineColourId,             0xe669c8e8 },
    { juce::PopupMenu::backgroundColourId,                0xff0e141a },
    { juce::PopupMenu::textColourId,                      0xffeef7ff },
    { juce::PopupMenu::headerTextColourId,                0xffb9d8ec },
    { juce::PopupMenu::highlightedBackgroundColourId,     0xff294b5b },
    { juce::PopupMenu::highlightedTextColourId,           0xffffffff },
    { juce::TextButton::buttonColourId,                   0xff171e25 },
    { juce::TextButton::buttonOnColourId,                 0xff284754 },
    { juce::TextButton::textColourOffId,                  0xffe8eef2 },
    { juce::TextButton::textColourOnId,                   0xffe8eef2 },
    { juce::ToggleButton::textColourId,                   0xffe8eef2 },
} };

ModernLookAndFeel::ModernLookAndFeel()
{
    // The base class constructor has already set its own defaults, so these rows replace them and
    // ids outside the table keep the base colours.
    for (const auto& entry : colourTable)
        setColour (entry.colourId, juce::Colour (entry.argb));
}

juce::Typeface::Ptr ModernLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    return typefaceFor (font);
}

//==============================================================================
void ModernLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // JUCE reports a held button as highlighted as well, so the press has to be tested first or
    // its darker shade would never show.
    auto colour = backgroundColour;
    if (shouldDrawButtonAsDown)
        colour = colour.darker (0.12f);
    else if (shouldDrawButtonAsHighlighted)
        colour = colour.brighter (0.055f);

    const auto body = bodyOf (button.getWidth(), button.getHeight());
    g.setColour (colour);
    g.fillRoundedRectangle (body, bodyCorner);

    g.setColour (juce::Colour (shouldDrawButtonAsHighlighted ? 0xbd2b3944 : 0x6b2b3944));
    g.drawRoundedRectangle (body, bodyCorner, 1.0f);

    // Passing true also counts focus held by a child component. The ring lies half a pixel inside
    // the body and is drawn last, over the outline.
    if (button.hasKeyboardFocus (true))
    {
        const juce::Rectangle<float> ring { 1.5f, 1.5f, static_cast<float> (std::max (button.getWidth() - 3, 0)),
                                            static_cast<float> (std::max (button.getHeight() - 3, 0)) };
        g.setColour (focusRing);
        g.drawRoundedRectangle (ring, 4.5f, 1.6f);
    }
}

float ModernLookAndFeel::textButtonFontHeight (int buttonHeight)
{
    // The two branches meet without a jump: 16 and 17 both give 11, 18 gives 12, and from 20
    // upwards the height stays at 14.
    return buttonHeight < 17 ? 11.0f : static_cast<float> (std::min (buttonHeight - 6, 14));
}

juce::Font ModernLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return makeFont (sansName, textButtonFontHeight (buttonHeight), juce::Font::bold);
}

void ModernLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                                          bool shouldDrawButtonAsDown)
{
    // This factor goes into the outline, the label and the hover ring; the track fill, thumb and
    // focus ring do not use it.
    const auto e = enabledFactor (button);
    const auto w = button.getWidth(), h = button.getHeight();
    // The track stops growing at a button width of 40, where it is 34 px wide and ends at x 37.
    // That leaves 11 px before the label at 48, while a narrower button shrinks the track.
    const auto tw = static_cast<float> (std::max (std::min (w, 40) - 6, 0));
    const auto th = static_cast<float> (std::max (h - 6, 0));
    const juce::Rectangle<float> track { 3.0f, 3.0f, tw, th };
    const auto corner = th / 2.0f;
    const auto on = button.getToggleState();

    g.setColour (juce::Colour (on ? 0xff58a9c4 : 0xff171e25));
    g.fillRoundedRectangle (track, corner);
    g.setColour (atAlpha (outlineBlueGrey, 0.8f * e));
    g.drawRoundedRectangle (track, corner, 1.0f);

    // The thumb keeps 2.2 px from the track's edge on every side it rests against. For a height of
    // 26, th is 20 and the thumb 15.6 wide; when on it starts at 19.2 and ends at 34.8, 2.2 short
    // of the track's end at 37. When off it starts at 3 + 2.2.
    const auto thumbDiameter = std::max (th - 4.4f, 0.0f);
    const auto thumbX = on ? tw + 3.0f - th + 2.2f : 5.2f;
    g.setColour (juce::Colour (0xffe6edf2));
    g.fillEllipse (thumbX, 5.2f, thumbDiameter, thumbDiameter);

    g.setFont (makeFont (sansName, toggleLabelHeight));
    // The lookup also searches the parent components, so a panel can set the label colour for the
    // toggles inside it.
    g.setColour (atAlpha (button.findColour (juce::ToggleButton::textColourId, true), e));
    g.drawText (button.getButtonText(), juce::Rectangle<int> { 48, 0, std::max (w - 48, 0), h },
                juce::Justification::centredLeft, true);

    if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
    {
        g.setColour (atAlpha (juce::Colour (0xffdbe6f5), e));
        g.drawRoundedRectangle (track, corner, 1.0f);
    }

    if (button.hasKeyboardFocus (true))
    {
        g.setColour (focusRing);
        g.drawRoundedRectangle ({ 2.0f, 2.0f, tw + 2.0f, th + 2.0f }, corner, 1.4f);
    }
}

//==============================================================================
void ModernLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto body = bodyOf (width, height);
    g.setColour (findColour (juce::PopupMenu::backgroundColourId));
    g.fillRoundedRectangle (body, popupCorner);
    g.setColour (juce::Colour (0xe02b3944));
    g.drawRoundedRectangle (body, popupCorner, 1.0f);
}

void ModernLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText, const juce::Drawable*,
                                           const juce::Colour* textColour)
{
    // A separator is only a line at mid-height, so it returns before any of the item layout.
    if (isSeparator)
    {
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (static_cast<juce::uint8> (0x33)));
        g.fillRect (area.getX(), area.getY() + area.getHeight() / 2, area.getWidth(), 1);
        return;
    }

    // The inset leaves a gap between the highlights of neighbouring rows; all the columns below
    // are measured from r, not from area.
    const juce::Rectangle<int> r { area.getX() + 4, area.getY() + 2, std::max (area.getWidth() - 8, 0), std::max (area.getHeight() - 4, 0) };

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (r.toFloat(), bodyCorner);
    }

    // The caller's text colour may be null and applies only while the item is not highlighted; the
    // highlight colour replaces it so that the text stays readable on the highlight fill.
    auto c = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    if (isHighlighted)
        c = findColour (juce::PopupMenu::highlightedTextColourId);

    // The tick column is set aside even for items without a tick, so the texts of a menu line up.
    const auto tickColumn = std::min (r.getWidth(), 18);
    const auto font = getPopupMenuFont();

    if (isTicked)
    {
        g.setFont (font.withHeight (popupTickHeight));
        g.setColour (c.withAlpha (static_cast<juce::uint8> (0xf2)));
        g.drawText (juce::String::charToString (static_cast<juce::juce_wchar> (0x2713)),
                    juce::Rectangle<int> { r.getX(), r.getY(), tickColumn, r.getHeight() }, juce::Justification::centred, false);
    }

    // The faded colour is for the text and submenu arrow; the tick and shortcut are drawn from c
    // with alphas of their own.
    const auto itemColour = isActive ? c : c.withAlpha (static_cast<juce::uint8> (0x8c));
    // The width left for the text, reduced as columns are taken from the right. For r 200 wide it
    // starts at 182; a shortcut takes 90 and an arrow 16, leaving 76. Each column is limited to
    // what remains, so the width cannot fall below zero.
    auto remaining = r.getWidth() - tickColumn;

    if (shortcutKeyText.isNotEmpty())
    {
        const auto sw = std::min (remaining, 90);
        g.setFont (font.withHeight (popupShortcutHeight));
        g.setColour (c.withAlpha (static_cast<juce::uint8> (0xc7)));
        g.drawText (shortcutKeyText, juce::Rectangle<int> { r.getRight() - sw, r.getY(), sw, r.getHeight() },
                    juce::Justification::centredRight, false);
        remaining -= sw;
    }

    g.setFont (font);
    g.setColour (itemColour);

    if (hasSubMenu)
    {
        const auto aw = std::min (remaining, 16);
        // The arrow column sits at the right end of the remaining width, so this must be worked
        // out before aw is subtracted, and after the shortcut has taken its share.
        const auto x = static_cast<float> (r.getX() + tickColumn + remaining - aw + aw / 2);
        const auto y = static_cast<float> (r.getY() + r.getHeight() / 2);
        juce::Path arrow;
        arrow.addTriangle (x - 3.0f, y - 4.0f, x - 3.0f, y + 4.0f, x + 2.5f, y);
        g.fillPath (arrow);
        remaining -= aw;
    }

    // Fitting to a single line lets JUCE squeeze a long text horizontally before it is cut short.
    g.drawFittedText (text, juce::Rectangle<int> { r.getX() + tickColumn, r.getY(), remaining, r.getHeight() },
                      juce::Justification::centredLeft, 1);
}

juce::Font ModernLookAndFeel::getPopupMenuFont()
{
    return makeFont (sansName, popupFontHeight);
}

//==============================================================================
void ModernLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto body = bodyOf (width, height);
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (body, bodyCorner);

    // A box with a fully transparent outline colour gets the default grey, since both the border
    // and the arrow take their colour from here.
    auto outline = box.findColour (juce::ComboBox::outlineColourId);
    if (outline.getAlpha() == 0)
        outline = lookAndFeelOutlineGrey;

    g.setColour (box.hasKeyboardFocus (true) ? accent : outline);
    g.drawRoundedRectangle (body, bodyCorner, 1.0f);

    // The arrow is centred in the last 22 px of the body, and the button rectangle that JUCE
    // passes in is not used. A box 120 wide has a body of 118, which puts the arrow's middle at x
    // 108.
    const auto bw = body.getWidth(), bh = body.getHeight();
    const auto s = std::min (bw, 22.0f);
    const auto x = 1.0f + bw - s / 2.0f, y = bh / 2.0f + 1.0f;
    juce::Path arrow;
    arrow.addTriangle (x - 4.0f, y - 2.0f, x + 4.0f, y - 2.0f, x, y + 3.5f);
    g.setColour (opaque (outline).withAlpha (static_cast<juce::uint8> (0xf2)));
    g.fillPath (arrow);
}

juce::Font ModernLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeFont (sansName, comboBoxFontHeight);
}

void ModernLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label starts at 8 and ends 20 px before the right edge, clear of the arrow: in a box 120
    // wide it stops at 100 and the arrow begins at 104. Changing the arrow's place or size means
    // checking this width too.
    const juce::Rectangle<int> bounds { 8, 1, box.getWidth() - 28, box.getHeight() - 2 };
    // Each property is set only when it differs, so a repeated call with an unchanged box leaves
    // the label alone.
    if (label.getBounds() != bounds)
        label.setBounds (bounds);

    const auto font = getComboBoxFont (box);
    if (label.getFont() != font)
        label.setFont (font);

    if (label.getJustificationType() != juce::Justification::centredLeft)
        label.setJustificationType (juce::Justification::centredLeft);
}

juce::PopupMenu::Options ModernLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // The base options are kept and only two are overridden. The menu is at least as wide as its
    // box: a box of 180 opens a menu of 260 or more, one of 300 a menu of 300 or more.
    return LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
        .withMinimumWidth (std::max (box.getWidth(), comboPopupMinimumWidth))
        .withStandardItemHeight (comboPopupItemHeight);
}

juce::Font ModernLookAndFeel::getLabelFont (juce::Label&)
{
    return makeFont (sansName, labelFontHeight);
}

//==============================================================================
int ModernLookAndFeel::getTabButtonBestWidth (juce::TabBarButton&, int)
{
    // Neither the tab's text nor the bar's depth affects the width, so a longer title has to fit
    // in 112 px less the margins used when drawing.
    return tabButtonWidth;
}

void ModernLookAndFeel::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto w = button.getWidth(), h = button.getHeight();
    // The half-pixel offset centres the 1 px outline on whole pixels, which keeps its straight
    // edges sharp.
    const juce::Rectangle<float> r { 0.5f, 0.5f, static_cast<float> (std::max (w - 1, 0)), static_cast<float> (std::max (h - 1, 0)) };
    const auto front = button.getToggleState();

    // The front tab starts from a lighter base, and press or hover then shifts that base, with the
    // press tested first as for buttons.
    auto base = juce::Colour (front ? 0xff30475a : 0xff19212b);
    if (isMouseDown)
        base = base.darker (0.2f);
    else if (isMouseOver)
        base = base.brighter (0.1f);

    g.setColour (base);
    g.fillRoundedRectangle (r, bodyCorner);
    g.setColour (juce::Colour (front ? 0x9469c8e8 : 0xad222d36));
    g.drawRoundedRectangle (r, bodyCorner, 1.0f);

    // The front tab's underline is inset 8.5 px at both ends to stay clear of the rounded corners;
    // on a tab 30 high it is centred at y 27.5.
    if (front)
    {
        g.setColour (juce::Colour (0xcc69c8e8));
        g.drawLine (8.5f, static_cast<float> (h) - 2.5f, static_cast<float> (w) - 8.5f, static_cast<float> (h) - 2.5f, 2.0f);
    }

    g.setFont (makeFont (sansName, tabFontHeight, juce::Font::bold));
    g.setColour (front ? primaryText : secondaryText);
    g.drawText (button.getButtonText(), juce::Rectangle<int> { 6, 6, std::max (w - 12, 0), std::max (h - 12, 0) },
                juce::Justification::centred, false);
}
} // namespace kelo::ui
