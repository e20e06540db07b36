/*
 * A frameless, stay-on-top splash window showing the icon, the program title, the long name and
 * the release. start() sizes, places and focuses it, then starts a single-shot timer. The timer
 * expiring, a key press or a mouse click all lead to end(), which runs once and emits one of the
 * two signals.
 */
#include "SplashWindow.h"

#include "ProgramInfo.h"
#include "ProgramTitle.h"
#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing must not delete the window: end() still emits its signal after close().
    setAttribute(Qt::WA_DeleteOnClose, false);
    // StrongFocus, together with setFocus in start(), lets key presses reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(QStringLiteral(":/icons/sorrelby.svg")).pixmap(96, 96));
    auto* name = new ProgramTitle(34, this);
    auto* longName = new QLabel(ProgramLongName(), this);
    longName->setObjectName(QStringLiteral("lblLongName"));
    QFont f = longName->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    longName->setFont(f);
    auto* release = new QLabel(QStringLiteral("Release ") + VersionText(), this);
    release->setObjectName(QStringLiteral("lblVersion"));

    auto* text = new QVBoxLayout;
    text->addStretch(1);
    text->addWidget(name);
    text->addWidget(longName);
    text->addSpacing(18);
    text->addWidget(release);
    text->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(32, 28, 40, 28);
    layout->addWidget(picture, 0, Qt::AlignVCenter);
    layout->addSpacing(24);
    layout->addLayout(text, 1);
    // The labels let clicks pass through, so a click on any text still reaches the window's
    // mousePressEvent.
    for (QLabel* l : findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);

    timer_.setSingleShot(true);
    timer_.setInterval(kShowMilliseconds);
    connect(&timer_, &QTimer::timeout, this, [this] { end(false); });
}

void SplashWindow::start() {
    adjustSize();
    PlaceOnScreen(this, size());
    show();
    raise();
    activateWindow();
    setFocus();
    timer_.start();
}

void SplashWindow::end(bool byClick) {
    // This guard stops the timer firing after a click, or a second key press, from emitting a
    // second signal.
    if (ended_) return;
    ended_ = true;
    timer_.stop();
    close();
    if (byClick) emit endedByClick();
    else emit endedByTimeOrKey();
}

void SplashWindow::keyPressEvent(QKeyEvent*) {
    end(false);
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    end(true);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(QPen(palette().color(QPalette::Dark), 2));
    // The 2-pixel pen, drawn on a rectangle inset by one pixel, keeps the whole border inside the
    // window.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace sorrelby::app::ui
