#pragma once
#include "exchange/ExportFiles.h"
#include "store/InventoryKind.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace sorrelby::exchange::ui {

// File > Export...: the folder the files go into, what they are (CSV tables, one JSON
// document, or the consumption models' fuel loadings file) and their units. Says which
// files will be written and, for the consumption models' file, which of its columns the
// inventory does not measure.
class ExportWindow : public QDialog {
    Q_OBJECT
public:
    ExportWindow(const QString& proposedFolder, store::InventoryKind kind, QWidget* parent = nullptr);

    QString folder() const;
    ExportRequest request() const;

private:
    void browse();
    void update();

    store::InventoryKind kind_;
    QLineEdit* txtFolder_ = nullptr;
    QRadioButton* optCsv_ = nullptr;
    QRadioButton* optJson_ = nullptr;
    QRadioButton* optConsume_ = nullptr;
    QComboBox* cboUnits_ = nullptr;
    QCheckBox* chkPerPlot_ = nullptr;
    QLabel* lblWhat_ = nullptr;
    QPlainTextEdit* txtNotMeasured_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
};

} // namespace sorrelby::exchange::ui
