#pragma once
#include "StatusMode.h"
#include "store/Database.h"
#include "store/InventoryKind.h"
#include "store/PlotEditing.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCalendarWidget;
class QComboBox;
class QDate;
class QFormLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorrelby::store {
class WorkingCopy;
}

namespace sorrelby::app::ui {

// The site parameters of the entry tab: the controls of the one InventoryArea row of the
// working copy. Every accepted change is written to the working copy at once through the
// store's site parameter functions; the panel holds no SQL. Change handlers keep the
// dependent fields consistent, report on the status line (statusRequested) and mark the
// results stale (calcNeeded). They answer the user's edits only (textEdited, activated):
// showing the row, which sets the controls with their signals blocked, marks nothing.
class SiteParametersPanel : public QWidget {
    Q_OBJECT
public:
    explicit SiteParametersPanel(store::WorkingCopy& work, QWidget* parent = nullptr);
    ~SiteParametersPanel() override;

    // What "Notes..." opens (the notes window, through the plot commands).
    void setNotesOpener(std::function<void()> opener) { openNotes_ = std::move(opener); }

    // The lists offered: species in use (by name) and the slash age classes.
    void setSpeciesChoices(const std::vector<store::SpeciesChoice>& species);
    void setAgeClassChoices(const std::vector<store::AgeClassChoice>& ageClasses);

    // Shows the row of the bound working copy (empty controls when nothing is bound).
    void reload();
    // Shows and hides the frames that belong to one inventory kind.
    void applyLayout(store::InventoryKind kind);
    // Recomputes the percent allocated to mixed species and shows it.
    void recomputeMixedPercent();
    int mixedPercent() const { return mixed_; }
    // Rewrites a date in the date box as mm/dd/yyyy; done before the plots move or save.
    // A text that is not a date gives way to the stored date, with the message.
    void rewriteDate();

    // The texts the three percent boxes show.
    std::array<std::string, 3> percentTexts() const;

    // The controls in the order Tab visits them.
    const QList<QWidget*>& focusOrder() const { return order_; }

signals:
    // A status line message: mode 1 information, 2 error, 3 clear, 4 a refused key's error.
    void statusRequested(StatusMode mode, const QString& text);
    // An input changed: the stored results are stale.
    void calcNeeded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BoundBox {
        QLineEdit* box;
        const char* field;
        bool number;
    };

    void build();
    QLineEdit* addBox(const char* name, const char* field, bool number, const QString& toolTip);
    void connectBox(const BoundBox& b);
    void fillSpeciesList(int n);
    void fillAgeClassList();
    void showSpecies(int n);
    void showAgeClass();

    store::Database* db() const;
    // Writes one field; an engine failure goes to the status line.
    bool store(const char* field, const store::Value& value);
    void markChanged();

    void onSpeciesPicked(int n);
    void onPercentEdited(int n);
    void onDiameterEdited(int n);
    void onDateEdited();
    void onDateEntered();
    void onDateLeft();
    void restoreStoredDate();
    void onAgeClassPicked();
    void onNeedlesChanged(const QString& text);
    void toggleCalendar();
    void onCalendarPicked(const QDate& date);
    void onNotes();

    store::WorkingCopy& work_;
    std::function<void()> openNotes_;
    std::vector<store::SpeciesChoice> speciesChoices_;
    std::vector<store::AgeClassChoice> ageChoices_;
    std::vector<BoundBox> boxes_;
    std::optional<store::Value> dateOnEntry_; // the stored date when the box was entered
    int mixed_ = 100;
    bool mixedShown_ = false;

    QFormLayout* site_ = nullptr;
    QLineEdit* location_ = nullptr;
    QLineEdit* date_ = nullptr;
    QPushButton* calendarButton_ = nullptr;
    QGroupBox* calendarFrame_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    std::array<QLineEdit*, 2> acres_{};
    QLabel* acresLabel2_ = nullptr;
    QComboBox* ageClass_ = nullptr;
    QLabel* ageClassLabel_ = nullptr;
    QComboBox* needles_ = nullptr;
    QLabel* needlesLabel_ = nullptr;
    QLabel* acresLabel_ = nullptr;
    QGroupBox* transectFrame_ = nullptr;
    std::array<QLineEdit*, 4> transect_{};
    QGroupBox* breakFrame_ = nullptr;
    std::array<QLineEdit*, 3> breaks_{};
    std::array<QComboBox*, 3> species_{};
    std::array<QLineEdit*, 3> percent_{};
    std::array<QLineEdit*, 3> dbh_{};
    QLabel* mixedLabel_ = nullptr;
    QPushButton* notesButton_ = nullptr;
    QList<QWidget*> order_;
};

} // namespace sorrelby::app::ui
