#include "ui/kelo/KeloFonts.h"

#include <KeloFontData.h>

#include <array>
#include <cstddef>

namespace kelo::ui
{
namespace
{
enum class Family
{
    sans,
    mono
};

// The names drawn in each family. The embedded families' own names are here because a font that
// loses its typeface (a style change, for one) keeps the family's name and is resolved by name.
struct FamilyName
{
    const char* name;
    Family family;
};

constexpr FamilyName familyNames[] = {
    { "Avenir Next",      Family::sans },
    { "Manrope",          Family::sans },
    { "Menlo",            Family::mono },
    { "DejaVu Sans Mono", Family::mono },
};

// The embedded font files, in the order of faceIndex.
struct FaceFile
{
    const char* const* data;
    int size;
};

constexpr FaceFile faceFiles[] = {
    { &KeloFontData::ManropeRegular_ttf,     KeloFontData::ManropeRegular_ttfSize },
    { &KeloFontData::ManropeBold_ttf,        KeloFontData::ManropeBold_ttfSize },
    { &KeloFontData::DejaVuSansMono_ttf,     KeloFontData::DejaVuSansMono_ttfSize },
    { &KeloFontData::DejaVuSansMonoBold_ttf, KeloFontData::DejaVuSansMonoBold_ttfSize },
};

Family familyFor (const juce::String& name)
{
    if (name == juce::Font::getDefaultMonospacedFontName())
        return Family::mono;

    for (const auto& row : familyNames)
        if (name == row.name)
            return row.family;

    return Family::sans;
}

std::size_t faceIndex (Family family, bool bold)
{
    return (family == Family::mono ? 2u : 0u) + (bold ? 1u : 0u);
}

// Each typeface is made once per process, on first use; the static's initialisation is thread-safe.
juce::Typeface::Ptr embeddedTypeface (Family family, bool bold)
{
    static const auto faces = []
    {
        std::array<juce::Typeface::Ptr, std::size (faceFiles)> made;

        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = juce::Typeface::createSystemTypefaceFor (*faceFiles[i].data, static_cast<std::size_t> (faceFiles[i].size));

        return made;
    }();

    return faces[faceIndex (family, bold)];
}
} // namespace

juce::Font makeFont (const juce::String& name, float height, int styleFlags)
{
    const auto face = embeddedTypeface (familyFor (name), (styleFlags & juce::Font::bold) != 0);

    // Only a font file FreeType could not read leaves no face; JUCE's sans is then the least wrong.
    const auto options = face != nullptr ? juce::FontOptions { face } : juce::FontOptions { height, styleFlags & juce::Font::bold };

    return juce::Font { options.withHeight (height).withUnderline ((styleFlags & juce::Font::underlined) != 0) };
}

juce::Typeface::Ptr typefaceFor (const juce::Font& font)
{
    if (auto face = embeddedTypeface (familyFor (font.getTypefaceName()), font.isBold()))
        return face;

    return juce::Font::getDefaultTypefaceForFont (font);
}
} // namespace kelo::ui
