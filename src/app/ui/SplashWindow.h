#pragma once
#include <QTimer>
#include <QWidget>

namespace sorrelby::app::ui {

// The window shown while the program starts: its name, long name and release. It ends
// after 4000 ms or at a key press (the program then starts with its command line), or at
// a mouse click (the entrance window is shown at once).
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 4000;
    explicit SplashWindow(QWidget* parent = nullptr);
    // Shows the window and starts its timer.
    void start();
    QTimer& timer() { return timer_; }

signals:
    void endedByTimeOrKey();
    void endedByClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void end(bool byClick);
    QTimer timer_;
    bool ended_ = false;
};

} // namespace sorrelby::app::ui
