#pragma once
#include "InventoryEdits.h"
#include "app/InventorySession.h"
#include "store/PlotEditing.h"
#include "store/SiteParameters.h"

#include <QAbstractTableModel>
#include <QMetaType>

namespace sorrelby::app::ui {

// How a field of the site row takes its values.
enum class SiteValueKind {
    Text,     // typed text, stored as typed
    Number,   // a number; no value when empty
    Date,     // a date, stored as yyyy-mm-dd text
    Species,  // a species code: set with its name, as a store::SpeciesChoice (none clears it)
    AgeClass, // an age class code: set with its name, as a store::AgeClassChoice
    Derived,  // not set on its own (a species or age class name, the notes)
};

// The site row of the open inventory as a table of one row, one column per
// store::SiteField (column = the field's position in the enumeration). Reads and edits go
// through its edit function (InventoryEdits), a step of the Edit menu. With no inventory open the row is empty and
// takes no edits. Follows changes made elsewhere through reload(), column by column.
class SiteRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SiteRowModel(InventoryEdits& edits, QObject* parent = nullptr);

    static int column(store::SiteField field) { return static_cast<int>(field); }
    static store::SiteField field(int column) { return static_cast<store::SiteField>(column); }
    static SiteValueKind kind(store::SiteField field);
    // The name set with a species or age class code (the field itself for any other).
    static store::SiteField nameField(store::SiteField codeField);
    // The field's name as the user sees it ("Site Name", "Percent 2"): the edit's name.
    static QString caption(store::SiteField field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The stored value (Display and Edit role): none, a whole number, a number or a text.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edit role: a text, number or none for Text, Number and Date fields; a
    // store::SpeciesChoice (or none) for a species; a store::AgeClassChoice for the age
    // class. A value equal to the stored one changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The stored value of a field, as the model holds it.
    const store::Value& value(store::SiteField field) const { return row_[field]; }
    QModelIndex indexOf(store::SiteField field) const { return index(0, column(field)); }

    // The next edit of a field is an undo step of its own, even of the field edited last
    // (the user went to another box).
    void separateEdits() { ++typingRun_; }

public slots:
    // Reads the row again; the columns that differ report dataChanged.
    void reload();

signals:
    // An edit could not be stored; the text says why.
    void storeFailed(const QString& message);

private:
    void edit(store::SiteField field, const QVariant& value);

    InventoryEdits& edits_;
    InventorySession& session_;
    store::SiteImage row_;
    bool open_ = false;
    int typingRun_ = 0;
};

// A stored value as a QVariant (none as an invalid one), and back; nothing for a variant of
// another type.
QVariant SiteVariant(const store::Value& value);
std::optional<store::Value> SiteValueOf(const QVariant& value);

} // namespace sorrelby::app::ui

Q_DECLARE_METATYPE(sorrelby::store::SpeciesChoice)
Q_DECLARE_METATYPE(sorrelby::store::AgeClassChoice)
