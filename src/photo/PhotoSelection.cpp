/*
 * Tracks which groups of a shown photo's values (depths, fine classes, large classes) a plot
 * takes, through three check boxes. captured_ holds the plot's values from the start and plot_
 * starts as a copy of them. Checking a box copies its group from the photo into plot_, and
 * clearing it restores the group from captured_. fine_, large_ and depths_ record each group's
 * book and photo. Boxes copy nothing until showPhoto has set a photo. Showing another photo grays
 * the checked boxes but leaves their values. accepted and plotCells read the result.
 */
#include "PhotoSelection.h"

namespace sorrelby::photo {

namespace {

using store::PhotoSource;

std::string orEmpty(const std::optional<std::string>& s) {
    return s.value_or(std::string());
}
std::optional<std::string> orNothing(const std::string& s) {
    // An empty label becomes nothing, so the source records no label.
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
}

// The part of a combined label before its first "/" (fine) or after it (large); without a
// "/" both are the whole label.
std::string splitLabel(const std::optional<std::string>& label, bool large) {
    // "A/B" gives "A" for fine and "B" for large.
    const std::string s = orEmpty(label);
    const auto slash = s.find('/');
    if (slash == std::string::npos) return s;
    return large ? s.substr(slash + 1) : s.substr(0, slash);
}

// Where a group's values came from before this selection: the plot's own record of the
// group when it has one, else its part of the combined labels.
PhotoSource capturedSource(const store::PlotPhotoValues& v, std::size_t index, bool large) {
    // The index is the group's first class: 0 for fine, 3 for large.
    const PhotoSource& own = v.sources[index];
    if (own.book || own.photo) return own;
    return {orNothing(splitLabel(v.bookLabel, large)), orNothing(splitLabel(v.photoLabel, large))};
}

PhotoSource sourceOf(const Photo& p) {
    return {orNothing(p.bookLabel), orNothing(p.photoLabel)};
}

std::string shown(const std::optional<double>& v) {
    return v ? FormatMasked(*v) : std::string();
}

// The sum of the values present; nothing when none is.
std::optional<double> sumOf(std::initializer_list<std::optional<double>> values) {
    // {1, nothing, 2} gives 3; all nothing gives nothing, not 0.
    std::optional<double> sum;
    for (const auto& v : values)
        if (v) sum = sum.value_or(0.0) + *v;
    return sum;
}

} // namespace

LargeStorage LargeStorageOf(const std::string& inventoryType) {
    // An empty type or "MB" keeps the large classes as one sum; any other type keeps them per
    // class.
    return inventoryType.empty() || inventoryType == "MB" ? LargeStorage::Whole : LargeStorage::PerClass;
}

std::string CombineLabels(const std::string& fine, const std::string& large) {
    // ("A","B") gives "A/B", ("A","A") gives "A", ("","B") gives "B", ("A","") gives "A", and
    // ("","") gives a single blank.
    if (fine.empty()) return large.empty() ? std::string(" ") : large;
    if (large.empty() || large == fine) return fine;
    return fine + "/" + large;
}

PhotoSelection::PhotoSelection(LargeStorage storage, store::PlotPhotoValues captured)
    : storage_(storage), captured_(std::move(captured)), plot_(captured_) {
    // All three sources start from the captured plot, as after reset.
    fine_ = capturedSource(captured_, 0, false);
    large_ = capturedSource(captured_, 3, true);
    depths_ = captured_.sources[store::kDuffLabelIndex];
}

bool PhotoSelection::showPhoto(const Photo& photo, const Book& book) {
    const std::string key = PhotoKey(photo);
    // Showing the photo already shown changes nothing and returns false.
    if (shownKey_ && *shownKey_ == key && photo_) return false;
    shownKey_ = key;
    for (BoxState& s : states_)
        if (s == BoxState::Checked) s = BoxState::Grayed;
    photo_ = photo;
    sheet_ = BuildDataSheet(photo, book, SheetWindow::Selection);
    psBreaks_ = PSBreaks(book);
    return true;
}

// Grayed changes only the box. Checked copies the group and Cleared restores it. Setting the box's
// present state does nothing.
void PhotoSelection::setBox(SelectionBox box, BoxState state) {
    BoxState& current = states_[static_cast<int>(box)];
    if (current == state) return;
    current = state;
    if (state == BoxState::Grayed) return;
    if (state == BoxState::Checked) copyGroup(box);
    else restoreGroup(box);
    updateDepthsEnabled();
}

void PhotoSelection::copyGroup(SelectionBox box) {
    // With no photo shown, the box turns checked but no value changes.
    if (!photo_) return;
    const Photo& p = *photo_;
    const auto& t = p.tonsPerAcre;
    switch (box) {
    case SelectionBox::Depths:
        plot_.duffDepthAvgInches = UsableValue(p.averageDuffDepthInches);
        plot_.fuelBedDepthAvgInches = UsableValue(p.averageFuelbedDepthInches);
        depths_ = sourceOf(p);
        break;
    case SelectionBox::Fine:
        for (std::size_t c = 0; c < 3; ++c) plot_.tonsPerAcre[c] = UsableValue(t[c]);
        fine_ = sourceOf(p);
        break;
    case SelectionBox::Large:
        if (storage_ == LargeStorage::PerClass) {
            for (std::size_t c = 3; c < 7; ++c) plot_.tonsPerAcre[c] = UsableValue(t[c]);
        } else {
            // 2, n/a, 1.5 and empty give 3.5 in class 4 and 0 in classes 5 to 7; if none is
            // usable, class 4 is nothing.
            plot_.tonsPerAcre[3] = sumOf({UsableValue(t[3]), UsableValue(t[4]), UsableValue(t[5]), UsableValue(t[6])});
            for (std::size_t c = 4; c < 7; ++c) plot_.tonsPerAcre[c] = 0.0;
        }
        large_ = sourceOf(p);
        break;
    }
}

void PhotoSelection::restoreGroup(SelectionBox box) {
    switch (box) {
    case SelectionBox::Depths:
        plot_.duffDepthAvgInches = captured_.duffDepthAvgInches;
        plot_.fuelBedDepthAvgInches = captured_.fuelBedDepthAvgInches;
        depths_ = captured_.sources[store::kDuffLabelIndex];
        break;
    case SelectionBox::Fine:
        // With no class taken from a photo, the depths go back too.
        if (state(SelectionBox::Large) == BoxState::Cleared) {
            depthsEnabled_ = false;
            setBox(SelectionBox::Depths, BoxState::Cleared);
        }
        for (std::size_t c = 0; c < 3; ++c) plot_.tonsPerAcre[c] = captured_.tonsPerAcre[c];
        fine_ = capturedSource(captured_, 0, false);
        break;
    case SelectionBox::Large:
        for (std::size_t c = 3; c < 7; ++c) plot_.tonsPerAcre[c] = captured_.tonsPerAcre[c];
        large_ = capturedSource(captured_, 3, true);
        break;
    }
}

void PhotoSelection::updateDepthsEnabled() {
    // Grayed counts as taken, so the depths stay enabled while either class box is grayed.
    depthsEnabled_ = state(SelectionBox::Fine) != BoxState::Cleared || state(SelectionBox::Large) != BoxState::Cleared;
}

void PhotoSelection::selectAll() {
    // Already checked boxes are left alone; grayed ones are copied again from the current photo.
    for (SelectionBox b : {SelectionBox::Depths, SelectionBox::Large, SelectionBox::Fine}) setBox(b, BoxState::Checked);
}

// Sets every box and value straight back, without going through the clearing steps.
void PhotoSelection::reset() {
    for (BoxState& s : states_) s = BoxState::Cleared;
    plot_ = captured_;
    fine_ = capturedSource(captured_, 0, false);
    large_ = capturedSource(captured_, 3, true);
    depths_ = captured_.sources[store::kDuffLabelIndex];
    depthsEnabled_ = false;
}

store::PlotPhotoValues PhotoSelection::accepted() const {
    store::PlotPhotoValues v = plot_;
    // Labels combine as in CombineLabels, e.g. fine book A and large book B give "A/B".
    v.bookLabel = CombineLabels(orEmpty(fine_.book), orEmpty(large_.book));
    v.photoLabel = CombineLabels(orEmpty(fine_.photo), orEmpty(large_.photo));
    for (std::size_t c = 0; c < 3; ++c) v.sources[c] = fine_;
    for (std::size_t c = 3; c < 7; ++c) v.sources[c] = large_;
    v.sources[store::kDuffLabelIndex] = depths_;
    // Both depth indexes carry the one depths source.
    v.sources[store::kFuelBedLabelIndex] = depths_;
    return v;
}

// One cell per sheet row, at the rows BuildDataSheet uses: 0 and 1 for the depths, 5 to 7 for
// fine, 8 + i for large class i, then the three totals at 9, 10 and 11 + breaks. With 1 break the
// totals fall on rows 10 to 12 of 13. Totals are derived and unmarked, except when the whole large
// sum goes in the Total 3+ row.
std::vector<PlotCells> PhotoSelection::plotCells() const {
    std::vector<PlotCells> cells(sheet_.size());
    // No photo has been shown, so there are no cells.
    if (sheet_.empty()) return cells;
    const auto& t = plot_.tonsPerAcre;
    auto set = [&](std::size_t row, const std::optional<double>& v, bool marked) {
        // Rows past the sheet's end are ignored.
        if (row < cells.size()) cells[row] = {marked, shown(v)};
    };
    set(0, plot_.duffDepthAvgInches, true);
    set(1, plot_.fuelBedDepthAvgInches, true);
    for (std::size_t c = 0; c < 3; ++c) set(5 + c, t[c], true);
    const std::size_t breaks = static_cast<std::size_t>(psBreaks_);
    const std::size_t fineRow = 9 + breaks, largeRow = 10 + breaks, totalRow = 11 + breaks;
    const std::optional<double> fine = sumOf({t[0], t[1], t[2]});
    std::optional<double> large;
    if (storage_ == LargeStorage::PerClass) {
        // Only the classes that have a sheet row, breaks + 1 of them, are shown and summed.
        for (std::size_t i = 0; i <= breaks; ++i) {
            set(8 + i, t[3 + i], true);
            if (t[3 + i]) large = large.value_or(0.0) + *t[3 + i];
        }
        set(largeRow, large, false);
    } else {
        large = t[3];
        set(largeRow, large, true);
    }
    set(fineRow, fine, false);
    set(totalRow, sumOf({fine, large}), false);
    return cells;
}

} // namespace sorrelby::photo
