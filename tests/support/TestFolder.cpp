/*
 * Creates and removes temporary folders for tests, seeds a program folder from the build output,
 * and reads or writes whole files as raw bytes.
 */
#include "TestFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sorrelby::test {

TestFolder::TestFolder() {
    std::string tmpl = (fs::temp_directory_path() / "sorrelby-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer from data().
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TestFolder::~TestFolder() {
    std::error_code ec;
    // Owner permissions are added back first, in case a test made the folder unwritable. The
    // error_code overloads keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path BuildProgramFolder() {
    return SORRELBY_BUILD_PROGRAM_DIR;
}

TestProgramFolder::TestProgramFolder() {
    // copy_file throws if any of these five files is missing from the build folder.
    for (const char* f : {"MasterInv.Mdb", "LUInvent.mdb", "photo.mdb", "PIExample.spi", "PSExample.sps"})
        fs::copy_file(BuildProgramFolder() / f, path() / f);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& file, const std::string& content) {
    // trunc replaces any earlier content, in binary mode so bytes are written unchanged.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

} // namespace sorrelby::test
