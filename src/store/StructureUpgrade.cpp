#include "StructureUpgrade.h"

#include "CoefficientSets.h"
#include "FileCopy.h"
#include "LocalTime.h"
#include "Schema.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrelby::store {

namespace {

std::string nowText() {
    return LocalTimeText(std::time(nullptr), "%Y-%m-%dT%H:%M:%S");
}

// Adds the step's fields and states its version; `fill` then sets what the new fields of
// the rows already there hold. One transaction.
void runStep(Database& db, const std::vector<UpgradeField>& fields, const char* version, const char* note,
             const std::vector<RetypedFields>& retyped = {}, const std::function<void()>& fill = {}) {
    Transaction tx(db);
    for (const auto& r : retyped) ChangeFieldTypes(db, r.table, r.fields, Database::Number);
    for (const auto& f : fields) ChangeTableField(db, f.table, "APPEND", f.name, f.typeCode, f.size, f.defaultValue);
    if (fill) fill();
    // The first row only, as the single DBinformation row is defined.
    auto st = db.prepare("UPDATE DBinformation SET TableStructureVersion = ?, DateChanged = ?, Notes = ? "
                         "WHERE rowid = (SELECT min(rowid) FROM DBinformation)");
    st.bindAll(version, nowText(), note).run();
    tx.commit();
}

bool near(double v, double target) {
    return std::fabs(v - target) < 1e-6;
}

// What the engine finds wrong with the file's pages (cut short, overwritten), or nothing.
std::string damageOf(const std::filesystem::path& file) {
    try {
        auto db = OpenForReading(file);
        auto st = db.prepare("PRAGMA quick_check(1)");
        if (st.step() && st.getText(0) != "ok") return st.getText(0);
        return {};
    } catch (const DbError& e) {
        return e.what();
    }
}

std::string damagedMessage(const std::filesystem::path& file, std::string reason) {
    // The engine's reason names the file itself at its end; it is named once, in front.
    if (const auto at = reason.rfind(": " + file.string()); at != std::string::npos) reason.resize(at);
    return std::string(kDatabaseErrorMessage) + "\n" + file.string() +
           " is damaged (cut short or overwritten: " + reason + "); it was left unchanged. Restore it from a copy.";
}

bool upgradable(double version) {
    return near(version, 2.1) || near(version, 2.2) || near(version, 2.3) || near(version, 2.4);
}

} // namespace

double structureVersionNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

