// Any bytes as an inventory file: opened, upgraded, validated, calculated and saved as the
// program does. Refusals and errors are fine; crashes, hangs and sanitizer reports are not.
#include "calc/CalculateInventory.h"
#include "calc/Validation.h"
#include "store/FileCopy.h"
#include "store/InventoryRecords.h"
#include "store/WorkingCopy.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

fs::path Folder() {
    static const fs::path folder = [] {
        std::string t = (fs::temp_directory_path() / "sorrelby-fuzz-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        for (const char* f : {"MasterInv.Mdb", "LUInvent.mdb"})
            fs::copy_file(fs::path(SORRELBY_BUILD_PROGRAM_DIR) / f, fs::path(t) / f);
        return fs::path(t);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path home = Folder();
    const fs::path file = home / "input.spi";
    store::removeDatabaseSideFiles(file);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    store::WorkingCopy work{store::ProgramFiles{home}};
    try {
        if (!work.open(file).ok) return 0;
        for (auto kind : {store::InventoryKind::PlanarIntercept, store::InventoryKind::PhotoSeries}) {
            const std::string problems = calc::ValidateInventory(calc::ReadValidationInput(work.db(), kind));
            if (problems.empty() && calc::CalculateInventory(work.db(), home / "LUInvent.mdb", kind).ok)
                store::ReadSiteResults(work.db());
        }
        work.save(home / "saved.spi");
    } catch (const std::exception&) {
        // A refusal with a message is a correct answer to a bad file.
    }
    return 0;
}
