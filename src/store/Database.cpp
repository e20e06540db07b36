/*
 * Wraps the SQLite C library in move-only Database and Statement objects that turn each failing
 * result code into a DbError carrying the engine's message. Database::open configures each
 * connection (serialized mutex mode, a two-second busy wait, plain result codes, the Stdev
 * aggregate) and reads the header so a non-database is refused at once. prepare hands out
 * Statements that hold the connection's raw handle, so a Statement must not outlive its Database.
 * Transaction brackets work in BEGIN IMMEDIATE and rolls back from its destructor unless commit
 * ran.
 */
#include "Database.h"

#include "TextCase.h"

#include <sqlite3.h>

#include <cmath>
#include <utility>

namespace sorrelby::store {

namespace {

// Welford's running mean and sum of squares: stable for loadings of any size.
struct StdevState {
    // The engine zeroes this block when it first allocates it, so a new group starts at n = 0,
    // mean = 0, m2 = 0 with no constructor.
    std::int64_t n;
    double mean;
    double m2;
};

void stdevStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL inputs are skipped before any allocation, so they neither count toward n nor move the
    // mean.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* s = static_cast<StdevState*>(sqlite3_aggregate_context(ctx, sizeof(StdevState)));
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    ++s->n;
    const double delta = x - s->mean;
    s->mean += delta / static_cast<double>(s->n);
    s->m2 += delta * (x - s->mean);
}

void stdevFinal(sqlite3_context* ctx) {
    // Size 0 asks for the block without allocating it: a group whose step never ran (no rows, or
    // only NULLs) gets null here and yields NULL.
    auto* s = static_cast<StdevState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->n < 2) {
        sqlite3_result_null(ctx);
        return;
    }
    // Sample deviation, dividing by n - 1. For 2 and 4: after 2, mean = 2 and m2 = 0; after 4,
    // delta = 2, mean = 3, m2 = 2 × (4 - 3) = 2; result √(2 / 1) ≈ 1.414.
    sqlite3_result_double(ctx, std::sqrt(s->m2 / static_cast<double>(s->n - 1)));
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(Statement&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), stmt_(std::exchange(o.stmt_, nullptr)),
      lowerNames_(std::move(o.lowerNames_)) {}

// The statement already held is finalized before taking the other's; the other is left with null
// handles so its destructor does nothing.
Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        if (stmt_) sqlite3_finalize(stmt_);
        db_ = std::exchange(o.db_, nullptr);
        stmt_ = std::exchange(o.stmt_, nullptr);
        lowerNames_ = std::move(o.lowerNames_);
    }
    return *this;
}

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::fail(int rc) const {
    throw DbError(rc, sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::int64_t v) {
    if (int rc = sqlite3_bind_int64(stmt_, index, v); rc != SQLITE_OK) fail(rc);
    return *this;
}

Statement& Statement::bind(int index, double v) {
    if (int rc = sqlite3_bind_double(stmt_, index, v); rc != SQLITE_OK) fail(rc);
    return *this;
}

Statement& Statement::bind(int index, std::string_view v) {
    // SQLITE_TRANSIENT makes the engine copy the bytes, so the view need not outlive this call.
    if (int rc = sqlite3_bind_text(stmt_, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (int rc = sqlite3_bind_null(stmt_, index); rc != SQLITE_OK) fail(rc);
    return *this;
}

Statement& Statement::bind(int index, const Value& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // An empty Value binds NULL; every other alternative goes to the overload of its own
            // type.
            if constexpr (std::is_same_v<T, std::monostate>) bindNull(index);
            else bind(index, x);
        },
        v);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail is [[noreturn]], so no return follows; any other code, such as SQLITE_BUSY after the
    // busy wait, throws.
    fail(rc);
}

void Statement::run() {
    while (step()) {
    }
}

// reset's result is ignored: it only repeats the error of the last step, which step has already
// thrown.
void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::columnName(int col) const {
    const char* n = sqlite3_column_name(stmt_, col);
    return n ? n : "";
}

int Statement::findColumn(std::string_view name) const {
    // The lowercased names are gathered on the first lookup and reused; a move carries the cache
    // with the statement.
    if (lowerNames_.empty()) {
        const int n = columnCount();
        lowerNames_.reserve(n);
        for (int i = 0; i < n; ++i) lowerNames_.push_back(AsciiLower(columnName(i)));
    }
    const std::string key = AsciiLower(std::string(name));
    for (std::size_t i = 0; i < lowerNames_.size(); ++i)
        if (lowerNames_[i] == key) return static_cast<int>(i);
    return -1;
}

int Statement::column(std::string_view name) const {
    const int c = findColumn(name);
    if (c < 0) throw DbError(SQLITE_ERROR, "Item not found in this collection: " + std::string(name));
    return c;
}

bool Statement::isNull(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}
std::int64_t Statement::getInt(int col) const {
    return sqlite3_column_int64(stmt_, col);
}
double Statement::getDouble(int col) const {
    return sqlite3_column_double(stmt_, col);
}

std::string Statement::getText(int col) const {
    // The length is read after the text, so the bytes counted are those of the text form, and
    // embedded NUL bytes are kept.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

Value Statement::getValue(int col) const {
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER: return getInt(col);
    case SQLITE_FLOAT: return getDouble(col);
    case SQLITE_NULL: return std::monostate{};
    // Both text and blob columns come back as a string.
    default: return getText(col);
    }
}

std::optional<double> Statement::getOptionalDouble(std::string_view name) const {
    const int c = column(name);
    if (isNull(c)) return std::nullopt;
    return getDouble(c);
}

// ---------------------------------------------------------------- Database

Database Database::open(const std::filesystem::path& file, OpenMode mode) {
    // Serialized mode lets the engine guard the connection when it is used from more than one
    // thread.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    // The object is built before the check so that a handle the engine returns even on failure is
    // closed when the throw unwinds.
    Database db(raw, file);
    if (rc != SQLITE_OK) {
        const std::string msg = raw ? sqlite3_errmsg(raw) : "out of memory";
        throw DbError(rc, msg + ": " + file.string());
    }
    // Extended codes are off so that codes compare with the primary ones, as OpenForReading does
    // with SQLITE_READONLY.
    sqlite3_extended_result_codes(raw, 0);
    // A locked file is retried for up to 2000 ms before SQLITE_BUSY is reported.
    sqlite3_busy_timeout(raw, 2000);
    sqlite3_create_function_v2(raw, "Stdev", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, stdevStep,
                               stdevFinal, nullptr);
    // The engine reads a file lazily; read its header now so that a file that is not a
    // database is refused on open, not at some later statement.
    try {
        db.exec("SELECT count(*) FROM sqlite_master");
    } catch (const DbError& e) {
        throw DbError(e.code(), std::string(e.what()) + ": " + file.string());
    }
    return db;
}

Database OpenForReading(const std::filesystem::path& file) {
    try {
        return Database::open(file, OpenMode::ReadOnly);
    } catch (const DbError& e) {
        // Only a read-only refusal is retried; any other failure propagates unchanged.
        if (e.code() != SQLITE_READONLY) throw;
    }
    return Database::open(file, OpenMode::ReadWrite);
}

Database::Database(Database&& o) noexcept : db_(std::exchange(o.db_, nullptr)), path_(std::move(o.path_)) {}

Database& Database::operator=(Database&& o) noexcept {
    if (this != &o) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(o.db_, nullptr);
        path_ = std::move(o.path_);
    }
    return *this;
}

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

