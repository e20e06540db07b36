/*
 * Builds a window around a text browser over one help file, with Back, Contents and Close buttons,
 * and shows that file at a named anchor on request. showContents goes through showSection, which
 * loads the file or a notice in its place and then brings the window forward, so either can be
 * called at any time, on a hidden window too.
 */
#include "HelpWindow.h"

#include "ProgramInfo.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

HelpWindow::HelpWindow(std::filesystem::path helpFile, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(std::move(helpFile)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(ProgramName() + tr(" Help"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* close = new QPushButton(tr("C&lose"), this);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    // Back is enabled only while the browser has a page to go back to; it starts disabled because
    // there is no history before the first page is loaded.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window just as the Close button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
    PlaceOnScreen(this, QSize(760, 640));
}

void HelpWindow::showContents() {
    showSection(QStringLiteral("contents"));
}

void HelpWindow::showSection(const QString& anchor) {
    const QString path = QString::fromStdString(file_.string());
    // The file is looked up on every call, so a help file that appears or goes away while the
    // program runs is noticed the next time.
    if (QFileInfo::exists(path)) {
        browser_->setSource(QUrl::fromLocalFile(path));
        browser_->scrollToAnchor(anchor);
    } else {
        // The path is HTML-escaped because it goes into markup, and shown with the system's own
        // separators.
        browser_->setHtml(tr("<h2>Help is not available</h2><p>The help file <b>%1</b> cannot be found.</p>")
                              .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
    }
    // Together these bring a window that is already open but covered to the front, not only a
    // hidden one.
    show();
    raise();
    activateWindow();
}

} // namespace sorrelby::app::ui
