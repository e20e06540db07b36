#pragma once
#include "Database.h"

#include <string>
#include <vector>

namespace sorrelby::store {

// Where a stored number is infinite: the table, the plot number (Plot rows only) and the field.
struct NonFiniteValue {
    std::string table;
    std::string plotNumber; // empty outside Plot
    std::string field;
};

// The infinite numbers in the site row, the plots and the 3-inch-plus lines of the working
// copy (the engine keeps a NaN as an empty field). Throws DbError.
std::vector<NonFiniteValue> FindNonFiniteValues(Database& work);

} // namespace sorrelby::store
