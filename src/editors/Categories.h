// The registry of the eleven categories of the data file, in load and save order.
#pragma once

#include <span>

#include "editors/CategoryDescription.h"

namespace ostrin {

// The eleven descriptions in load and save order (the order of DataFileCategory).
std::span<const CategoryDescription* const> Categories();

}  // namespace ostrin
