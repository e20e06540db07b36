#include "EntryDelegates.h"

#include "EntryBoxes.h"
#include "GridTableModel.h"
#include "app/EntryRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace sorrelby::app::ui {

namespace {

// The column an editor serves, kept on the editor for the key filter.
constexpr const char* kColumnProperty = "entryColumn";
// Whether that column holds a diameter.
constexpr const char* kDiameterProperty = "entryDiameter";

const GridTableModel* gridOf(const QModelIndex& index) {
    return qobject_cast<const GridTableModel*>(index.model());
}

const MaterialTableModel* linesOf(const QModelIndex& index) {
    return qobject_cast<const MaterialTableModel*>(index.model());
}

// Key filter for an editor of an entry grid; true when the key was swallowed.
bool filterEditorKey(const GridTableModel* model, QObject* editor, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (event->type() != QEvent::KeyPress || !edit || !model) return false;
    entry::BoxText cell{edit->text().toStdString(), edit->cursorPosition(), 0, 0};
    if (edit->hasSelectedText()) {
        cell.selectionStart = edit->selectionStart();
        cell.selectionLength = static_cast<int>(edit->selectedText().size());
    }
    if (!GridKeyRefused(*model, edit->property(kColumnProperty).toInt(), cell, *static_cast<QKeyEvent*>(event)))
        return false;
    CountRefusedKey();
    return true;
}

bool leavesTheCell(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace

bool GridKeyRefused(const GridTableModel& model, int column, const entry::BoxText& cell, const QKeyEvent& key) {
    const QString typed = key.text();
    if (typed.size() != 1 || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const char32_t ch = key.key() == Qt::Key_Backspace ? entry::kBackspace : typed.at(0).unicode();
    if (ch != entry::kBackspace && (ch < 0x20 || ch == 0x7f)) return false;
    if (column < 0 || column >= model.columnCount()) return false;
    const GridColumnFormat& format = model.format(column);
    return !entry::CellKeyAccepted(model.fieldKind(column), {format.maskDigits, format.decimals}, cell, ch);
}

// ---------------------------------------------------------------- plot grid

PlotCellDelegate::PlotCellDelegate(QObject* parent) : GridCellDelegate(parent) {}

QWidget* PlotCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = GridCellDelegate::createEditor(parent, option, index);
    editor->setProperty(kColumnProperty, index.column());
    model_ = gridOf(index);
    return editor;
}

bool PlotCellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (filterEditorKey(model_, editor, event)) return true;
    return GridCellDelegate::eventFilter(editor, event);
}

// ---------------------------------------------------------------- 3-inch-plus grid

MaterialCellDelegate::MaterialCellDelegate(QObject* parent) : GridCellDelegate(parent) {}

bool MaterialCellDelegate::isSpeciesColumn(const QModelIndex& index) {
    return linesOf(index) && index.column() == MaterialTableModel::column(store::LineField::Species);
}

bool MaterialCellDelegate::isDiameterColumn(const QModelIndex& index) {
    return linesOf(index) && index.column() >= 0 && index.column() < store::kLineFieldCount &&
           store::IsDiameter(static_cast<store::LineField>(index.column()));
}

QWidget* MaterialCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (!isSpeciesColumn(index)) {
        const_cast<MaterialCellDelegate*>(this)->editBegan(index);
        QWidget* editor = GridCellDelegate::createEditor(parent, option, index);
        editor->setProperty(kColumnProperty, index.column());
        editor->setProperty(kDiameterProperty, isDiameterColumn(index));
        model_ = gridOf(index);
        return editor;
    }
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("drpSpecies"));
    for (const auto& s : species_)
        list->addItem(QString::fromStdString(s.text), QVariant::fromValue<qlonglong>(s.code));
    // Picking a species ends the cell's edit at once, keeping the species picked, and goes
    // on to the first diameter: most lines are sound, so the rotten box between them is
    // passed over (Left or a click reaches it).
    auto* self = const_cast<MaterialCellDelegate*>(this);
    const QPersistentModelIndex at(index);
    connect(list, &QComboBox::activated, self, [self, list, at] {
        emit self->commitData(list);
        auto* view =
            list->parentWidget() ? qobject_cast<QAbstractItemView*>(list->parentWidget()->parentWidget()) : nullptr;
        if (!view || !linesOf(at) || !at.isValid()) {
            emit self->closeEditor(list, QAbstractItemDelegate::EditNextItem);
            return;
        }
        emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
        const QModelIndex first = at.sibling(at.row(), MaterialTableModel::column(store::DiameterField(1)));
        view->setCurrentIndex(first);
        view->edit(first);
    });
    QTimer::singleShot(0, list, [list] {
        if (list->isVisible()) list->showPopup();
    });
    return list;
}

void MaterialCellDelegate::editBegan(const QModelIndex& index) {
    const auto* lines = linesOf(index);
    if (!lines) return;
    const int species = MaterialTableModel::column(store::LineField::Species);
    const QString name = lines->index(index.row(), species).data(Qt::EditRole).toString();
    if (!entry::IsSpeciesChosen(name.toStdString())) {
        // After the key that began the edit has reached the editor, which clears the
        // status line as every key does.
        QTimer::singleShot(0, this, [this] { emit statusRequested(StatusMode::Error, entry::kPleaseSpeciesFirst); });
        emit speciesMissing(index.row());
    }
}

void MaterialCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString().trimmed()));
        return;
    }
    GridCellDelegate::setEditorData(editor, index);
}

void MaterialCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        auto* lines = qobject_cast<MaterialTableModel*>(model);
        if (!lines || list->currentIndex() < 0) return;
        // Name and code are stored together.
        lines->setSpecies(index.row(), {list->currentData().toLongLong(), list->currentText().toStdString()});
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !isDiameterColumn(index)) return GridCellDelegate::setModelData(editor, model, index);
    const auto check = entry::CheckDiameter(edit->text().toStdString());
    if (!check.accepted) {
        // Left otherwise than by a key (a click elsewhere): the store is cancelled and the
        // cell shows its old value again.
        CountRefusedKey();
        emit const_cast<MaterialCellDelegate*>(this)->statusRequested(StatusMode::HeldError, entry::kDiameterBelow3);
        return;
    }
    model->setData(index, QString::number(check.value));
}

bool MaterialCellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (filterEditorKey(model_, editor, event)) return true;
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (event->type() == QEvent::KeyPress && edit && leavesTheCell(*static_cast<QKeyEvent*>(event)) &&
        edit->property(kDiameterProperty).toBool() && !entry::CheckDiameter(edit->text().toStdString()).accepted) {
        // A diameter below 3 keeps the cursor in its cell, its text selected for the
        // correction, and the message stays until a key is accepted.
        CountRefusedKey();
        edit->selectAll();
        emit statusRequested(StatusMode::HeldError, entry::kDiameterBelow3);
        return true;
    }
    return GridCellDelegate::eventFilter(editor, event);
}

} // namespace sorrelby::app::ui
