#pragma once
#include "SpeciesCoefficients.h"
#include "store/Database.h"
#include "store/InventoryKind.h"

#include <optional>
#include <string>

namespace sorrelby::calc {

// A percent error as the inventory stores it: the number its "##0.00" text reads as
// (two decimals, halves away from zero).
double PercentErrorAsStored(double percent);

// The last step of both calculations, on the caller's connection and inside its
// transaction: standard deviations (the Stdev aggregate over the plots), the site totals
// of classes 1-3 and 4-7, standard and percent errors, and the needle loading from the
// composition. `plotCount` is the number of plots the caller counted (at least 1).
// A needle share whose species code is not in the lookup table adds nothing to a planar
// intercept run and stops a photo series run (CalcStop).
void SummarizeInventory(store::Database& work, int plotCount, const SpeciesCoefficients& species,
                        store::InventoryKind kind);

} // namespace sorrelby::calc
