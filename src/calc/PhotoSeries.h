#pragma once
#include "store/Database.h"

#include <filesystem>

namespace sorrelby::calc {

// The photo series calculation over the working copy: plot totals from the loadings the
// photos gave, site means (no volumes: they are 0), then the inventory summary, all in one
// transaction. Empty plot values count as 0. Throws CalcStop or store::DbError; either
// way nothing of the run is stored.
void CalculatePhotoSeries(store::Database& work, const std::filesystem::path& lookupFile);

} // namespace sorrelby::calc
