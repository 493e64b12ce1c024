/*
 * Checks that requested font names end up in two embedded families, Manrope and DejaVu Sans Mono,
 * in the right weight. The first tests go through makeFont and look at the face's name, its glyph
 * widths and whether it is shared between fonts. The later ones ask ModernLookAndFeel and
 * typefaceFor about fonts built in other ways and take makeFont's face as the reference. Faces are
 * compared by address, which works because each one is made once. The last test changes JUCE's
 * global default look and feel and restores it through a scope object.
 */
#include "ui/kelo/KeloFonts.h"
#include "ui/kelo/ModernLookAndFeel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using kelo::ui::makeFont;

// A request to makeFont and the face it should give. Names without a face of their own, including
// the empty one, fall back to Manrope, and an underline does not affect the choice of face.
struct FontCase
{
    const char* name;
    int styleFlags;
    const char* family;
    const char* style;
    bool monospaced;
};

// Regular DejaVu Sans Mono calls its cut "Book".
const FontCase fontCases[] = {
    { "Avenir Next",    juce::Font::plain,                           "Manrope",          "Regular", false },
    { "Avenir Next",    juce::Font::bold,                            "Manrope",          "Bold",    false },
    { "Menlo",          juce::Font::plain,                           "DejaVu Sans Mono", "Book",    true },
    { "Menlo",          juce::Font::bold,                            "DejaVu Sans Mono", "Bold",    true },
    { "Helvetica Neue", juce::Font::plain,                           "Manrope",          "Regular", false },
    { "",               juce::Font::bold,                            "Manrope",          "Bold",    false },
    { "Menlo",          juce::Font::bold | juce::Font::underlined,   "DejaVu Sans Mono", "Bold",    true },
};

// Measures the laid-out text without drawing it, in the font's own height.
float widthOf (const juce::Font& font, const char* text)
{
    return juce::GlyphArrangement::getStringWidth (font, text);
}

// Checks both the font object, which must keep the requested height and style flags, and the face
// behind it, which must have the expected family and cut.
TEST (KeloFonts, EveryNameDrawsInAnEmbeddedFaceOfTheRequestedWeight)
{
    for (const auto& c : fontCases)
    {
        SCOPED_TRACE (juce::String (c.name) + " flags " + juce::String (c.styleFlags));

        const auto font = makeFont (c.name, 17.0f, c.styleFlags);
        const auto face = font.getTypefacePtr();

        // The face is dereferenced next, so a null one has to stop the test here.
        ASSERT_NE (face.get(), nullptr);
        EXPECT_EQ (face->getName(), c.family);
        EXPECT_EQ (face->getStyle(), c.style);
        EXPECT_FLOAT_EQ (font.getHeight(), 17.0f);
        EXPECT_EQ (font.isBold(), (c.styleFlags & juce::Font::bold) != 0);
        EXPECT_EQ (font.isUnderlined(), (c.styleFlags & juce::Font::underlined) != 0);

        // Glyphs come from the face: they have width, and only the monospaced face gives "i" the
        // width of "W".
        const auto narrow = widthOf (font, "i");
        const auto wide = widthOf (font, "W");
        EXPECT_GT (narrow, 0.0f);
        EXPECT_EQ (juce::approximatelyEqual (narrow, wide), c.monospaced) << narrow << " vs " << wide;
    }
}

// Asks for the same name and style at two heights and expects one face. Both temporary fonts live
// until the comparison ends, so equal addresses cannot come from a freed face whose memory was
// used again.
TEST (KeloFonts, EachFaceIsMadeOnceAndSharedByEveryFont)
{
    for (const auto& c : fontCases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (makeFont (c.name, 12.0f, c.styleFlags).getTypefacePtr().get(),
                   makeFont (c.name, 30.0f, c.styleFlags).getTypefacePtr().get());
    }

    // Sharing must not go too far: another weight or another family needs a face of its own.
    EXPECT_NE (makeFont ("Menlo", 12.0f).getTypefacePtr().get(), makeFont ("Menlo", 12.0f, juce::Font::bold).getTypefacePtr().get());
    EXPECT_NE (makeFont ("Avenir Next", 12.0f).getTypefacePtr().get(), makeFont ("Menlo", 12.0f).getTypefacePtr().get());
}

