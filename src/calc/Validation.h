#pragma once
#include "store/Database.h"
#include "store/InventoryKind.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::calc {

// What the main window shows of the values the validation checks, as texts (the window
// fills it from its controls; the command line from the stored fields).
struct ValidationInput {
    std::array<std::string, 3> speciesText;    // the three species boxes; empty when none is chosen
    std::array<std::string, 3> percentText;    // the three percent boxes
    std::array<std::string, 3> breakpointText; // the three class break boxes
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    std::optional<int> plotCount; // nothing when the plot count could not be obtained
    // Values no crew can have measured, and parts of the file that cannot be read, one line
    // each, naming the plot and field (or the table) and what to do.
    std::vector<std::string> dataProblems;
};

// The validation messages, each followed by a line break, in their fixed order; an empty
// text when nothing is wrong. The window shows a non-empty text in the "Error Found" box.
std::string ValidateInventory(const ValidationInput& input);

// The input as the main window would show the working copy's stored InventoryArea fields
// and plot count: a species only when its code is set, numbers as whole numbers, empty
// fields as empty texts; with the problems of the measured values of every plot, and
// those of tables or fields the engine cannot read.
ValidationInput ReadValidationInput(store::Database& work, store::InventoryKind kind);

// The number a box's text starts with, as the program always read such texts: leading
// blanks skipped, an optional sign, digits and a decimal part; 0 when there is none.
double LeadingNumber(const std::string& text);

} // namespace sorrelby::calc
