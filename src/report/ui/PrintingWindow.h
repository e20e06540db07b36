#pragma once
#include <QDialog>
#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;

namespace sorrelby::report::ui {

class PrintContext;

// frmPrinting: the small window shown while a report or graphs print, with a blinking
// indicator and Cancel. Cancel sets the printing cancel flag; the printing loop looks at
// it between sheets. Shown without blocking; the printing loop lets its events run.
class PrintingWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintingWindow(PrintContext& context, QWidget* owner = nullptr);

    // Shows the window centred on its owner, gives it the focus, lets it paint and clears
    // the printing cancel flag.
    void start();

    // Shows which report page is printing.
    void setProgress(int page, int pages);

    QPushButton* cancelButton() const { return cmdCancel_; }
    QTimer* blinkTimer() { return &timer1_; }
    bool ledLit() const { return lit_; }

signals:
    void progressChanged(int page, int pages);

private:
    void blink();
    void paintLed();

    PrintContext& context_;
    QLabel* image1_ = nullptr;
    QLabel* lblPrintMsg_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QFrame* shpLED_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QTimer timer1_;
    bool lit_ = true;
};

} // namespace sorrelby::report::ui