// A font copied with a new height must not look its face up again and land on another one.
// Doubling the height should about double the width; the factor 1.5 leaves room for rounding.
TEST (KeloFonts, HeightChangesKeepTheEmbeddedFace)
{
    const auto font = makeFont ("Menlo", 12.0f, juce::Font::bold);
    const auto taller = font.withHeight (24.0f);

    EXPECT_EQ (taller.getTypefacePtr().get(), font.getTypefacePtr().get());
    EXPECT_GT (widthOf (taller, "W"), widthOf (font, "W") * 1.5f);
}

// Fonts a look and feel is asked about, each with the design name and style it stands for.
struct LookAndFeelCase
{
    const char* what;
    juce::Font font;
    // The name and flags are passed to makeFont to get the expected face; they need not match what
    // the font itself was built from.
    const char* name;
    int styleFlags;
};

// Built on each call because the cases hold juce::Font objects, unlike fontCases, which is plain
// data. The last two change the style of a finished font, so the face has to follow the new weight
// instead of staying with the one it was made with.
std::vector<LookAndFeelCase> lookAndFeelCases()
{
    return {
        { "JUCE's default font",      juce::Font (juce::FontOptions {}),                                                         "Avenir Next", juce::Font::plain },
        { "JUCE's default bold font", juce::Font (juce::FontOptions { 14.0f, juce::Font::bold }),                                 "Avenir Next", juce::Font::bold },
        { "Menlo bold by name",       juce::Font (juce::FontOptions { "Menlo", 14.0f, juce::Font::bold }),                       "Menlo",       juce::Font::bold },
        { "JUCE's monospaced font",   juce::Font (juce::FontOptions { juce::Font::getDefaultMonospacedFontName(), 14.0f, 0 }),   "Menlo",       juce::Font::plain },
        { "Avenir Next by name",      juce::Font (juce::FontOptions { "Avenir Next", 14.0f, 0 }),                                "Avenir Next", juce::Font::plain },
        { "a Menlo font made bold",   makeFont ("Menlo", 14.0f).boldened(),                                                      "Menlo",       juce::Font::bold },
        { "an Avenir font made plain", makeFont ("Avenir Next", 14.0f, juce::Font::bold).withStyle (juce::Font::plain),          "Avenir Next", juce::Font::plain },
    };
}

// The look and feel and typefaceFor must both return the very face makeFont uses. An equal copy
// would fail, as the addresses are compared.
TEST (KeloFontLookAndFeel, ResolvesFontsToTheFacesTheFontLayerUses)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;

    for (const auto& c : lookAndFeelCases())
    {
        SCOPED_TRACE (c.what);

        const auto expected = makeFont (c.name, 14.0f, c.styleFlags).getTypefacePtr();
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (c.font).get(), expected.get());
        EXPECT_EQ (kelo::ui::typefaceFor (c.font).get(), expected.get());
    }
}

// JUCE resolves a font without a typeface through the default look and feel and caches the result
// by name, so the cache is emptied on the way in and out.
struct DefaultLookAndFeelScope
{
    explicit DefaultLookAndFeelScope (juce::LookAndFeel& lookAndFeel)
    {
        // The default is replaced before the cache is emptied, so that any lookup after this goes
        // through the new one.
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        juce::Typeface::clearTypefaceCache();
    }

    ~DefaultLookAndFeelScope()
    {
        // A null pointer brings back JUCE's own default. Without it the global default would point
        // to a look and feel that the test is about to destroy.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

// Asks the look and feel for the fonts of three stock controls and resolves them as JUCE would,
// through the default. Each must give the embedded sans face for its weight.
TEST (KeloFontLookAndFeel, AsTheDefaultDrawsJuceControlsInTheEmbeddedSans)
{
    kelo::ui::ModernLookAndFeel lookAndFeel;
    // Declared after the look and feel, so it is destroyed first and resets the default while that
    // object still exists.
    const DefaultLookAndFeelScope scope { lookAndFeel };

    juce::Label label;
    juce::TextButton button { "Load" };
    juce::ComboBox comboBox;

    const juce::Font fonts[] = {
        lookAndFeel.getLabelFont (label),
        lookAndFeel.getTextButtonFont (button, 24),
        lookAndFeel.getComboBoxFont (comboBox),
    };

    // Text buttons draw bold; the rest plain.
    for (const auto& font : fonts)
        EXPECT_EQ (font.getTypefacePtr().get(),
                   makeFont ("Avenir Next", font.getHeight(), font.isBold() ? juce::Font::bold : juce::Font::plain).getTypefacePtr().get());
    // The loop takes the weight from the font itself and would accept a plain button font, so the
    // bold one is checked separately.
    EXPECT_TRUE (fonts[1].isBold());
}
} // namespace
