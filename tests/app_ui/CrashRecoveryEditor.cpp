// A window program for the crash recovery test to kill: over the program folder it is given
// it claims the working copy as the program does, opens the planar intercept inventory in
// the main window, edits it through the widgets (the site name, two plots' cells, Add Plot),
// writes the working copy's tables to DUMP, prints "edited" and waits to be killed.
// Usage: CrashRecoveryEditor HOME INVENTORY DUMP
#include "TableDump.h"
#include "TestFolder.h"
#include "UiTestSupport.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/FileCommands.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/SiteParametersPanel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <iostream>

using namespace sorrelby;
namespace fs = std::filesystem;

namespace {

void typeKeys(const QString& text) {
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void typeIntoCell(app::ui::EntryGridView* view, int row, store::PlotField field, const QString& text) {
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(view->model()->index(row, store::FieldPosition(field)));
    typeKeys(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

int fail(const char* why) {
    std::cerr << "CrashRecoveryEditor: " << why << std::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 4) return fail("usage: CrashRecoveryEditor HOME INVENTORY DUMP");
    const fs::path home = argv[1];
    app::IniSettings settings(home / "Fenwright.ini");
    app::ui::ProgramState state(home, settings);
    if (!state.session.unsavedWork().claim()) return fail("the working copy is claimed");
    test::ScriptedFileDialogs files;
    test::ScriptedAsker asker;
    app::ui::MainWindow window(state, {files, asker});
    state.values.InventoryKind = store::InventoryKind::PlanarIntercept;
    state.values.CurrentFile = argv[2];
    if (!window.fileCommands().OpenInventory()) return fail("the inventory did not open");
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) return fail("the window never became active");

    auto* name = window.entryTab()->siteParametersArea()->findChild<QLineEdit*>(QStringLiteral("txtAreaLocation"));
    name->setFocus(Qt::TabFocusReason);
    name->end(false);
    typeKeys(QStringLiteral(" east"));
    app::ui::EntryGridView* plots = window.entryTab()->plotView();
    typeIntoCell(plots, 0, store::PlotField::TrnsSlope, QStringLiteral("45"));
    typeIntoCell(plots, 2, store::PlotField::DuffDepth1, QStringLiteral("3"));
    window.action(QStringLiteral("Add Plot"))->trigger();

    auto db = store::Database::open(state.values.files.workFile(), store::OpenMode::ReadOnly);
    test::WriteFile(argv[3], test::DumpInventoryTables(db));
    std::cout << "edited" << std::endl;
    return application.exec();
}
