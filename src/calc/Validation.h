#pragma once
#include "store/Database.h"
#include "store/InventoryKind.h"
#include "store/MeasuredFields.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::calc {

// What the main window shows of the values the validation checks, as texts, read by every
// front end from the stored fields (ReadValidationInput).
struct ValidationInput {
    std::array<std::string, 3> speciesText;    // the three species boxes; empty when none is chosen
    std::array<std::string, 3> percentText;    // the three percent boxes
    std::array<std::string, 3> breakpointText; // the three class break boxes
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    std::optional<int> plotCount; // nothing when the plot count could not be obtained
    // Values no crew can have measured, and parts of the file that cannot be read, one line
    // each, naming the plot and field (or the table) and what to do.
    std::vector<std::string> dataProblems;
    // Plot numbers that more than one plot carries (Add Plot after a delete, a number typed
    // twice), each once, in increasing order.
    std::vector<std::string> repeatedPlotNumbers;
};

// The validation messages, each followed by a line break, in their fixed order; an empty
// text when nothing is wrong. The window shows a non-empty text in the "Error Found" box.
std::string ValidateInventory(const ValidationInput& input);

// What is worth a look but does not stop a calculation, each followed by a line break,
// shown after the validation messages: "- Plot numbers repeated: 10, 12". An empty text
// when there is nothing.
std::string ValidationWarnings(const ValidationInput& input);

// The plot numbers that more than one plot carries, each once, in increasing order; plots
// without a number are left out.
std::vector<std::string> RepeatedPlotNumbers(const store::InventoryMeasurements& inventory);

// The input as the main window would show the working copy's stored site values and plot
// count: a species only when its code is set, numbers as whole numbers, empty
// fields as empty texts; with the problems of the measured values of every plot, and
// those of tables or fields the engine cannot read.
ValidationInput ReadValidationInput(store::Database& work, store::InventoryKind kind);

// The number a box's text starts with, as the program always read such texts: leading
// blanks skipped, an optional sign, digits and a decimal part; 0 when there is none.
double LeadingNumber(const std::string& text);

} // namespace sorrelby::calc
