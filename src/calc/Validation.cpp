/*
 * Checks an inventory before it is calculated. ReadValidationInput collects the site boxes as
 * text, as the form shows them, along with the plot count, the measurement problems and any
 * repeated plot numbers. Each read is wrapped in its own try, so a part that cannot be read
 * becomes a message and the other parts are still read. ValidateInventory turns that input into
 * the list of problems, and ValidationWarnings lists the repeated plot numbers separately.
 */
#include "Validation.h"

#include "InputChecks.h"
#include "store/InventoryRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace sorrelby::calc {

namespace {

// Only spaces count as blank; a tab counts as shown.
bool Shown(const std::string& text) {
    return text.find_first_not_of(' ') != std::string::npos;
}

std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A stored whole number as its box shows it.
std::string FieldText(const store::Number& v) {
    if (!v) return {};
    char text[64];
    // A whole value under 1e15 prints without decimals (12.0 gives "12"); any other value uses %g
    // (2.5 gives "2.5").
    if (*v == std::floor(*v) && std::fabs(*v) < 1e15) std::snprintf(text, sizeof text, "%.0f", *v);
    else std::snprintf(text, sizeof text, "%g", *v);
    return text;
}

// A part of the file the engine cannot read: its message without the statement, and what to do.
std::string Unreadable(const std::string& what, const store::DbError& e) {
    std::string reason = e.what();
    // The message is cut at its first " ("; with none, it is kept whole.
    if (const auto statement = reason.find(" ("); statement != std::string::npos) reason.resize(statement);
    return what + " cannot be read (" + reason +
           "). The file is damaged or was changed by another program: "
           "restore it from a copy, or create a new inventory and enter the data again.";
}

} // namespace

// After leading spaces and tabs, reads an optional sign, digits and at most one point, stopping at
// the first other character: "12.5%" gives 12.5, "1.2.3" gives 1.2, and "abc" or "-" gives 0.
// Exponents are not read.
double LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0.0;
    std::string number;
    if (text[i] == '+' || text[i] == '-') number += text[i++];
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    return digits ? std::strtod(number.c_str(), nullptr) : 0.0;
}

std::string ValidateInventory(const ValidationInput& in) {
    std::string text;
    const auto add = [&](const char* message) { text += std::string(message) + "\n"; };

    // Species are filled from the first box down.
    if ((Shown(in.speciesText[2]) || Shown(in.speciesText[1])) &&
        (!Shown(in.speciesText[1]) || !Shown(in.speciesText[0])))
        add("- Fines Species Composition. Gap in species 1 or 2");

    const double p1 = LeadingNumber(in.percentText[0]), p2 = LeadingNumber(in.percentText[1]),
                 p3 = LeadingNumber(in.percentText[2]);
    // Only totals over 100 are flagged: 60 + 30 + 20 = 110 fails, and a total under 100 passes.
    if (100 - (p2 + p3 + p1) < 0) add("-  Fines Species Composition. Total percent greater then 100.");

    const double b1 = LeadingNumber(in.breakpointText[0]), b2 = LeadingNumber(in.breakpointText[1]),
                 b3 = LeadingNumber(in.breakpointText[2]);
    if (in.kind == store::InventoryKind::PlanarIntercept) {
        // Planar intercept breaks need only avoid decreasing: 3, 9, 6 fails, while 3, 9, 9 and 0,
        // 0, 0 pass.
        if (b2 < b1 || b3 < b2) add("-  Large Woody Breakpoints. Not in increasing value");
    } else if ((b2 > 0 && !(b1 > 0 && b1 < b2)) || (b3 > 0 && !(b2 > 0 && b2 < b3))) {
        // A book's classes end at its last break: 0 stands for none, and none comes after it.
        add("-  Large Woody Breakpoints. Not in increasing value");
    }

    // A plot count that could not be read is reported the same way as zero plots.
    if (!in.plotCount || *in.plotCount < 1) add("-  No Plots Entered");
    // Each data problem is appended after the form checks, with the same "-  " prefix.
    for (const std::string& line : in.dataProblems) text += "-  " + line + "\n";
    return text;
}

std::string ValidationWarnings(const ValidationInput& in) {
    // Returns an empty string when there are no repeats; otherwise, for example, "- Plot numbers
    // repeated: 3, 12" and a newline.
    if (in.repeatedPlotNumbers.empty()) return {};
    std::string text = "- Plot numbers repeated: ";
    for (std::size_t i = 0; i < in.repeatedPlotNumbers.size(); ++i)
        text += (i > 0 ? ", " : "") + in.repeatedPlotNumbers[i];
    return text + "\n";
}

std::vector<std::string> RepeatedPlotNumbers(const store::InventoryMeasurements& inventory) {
    // Only plots that have a number are counted, and numbers are compared as exact strings, so "3"
    // and " 3" count apart.
    std::map<std::string, int> uses;
    for (const auto& plot : inventory.plots)
        if (plot.hasNumber) ++uses[plot.plotNumber];
    std::vector<std::string> repeated;
    for (const auto& [number, count] : uses)
        if (count > 1) repeated.push_back(number);
    // The map yields "10", "2", "3a" in string order, and sorting by leading number gives "2",
    // "3a", "10"; a stable sort keeps string order among equal numbers.
    std::stable_sort(repeated.begin(), repeated.end(),
                     [](const std::string& a, const std::string& b) { return LeadingNumber(a) < LeadingNumber(b); });
    return repeated;
}

ValidationInput ReadValidationInput(store::Database& work, store::InventoryKind kind) {
    ValidationInput in;
    in.kind = kind;
    try {
        if (const std::optional<store::SiteRecord> site = store::ReadSiteRecord(work)) {
            for (std::size_t i = 0; i < 3; ++i) {
                // The species box is bound to the code: it shows a species only while one is set.
                const store::Number& code = site->speciesCode[i].value;
                // The species box shows text only for a positive code, and falls back to the
                // code's digits when the stored text is blank.
                if (code && *code > 0) {
                    in.speciesText[i] = TrimBlanks(site->speciesText[i]);
                    if (in.speciesText[i].empty()) in.speciesText[i] = FieldText(code);
                }
                // The percent and break boxes are filled whatever the code is.
                in.percentText[i] = FieldText(site->speciesPercent[i].value);
                in.breakpointText[i] = FieldText(site->largeBreak[i].value);
            }
        }
    } catch (const store::DbError& e) {
        // A site row that cannot be read shows empty boxes, and says why.
        in.dataProblems.push_back(Unreadable("The site values", e));
    }
    try {
        // If this read fails, plotCount stays empty.
        in.plotCount = static_cast<int>(store::CountPlots(work));
    } catch (const store::DbError&) {
        // No count: reported as no plots.
    }
    try {
        const store::InventoryMeasurements measured = store::ReadInventoryMeasurements(work);
        for (std::string& line : CheckMeasurements(measured, kind)) in.dataProblems.push_back(std::move(line));
        // The repeated numbers come from the same read as the checks, so a failed read leaves both
        // empty.
        in.repeatedPlotNumbers = RepeatedPlotNumbers(measured);
    } catch (const store::DbError& e) {
        in.dataProblems.push_back(Unreadable("The plots and their measured values", e));
    }
    return in;
}

} // namespace sorrelby::calc
