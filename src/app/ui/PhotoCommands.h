#pragma once
#include "photo/ui/PhotoWindowContext.h"

#include <QObject>

class QWidget;

namespace sorrelby::app::ui {

struct ProgramState;
class MainWindow;

// The photo windows as the main window offers them: the selection window for the current
// plot of a photo series inventory (the photo column's cell button, a double click in the
// plot grid, or F4 there) and the browse-only window ("Browse Photo Series").
class PhotoCommands : public QObject {
    Q_OBJECT
public:
    PhotoCommands(MainWindow& window, ProgramState& state);

    // Opens the selection window for a plot; afterwards the plot grid shows what it holds.
    void selectPhotos(qint64 plotId);
    // Opens the browse-only window, modally over `parent`.
    void browse(QWidget* parent);

    photo::ui::PhotoWindowContext& context() { return context_; }

signals:
    // A selection window was opened (tests reach it here before it runs).
    void selectionWindowOpened(QWidget* window);
    void browseWindowOpened(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool photoSeriesOpen() const;
    MainWindow& window_;
    ProgramState& state_;
    photo::ui::PhotoWindowContext context_;
    bool detailsShown_ = true;
};

} // namespace sorrelby::app::ui
