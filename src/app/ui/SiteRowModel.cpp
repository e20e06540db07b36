/*
 * Presents the open inventory's site row to Qt views as a table of one row, converting between
 * store values and QVariants. Reads come from a snapshot (row_) captured from the session by
 * reload(), never from the session directly. setData checks that the column is editable and that
 * the value has the type its kind needs, hands it to InventoryEdits, and then reloads, so the
 * snapshot always shows what was actually stored. Store errors become storeFailed messages rather
 * than exceptions that leave the model.
 */
#include "SiteRowModel.h"

#include "EditNames.h"

#include <utility>

namespace sorrelby::app::ui {

using store::SiteField;

namespace {

// The n (1 to 3) of a species field, counted in its group of three.
int SpeciesNumber(SiteField f, SiteField first) {
    // This relies on the three fields of a group being consecutive in the enumeration: a field two
    // places after first gives 2 + 1 = 3.
    return static_cast<int>(f) - static_cast<int>(first) + 1;
}

} // namespace

// A std::int64_t becomes a qlonglong, a double stays a double and a string becomes a QString; any
// other alternative gives an invalid QVariant.
QVariant SiteVariant(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QVariant::fromValue<qlonglong>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    return {};
}

// An invalid variant is accepted as a default-constructed Value, while a variant of any unlisted
// type (a bool, a QDate) gives nothing, which makes setData refuse it.
std::optional<store::Value> SiteValueOf(const QVariant& v) {
    if (!v.isValid()) return store::Value{};
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: return store::Value{static_cast<std::int64_t>(v.toLongLong())};
    case QMetaType::Double:
    case QMetaType::Float: return store::Value{v.toDouble()};
    case QMetaType::QString: return store::Value{v.toString().toStdString()};
    default: return std::nullopt;
    }
}

SiteRowModel::SiteRowModel(InventoryEdits& edits, QObject* parent)
    : QAbstractTableModel(parent), edits_(edits), session_(edits.session()) {
    // The first reload fills row_ and open_ from the session.
    reload();
}

SiteValueKind SiteRowModel::kind(SiteField f) {
    switch (f) {
    case SiteField::SiteName:
    case SiteField::Organization:
    case SiteField::TakenBy:
    case SiteField::CoefficientSet: return SiteValueKind::Text;
    case SiteField::DateTaken: return SiteValueKind::Date;
    case SiteField::Species1Code:
    case SiteField::Species2Code:
    case SiteField::Species3Code: return SiteValueKind::Species;
    case SiteField::AgeClassCode: return SiteValueKind::AgeClass;
    case SiteField::Species1Name:
    case SiteField::Species2Name:
    case SiteField::Species3Name:
    case SiteField::AgeClassName:
    case SiteField::Notes: return SiteValueKind::Derived;
    // Any field not listed above, including a field added to the enumeration later, is treated as
    // a number.
    default: return SiteValueKind::Number;
    }
}

SiteField SiteRowModel::nameField(SiteField f) {
    switch (kind(f)) {
    case SiteValueKind::Species: return store::SpeciesNameField(SpeciesNumber(f, SiteField::Species1Code));
    case SiteValueKind::AgeClass: return SiteField::AgeClassName;
    default: return f;
    }
}

QString SiteRowModel::caption(SiteField f) {
    return SiteFieldTitle(f);
}

int SiteRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

int SiteRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store::kSiteFieldCount;
}

QVariant SiteRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    // Display and Edit roles return the same stored value, so a bound control shows and edits the
    // raw value.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return SiteVariant(row_[field(index.column())]);
}

QVariant SiteRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    return caption(field(section));
}

Qt::ItemFlags SiteRowModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // open_ comes from the last reload; setData also checks the session live, in case it closed
    // since then.
    if (open_ && kind(field(index.column())) != SiteValueKind::Derived) f |= Qt::ItemIsEditable;
    return f;
}

bool SiteRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable) || !session_.isOpen())
        return false;
    const SiteField f = field(index.column());
    const SiteValueKind k = kind(f);
    // A species accepts an invalid variant, which clears it, but an age class must always carry an
    // AgeClassChoice and cannot be cleared.
    if (k == SiteValueKind::Species && value.isValid() &&
        value.metaType() != QMetaType::fromType<store::SpeciesChoice>())
        return false;
    if (k == SiteValueKind::AgeClass && value.metaType() != QMetaType::fromType<store::AgeClassChoice>()) return false;
    // Values that SiteValueOf cannot convert are refused here, before edit() dereferences its
    // result.
    if (k != SiteValueKind::Species && k != SiteValueKind::AgeClass && !SiteValueOf(value)) return false;
    bool stored = true;
    try {
        edit(f, value);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        stored = false;
    }
    // The row is reloaded even after a failure, so that the controls fall back to what is actually
    // stored.
    reload();
    return stored;
}

void SiteRowModel::edit(SiteField f, const QVariant& value) {
    switch (kind(f)) {
    case SiteValueKind::AgeClass: return edits_.chooseAgeClass(value.value<store::AgeClassChoice>());
    case SiteValueKind::Species: {
        std::optional<store::SpeciesChoice> choice;
        if (value.isValid()) choice = value.value<store::SpeciesChoice>();
        return edits_.chooseSpecies(SpeciesNumber(f, SiteField::Species1Code), choice);
    }
    // Passing typingRun_ lets consecutive edits made within one run merge into a single undo step;
    // separateEdits() starts a new run.
    default: return edits_.setSiteField(f, *SiteValueOf(value), typingRun_);
    }
}

void SiteRowModel::reload() {
    store::SiteImage fresh;
    const bool open = session_.isOpen();
    if (open) {
        try {
            fresh = session_.captureSite();
        } catch (const std::exception& e) {
            emit storeFailed(QString::fromStdString(e.what()));
            // If the capture fails, row_ and open_ keep their old contents and no column reports.
            return;
        }
    }
    // Opening or closing changes what may be edited: every column reports.
    const bool all = open != open_;
    open_ = open;
    const store::SiteImage shown = std::exchange(row_, std::move(fresh));
    // One notice per run of changed columns, once the whole row is read.
    int first = -1;
    // The extra pass at c == kSiteFieldCount closes a run that reaches the last column. For
    // example, if columns 2, 3 and 7 differ, dataChanged(2..3) is sent at c = 4 and
    // dataChanged(7..7) at c = 8.
    for (int c = 0; c <= store::kSiteFieldCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (c < store::kSiteFieldCount && (all || shown.values[i] != row_.values[i])) {
            if (first < 0) first = c;
        } else if (first >= 0) {
            emit dataChanged(index(0, first), index(0, c - 1));
            first = -1;
        }
    }
}

} // namespace sorrelby::app::ui