bool ChangeTableField(Database& db, const std::string& table, const std::string& action, const std::string& field,
                      int typeCode, int size, const std::string& defaultValue) {
    try {
        if (action == "APPEND") {
            if (db.columnExists(table, field)) return false;
            db.appendField(table, field, typeCode, size, defaultValue);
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

void UpgradeTo22(Database& db) {
    runStep(db, fieldsAddedIn22(), "2.2", "Automatic Update From 2.1");
}
void UpgradeTo23(Database& db) {
    runStep(db, fieldsAddedIn23(), "2.3", "Automatic Update From 2.2");
}
void UpgradeTo24(Database& db) {
    runStep(db, fieldsAddedIn24(), "2.4", "Automatic Update From 2.3", fieldsMadeDecimalIn24());
}
void UpgradeTo25(Database& db, const std::string& coefficientSet) {
    runStep(db, fieldsAddedIn25(), "2.5", "Automatic Update From 2.4", {}, [&db, &coefficientSet] {
        // The stored results were calculated with the coefficients the file is given.
        db.prepare("UPDATE InventoryArea SET CoefficientSet = ?, CalcCoefficientSet = ?")
            .bindAll(coefficientSet, coefficientSet)
            .run();
    });
}

std::string UpgradeCoefficientSet(double fromVersion) {
    return fromVersion < 2.35 ? kBrownGeneralSet : kMeasuredSecantsSet;
}

int ChangeFieldTypes(Database& db, const std::string& table, const std::vector<std::string>& fields, int typeCode) {
    std::string name, sql;
    {
        auto st = db.prepare("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        st.bind(1, table);
        if (!st.step()) return 0;
        name = st.getText(0);
        sql = st.getText(1);
    }
    // The declared type follows the field's name (quoted or not) at the start of its definition.
    const std::string type = Database::columnType(typeCode, 20);
    int changed = 0;
    for (const auto& f : fields) {
        const std::regex re("([(,]\\s*)(\"?)" + f + "\\2\\s+([A-Za-z]+(\\s*\\([^)]*\\))?)", std::regex::icase);
        std::smatch m;
        if (!std::regex_search(sql, m, re)) continue;
        std::string was = m[3].str();
        for (char& c : was) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (was == type) continue;
        sql.replace(static_cast<std::size_t>(m.position(3)), static_cast<std::size_t>(m.length(3)), type);
        ++changed;
    }
    if (changed == 0) return 0;

    // SQLite cannot change a column's declared type, so the rows are set aside, the table is
    // made anew and filled again. Its indexes and triggers go with it and are made again; the
    // key counter keeps its place so no key is ever given twice.
    std::vector<std::string> dependents;
    {
        auto st = db.prepare("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                             "AND sql IS NOT NULL");
        st.bind(1, name);
        while (st.step()) dependents.push_back(st.getText(0));
    }
    std::optional<std::int64_t> counter;
    if (db.tableExists("sqlite_sequence")) {
        auto st = db.prepare("SELECT seq FROM sqlite_sequence WHERE name = ?");
        st.bind(1, name);
        if (st.step()) counter = st.getInt(0);
    }
    const std::string q = quoteIdentifier(name);
    const std::string aside = quoteIdentifier("SorrelbyRetype_" + name);
    db.exec("CREATE TEMP TABLE " + aside + " AS SELECT * FROM main." + q);
    db.exec("DROP TABLE main." + q);
    db.exec(sql);
    db.exec("INSERT INTO main." + q + " SELECT * FROM temp." + aside);
    db.exec("DROP TABLE temp." + aside);
    for (const auto& d : dependents) db.exec(d);
    if (counter) {
        auto st = db.prepare("DELETE FROM sqlite_sequence WHERE name = ?");
        st.bind(1, name).run();
        auto ins = db.prepare("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
        ins.bindAll(name, *counter).run();
    }
    return changed;
}

std::string StructureVersionText(Database& db) {
    auto st = db.prepare("SELECT TableStructureVersion FROM DBinformation");
    if (st.step() && !st.isNull(0)) return st.getText(0);
    return {};
}

bool UpgradeStructure(Database& db) {
    const double version = structureVersionNumber(StructureVersionText(db));
    if (near(version, 2.5)) return false;
    if (!upgradable(version)) throw DbError(SQLITE_MISMATCH, kUnsupportedStructureMessage);
    if (near(version, 2.1)) UpgradeTo22(db);
    if (version < 2.25) UpgradeTo23(db);
    if (version < 2.35) UpgradeTo24(db);
    UpgradeTo25(db, UpgradeCoefficientSet(version));
    return true;
}

StructureCheck CheckStructure(const std::filesystem::path& file) {
    StructureCheck result;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Only a file that is not there starts a new inventory; a link loop or a folder
        // that may not be searched is a refusal that says so.
        if (errno == ENOENT) {
            result.outcome = StructureCheck::Missing;
            result.message = kDatabaseErrorMessage;
        } else {
            result.outcome = StructureCheck::Refused;
            result.message = std::string(kDatabaseErrorMessage) + "\n" + file.string() + " cannot be opened: " +
                             (errno == ELOOP ? "its symbolic links form a loop" : std::strerror(errno)) + ".";
        }
        return result;
    }
    // A named pipe or a device would hang or stream forever when read as a database.
    if (const std::string kind = nonRegularKind(file); !kind.empty()) {
        result.outcome = StructureCheck::Refused;
        result.message = file.string() + " is " + kind + ", not an inventory file; nothing was read or written.";
        return result;
    }
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES) {
        result.outcome = StructureCheck::Refused;
        result.message = std::string(kDatabaseErrorMessage) + "\n" + file.string() +
                         ": permission denied; you may not read this file.";
        return result;
    }
    try {
        // Nothing is written here: the upgrade runs on the working copy.
        std::string versionText;
        {
            auto db = OpenForReading(file);
            if (!db.tableExists("DBinformation") || !db.tableExists("InventoryArea") || !db.tableExists("Plot")) {
                result.outcome = StructureCheck::Refused;
                result.message = std::string(kDatabaseErrorMessage) + "\n" + file.string() +
                                 " is not an inventory file; it was left unchanged.";
                return result;
            }
            versionText = StructureVersionText(db);
        }
        const double version = structureVersionNumber(versionText);
        if (near(version, 2.5)) return result;
        if (!upgradable(version)) {
            result.outcome = StructureCheck::Refused;
            // A damaged file may show any version, or none: the damage is the cause to tell.
            if (const std::string damage = damageOf(file); !damage.empty()) {
                result.message = damagedMessage(file, damage);
                return result;
            }
            result.message = std::string(kUnsupportedStructureMessage) + "\n" + file.string() +
                             " states structure version \"" + versionText + "\".";
            return result;
        }
        result.outcome = StructureCheck::Older;
    } catch (const DbError& e) {
        result.outcome = StructureCheck::Refused;
        result.message = e.code() == SQLITE_CORRUPT || e.code() == SQLITE_NOTADB
                             ? damagedMessage(file, e.what())
                             : std::string(kDatabaseErrorMessage) + "\n" + e.what();
    } catch (const std::exception& e) {
        result.outcome = StructureCheck::Refused;
        result.message = std::string(kDatabaseErrorMessage) + "\n" + e.what();
    }
    return result;
}

} // namespace sorrelby::store
