#pragma once
#include "DataSheet.h"
#include "PhotoRecords.h"
#include "store/PlotPhotoValues.h"

#include <optional>
#include <string>
#include <vector>

// Taking a plot's values from photos: the depths, the fine classes (0 to 2.9 in.) and the
// large classes (3 in. and over) each copied by a box from the photo shown, undone by
// clearing the box, Reset or Cancel, and the book and photo of each group recorded by
// Accept. Holds no window and no database: the caller writes plot() after each change.
namespace sorrelby::photo {

// How a plot keeps its large loading: one value per large class of the inventory's single
// book, or the whole large loading in class 4 (several books, whose breaks may differ).
enum class LargeStorage { PerClass, Whole };

// The storage that an InventoryType value calls for: "MB" and empty mean several books.
LargeStorage LargeStorageOf(const std::string& inventoryType);

enum class SelectionBox { Depths, Fine, Large };
// Grayed: checked for an earlier photo. Only showing another photo sets it.
enum class BoxState { Cleared, Checked, Grayed };

// The marker and plot cells of one sheet row.
struct PlotCells {
    bool marked = false;  // the row's value is copied into the plot by a box
    std::string plotText; // the plot's present value or a plot-side total, "##0.00"
};

// The label a plot records for a fine label f and a large label l: a single blank when
// both are empty, f when l is empty or equal, l when f is empty, else "f/l".
std::string CombineLabels(const std::string& fine, const std::string& large);

class PhotoSelection {
public:
    // `captured`: the plot's values when the window opened; Cancel puts them back exactly.
    PhotoSelection(LargeStorage storage, store::PlotPhotoValues captured);

    const store::PlotPhotoValues& plot() const { return plot_; }
    const store::PlotPhotoValues& captured() const { return captured_; }
    BoxState state(SelectionBox box) const { return states_[static_cast<int>(box)]; }
    // The depth box may be used once a class box is checked.
    bool depthsEnabled() const { return depthsEnabled_; }
    const std::optional<Photo>& photo() const { return photo_; }
    const std::vector<SheetRow>& sheet() const { return sheet_; }
    int psBreaks() const { return psBreaks_; }

    // Shows a photo of `book`: its data sheet, and every checked box becomes grayed.
    // Returns false (nothing changes) when that photo is already shown.
    bool showPhoto(const Photo& photo, const Book& book);
    // Forgets the photo shown, so that showing it again rebuilds the sheet.
    void forgetShownPhoto() { shownKey_.reset(); }

    // Sets a box and runs its action: checked copies the group from the photo shown,
    // cleared puts the group's captured values and labels back, grayed does nothing.
    void setBox(SelectionBox box, BoxState state);
    // Depths, large and fine checked, in that order.
    void selectAll();
    // Every value and label as captured; every box cleared.
    void reset();
    // The values Accept writes: the present values with the combined labels and the book
    // and photo of each group.
    store::PlotPhotoValues accepted() const;

    // The marker and plot cells of each sheet row (as many as sheet()).
    std::vector<PlotCells> plotCells() const;

private:
    void copyGroup(SelectionBox box);
    void restoreGroup(SelectionBox box);
    void updateDepthsEnabled();

    LargeStorage storage_;
    store::PlotPhotoValues captured_;
    store::PlotPhotoValues plot_;
    BoxState states_[3] = {BoxState::Cleared, BoxState::Cleared, BoxState::Cleared};
    bool depthsEnabled_ = false;
    std::optional<Photo> photo_;
    std::vector<SheetRow> sheet_;
    int psBreaks_ = 0;
    std::optional<std::string> shownKey_;
    // Book and photo of the fine classes, the large classes and the depths.
    store::PhotoSource fine_, large_, depths_;
};

} // namespace sorrelby::photo
