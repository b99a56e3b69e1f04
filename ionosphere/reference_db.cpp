#include "ionosphere/reference_db.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "common/derived_file_cache.h"
#include "common/guarded_files.h"

namespace zorvanta {

namespace {
// The tables are a few hundred kB.
constexpr long long kMaxDatabaseBytes = 64 << 20;
// The layout of the tables' bytes below; another layout is another key.
constexpr const char* kCacheKey = "tables 1";

void putCount(std::string& out, std::uint32_t n) {
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}
void putText(std::string& out, const std::string& text) {
    putCount(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the bytes back, each step checked against what is left.
struct BytesReader {
    std::string_view rest;
    bool ok = true;
    std::uint32_t count() {
        std::uint32_t n = 0;
        if (rest.size() < sizeof n) return ok = false, 0;
        std::memcpy(&n, rest.data(), sizeof n);
        rest.remove_prefix(sizeof n);
        return n;
    }
    std::string text() {
        const std::uint32_t n = count();
        if (!ok || rest.size() < n) return ok = false, std::string();
        std::string t(rest.substr(0, n));
        rest.remove_prefix(n);
        return t;
    }
    std::optional<double> value() {
        if (rest.size() < 1 + sizeof(double)) return ok = false, std::nullopt;
        const bool present = rest[0] != 0;
        double v;
        std::memcpy(&v, rest.data() + 1, sizeof v);
        rest.remove_prefix(1 + sizeof v);
        return present ? std::optional<double>(v) : std::nullopt;
    }
};
// SQLite is loaded the first time the tables are read from the database, not
// at the start of every program that may need them: a command nearly always
// finds the tables in its cache, and the shared library, bound whole at load
// (BIND_NOW), costs some 1,600 symbol lookups, a good share of a whole
// command's few milliseconds. The package depends on it all the same.
struct SqliteCalls {
    decltype(&sqlite3_open_v2) open_v2 = nullptr;
    decltype(&sqlite3_close) close = nullptr;
    decltype(&sqlite3_errmsg) errmsg = nullptr;
    decltype(&sqlite3_prepare_v2) prepare_v2 = nullptr;
    decltype(&sqlite3_step) step = nullptr;
    decltype(&sqlite3_finalize) finalize = nullptr;
    decltype(&sqlite3_column_count) column_count = nullptr;
    decltype(&sqlite3_column_name) column_name = nullptr;
    decltype(&sqlite3_column_int) column_int = nullptr;
    decltype(&sqlite3_column_text) column_text = nullptr;
    decltype(&sqlite3_column_type) column_type = nullptr;
    decltype(&sqlite3_column_double) column_double = nullptr;
    std::string failure;  // why the library could not be loaded, or ""
};

SqliteCalls loadSqlite() {
    SqliteCalls calls;
    // Kept loaded for the life of the process: statements may be read by
    // several databases in turn, and unloading gains nothing.
    void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        calls.failure = std::string("библиотека SQLite не загружена: ") + (why ? why : "");
        return calls;
    }
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(library, name));
        if (!slot && calls.failure.empty())
            calls.failure = std::string("в библиотеке SQLite нет функции ") + name;
    };
    bind(calls.open_v2, "sqlite3_open_v2");
    bind(calls.close, "sqlite3_close");
    bind(calls.errmsg, "sqlite3_errmsg");
    bind(calls.prepare_v2, "sqlite3_prepare_v2");
    bind(calls.step, "sqlite3_step");
    bind(calls.finalize, "sqlite3_finalize");
    bind(calls.column_count, "sqlite3_column_count");
    bind(calls.column_name, "sqlite3_column_name");
    bind(calls.column_int, "sqlite3_column_int");
    bind(calls.column_text, "sqlite3_column_text");
    bind(calls.column_type, "sqlite3_column_type");
    bind(calls.column_double, "sqlite3_column_double");
    return calls;
}

// The library's calls, loaded once per process (thread-safe: a static).
const SqliteCalls& sqlite() {
    static const SqliteCalls calls = loadSqlite();
    return calls;
}
}  // namespace

ReferenceDatabase::ReferenceDatabase(const std::string& path, const std::string& cacheFolder) {
    // The tables as the last process read them, while the file is the same.
    const DerivedFileCache cache(cacheFolder);
    const auto stamp = StampOf(path);
    if (stamp)
        if (const auto bytes = cache.read(path, kCacheKey, *stamp, kMaxDatabaseBytes);
            bytes && tablesFromBytes(*bytes))
            return;
    readTables(path);
    if (stamp) cache.write(path, kCacheKey, *stamp, tablesBytes());
}

