#pragma once
// Column layout of the two entry grids and the caption rules that depend on the inventory:
// plain data, no windows, so the rules can be read and tested on their own.
#include "store/InventoryKind.h"
#include "store/PlotRows.h"

#include <array>
#include <string>
#include <vector>

namespace sorrelby::app::ui {

enum class NumberFormat {
    None,          // text as stored
    GeneralNumber, // the number in full, no separators
    Standard,      // thousands separator, two decimals
    OneDecimal,    // "#0.0"
};

// How one grid column shows and takes its field; widths in twips (1/1440 inch).
struct GridColumnFormat {
    std::vector<std::string> caption; // one entry per caption line
    int maskDigits = 0;               // an input mask of this many digit places; 0 = none
    int maxLength = 0;                // most characters a cell takes; 0 = no limit
    NumberFormat format = NumberFormat::None;
    int widthTwips = 0;
    bool rightAligned = false;
    bool cellButton = false; // the cell carries a button (the photo choice)
    int decimals = 0;        // digits the mask takes after one "." (0: none)
    bool checkBox = false;   // a yes/no field shown and toggled as a check box
};

// One entry per field of store::PlotRows::fields(), in the same order.
const std::vector<GridColumnFormat>& PlotGridFormats();
// One entry per field of store::MaterialRows::fields(), in the same order.
const std::vector<GridColumnFormat>& MaterialGridFormats();

// A number as a grid cell shows it.
std::string FormatGridNumber(double value, NumberFormat format);

// A number with a leading blank in its sign position when it is not negative and no zero
// before the decimal point (5.9 -> " 5.9", 0.9 -> " .9", -1 -> "-1").
std::string SignedNumberText(double value);
// A number as plain text (6 -> "6", 6.5 -> "6.5").
std::string PlainNumberText(double value);

// Captions and visibility of the seven loading columns (store::LoadingField(1) to (7)) of a
// photo series inventory, chosen by its class breaks b1 to b3 (0 = not in use).
struct LoadingColumns {
    int largeClassCount = 1; // classes of 3 in. and over, 1 to 4
    std::array<std::vector<std::string>, 7> captions;
    std::array<bool, 7> shown{};
};
LoadingColumns PhotoLoadingColumns(double b1, double b2, double b3);

// Fields of the plot grid shown for an inventory kind, before the loading columns of
// classes 5 to 7 of a photo series inventory are added by its case.
const std::vector<store::PlotField>& PlotFieldsShown(store::InventoryKind kind);

// The text naming the inventory kind at the toolbar's right end.
std::string FileTypeText(store::InventoryKind kind, const std::string& inventoryType);

// Heading lines and height of the plot grid per kind; heights in twips.
int PlotHeadingLines(store::InventoryKind kind);
int PlotGridHeightTwips(store::InventoryKind kind);

} // namespace sorrelby::app::ui