void Database::fail(int rc, std::string_view what) const {
    std::string msg = sqlite3_errmsg(db_);
    if (!what.empty()) msg += " (" + std::string(what) + ")";
    throw DbError(rc, msg);
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed, so the view need not end in a NUL.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    // The engine's message alone: the statement's text is no help to the user who sees it.
    if (rc != SQLITE_OK) fail(rc);
    return Statement(db_, stmt);
}

void Database::exec(std::string_view sql) {
    char* err = nullptr;
    // Copied because sqlite3_exec needs NUL-terminated text.
    const std::string text(sql);
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The engine allocated the message, so it is freed with sqlite3_free; without one, the
        // generic text for the code is used.
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(rc, msg);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
int Database::changes() const {
    return sqlite3_changes(db_);
}

bool Database::tableExists(std::string_view table) {
    // Views count too, and the name matches without regard to case.
    auto st = prepare("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE");
    st.bind(1, table);
    return st.step();
}

std::vector<std::string> Database::columnNames(std::string_view table) {
    // An unknown table yields an empty list rather than an error.
    auto st = prepare("SELECT name FROM pragma_table_info(?)");
    st.bind(1, table);
    std::vector<std::string> names;
    while (st.step()) names.push_back(st.getText(0));
    return names;
}

bool Database::columnExists(std::string_view table, std::string_view column) {
    const std::string key = AsciiLower(std::string(column));
    for (const auto& n : columnNames(table))
        if (AsciiLower(n) == key) return true;
    return false;
}

std::optional<Value> Database::scalar(std::string_view sql) {
    auto st = prepare(sql);
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getValue(0);
}

std::string Database::columnType(int typeCode, int size) {
    switch (typeCode) {
    case YesNo:
    case WholeNumber: return "INTEGER";
    // For example, columnType(Text, 50) gives "TEXT(50) COLLATE NOCASE"; Number and any unlisted
    // code give REAL.
    case Text: return "TEXT(" + std::to_string(size) + ") COLLATE NOCASE";
    default: return "REAL";
    }
}

void Database::appendField(std::string_view table, std::string_view field, int typeCode, int size,
                           std::string_view defaultValue) {
    std::string sql = "ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + quoteIdentifier(field) + " " +
                      columnType(typeCode, size);
    // The default is pasted into the SQL as written, so it must already be a valid literal.
    if (!defaultValue.empty()) sql += " DEFAULT " + std::string(defaultValue);
    exec(sql);
}

void Database::dropField(std::string_view table, std::string_view field) {
    exec("ALTER TABLE " + quoteIdentifier(table) + " DROP COLUMN " + quoteIdentifier(field));
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // Each double quote is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a competing writer makes the constructor throw
    // instead of failing partway through the work.
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
            // Nothing to undo when the engine already rolled back.
        }
    }
}

void Transaction::commit() {
    // If COMMIT throws, done_ stays false and the destructor still tries to roll back.
    db_.exec("COMMIT");
    done_ = true;
}

} // namespace sorrelby::store
