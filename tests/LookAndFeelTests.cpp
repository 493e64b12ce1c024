// The look and feel's colour table, fonts and standard controls.
#include <gtest/gtest.h>

#include "ui/kelo/ModernLookAndFeel.h"

#include <set>
#include <vector>

namespace
{
using kelo::ui::ModernLookAndFeel;

// Lists the painted pixels row by row. The image passed in starts fully transparent, so alpha
// above 0 means that the call under test drew there.
std::vector<juce::Point<int>> pixelsWithAlpha (const juce::Image& image)
{
    std::vector<juce::Point<int>> found;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                found.push_back ({ x, y });
    return found;
}
} // namespace

// Compares the look and feel with its own table, then with literal values, since a wrong value in
// the table would pass the first comparison. A plain LookAndFeel_V4 is the reference for ids
// outside the table.
TEST (LookAndFeel, ColourTableIsSetOverTheBaseScheme)
{
    ModernLookAndFeel lnf;
    juce::LookAndFeel_V4 base;

    std::set<int> ids;
    for (const auto& entry : ModernLookAndFeel::colourTable)
    {
        EXPECT_EQ (lnf.findColour (entry.colourId).getARGB(), entry.argb) << std::hex << entry.colourId;
        ids.insert (entry.colourId);
    }
    EXPECT_EQ (ids.size(), ModernLookAndFeel::colourTable.size()) << "each colour id is set once";

    // Some rows by their meaning: the accent on sliders, the dark popup, the transparent tab outlines.
    EXPECT_EQ (lnf.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xff69c8e8u);
    EXPECT_EQ (lnf.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff0e141au);
    EXPECT_EQ (lnf.findColour (juce::TabbedButtonBar::frontOutlineColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (lnf.findColour (juce::ScrollBar::thumbColourId).getARGB(), 0x7569c8e8u);

    // Every id the table leaves alone keeps the base's dark scheme.
    for (const auto id : { (int) juce::Label::textColourId, (int) juce::TextEditor::backgroundColourId,
                           (int) juce::ResizableWindow::backgroundColourId })
        EXPECT_EQ (lnf.findColour (id), base.findColour (id)) << std::hex << id;
}

TEST (LookAndFeel, FontsComeFromTheProductFaceWhateverTheControlHolds)
{
    ModernLookAndFeel lnf;

    juce::Label label;
    // A bold font of height 20 on the label shows that its own font is ignored: the result is 13
    // high and regular.
    label.setFont (juce::FontOptions { 20.0f, juce::Font::bold });
    const auto labelFont = lnf.getLabelFont (label);
    EXPECT_FLOAT_EQ (labelFont.getHeight(), 13.0f);
    EXPECT_FALSE (labelFont.isBold());
    ASSERT_NE (labelFont.getTypefacePtr(), nullptr);
    EXPECT_EQ (labelFont.getTypefacePtr()->getName(), "Manrope");
    EXPECT_EQ (labelFont.getTypefacePtr()->getStyle(), "Regular");

    struct ButtonCase { int buttonHeight; float fontHeight; };
    // The expected size is the button height less 6, held between 11 and 14: 16 gives 10 and is
    // raised to 11, 18 gives 12, and 40 gives 34 and is cut to 14.
    for (const auto c : { ButtonCase { 10, 11.0f }, { 16, 11.0f }, { 17, 11.0f }, { 18, 12.0f }, { 19, 13.0f }, { 20, 14.0f }, { 40, 14.0f } })
    {
        juce::TextButton button;
        const auto font = lnf.getTextButtonFont (button, c.buttonHeight);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight) << c.buttonHeight;
        EXPECT_TRUE (font.isBold()) << c.buttonHeight;
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), "Bold");
    }

    juce::ComboBox box;
    box.setSize (400, 60);
    EXPECT_FLOAT_EQ (lnf.getComboBoxFont (box).getHeight(), 13.0f);
    EXPECT_FLOAT_EQ (lnf.getPopupMenuFont().getHeight(), 14.5f);
    EXPECT_EQ (lnf.getPopupMenuFont().getTypefacePtr()->getName(), "Manrope");
}

TEST (LookAndFeel, ComboBoxTextSitsInsideTheBodyAndItsPopupIsWide)
{
    ModernLookAndFeel lnf;

    for (const auto size : { juce::Point<int> { 150, 30 }, { 120, 24 }, { 300, 40 } })
    {
        juce::ComboBox box;
        box.setSize (size.x, size.y);
        juce::Label label;
        label.setFont (juce::FontOptions { 30.0f });
        label.setJustificationType (juce::Justification::centred);

        lnf.positionComboBoxText (box, label);
        // The text starts 8 from the left and leaves 20 free on the right: a 150 by 30 box gives x
        // 8, width 122 and height 28, so the text ends at 130.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (8, 1, size.x - 28, size.y - 2));
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 13.0f);
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);

        const auto options = lnf.getOptionsForComboBoxPopupMenu (box, label);
        // The popup is at least 260 wide and follows a wider box: 120 and 150 give 260, 300 gives
        // 300.
        EXPECT_EQ (options.getMinimumWidth(), std::max (size.x, 260));
        EXPECT_EQ (options.getStandardItemHeight(), 28);
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
    }
}

