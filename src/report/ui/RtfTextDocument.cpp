#include "RtfTextDocument.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBlock>

#include <QTextCursor>
#include <algorithm>

namespace sorrelby::report::ui {

QFont FontFor(const RtfDocument& rtf, int fontIndex) {
    QFont font;
    const RtfFont* f = rtf.font(fontIndex);
    if (!f) f = rtf.font(rtf.defaultFont);
    if (f && !f->name.empty()) font.setFamily(QString::fromStdString(f->name));
    const std::string family = f ? f->family : std::string();
    if (family == "modern") {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (family == "roman") {
        font.setStyleHint(QFont::Serif);
    } else if (family == "swiss") {
        font.setStyleHint(QFont::SansSerif);
    }
    font.setKerning(false);
    return font;
}

namespace {

QTextCharFormat CharFormat(const RtfDocument& rtf, int font, int sizeHalfPoints, bool bold, bool underline) {
    QTextCharFormat format;
    QFont f = FontFor(rtf, font);
    f.setPointSizeF(sizeHalfPoints > 0 ? sizeHalfPoints / 2.0 : 12.0);
    f.setBold(bold);
    f.setUnderline(underline);
    format.setFont(f, QTextCharFormat::FontPropertiesAll);
    return format;
}

// Rich-text line breaks and tabs as the text document holds them.
QString RunText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    return s;
}

} // namespace

void FillTextDocument(QTextDocument& doc, const RtfDocument& rtf, const TextDocumentOptions& options) {
    // Lines are spaced at their type size (9-point lines 1/8 inch apart), the pitch the
    // report writer counts its pages in; fonts' own spacing would push a full page past
    // the sheet. The text layout takes fixed heights in screen pixels and scales them to
    // its device (a printer) itself.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96.0;
    doc.clear();
    doc.setDocumentMargin(0);
    doc.setDefaultFont(CharFormat(rtf, rtf.defaultFont, 24, false, false).font());
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    const auto& paragraphs = rtf.paragraphs;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const RtfParagraph& p = paragraphs[i];
        QTextBlockFormat block;
        block.setTopMargin(0);
        block.setBottomMargin(0);
        if (p.pageBreakBefore) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        int largest = p.markSizeHalfPoints;
        for (const RtfRun& run : p.runs) largest = std::max(largest, run.sizeHalfPoints);
        block.setLineHeight(largest / 2.0 / 72.0 * dpi, QTextBlockFormat::FixedHeight);
        bool lastOfPage = i + 1 < paragraphs.size() && paragraphs[i + 1].pageBreakBefore;
        if (options.markPageEnds && lastOfPage)
            block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                              QTextLength(QTextLength::PercentageLength, 100));
        QTextCharFormat mark = CharFormat(rtf, p.markFont, p.markSizeHalfPoints, false, false);
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const RtfRun& run : p.runs)
            cursor.insertText(RunText(run.text),
                              CharFormat(rtf, run.font, run.sizeHalfPoints, run.bold, run.underline));
    }
    cursor.endEditBlock();
}

} // namespace sorrelby::report::ui
