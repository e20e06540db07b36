// Any bytes as a book folder's photos.csv: parsed, its shape checked, then read with the
// book folder as the book manager reads it before an install.
#include "photo/BookInstaller.h"
#include "photo/CsvTable.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One book folder for the whole run, with a fixed book.csv and an image the rows may name.
fs::path BookFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "book-csv-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const fs::path f = pattern;
        std::ofstream(f / "book.csv") << "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n"
                                         "TB-1,\"A book, fuzzed\",9,20,0\n";
        std::ofstream(f / "1a.jpg") << "image";
        return f;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto table = sorrelby::photo::ParseCsv(text);
    (void)table.shapeProblems();
    const fs::path folder = BookFolder();
    {
        std::ofstream out(folder / "photos.csv", std::ios::binary | std::ios::trunc);
        out << text;
    }
    const auto check = sorrelby::photo::ReadBookFolder(folder);
    (void)check.ok();
    return 0;
}
