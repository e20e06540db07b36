#include "StructureUpgrade.h"

#include "FileCopy.h"
#include "Schema.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace sorrelby::store {

namespace {

std::string nowText() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

void runStep(Database& db, const std::vector<UpgradeField>& fields, const char* version, const char* note) {
    Transaction tx(db);
    for (const auto& f : fields) ChangeTableField(db, f.table, "APPEND", f.name, f.typeCode, f.size);
    // The first row only, as the single DBinformation row is defined.
    auto st = db.prepare("UPDATE DBinformation SET TableStructureVersion = ?, DateChanged = ?, Notes = ? "
                         "WHERE rowid = (SELECT min(rowid) FROM DBinformation)");
    st.bindAll(version, nowText(), note).run();
    tx.commit();
}

bool near(double v, double target) { return std::fabs(v - target) < 1e-6; }

// Opens read-only, unless a hot journal left by a killed writer is in the way: only a
// writer may roll it back, and reading the file without doing so would see half a change.
Database openForReading(const std::filesystem::path& file) {
    try {
        return Database::open(file, OpenMode::ReadOnly);
    } catch (const DbError& e) {
        if (e.code() != SQLITE_READONLY) throw;
    }
    return Database::open(file, OpenMode::ReadWrite);
}

} // namespace

double structureVersionNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

bool ChangeTableField(Database& db, const std::string& table, const std::string& action,
                      const std::string& field, int typeCode, int size) {
    try {
        if (action == "APPEND") {
            if (db.columnExists(table, field)) return false;
            db.appendField(table, field, typeCode, size);
        } else if (action == "DELETE") {
            if (!db.columnExists(table, field)) return false;
            db.dropField(table, field);
        } else {
            return false;
        }
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void UpgradeTo22(Database& db) { runStep(db, fieldsAddedIn22(), "2.2", "Automatic Update From 2.1"); }
void UpgradeTo23(Database& db) { runStep(db, fieldsAddedIn23(), "2.3", "Automatic Update From 2.2"); }

StructureCheck CheckStructure(const std::filesystem::path& file) {
    StructureCheck result;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        result.outcome = StructureCheck::Missing;
        result.message = kDatabaseErrorMessage;
        return result;
    }
    // A named pipe or a device would hang or stream forever when read as a database.
    if (const std::string kind = nonRegularKind(file); !kind.empty()) {
        result.outcome = StructureCheck::Refused;
        result.message = file.string() + " is " + kind + ", not an inventory file; nothing was read or written.";
        return result;
    }
    try {
        // Read only first: a file that turns out not to be an inventory is never opened for writing.
        std::string versionText;
        {
            auto db = openForReading(file);
            if (!db.tableExists("DBinformation") || !db.tableExists("InventoryArea") || !db.tableExists("Plot")) {
                result.outcome = StructureCheck::Refused;
                result.message = std::string(kDatabaseErrorMessage) + "\n" + file.string() +
                                 " is not an inventory file; it was left unchanged.";
                return result;
            }
            auto st = db.prepare("SELECT TableStructureVersion FROM DBinformation");
            if (st.step() && !st.isNull(0)) versionText = st.getText(0);
        }
        const double version = structureVersionNumber(versionText);
        if (near(version, 2.3)) return result;
        if (!near(version, 2.1) && !near(version, 2.2)) {
            result.outcome = StructureCheck::Refused;
            result.message = kUnsupportedStructureMessage;
            return result;
        }
        auto db = Database::open(file, OpenMode::ReadWrite);
        if (near(version, 2.1)) UpgradeTo22(db);
        UpgradeTo23(db);
        result.outcome = StructureCheck::Upgraded;
        result.status = kStructureUpdatedStatus;
    } catch (const std::exception& e) {
        // Each step runs in its own transaction, so what could not be upgraded is unchanged.
        result.outcome = StructureCheck::Refused;
        result.message = std::string(kDatabaseErrorMessage) + "\n" + e.what();
    }
    return result;
}

} // namespace sorrelby::store
