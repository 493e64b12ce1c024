#pragma once

#include "core/FilterModelCatalogue.h"

#include <cstddef>

namespace tavo::test
{
// The catalogue index of the first model of a family, or -1 when the family has none.
inline int firstModelOfFamily (int family)
{
    const auto& catalogue = getModelCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].family == family)
            return (int) i;
    return -1;
}
} // namespace tavo::test
