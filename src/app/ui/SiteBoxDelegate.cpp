#include "SiteBoxDelegate.h"

#include "SiteRowModel.h"
#include "app/EntryRules.h"
#include "calc/Validation.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace sorrelby::app::ui {

namespace {

// A stored value as a box shows it: whole numbers without decimals.
QString ShownText(const QVariant& v) {
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        return d == std::floor(d) ? QString::number(static_cast<long long>(d)) : QString::number(d);
    }
    return v.toString();
}

// A number box's text as the value stored: no value when empty; a number with decimals (a
// transect length) as it stands, any other as a whole number, each read as the checks
// before a calculation read it.
QVariant NumberOf(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    const double n = calc::LeadingNumber(text.toStdString());
    if (text.contains(QLatin1Char('.'))) return n;
    return QVariant::fromValue<qlonglong>(static_cast<long long>(n));
}

// The stored form of a date box's text: none when empty, yyyy-mm-dd for a date, and
// nothing to store for a text that is not (yet) a date.
std::optional<QVariant> DateOf(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    if (t.empty()) return QVariant();
    if (const auto d = entry::ParseDate(t)) return QVariant(QString::fromStdString(entry::StoredDate(*d)));
    return std::nullopt;
}

bool SameNumber(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB ? x == y : a.toString() == b.toString();
}

// The box's text (of a line edit or an editable list) in the field's own terms, compared
// with what is stored.
bool ShowsStored(const QString& text, SiteValueKind kind, const QVariant& stored) {
    switch (kind) {
    case SiteValueKind::Number: return text == ShownText(stored) || SameNumber(NumberOf(text), stored);
    case SiteValueKind::Date: {
        if (text == QString::fromStdString(entry::DisplayedStoredDate(stored.toString().toStdString()))) return true;
        const auto date = DateOf(text);
        return date && date->toString() == stored.toString() && date->isValid() == stored.isValid();
    }
    default: return text == stored.toString();
    }
}

void ShowChoice(QComboBox* box, const QVariant& code, const QString& name, int none) {
    if (!code.isValid()) {
        box->setCurrentIndex(none);
        return;
    }
    bool ok = false;
    const auto c = static_cast<qlonglong>(code.toDouble(&ok));
    if (!ok) {
        box->setCurrentIndex(none);
        return;
    }
    int index = box->findData(QVariant::fromValue<qlonglong>(c));
    if (index < 0) {
        // A choice no longer offered still shows as stored, so nothing is lost by showing it.
        box->addItem(name.trimmed().isEmpty() ? QString::number(c) : name, QVariant::fromValue<qlonglong>(c));
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace

void SiteBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const auto field = SiteRowModel::field(index.column());
    const SiteValueKind kind = SiteRowModel::kind(field);
    const QVariant stored = index.data(Qt::EditRole);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        if (ShowsStored(box->text(), kind, stored)) return;
        box->setText(kind == SiteValueKind::Date
                         ? QString::fromStdString(entry::DisplayedStoredDate(stored.toString().toStdString()))
                         : ShownText(stored));
        return;
    }
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) return;
    const QSignalBlocker block(list);
    if (kind == SiteValueKind::Species || kind == SiteValueKind::AgeClass) {
        const QString name =
            index.siblingAtColumn(SiteRowModel::column(SiteRowModel::nameField(field))).data(Qt::EditRole).toString();
        // A species list's first entry is the empty one; the age class list has none.
        ShowChoice(list, stored, name, kind == SiteValueKind::Species ? 0 : -1);
    } else if (kind == SiteValueKind::Text && !list->isEditable()) {
        // A name no longer offered still shows as stored, so nothing is lost by showing it.
        const QString name = stored.toString();
        int at = list->findText(name, Qt::MatchFixedString);
        if (at < 0 && !name.isEmpty()) {
            list->addItem(name);
            at = list->count() - 1;
        }
        list->setCurrentIndex(at);
    } else if (list->isEditable() && !ShowsStored(list->currentText(), kind, stored)) {
        list->setEditText(ShownText(stored));
    }
}

void SiteBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const SiteValueKind kind = SiteRowModel::kind(SiteRowModel::field(index.column()));
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        switch (kind) {
        case SiteValueKind::Number: model->setData(index, NumberOf(box->text())); break;
        case SiteValueKind::Date:
            // A text that is not (yet) a date is not stored; the stored date stays until it is one.
            if (const auto date = DateOf(box->text())) model->setData(index, *date);
            break;
        default: model->setData(index, box->text()); break;
        }
        return;
    }
    auto* list = qobject_cast<QComboBox*>(editor);
    if (!list) return;
    bool stored = true;
    if (kind == SiteValueKind::Species) {
        const QVariant code = list->currentData();
        // The empty entry (or none) clears the species.
        if (!code.isValid() || list->currentText().trimmed().isEmpty()) stored = model->setData(index, QVariant());
        else
            stored = model->setData(
                index, QVariant::fromValue(store::SpeciesChoice{code.toLongLong(), list->currentText().toStdString()}));
    } else if (kind == SiteValueKind::AgeClass) {
        if (list->currentIndex() < 0) return;
        stored = model->setData(index, QVariant::fromValue(store::AgeClassChoice{list->currentData().toLongLong(),
                                                                                 list->currentText().toStdString()}));
    } else if (kind == SiteValueKind::Text) {
        if (list->currentIndex() < 0) return;
        stored = model->setData(index, list->currentText());
    } else {
        model->setData(index, NumberOf(list->currentText()));
        return;
    }
    // A pick that could not be stored gives way to what is stored.
    if (!stored) setEditorData(editor, index);
}

bool SiteBoxDelegate::eventFilter(QObject*, QEvent*) {
    return false;
}

} // namespace sorrelby::app::ui
