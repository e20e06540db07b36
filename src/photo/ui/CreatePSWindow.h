#pragma once
#include "photo/PhotoRecords.h"
#include "store/PhotoSeriesBasis.h"

#include <QDialog>
#include <filesystem>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace sorrelby::photo::ui {

// frmCreatePS: asks what a new photo series inventory is based on, several books or one
// installed book. OK is the only way out; the window writes nothing itself, the caller
// writes the basis it returns.
class CreatePSWindow : public QDialog {
    Q_OBJECT
public:
    // `books` as listed from photo.mdb; `noBooksText` says why there are none (missing
    // database, or no book installed) and how to install one.
    CreatePSWindow(std::vector<Book> books, const QString& noBooksText, QWidget* parent = nullptr);

    // Reads the books of `photoDb`, shows the window modally and returns the choice.
    static store::PhotoSeriesBasis Choose(const std::filesystem::path& photoDb, QWidget* parent);

    // The choice as it stands: multiple books, or the current book of the list.
    store::PhotoSeriesBasis basis() const;

    QRadioButton* optMultiBook() const { return optMultiBook_; }
    QRadioButton* optSingleBook() const { return optSingleBook_; }
    QTableWidget* grdBook() const { return grdBook_; }
    QPushButton* cmdOK() const { return cmdOK_; }

public slots:
    void reject() override; // no way out but OK

private:
    void showBookList(bool shown);
    std::vector<Book> books_;
    QRadioButton* optMultiBook_;
    QRadioButton* optSingleBook_;
    QGroupBox* bookFrame_;
    QTableWidget* grdBook_;
    QLabel* lblNoBooks_;
    QPushButton* cmdOK_;
};

} // namespace sorrelby::photo::ui
