/*
 * Shows a frameless, non-modal progress window while printing, with a drawn printer, a message, a
 * page line, a blinking square and Cancel. start shows the window and clears the cancel flag in
 * the shared PrintContext. setProgress updates the page line and re-emits the numbers. The 100 ms
 * timer toggles lit_, and paintLed recolours the square. Cancel only sets the flag in the context;
 * the printing code reads it.
 */
#include "PrintingWindow.h"

#include "PrintContext.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace sorrelby::report::ui {

namespace {

// A small printer drawing for the window's picture.
QPixmap PrinterPicture() {
    // Drawn on a transparent 40 by 40 pixmap, so only the printer shape shows against the window.
    QPixmap pix(40, 40);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 3, 18, 14)); // paper going in
    p.setBrush(QColor(160, 160, 165));
    p.drawRoundedRect(QRectF(3, 14, 34, 16), 3, 3); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 25, 20, 12)); // paper coming out
    p.drawLine(QPointF(13, 29), QPointF(27, 29));
    p.drawLine(QPointF(13, 33), QPointF(24, 33));
    return pix;
}

} // namespace

PrintingWindow::PrintingWindow(PrintContext& context, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), context_(context) {
    setObjectName("frmPrinting");
    setModal(false);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    image1_ = new QLabel(frame);
    image1_->setObjectName("Image1");
    image1_->setPixmap(PrinterPicture());
    lblPrintMsg_ = new QLabel(tr("Printing ..."), frame);
    lblPrintMsg_->setObjectName("lblPrintMsg");
    shpLED_ = new QFrame(frame);
    shpLED_->setObjectName("shpLED");
    shpLED_->setFixedSize(14, 14);
    shpLED_->setFrameShape(QFrame::Box);
    // The square's colour is the Window role of its palette, which is painted only with auto-fill
    // on.
    shpLED_->setAutoFillBackground(true);
    cmdCancel_ = new QPushButton(tr("Cancel"), frame);
    cmdCancel_->setObjectName("cmdCancel");

    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(image1_);
    auto* middle = new QVBoxLayout;
    auto* msgRow = new QHBoxLayout;
    msgRow->addWidget(shpLED_);
    msgRow->addWidget(lblPrintMsg_);
    msgRow->addStretch();
    middle->addLayout(msgRow);
    lblPage_ = new QLabel(frame);
    lblPage_->setObjectName("lblPage");
    middle->addWidget(lblPage_);
    row->addLayout(middle, 1);
    row->addWidget(cmdCancel_);

    // Paints the first, lit state before the timer first fires.
    paintLed();
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, &PrintingWindow::blink);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { context_.requestCancel(); });
}

void PrintingWindow::start() {
    timer1_.start();
    // The size is settled before centring, because the centre is taken from rect().
    adjustSize();
    // Centres on the owner's top-level window, else on the screen's free area; with neither, the
    // area is invalid and the window is not moved.
    QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                : (screen() ? screen()->availableGeometry() : QRect());
    if (area.isValid()) move(area.center() - rect().center());
    show();
    raise();
    activateWindow();
    cmdCancel_->setFocus();
    // Lets the window paint before printing keeps the event loop busy. The flag is cleared only
    // afterwards, so a cancel left from an earlier run, or one handled here, does not stop the
    // printout about to start.
    QApplication::processEvents();
    context_.clearCancel();
}

void PrintingWindow::setProgress(int page, int pages) {
    lblPage_->setText(tr("Page %1 of %2").arg(page).arg(pages));
    emit progressChanged(page, pages);
}

void PrintingWindow::blink() {
    lit_ = !lit_;
    paintLed();
}

void PrintingWindow::paintLed() {
    QPalette pal = shpLED_->palette();
    pal.setColor(QPalette::Window, lit_ ? QColor(0, 192, 0) : QColor(Qt::white));
    shpLED_->setPalette(pal);
}

} // namespace sorrelby::report::ui
