#pragma once
#include "StatusMode.h"
#include "store/InventoryKind.h"
#include "store/PlotEditing.h"
#include "store/SiteParameters.h"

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
class QDataWidgetMapper;

namespace sorrelby::app {
class InventorySession;
}

namespace sorrelby::app::ui {

class InventoryEdits;
class SessionNotifier;
class SiteBoxDelegate;
class SiteRowModel;

// The site parameters of the entry tab: the controls of the one site row of the open
// inventory, each bound to its field of a SiteRowModel by a QDataWidgetMapper. Every
// accepted change is stored at once, key by key, as an edit (InventoryEdits) on the undo
// stack (the keys typed into one box one after another are one step); the boxes
// follow the session's notices, so Undo and Redo show in them. Change handlers keep the
// dependent fields consistent and report on the status line (statusRequested). They answer
// the user's edits only (textEdited, activated): showing the row, which sets the controls
// through the mapper without either signal, stores nothing.
class SiteParametersPanel : public QWidget {
    Q_OBJECT
public:
    SiteParametersPanel(InventoryEdits& edits, SessionNotifier& notifier, QWidget* parent = nullptr);
    ~SiteParametersPanel() override;

    // What "Notes..." opens (the notes window, through the plot commands).
    void setNotesOpener(std::function<void()> opener) { openNotes_ = std::move(opener); }

    // The lists offered: species in use (by name) and the slash age classes.
    void setSpeciesChoices(const std::vector<store::SpeciesChoice>& species);
    void setAgeClassChoices(const std::vector<store::AgeClassChoice>& ageClasses);
    // The names of the lookup's coefficient sets, for the list the inventory's set is
    // chosen from.
    void setCoefficientSetChoices(const std::vector<std::string>& names);

    // Shows the row of the open inventory again (empty controls when none is open).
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

    // The row the controls are bound to.
    SiteRowModel* model() const { return model_; }

signals:
    // A status line message: mode 1 information, 2 error, 3 clear, 4 a refused key's error.
    void statusRequested(StatusMode mode, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QLineEdit* addBox(const char* name, const QString& toolTip, bool number = false);
    // Binds a control to its field; a text box stores each accepted key.
    void bind(QWidget* control, store::SiteField field);
    void storeBox(QWidget* control);
    void fillSpeciesList(int n);
    void fillAgeClassList();
    void fillCoefficientSetList();
    void showField(store::SiteField field);

    void onSpeciesPicked(int n);
    void onPercentEdited(int n);
    void onDiameterEdited(int n);
    // A percent or diameter typed without the species chosen: the key is refused.
    bool refusedWithoutSpecies(int n, QLineEdit* box);
    void onDateEntered();
    void onDateLeft();
    void restoreStoredDate();
    void toggleCalendar();
    void onCalendarPicked(const QDate& date);
    void onNotes();

    InventorySession& session_;
    SiteRowModel* model_ = nullptr;
    SiteBoxDelegate* delegate_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
    std::function<void()> openNotes_;
    std::vector<store::SpeciesChoice> speciesChoices_;
    std::vector<store::AgeClassChoice> ageChoices_;
    QList<QWidget*> bound_;                   // every control bound to a field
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
    QComboBox* coefficients_ = nullptr;
    std::vector<std::string> coefficientChoices_;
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
