/*
 * Builds the column tables of the plot grid and the 3-inch-plus grid, and turns numbers and class
 * breaks into the text those grids show. Each table is built once and checked against the store's
 * field list, because a column's position is its field's position. The helpers number, depth,
 * label and checkBox fill GridColumnFormat in its member order, so each table entry reads as
 * caption, mask, length, format and width. PlainNumberText underlies the other number texts, and
 * PhotoLoadingColumns uses SignedNumberText for each class's upper bound.
 */
#include "EntryGridColumns.h"

#include "app/EntryRules.h"
#include "report/ClassLabels.h"
#include "report/InventoryReports.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace sorrelby::app::ui {

namespace {

constexpr int kLoadingWidth = 550;
constexpr int kFuelBedWidth = 885; // 884.9 as designed, in whole twips

GridColumnFormat number(std::vector<std::string> caption, int mask, int max, NumberFormat f, int width,
                        int decimals = 0) {
    // The braces follow GridColumnFormat's member order, so reordering that struct shifts these
    // values. Number columns are right-aligned, so EntryGridView::fitLabelColumns never widens
    // them.
    return {std::move(caption), mask, max, f, width, true, false, decimals, false};
}

// Fuel bed and duff depths take one decimal ("12.5").
GridColumnFormat depth(std::vector<std::string> caption, NumberFormat f, int width) {
    constexpr auto places = app::entry::kDepthPlaces;
    // The mask takes places.whole digits before the point and places.decimals after it. The length
    // limit comes from the same places, so mask and limit agree.
    return number(std::move(caption), places.whole, places.maxLength(), f, width, places.decimals);
}

GridColumnFormat label(std::vector<std::string> caption, int width, bool button = false) {
    // A zero mask and length mean GridCellDelegate sets neither a validator nor a maximum length,
    // so a label cell takes any text.
    return {std::move(caption), 0, 0, NumberFormat::None, width, false, button, 0, false};
}

GridColumnFormat checkBox(std::vector<std::string> caption, int width) {
    return {std::move(caption), 0, 0, NumberFormat::None, width, false, false, 0, true};
}

} // namespace

const std::vector<GridColumnFormat>& PlotGridFormats() {
    using F = NumberFormat;
    // The lambda runs on the first call only. If it throws, the static stays uninitialised, so
    // every later call runs it again and throws again.
    static const std::vector<GridColumnFormat> formats = [] {
        std::vector<GridColumnFormat> c = {
            number({"ID"}, 0, 0, F::GeneralNumber, 400),
            number({"Plot", "ID"}, 3, 3, F::GeneralNumber, 400),
            number({"Slope"}, 0, 3, F::GeneralNumber, 600),
            depth({"<--Fuelbed", "1"}, F::GeneralNumber, kFuelBedWidth),
            depth({"Depth --", "2"}, F::GeneralNumber, kFuelBedWidth),
            depth({" In.------>", "3"}, F::GeneralNumber, kFuelBedWidth),
            depth({"<--Duff", "1"}, F::OneDecimal, 800),
            depth({"Depth In.->", "2"}, F::OneDecimal, 800),
            number({"<--Particle", "0\" to .24\""}, 3, 3, F::GeneralNumber, 950),
            number({"Count ----", ".25\" to .9\""}, 3, 3, F::GeneralNumber, 950),
            number({"------------->", "1\" to 2.9\""}, 3, 3, F::GeneralNumber, 950),
            label({"Photo", "Series"}, 1800, true),
            label({"Book"}, 1600),
        };
        // Captions of the loading columns come from the layout of the inventory.
        for (int k = 1; k <= 7; ++k)
            c.push_back(number({}, 0, 7, F::Standard, k == 5 || k == 6 ? kLoadingWidth + 40 : kLoadingWidth));
        c.push_back(number({"Average", "Duff", "Depth in."}, 0, 7, F::Standard, 750));
        c.push_back(number({"Average", "Fuel Bed", "Depth in."}, 0, 7, F::Standard, 750));
        // Thirteen fixed columns, seven loadings and two averages make 22, which must match the
        // plot fields one for one.
        if (c.size() != store::PlotRows::fields().size()) throw std::logic_error("plot grid columns out of step");
        return c;
    }();
    return formats;
}