void ReferenceDatabase::readTables(const std::string& path) {
    // SQLite would wait on a FIFO in the database's place: only a regular
    // file is handed to it, and no link is followed.
    if (const GuardedReader file(path, kMaxDatabaseBytes); !file.ok())
        throw DatabaseError("Не удалось открыть " + path + ": " + file.why());
    const SqliteCalls& sql = sqlite();
    if (!sql.failure.empty())
        throw DatabaseError("Не удалось открыть " + path + ": " + sql.failure);
    const int rc =
        sql.open_v2(path.c_str(), &db_,
                    SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sql.errmsg(db_) : "нет памяти";
        sql.close(db_);
        db_ = nullptr;
        throw DatabaseError("Не удалось открыть " + path + ": " + why);
    }
    // Opening is lazy in SQLite: make sure the file really holds the tables.
    sqlite3_stmt* st = nullptr;
    const char* check =
        "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
        "('Ppogl','ATnoon','Lh_greater2500','Lh_2500')";
    const bool ok = sql.prepare_v2(db_, check, -1, &st, nullptr) == SQLITE_OK &&
                    sql.step(st) == SQLITE_ROW && sql.column_int(st, 0) == 4;
    const std::string why = sql.errmsg(db_);
    sql.finalize(st);
    if (!ok) {
        sql.close(db_);
        db_ = nullptr;
        throw DatabaseError("Файл " + path + " не является базой ионосферных данных: " + why);
    }
    // The tables are small: read whole once, so that a lookup is a search in
    // memory, never a query (a day planner asks a few hundred).
    try {
        readTable("Ppogl", 1, ppogl_);
        readTable("ATnoon", 1, atNoon_);
        readTable("Lh_greater2500", 2, lhLong_);
        readTable("Lh_2500", 2, lhShort_);
    } catch (const DatabaseError& e) {
        sql.close(db_);
        db_ = nullptr;
        throw DatabaseError("Файл " + path + " не является базой ионосферных данных: " + e.what());
    }
    // Nothing more is read from the file.
    sql.close(db_);
    db_ = nullptr;
}

ReferenceDatabase::~ReferenceDatabase() {
    if (db_) sqlite().close(db_);
}

void ReferenceDatabase::readTable(const std::string& table, int keyColumns, Table& out) {
    const SqliteCalls& sql = sqlite();
    sqlite3_stmt* st = nullptr;
    const std::string query = "SELECT * FROM [" + table + "]";
    if (sql.prepare_v2(db_, query.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const std::string why = sql.errmsg(db_);
        sql.finalize(st);
        throw DatabaseError(why);
    }
    const int columns = sql.column_count(st);
    for (int c = keyColumns; c < columns; ++c) out.columns.emplace_back(sql.column_name(st, c));
    int rc;
    while ((rc = sql.step(st)) == SQLITE_ROW) {
        // The keys as the queries compared them: text columns by their text,
        // the whole-number keys by their number written out.
        std::string key;
        for (int c = 0; c < keyColumns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sql.column_text(st, c));
            key += (c ? "|" : "") + std::string(text ? text : "");
        }
        std::vector<std::optional<double>>& row = out.rows[key];
        row.clear();
        for (int c = keyColumns; c < columns; ++c)
            row.push_back(sql.column_type(st, c) == SQLITE_NULL
                              ? std::nullopt
                              : std::optional<double>(sql.column_double(st, c)));
    }
    const std::string why = sql.errmsg(db_);
    sql.finalize(st);
    if (rc != SQLITE_DONE) throw DatabaseError(why);
}

std::string ReferenceDatabase::tablesBytes() const {
    std::string out;
    for (const Table* t : {&ppogl_, &atNoon_, &lhLong_, &lhShort_}) {
        putCount(out, static_cast<std::uint32_t>(t->columns.size()));
        for (const std::string& c : t->columns) putText(out, c);
        putCount(out, static_cast<std::uint32_t>(t->rows.size()));
        for (const auto& [key, row] : t->rows) {
            putText(out, key);
            for (const std::optional<double>& v : row) {
                out += static_cast<char>(v.has_value());
                const double d = v.value_or(0);
                out.append(reinterpret_cast<const char*>(&d), sizeof d);
            }
        }
    }
    return out;
}

bool ReferenceDatabase::tablesFromBytes(std::string_view bytes) {
    BytesReader in{bytes};
    Table tables[4];
    for (Table& t : tables) {
        const std::uint32_t columns = in.count();
        for (std::uint32_t c = 0; in.ok && c < columns; ++c) t.columns.push_back(in.text());
        const std::uint32_t rows = in.count();
        for (std::uint32_t r = 0; in.ok && r < rows; ++r) {
            std::vector<std::optional<double>>& row = t.rows[in.text()];
            for (std::uint32_t c = 0; in.ok && c < columns; ++c) row.push_back(in.value());
        }
    }
    if (!in.ok || !in.rest.empty()) return false;
    ppogl_ = std::move(tables[0]);
    atNoon_ = std::move(tables[1]);
    lhLong_ = std::move(tables[2]);
    lhShort_ = std::move(tables[3]);
    return true;
}

double ReferenceDatabase::value(const Table& table, const std::string& name, const std::string& key,
                                const std::string& column) const {
    const auto row = table.rows.find(key);
    for (size_t c = 0; c < table.columns.size(); ++c)
        if (table.columns[c] == column) {
            if (row == table.rows.end() || !row->second[c])
                throw DatabaseError("нет записи в таблице " + name + " для " + key + ", столбец " +
                                    column);
            return *row->second[c];
        }
    throw DatabaseError("нет столбца " + column + " в таблице " + name);
}

double ReferenceDatabase::Ppogl(int dipClass, const std::string& m) const {
    return value(ppogl_, "Ppogl", std::to_string(dipClass), m);
}

double ReferenceDatabase::ATnoon(int dipClass, const std::string& m) const {
    return value(atNoon_, "ATnoon", std::to_string(dipClass), m);
}

double ReferenceDatabase::Lh(bool longPath, const std::string& gn, const std::string& timeGod,
                             const std::string& column) const {
    return longPath ? value(lhLong_, "Lh_greater2500", gn + '|' + timeGod, column)
                    : value(lhShort_, "Lh_2500", gn + '|' + timeGod, column);
}

}  // namespace zorvanta