TEST (LookAndFeel, EveryTabIsOneWidth)
{
    ModernLookAndFeel lnf;
    juce::TabbedButtonBar bar { juce::TabbedButtonBar::TabsAtTop };
    bar.setLookAndFeel (&lnf);
    bar.addTab ("A", juce::Colours::black, -1);
    bar.addTab ("A MUCH LONGER TAB NAME THAN ANY PAGE HAS", juce::Colours::black, -1);

    // Neither the tab's text nor the depth may change the width, so a one-letter and a long name
    // are tried at three depths.
    for (int i = 0; i < bar.getNumTabs(); ++i)
        for (const auto depth : { 0, 24, 80 })
            EXPECT_EQ (lnf.getTabButtonBestWidth (*bar.getTabButton (i), depth), 112);

    // Releases the bar's reference while lnf still exists; JUCE expects no component to use a look
    // and feel that is being destroyed.
    bar.setLookAndFeel (nullptr);
}

TEST (LookAndFeel, PopupSeparatorIsOneFaintLine)
{
    ModernLookAndFeel lnf;
    juce::Image image (juce::Image::ARGB, 120, 21, true);
    {
        juce::Graphics g (image);
        // The first flag makes the item a separator. The active, highlighted, ticked and submenu
        // flags, the text and the shortcut are set as well, to show that none of them paints
        // anything.
        lnf.drawPopupMenuItem (g, { 0, 0, 120, 21 }, true, true, true, true, true, "hidden", "Ctrl+S", nullptr, nullptr);
    }

    const auto lit = pixelsWithAlpha (image);
    // 120 lit pixels, all in row 10, can only be one unbroken line over the full width, in the
    // middle of the 21 rows.
    ASSERT_EQ (lit.size(), 120u);
    for (const auto p : lit)
        EXPECT_EQ (p.y, 10);
    EXPECT_EQ (image.getPixelAt (5, 10).getAlpha(), 0x33);
}

TEST (LookAndFeel, DisabledToggleLabelIsDimmedWhateverItsColour)
{
    ModernLookAndFeel lnf;

    // Paints a toggle into a clear image and returns the highest alpha from column 48 on, so
    // whatever is painted further left does not count. The peak is used because antialiased glyph
    // edges are weaker.
    auto labelAlpha = [&lnf] (bool enabled, juce::uint8 textAlpha)
    {
        juce::ToggleButton toggle ("WWWW");
        toggle.setSize (160, 26);
        toggle.setEnabled (enabled);
        toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::white.withAlpha (textAlpha));
        juce::Image image (juce::Image::ARGB, 160, 26, true);
        {
            juce::Graphics g (image);
            lnf.drawToggleButton (g, toggle, false, false);
        }
        int strongest = 0;
        for (int y = 0; y < 26; ++y)
            for (int x = 48; x < 160; ++x)
                strongest = std::max (strongest, (int) image.getPixelAt (x, y).getAlpha());
        return strongest;
    };

    // The label's alpha is the enabled factor, not the text colour's.
    const auto enabled = labelAlpha (true, 0xff);
    EXPECT_GT (enabled, 200);
    EXPECT_EQ (labelAlpha (true, 0x40), enabled);
    // If the text colour's alpha were multiplied in, 0x40 would bring the peak down to about a
    // quarter. Both text alphas must instead give 0.45 of the enabled peak, within 2 steps for
    // rounding.
    EXPECT_NEAR (labelAlpha (false, 0x40), 0.45 * enabled, 2.0);
    EXPECT_NEAR (labelAlpha (false, 0xff), 0.45 * enabled, 2.0);
}

TEST (LookAndFeel, ComboBoxWithoutOutlineColourStillShowsGreyOutlineAndArrow)
{
    ModernLookAndFeel lnf;
    juce::ComboBox box;
    box.setSize (100, 24);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);

    juce::Image image (juce::Image::ARGB, 100, 24, true);
    {
        juce::Graphics g (image);
        lnf.drawComboBox (g, 100, 24, false, 0, 0, 0, 0, box);
    }

    // The arrow's centre (1 + 98 - 11, 11 + 1) is filled with the grey at alpha 0xf2.
    const auto arrow = image.getPixelAt (88, 12);
    EXPECT_EQ (arrow.getAlpha(), 0xf2);
    // The image stores premultiplied colour, so reading a channel back at alpha 0xf2 can be off by
    // one.
    EXPECT_NEAR (arrow.getRed(), 0x22, 1);
    EXPECT_NEAR (arrow.getGreen(), 0x2d, 1);
    EXPECT_NEAR (arrow.getBlue(), 0x36, 1);
    // The outline runs along the top edge.
    EXPECT_GT (image.getPixelAt (50, 1).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 12).getAlpha(), 0);
}
