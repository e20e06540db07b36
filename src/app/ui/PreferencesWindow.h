#pragma once
#include "store/SpeciesPreferences.h"

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace sorrelby::app {
class Settings;
}

namespace sorrelby::app::ui {

// "Preferences": the organization name new inventories start with (setting Org), the
// species of the user's area (Use of the lookup database's unlocked species) and the
// coefficient set new inventories are calculated with (setting CoefficientSet). They are
// stored when the window closes, by Close, Escape or the close box; a change that cannot be
// stored keeps the window open with the engine's message. The lookup's coefficient sets are
// listed with their descriptions and sources; the user's own are imported from a CSV file,
// exported and removed here at once (a set the open inventory names is not removed).
class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    // `openSet` tells the set the open inventory names (empty when none is open).
    PreferencesWindow(Settings& settings, std::filesystem::path lookupFile, QWidget* parent = nullptr,
                      std::function<std::string()> openSet = {});

    QLineEdit* organizationBox() const { return org_; }
    QTableWidget* speciesGrid() const { return grid_; }
    QComboBox* defaultSetList() const { return defaultSet_; }
    QListWidget* setList() const { return sets_; }
    QTextBrowser* setAbout() const { return about_; }
    void done(int result) override;

    // The set commands, given what the file dialogs would ask; each shows its outcome in
    // the window. Import installs `csv` under `name`, replacing a set of the user's of
    // that name when `replace`.
    bool importSet(const std::filesystem::path& csv, const std::string& name, bool replace);
    bool exportSet(const std::string& name, const std::filesystem::path& csv);
    bool removeSet(const std::string& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool store();
    void readSets();
    void showSet();
    void showProblem(const QString& text);
    void onImport();
    void onExport();
    void onRemove();
    Settings& settings_;
    std::filesystem::path lookupFile_;
    std::vector<store::SpeciesPreference> species_;
    bool speciesRead_ = false;
    QLineEdit* org_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* problem_ = nullptr;
    std::function<std::string()> openSet_;
    QComboBox* defaultSet_ = nullptr;
    QListWidget* sets_ = nullptr;
    QTextBrowser* about_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};

} // namespace sorrelby::app::ui
