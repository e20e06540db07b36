#pragma once
#include "report/RtfReader.h"

#include <QTextDocument>

namespace sorrelby::report::ui {

struct TextDocumentOptions {
    // Draw a rule under the last line of every page, so page ends show on screen; the
    // printed page has none.
    bool markPageEnds = false;
};

// Fills `doc` (cleared first) with the paragraphs of a rich-text report: one block per
// paragraph, runs with their font, size, bold and underline, a page break before each
// paragraph that starts a page. Empty lines keep the height of their paragraph mark's
// size, so blank lines take the room they take on paper.
void FillTextDocument(QTextDocument& doc, const RtfDocument& rtf, const TextDocumentOptions& options = {});

// The font of a font-table entry: the named face with a fixed-pitch fallback for the
// "modern" family, so a report keeps its columns where Courier New is not installed.
QFont FontFor(const RtfDocument& rtf, int fontIndex);

} // namespace sorrelby::report::ui
