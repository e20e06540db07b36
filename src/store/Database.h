#pragma once
#include "DbError.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sorrelby::store {

// One field value as the engine holds it: NULL, whole number, number or text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

class Database;

// A prepared statement. Move-only; finalized by its destructor. Parameters are bound by
// 1-based position; result columns are found by name without regard to letter case.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t v);
    Statement& bind(int index, int v) { return bind(index, static_cast<std::int64_t>(v)); }
    Statement& bind(int index, double v);
    Statement& bind(int index, std::string_view v);
    Statement& bind(int index, const char* v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const std::string& v) { return bind(index, std::string_view(v)); }
    Statement& bind(int index, const Value& v);
    Statement& bindNull(int index);
    template <typename... Args> Statement& bindAll(const Args&... args) {
        int i = 0;
        (bind(++i, args), ...);
        return *this;
    }

    // Advances to the next row; false at the end of the set (the statement then is done).
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Clears bindings and rewinds, ready to run again with new values.
    void reset();

    int columnCount() const;
    std::string columnName(int col) const;
    // Column position of a result name, ignoring case; -1 when absent.
    int findColumn(std::string_view name) const;
    int column(std::string_view name) const; // throws DbError when absent

    bool isNull(int col) const;
    std::int64_t getInt(int col) const;
    double getDouble(int col) const;
    std::string getText(int col) const;
    Value getValue(int col) const;

    bool isNull(std::string_view name) const { return isNull(column(name)); }
    std::int64_t getInt(std::string_view name) const { return getInt(column(name)); }
    double getDouble(std::string_view name) const { return getDouble(column(name)); }
    std::string getText(std::string_view name) const { return getText(column(name)); }
    Value getValue(std::string_view name) const { return getValue(column(name)); }
    // NULL read as nothing, so callers choose what an empty field means.
    std::optional<double> getOptionalDouble(std::string_view name) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    [[noreturn]] void fail(int rc) const;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    mutable std::vector<std::string> lowerNames_;
};

enum class OpenMode { ReadWrite, ReadOnly, Create };

// One connection to a database file. Move-only; closed by its destructor. Every connection
// has the aggregate Stdev registered (sample standard deviation; NULL under two values).
class Database {
public:
    static Database open(const std::filesystem::path& file, OpenMode mode = OpenMode::ReadWrite);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const std::filesystem::path& path() const { return path_; }
    Statement prepare(std::string_view sql);
    // Runs one or more statements without parameters.
    void exec(std::string_view sql);
    // Inserts and returns the counter the engine assigned.
    std::int64_t lastInsertId() const;
    int changes() const;

    bool tableExists(std::string_view table);
    bool columnExists(std::string_view table, std::string_view column);
    std::vector<std::string> columnNames(std::string_view table);
    // First column of the first row, or nothing for an empty set or a NULL.
    std::optional<Value> scalar(std::string_view sql);

    // Field types of ChangeTableField: 1 yes/no, 4 whole number, 7 number (decimals), 10 text
    // (size = characters).
    enum FieldType { YesNo = 1, WholeNumber = 4, Number = 7, Text = 10 };
    // The declared column type of a field type; the text size is kept in it.
    static std::string columnType(int typeCode, int size);
    // Adds a field to a table. `defaultValue` (an SQL literal) is what existing rows and
    // rows inserted without the field hold; empty means NULL.
    void appendField(std::string_view table, std::string_view field, int typeCode, int size,
                     std::string_view defaultValue = {});
    void dropField(std::string_view table, std::string_view field);

    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(int rc, std::string_view what = {}) const;

private:
    Database(sqlite3* db, std::filesystem::path p) : db_(db), path_(std::move(p)) {}
    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

// Scope guard: begins on construction, rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

// Opens `file` read-only, unless a hot journal left by a killed writer is in the way: only a
// writer may roll it back, and reading the file without doing so would see half a change.
// Throws DbError.
Database OpenForReading(const std::filesystem::path& file);

// Quotes an identifier for SQL text (identifiers cannot be bound as parameters).
std::string quoteIdentifier(std::string_view name);

} // namespace sorrelby::store
