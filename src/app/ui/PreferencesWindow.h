#pragma once
#include "store/SpeciesPreferences.h"

#include <QDialog>
#include <filesystem>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace sorrelby::app {
class Settings;
}

namespace sorrelby::app::ui {

// "Preferences": the organization name new inventories start with (setting Org) and the
// species of the user's area (Use of the lookup database's unlocked species). Both are
// stored when the window closes, by Close, Escape or the close box; a change that cannot be
// stored keeps the window open with the engine's message.
class PreferencesWindow : public QDialog {
    Q_OBJECT
public:
    PreferencesWindow(Settings& settings, std::filesystem::path lookupFile, QWidget* parent = nullptr);

    QLineEdit* organizationBox() const { return org_; }
    QTableWidget* speciesGrid() const { return grid_; }
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool store();
    Settings& settings_;
    std::filesystem::path lookupFile_;
    std::vector<store::SpeciesPreference> species_;
    bool speciesRead_ = false;
    QLineEdit* org_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorrelby::app::ui
