/*
 * Chooses the eight catalogue indices that a preset plays on its slot corners. Models are named by
 * text and looked up in the catalogue on each call, so apart from the fixed positions and the
 * fallbacks the tables do not depend on catalogue order. buildPresetModelRecipe fills the slots
 * from the target's row, lets a matching recipe row overwrite them and rotates the result last.
 * Nothing is kept between calls, so the same arguments and catalogue give the same slots.
 */
#include "presets/generator/ModelRecipes.h"

#include "core/FilterModelCatalogue.h"

#include <algorithm>
#include <cstring>

namespace
{
// Per target (0 bass, 1 drums, 2 synths, 3 vocals, 4 strings and pads, 5 mix bus): slots 0 to 7.
constexpr ModelReference targetModelRows[6][8] = {
    { { "LP Smooth 4P", 1 },      { "Transistor Ladder", 53 }, { "Bass Tight", 73 },         { "Low Shelf", 50 },          { "Bass Growl", 75 },     { "LP Deep", 39 },            { "Hybrid Punch", 22 },       { "Moving Tone Blend", 65 } },
    { { "Hybrid Punch", 22 },     { "Punch Sweep Blend", 66 }, { "Peaking Bell", 49 },       { "MS-20 Bite", 58 },         { "LP Tight", 38 },       { "Presence Trim", 67 },      { "Tilt EQ", 52 },            { "All-pass Chain", 62 } },
    { { "Transistor Ladder", 53 }, { "MS-20 Bite", 58 },       { "SVF LP-BP Blend", 52 },    { "Formant Vowel", 61 },      { "Twin-peak", 64 },      { "All-pass Chain", 62 },     { "LP-BP Motion Blend", 63 }, { "Diode Ladder", 54 } },
    { { "Vocal Focus", 72 },      { "Vocal Air", 73 },         { "Vocal De-ess Notch", 74 }, { "Formant Vowel", 61 },      { "Resonator Bank", 65 }, { "High Shelf", 51 },         { "Notch Narrow", 45 },       { "Presence Trim", 67 } },
    { { "Pad Warm", 79 },         { "Pad Wash", 80 },          { "Pad Air", 81 },            { "Pad Motion", 82 },         { "LP Gentle", 36 },      { "All-pass", 47 },           { "Moving Tone Blend", 65 },  { "High Shelf", 51 } },
    { { "Tilt Cleanup", 70 },     { "Presence Trim", 67 },     { "Low Cleanup Shelf", 68 },  { "High Cleanup Shelf", 69 }, { "LP Gentle", 36 },      { "Notch Wide", 12 },         { "Soft Phase Peak", 71 },    { "Moving Tone Blend", 65 } },
};

// Recipes 3 and 5 name six models and give slots 6 and 7 as fixed catalogue positions;
// recipe 6 names all eight.
struct RecipeModelRow
{
    int recipe;
    ModelReference named[8];
    int namedCount;
    std::int32_t fixedSlot6;
    std::int32_t fixedSlot7;
};

// The empty entries of recipes 3 and 5 are never resolved, because the copy loop stops at
// namedCount.
constexpr RecipeModelRow recipeModelRows[] = {
    { 3, { { "Hybrid Punch", 22 }, { "Punch Sweep Blend", 66 }, { "Peaking Bell", 49 }, { "Presence Trim", 67 }, { "LP Tight", 38 },           { "Soft Phase Peak", 71 },    {},                   {} },                  6, 16, 18 },
    { 5, { { "MS-20 Bite", 58 },   { "Diode Ladder", 54 },      { "LP Tight 4P", 3 },    { "Twin-peak", 64 },     { "Transistor Ladder", 53 }, { "LP-BP Motion Blend", 63 }, {},                   {} },                  6, 2, 17 },
    { 6, { { "Formant Vowel", 61 }, { "Resonator Bank", 65 },   { "Formant 1", 32 },     { "Formant 2", 33 },     { "Formant 3", 34 },         { "Formant 4", 35 },          { "Bass Growl", 78 }, { "Vocal Focus", 75 } }, 8, 0, 0 },
};
} // namespace

std::int32_t resolveRecipeModel (const char* name, std::int32_t fallback)
{
    const auto& catalogue = getModelCatalogue();

    // A linear search in catalogue order: the earliest path containing the text wins, even if a
    // later one fits better. "All-pass", for example, also matches a path with "All-pass Chain". A
    // null name skips the search and goes straight to the fallback.
    if (name != nullptr)
        for (size_t i = 0; i < catalogue.size(); ++i)
            if (std::strstr (catalogue[i].path, name) != nullptr)
                return static_cast<std::int32_t> (i);

    // An empty catalogue gives lastIndex 0 instead of -1. Only the upper end is limited, so a
    // negative fallback is returned unchanged.
    const auto lastIndex = std::max<std::int32_t> (static_cast<std::int32_t> (catalogue.size()) - 1, 0);
    return std::min (fallback, lastIndex);
}

std::int32_t resolveRecipeModel (const ModelReference& model)
{
    return resolveRecipeModel (model.name, model.fallback);
}

SlotModelArray buildPresetModelRecipe (int target, int recipe, int ordinal)
{
    SlotModelArray slots {};

    // A target outside 0 to 5 leaves every slot at index 0, unless a recipe row fills them below.
    if (target >= 0 && target < 6)
        for (size_t k = 0; k < 8; ++k)
            slots[k] = resolveRecipeModel (targetModelRows[target][k]);

    for (const auto& row : recipeModelRows)
    {
        if (row.recipe != recipe)
            continue;

        for (int k = 0; k < row.namedCount; ++k)
            slots[static_cast<size_t> (k)] = resolveRecipeModel (row.named[k]);

        if (row.namedCount == 6)
        {
            // These two are written as they stand: neither the name search nor the limit to the
            // catalogue's last index applies to them.
            slots[6] = row.fixedSlot6;
            slots[7] = row.fixedSlot7;
        }
    }

    // The lowest three bits of the two's-complement ordinal: -1 rotates by 7.
    const auto rotation = static_cast<size_t> (static_cast<unsigned int> (ordinal) & 7u);
    // Slot k receives the old slot (k + rotation) mod 8. Ordinal 10 gives 10 & 7 = 2, so slot 0
    // takes old slot 2 and slot 7 takes old slot 1. This runs after the recipe row so that
    // replaced models rotate too.
    std::rotate (slots.begin(), slots.begin() + static_cast<std::ptrdiff_t> (rotation), slots.end());
    return slots;
}
