#pragma once

#include <array>
#include <cstdint>

// Eight catalogue indices, slot 0..7 = the corners "model000", "model100", "model010", "model110",
// "model001", "model101", "model011", "model111".
using SlotModelArray = std::array<std::int32_t, 8>;

// A model named by text, with the index to use when no catalogue path contains the text.
struct ModelReference
{
    const char* name;
    std::int32_t fallback;
};

// The index of the first catalogue entry whose whole path contains name (case-sensitive);
// otherwise fallback, limited to the catalogue's last index.
std::int32_t resolveRecipeModel (const char* name, std::int32_t fallback);
std::int32_t resolveRecipeModel (const ModelReference& model);

// The slot models a preset plays, from its target's row, replaced by its recipe's row for recipes
// 3, 5 and 6, then rotated left by the lowest three bits of the ordinal.
SlotModelArray buildPresetModelRecipe (int target, int recipe, int ordinal);