const std::vector<GridColumnFormat>& MaterialGridFormats() {
    static const std::vector<GridColumnFormat> formats = [] {
        std::vector<GridColumnFormat> c = {
            number({"ID"}, 0, 0, NumberFormat::GeneralNumber, 400),
            number({"PlotID"}, 0, 0, NumberFormat::GeneralNumber, 400),
            label({"Species"}, 1700),
            number({"Code"}, 0, 0, NumberFormat::GeneralNumber, 500),
            checkBox({"R"}, 300), // rotten
        };
        // Whole inches up to 99 with one decimal ("7.5").
        constexpr auto places = app::entry::kDiameterPlaces;
        // One column per diameter, captioned "1", "2" and on up to store::kLineDiameters.
        for (int d = 1; d <= store::kLineDiameters; ++d)
            c.push_back(number({std::to_string(d)}, places.whole, places.maxLength(), NumberFormat::GeneralNumber, 400,
                               places.decimals));
        if (c.size() != store::MaterialRows::fields().size())
            throw std::logic_error("3-inch-plus grid columns out of step");
        return c;
    }();
    return formats;
}

std::string PlainNumberText(double value) {
    char buf[64];
    // %.15g drops trailing zeros and uses at most 15 significant digits, so 0.1 gives "0.1" and
    // not its binary tail. It switches to exponent form from 1e15 up (1e20 gives "1e+20").
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string SignedNumberText(double value) {
    std::string digits = PlainNumberText(std::fabs(value));
    // The size check keeps a lone "0" as " 0". Only "0." loses its zero: 0.9 gives "0.9", then
    // ".9", then " .9".
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    digits.insert(0, 1, value < 0 ? '-' : ' ');
    return digits;
}

std::string FormatGridNumber(double value, NumberFormat format) {
    char buf[64];
    switch (format) {
    case NumberFormat::None:
    case NumberFormat::GeneralNumber: return PlainNumberText(value);
    case NumberFormat::OneDecimal:
        std::snprintf(buf, sizeof buf, "%.1f", value);
        // Rounding a small negative gives "-0.0" (-0.04 does), which is shown as "0.0".
        return std::string(buf) == "-0.0" ? "0.0" : buf;
    case NumberFormat::Standard: {
        // The magnitude is formatted first; the sign is added after the separators.
        std::snprintf(buf, sizeof buf, "%.2f", std::fabs(value));
        const std::string digits = buf;
        const std::size_t point = digits.find('.');
        std::string s;
        for (std::size_t i = 0; i < point; ++i) {
            // A comma goes before each digit with a multiple of three digits to its right. For
            // "1234567.89" (point at 7), that is before i=1 and i=4, giving "1,234,567.89".
            if (i > 0 && (point - i) % 3 == 0) s += ',';
            s += digits[i];
        }
        s += digits.substr(point);
        // The sign is kept only if the rounded text is not zero, so -0.001 shows as "0.00".
        if (value < 0 && s != "0.00") s.insert(0, 1, '-');
        return s;
    }
    }
    // Reached only for a value outside the enum's named cases.
    return PlainNumberText(value);
}

LoadingColumns PhotoLoadingColumns(double b1, double b2, double b3) {
    LoadingColumns out;
    const std::string inch = "\"";
    // The upper bound is 0.1 below the next break: b1=6 gives " 5.9\"".
    const auto upTo = [&](double b) { return SignedNumberText(b - 0.1) + inch; };
    const auto from = [&](double b) { return report::InchesText(b); };
    auto& c = out.captions;
    out.largeClassCount = report::PhotoLargeClassCount(b1, b2, b3);
    // Every case fills columns 0 to 2 plus largeClassCount more. The arrows and words in the first
    // caption lines spread "Tons Per Acre" across the shown columns. Columns not filled keep empty
    // captions.
    switch (out.largeClassCount) {
    case 1:
        c[0] = {"Tons", "0\" to", ".24\""};
        c[1] = {"Per", ".25\" to", ".9\""};
        c[2] = {"Acre", "1\" to", "2.9\""};
        c[3] = {"------->", "", "3\"+"};
        break;
    case 2:
        c[0] = {"<-------", "0\" to", ".24\""};
        c[1] = {"Tons", ".25\" to", ".9\""};
        c[2] = {"Per", "1\" to", "2.9\""};
        c[3] = {"Acre", "3\" to ", upTo(b1)};
        c[4] = {"------->", "", from(b1) + "\" +"};
        break;
    case 3:
        c[0] = {"<-------", "0\" to", ".24\""};
        c[1] = {"Tons", ".25\" to", ".9\""};
        c[2] = {"Per", "1\" to", "2.9\""};
        c[3] = {"Acre", "3\" to ", upTo(b1)};
        c[4] = {"--------", from(b1) + "\" to ", upTo(b2)};
        c[5] = {"------->", "", from(b2) + "\" +"};
        break;
    default:
        c[0] = {"<----------", "0\" to", ".24\""};
        c[1] = {"----------", ".25\" to", ".9\""};
        c[2] = {"  Tons", "1\" to", "2.9\""};
        c[3] = {"Per", "3\" to ", upTo(b1)};
        c[4] = {"Acre  ", from(b1) + "\" to ", upTo(b2)};
        c[5] = {"----------", from(b2) + "\" to ", upTo(b3)};
        c[6] = {"------->", "", from(b3) + "\" +"};
        break;
    }
    // The first 3 + largeClassCount columns are shown. For a count of 2, columns 0 to 4 are shown
    // and 5 and 6 are hidden.
    for (int k = 0; k < 7; ++k) out.shown[k] = k < 3 + out.largeClassCount;
    return out;
}

const std::vector<store::PlotField>& PlotFieldsShown(store::InventoryKind kind) {
    using F = store::PlotField;
    static const std::vector<F> planar = {
        F::PlotNumber, F::TrnsSlope,  F::FuelBedDepth1,     F::FuelBedDepth2,     F::FuelBedDepth3,
        F::DuffDepth1, F::DuffDepth2, F::ParticleCount0_25, F::ParticleCount25_1, F::ParticleCount1_3};
    static const std::vector<F> photo = {F::PhotoLabel, F::PlotNumber, F::BookLabel,    F::TPABrk1,        F::TPABrk2,
                                         F::TPABrk3,    F::TPABrk4,    F::DuffDepthAvg, F::FuelBedDepthAvg};
    // Any kind other than PlanarIntercept gets the photo list. In that list, loadings 1 to 4 are
    // always shown.
    return kind == store::InventoryKind::PlanarIntercept ? planar : photo;
}

std::string FileTypeText(store::InventoryKind kind, const std::string& inventoryType) {
    if (kind == store::InventoryKind::PlanarIntercept) return "Planar Intercept Inventory";
    // The type is matched exactly and case-sensitively, and only for photo series inventories.
    if (inventoryType == "SB") return "Photo Series Inventory - Single Book";
    if (inventoryType == "MB") return "Photo Series Inventory - Multiple Book";
    return "Photo Series Inventory - No Type";
}

int PlotHeadingLines(store::InventoryKind kind) {
    // Photo series inventories need three heading lines, because their loading captions have three
    // lines.
    return kind == store::InventoryKind::PlanarIntercept ? 2 : 3;
}

int PlotGridHeightTwips(store::InventoryKind kind) {
    // At 96 dpi, TwipsToPixels turns 2270 twips into 151 pixels and 3570 into 238.
    return kind == store::InventoryKind::PlanarIntercept ? 2270 : 3570;
}

} // namespace sorrelby::app::ui
