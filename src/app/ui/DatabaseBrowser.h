#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QTableView;

namespace sorrelby::app::ui {

class StoredRowsModel;

// "Browse Data": every row and field of the working copy's plots, 3-inch-plus lines, their
// output queries and its area row, or of the lookup database's species. The rows are read
// when an entry is chosen, through a read-only connection that is closed again at once, so
// the window never holds the working copy open across a save or a close. Nothing can be
// edited here: the entry tab is where inputs change, under its rules.
class DatabaseBrowser : public QDialog {
    Q_OBJECT
public:
    // `workFile` gives the working copy, or an empty path while no inventory is open.
    DatabaseBrowser(std::function<std::filesystem::path()> workFile, std::filesystem::path lookupFile,
                    QWidget* parent = nullptr);

    QListWidget* sourceList() const { return list_; }
    QCheckBox* fitColumnsBox() const { return fit_; }
    QTableView* grid() const { return grid_; }
    QLabel* problemLine() const { return problem_; }
    // Reads the chosen entry again (after the inventory was saved, opened or replaced).
    void reload();

private:
    void showSource(int entry);
    void applyFit();

    std::function<std::filesystem::path()> workFile_;
    std::filesystem::path lookupFile_;
    QListWidget* list_ = nullptr;
    QCheckBox* fit_ = nullptr;
    QTableView* grid_ = nullptr;
    StoredRowsModel* model_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorrelby::app::ui
