#include "EntryDelegates.h"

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

const GridTableModel* gridOf(const QModelIndex& index) { return qobject_cast<const GridTableModel*>(index.model()); }

// Key filter for an editor of an entry grid; true when the key was swallowed.
bool filterEditorKey(const GridTableModel* model, QObject* editor, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (event->type() != QEvent::KeyPress || !edit || !model) return false;
    QString text = edit->text();
    if (edit->hasSelectedText()) text.remove(edit->selectionStart(), edit->selectedText().size());
    return GridKeyRefused(*model, edit->property(kColumnProperty).toInt(), text, *static_cast<QKeyEvent*>(event));
}

} // namespace

bool GridKeyRefused(const GridTableModel& model, int column, const QString& text, const QKeyEvent& key) {
    const QString typed = key.text();
    if (typed.size() != 1 || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const char32_t ch = key.key() == Qt::Key_Backspace ? entry::kBackspace : typed.at(0).unicode();
    if (ch != entry::kBackspace && (ch < 0x20 || ch == 0x7f)) return false;
    if (column < 0 || column >= model.columnCount()) return false;
    return !entry::GridKeyAccepted(model.fieldKind(column), text.toStdString(), ch);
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
    const auto* grid = gridOf(index);
    return grid && index.column() == grid->column(QStringLiteral("Species"));
}

bool MaterialCellDelegate::isDiameterColumn(const QModelIndex& index) {
    const auto* grid = gridOf(index);
    return grid && index.column() >= grid->column(QStringLiteral("dia1")) &&
           index.column() <= grid->column(QStringLiteral("dia20"));
}

QWidget* MaterialCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    if (!isSpeciesColumn(index)) {
        const_cast<MaterialCellDelegate*>(this)->editBegan(index);
        QWidget* editor = GridCellDelegate::createEditor(parent, option, index);
        editor->setProperty(kColumnProperty, index.column());
        model_ = gridOf(index);
        return editor;
    }
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("drpSpecies"));
    for (const auto& s : species_) list->addItem(QString::fromStdString(s.text), QVariant::fromValue<qlonglong>(s.code));
    // Picking a species ends the cell's edit at once, keeping the species picked, and goes
    // on to the first diameter: most lines are sound, so the rotten box between them is
    // passed over (Left or a click reaches it).
    auto* self = const_cast<MaterialCellDelegate*>(this);
    const QPersistentModelIndex at(index);
    connect(list, &QComboBox::activated, self, [self, list, at] {
        emit self->commitData(list);
        auto* view = list->parentWidget() ? qobject_cast<QAbstractItemView*>(list->parentWidget()->parentWidget()) : nullptr;
        const auto* grid = gridOf(at);
        if (!view || !grid || !at.isValid()) {
            emit self->closeEditor(list, QAbstractItemDelegate::EditNextItem);
            return;
        }
        emit self->closeEditor(list, QAbstractItemDelegate::NoHint);
        const QModelIndex first = at.sibling(at.row(), grid->column(QStringLiteral("dia1")));
        view->setCurrentIndex(first);
        view->edit(first);
    });
    QTimer::singleShot(0, list, [list] {
        if (list->isVisible()) list->showPopup();
    });
    return list;
}

void MaterialCellDelegate::editBegan(const QModelIndex& index) {
    const auto* grid = gridOf(index);
    if (!grid) return;
    const int species = grid->column(QStringLiteral("Species"));
    const QString name = grid->index(index.row(), species).data(Qt::EditRole).toString();
    if (!entry::IsSpeciesChosen(name.toStdString())) {
        // After the key that began the edit has reached the editor, which clears the
        // status line as every key does.
        QTimer::singleShot(0, this, [this] { emit statusRequested(2, entry::kPleaseSpeciesFirst); });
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
        // The store is cancelled: the cell shows its old value again.
        emit const_cast<MaterialCellDelegate*>(this)->statusRequested(2, entry::kDiameterBelow3);
        return;
    }
    model->setData(index, QString::number(check.value));
}

bool MaterialCellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (filterEditorKey(model_, editor, event)) return true;
    return GridCellDelegate::eventFilter(editor, event);
}

} // namespace sorrelby::app::ui
