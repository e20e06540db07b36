#include "SiteRowModel.h"

#include "EditCommands.h"

#include <QPointer>
#include <QUndoCommand>

#include <utility>

namespace sorrelby::app::ui {

using store::SiteField;

namespace {

// Whole numbers and numbers of the same value are the same value: a transect length typed
// as "9" is the 9.0 stored.
bool SameValue(const store::Value& a, const store::Value& b) {
    const auto number = [](const store::Value& v) -> std::optional<double> {
        if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return std::nullopt;
    };
    const auto x = number(a), y = number(b);
    if (x && y) return *x == *y;
    return a == b;
}

// The n (1 to 3) of a species field, counted in its group of three.
int SpeciesNumber(SiteField f, SiteField first) {
    return static_cast<int>(f) - static_cast<int>(first) + 1;
}

} // namespace

QVariant SiteVariant(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QVariant::fromValue<qlonglong>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    return {};
}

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

SiteRowModel::SiteRowModel(InventorySession& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {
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
    static const char* const transect[] = {"0\" - .24\"", ".25\" - .9\"", "1\"- 2.9\"", "3\" +"};
    const int i = static_cast<int>(f);
    switch (f) {
    case SiteField::SiteName: return tr("Site Name");
    case SiteField::Organization: return tr("Organization");
    case SiteField::TakenBy: return tr("Taken By");
    case SiteField::DateTaken: return tr("Date Taken");
    case SiteField::Acres: return tr("Acres");
    case SiteField::TransectLength1:
    case SiteField::TransectLength2:
    case SiteField::TransectLength3:
    case SiteField::TransectLength4:
        return tr("Transect Length %1").arg(transect[i - static_cast<int>(SiteField::TransectLength1)]);
    case SiteField::ClassBreak1:
    case SiteField::ClassBreak2:
    case SiteField::ClassBreak3: return tr("3\"+ Class Break %1").arg(i - static_cast<int>(SiteField::ClassBreak1) + 1);
    case SiteField::Species1Code:
    case SiteField::Species2Code:
    case SiteField::Species3Code: return tr("Species %1").arg(SpeciesNumber(f, SiteField::Species1Code));
    case SiteField::Species1Name:
    case SiteField::Species2Name:
    case SiteField::Species3Name: return tr("Species %1 Name").arg(SpeciesNumber(f, SiteField::Species1Name));
    case SiteField::Species1Percent:
    case SiteField::Species2Percent:
    case SiteField::Species3Percent: return tr("Percent %1").arg(SpeciesNumber(f, SiteField::Species1Percent));
    case SiteField::Species1Diameter:
    case SiteField::Species2Diameter:
    case SiteField::Species3Diameter: return tr("Avg. DBH %1").arg(SpeciesNumber(f, SiteField::Species1Diameter));
    case SiteField::AgeClassCode: return tr("Age Class");
    case SiteField::AgeClassName: return tr("Age Class Name");
    case SiteField::FoliageRetained: return tr("% Foliage Retained");
    case SiteField::CoefficientSet: return tr("Coefficients");
    case SiteField::Notes: return tr("Notes");
    }
    return {};
}

int SiteRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

int SiteRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : store::kSiteFieldCount;
}

QVariant SiteRowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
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
    if (open_ && kind(field(index.column())) != SiteValueKind::Derived) f |= Qt::ItemIsEditable;
    return f;
}

bool SiteRowModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable) || !session_.isOpen())
        return false;
    const SiteField f = field(index.column());
    const SiteValueKind k = kind(f);
    if (k == SiteValueKind::Species && value.isValid() &&
        value.metaType() != QMetaType::fromType<store::SpeciesChoice>())
        return false;
    if (k == SiteValueKind::AgeClass && value.metaType() != QMetaType::fromType<store::AgeClassChoice>()) return false;
    if (k != SiteValueKind::Species && k != SiteValueKind::AgeClass && !SiteValueOf(value)) return false;
    bool stored = true;
    try {
        edit(f, value);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        stored = false;
    }
    reload();
    return stored;
}

void SiteRowModel::edit(SiteField f, const QVariant& value) {
    const SiteValueKind k = kind(f);
    if (k == SiteValueKind::Species || k == SiteValueKind::AgeClass) {
        const store::SiteImage before = session_.captureSite();
        SiteChangedEdit::Change change;
        QString name;
        if (k == SiteValueKind::AgeClass) {
            const auto choice = value.value<store::AgeClassChoice>();
            change = [choice](InventorySession& s) { s.chooseAgeClass(choice); };
            name = tr("Choose %1").arg(caption(f));
        } else {
            const int n = SpeciesNumber(f, SiteField::Species1Code);
            std::optional<store::SpeciesChoice> choice;
            if (value.isValid()) choice = value.value<store::SpeciesChoice>();
            change = [n, choice](InventorySession& s) { s.chooseSpecies(n, choice); };
            name = (choice ? tr("Choose %1") : tr("Clear %1")).arg(caption(f));
        }
        change(session_);
        // A pick of what was there already is no step to take back.
        if (session_.captureSite() != before)
            record(new SiteChangedEdit(session_, before, std::move(change), name, reporter()));
        return;
    }
    const store::Value after = *SiteValueOf(value);
    store::Value before = session_.siteField(f);
    if (SameValue(before, after)) return;
    session_.setSiteField(f, after);
    // A set is picked from a list, not typed.
    const QString name = (f == SiteField::CoefficientSet ? tr("Choose %1") : tr("Edit %1")).arg(caption(f));
    record(new SiteFieldEdit(session_, f, std::move(before), after, typingRun_, name, reporter()));
}

std::function<void(const QString&)> SiteRowModel::reporter() {
    // An edit may be taken back after the model is gone (the undo stack outlives it).
    return [model = QPointer<SiteRowModel>(this)](const QString& message) {
        if (model) emit model->storeFailed(message);
    };
}

void SiteRowModel::record(QUndoCommand* made) {
    if (recorder_) recorder_(made);
    else delete made;
}

void SiteRowModel::reload() {
    store::SiteImage fresh;
    const bool open = session_.isOpen();
    if (open) {
        try {
            fresh = session_.captureSite();
        } catch (const std::exception& e) {
            emit storeFailed(QString::fromStdString(e.what()));
            return;
        }
    }
    // Opening or closing changes what may be edited: every column reports.
    const bool all = open != open_;
    open_ = open;
    const store::SiteImage shown = std::exchange(row_, std::move(fresh));
    // One notice per run of changed columns, once the whole row is read.
    int first = -1;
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
