#pragma once
#include "store/InventoryKind.h"
#include "store/PlotRows.h"

#include <optional>
#include <string>
#include <string_view>

// The rules the entry controls apply while the user types: which keys a box takes, what a
// cell becomes when it is left, and the messages that go to the status line. Free functions
// over plain text so both the windows and the tests use them without a window.
namespace sorrelby::app::entry {

// Status line texts of data entry.
inline constexpr const char* kSpeciesFirst = "You must enter a species first";
inline constexpr const char* kOverAllocated = "Can't allocate more than 100 percent";
inline constexpr const char* kNotValidDate = "Not a valid date";
inline constexpr const char* kDiameterBelow3 = "You have entered a diameter less than 3 inches";
inline constexpr const char* kPleaseSpeciesFirst = "Please enter a species first";
inline constexpr const char* kCantDuplicate = "Can't duplicate. Select a plot first";
inline constexpr const char* kPlotNotDeleted = "Plot record not deleted";
inline constexpr const char* kPlotDeleted = "Plot record deleted";
inline constexpr const char* kAskDeleteLine = "Do you wish to delete this 3\"+ record?";
inline constexpr const char* kLineNotDeleted = "3\"+ record not deleted";
inline constexpr const char* kLineDeleted = "3\"+ record deleted";

// The question before a plot is deleted, naming the plot ("Delete plot 7?"); a plot
// without a number is "this plot".
std::string AskDeletePlotText(std::string_view plotNumber);

// Upper limits of the digit boxes: transect lengths, class breaks and average diameters;
// the foliage percent; the acres.
inline constexpr long kLimitTwoDigits = 99;
inline constexpr long kLimitPercent = 100;
inline constexpr long kLimitAcres = 99999;
// The species percent boxes: three digit places (FitsPercentMask).
inline constexpr long kLimitThreeDigits = 999;

// The backspace character as a typed key.
inline constexpr char32_t kBackspace = 0x08;

// The text of a box while a key is typed into it: its content, the cursor position and the
// selected range (selectionLength 0 when nothing is selected), in characters.
struct BoxText {
    std::string text;
    int cursor = 0;
    int selectionStart = 0;
    int selectionLength = 0;
};

// What a typed key does to a box: refused (swallowed), or the box's new text and cursor.
struct KeyOutcome {
    bool accepted = false;
    BoxText result;
};

// Digit filter of the acres, transect, class break, average diameter and foliage boxes.
// Backspace always passes; any other key but a digit is refused; a digit typed over a
// selection first empties the whole box; a digit that would bring the whole part of the
// value above `limit` is refused. The digit goes in at the cursor. With `decimals` above 0
// (the transect lengths) one "." passes too, and at most that many digits after it.
KeyOutcome FilterDigitKey(const BoxText& box, char32_t key, long limit, int decimals = 0);
// Whether a box text is digits with at most `decimals` of them after one "." (none when 0)
// and a whole part of at most `limit`; an empty text fits.
bool FitsDigitBox(std::string_view text, long limit, int decimals);

// Decimal places the transect lengths take (metric planes: "6.56" ft).
inline constexpr int kTransectDecimals = 2;
// Decimal places of a diameter in the 3-inch-plus grid ("7.5" in.).
inline constexpr int kDiameterDecimals = 1;

// Digit places of a number cell: whole digits, then optionally one "." and decimals.
struct DigitPlaces {
    int whole = 0;
    int decimals = 0;
    // The most characters such a cell holds ("12.5": four).
    constexpr int maxLength() const { return decimals > 0 ? whole + 1 + decimals : whole; }
};
// Fuel bed and duff depths: inches with one decimal ("1.5", "12.5").
inline constexpr DigitPlaces kDepthPlaces{2, 1};
// Diameters of the 3-inch-plus grid ("7.5").
inline constexpr DigitPlaces kDiameterPlaces{2, kDiameterDecimals};
// Whether a number cell with these places can hold `text`: at most `whole` digits, then
// at most one "." followed by at most `decimals` digits. Empty and unfinished texts ("12.")
// fit, as the cell holds them while a number is typed.
bool FitsDigitPlaces(std::string_view text, DigitPlaces places);

// The percent boxes take up to three digit places and nothing else.
bool FitsPercentMask(std::string_view text);

// The percent left for the mixed species: 100 minus the three species percents. Negative
// when more than 100 percent is allocated.
int MixedPercent(int percent1, int percent2, int percent3);
inline bool IsOverAllocated(int mixedPercent) {
    return mixedPercent < 0;
}

// A percent or average diameter other than 0 needs its species chosen first.
inline bool NeedsSpeciesFirst(long value, bool speciesChosen) {
    return value != 0 && !speciesChosen;
}

// A species name counts as chosen when it holds more than blanks (a cleared choice is
// stored as blanks).
bool IsSpeciesChosen(std::string_view speciesText);

// Blanks written into a cleared species: five for species 1 and for a tally line, four for
// species 2 and 3.
std::string ClearedAreaSpeciesText(int n);
inline constexpr const char* kClearedLineSpecies = "     ";

// A calendar date.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// A date as typed: month/day/year with "/", "-" or "." between the parts (a two-digit
// year is 1930 to 2029), or year-month-day as stored. Nothing when it is not a real date.
std::optional<Date> ParseDate(std::string_view text);
// "mm/dd/yyyy", the form the date box shows.
std::string FormatDate(const Date& date);
// "yyyy-mm-dd", the form the inventory stores.
std::string StoredDate(const Date& date);
// A stored date (ISO, possibly with a time after it) in the form the box shows; text that
// is not a date is returned as it stands.
std::string DisplayedStoredDate(std::string_view stored);

// Diameter rule of the 3-inch-plus cells: blank (or text that is not a number) is stored as
// 0; a value other than 0 below 3 is refused with kDiameterBelow3. Inches, one decimal
// ("7.5").
struct DiameterCheck {
    bool accepted = false;
    double value = 0;
};
DiameterCheck CheckDiameter(std::string_view text);

// Key filter of the entry grids by the storage type of the cell's field: decimal fields
// take digits, backspace and one ".", whole number fields digits and backspace, text fields
// every key, yes/no fields (a check box) Space, which toggles them. `text` is the cell's text before the key (a second
// "." would only make the cell unreadable).
bool GridKeyAccepted(store::FieldKind kind, std::string_view text, char32_t key);

// Key filter of one cell of an entry grid while it is edited: GridKeyAccepted, and in a
// number cell with digit places (`places.whole` above 0) the text the key would make, typed
// at the cursor over any selection, must fit them. Backspace always passes.
bool CellKeyAccepted(store::FieldKind kind, DigitPlaces places, const BoxText& cell, char32_t key);


// Photo series override: a plot changed by hand carries a trailing "*" on its photo label,
// once. A label without a value stays without one.
std::optional<std::string> LabelChangedByHand(const std::optional<std::string>& photoLabel);
// The override applies in photo series inventories to every field but the plot number.
bool PhotoOverrideApplies(store::InventoryKind kind, store::PlotField field);

} // namespace sorrelby::app::entry
