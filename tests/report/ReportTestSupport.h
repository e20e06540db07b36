#pragma once
#include "TestFolder.h"
#include "store/Database.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sorrelby::test {

// A new inventory file (a copy of the build's template) in `folder`, with `sql` run on it.
std::filesystem::path MakeInventory(const TestFolder& folder, const std::string& name, const std::string& sql);

// A golden report: the file holds LF line ends for reading; every report line ends CR LF.
std::string ReadGolden(const std::string& name);

// What is wrong with a report file as rich text, or an empty text: plain ASCII apart from
// CR, LF and form feeds; every line ended by CR LF; groups balanced; and every page, split
// at the form feeds as printing splits it (later pages behind the document head, each
// closed with "\par }"), a complete document of its own.
std::string RichTextProblems(const std::string& report, const std::string& documentHead);

// The report's pages as printing splits them (the closing line after the last form feed
// is left out).
std::vector<std::string> SplitPages(const std::string& report);

// Number of report lines in `text` whose visible text (after the line prefix and the size
// code) starts with `start`.
int CountLinesStartingWith(const std::string& text, const std::string& start);

} // namespace sorrelby::test
