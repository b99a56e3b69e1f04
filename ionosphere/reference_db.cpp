#include "ionosphere/reference_db.h"

#include <sqlite3.h>

#include "common/guarded_files.h"

namespace zorvanta {

namespace {
// The tables are a few hundred kB.
constexpr long long kMaxDatabaseBytes = 64 << 20;
}  // namespace

ReferenceDatabase::ReferenceDatabase(const std::string& path) {
    // SQLite would wait on a FIFO in the database's place: only a regular
    // file is handed to it, and no link is followed.
    if (const GuardedReader file(path, kMaxDatabaseBytes); !file.ok())
        throw DatabaseError("Не удалось открыть " + path + ": " + file.why());
    const int rc =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "нет памяти";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("Не удалось открыть " + path + ": " + why);
    }
    // Opening is lazy in SQLite: make sure the file really holds the tables.
    sqlite3_stmt* st = nullptr;
    const char* check =
        "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
        "('Ppogl','ATnoon','Lh_greater2500','Lh_2500')";
    const bool ok = sqlite3_prepare_v2(db_, check, -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 4;
    const std::string why = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (!ok) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("Файл " + path + " не является базой ионосферных данных: " + why);
    }
}

ReferenceDatabase::~ReferenceDatabase() {
    sqlite3_close(db_);
}

double ReferenceDatabase::single(const std::string& sql, const std::string* lat,
                                 const std::string* timeG) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        throw DatabaseError(why);
    }
    if (lat)
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":Lat"), lat->c_str(), -1,
                          SQLITE_TRANSIENT);
    if (timeG)
        sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, ":TimeG"), timeG->c_str(), -1,
                          SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW || sqlite3_column_type(st, 0) == SQLITE_NULL) {
        const std::string why = rc == SQLITE_ROW || rc == SQLITE_DONE
                                    ? "нет записи для запроса: " + sql
                                    : std::string(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        throw DatabaseError(why);
    }
    const double v = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    return v;
}

double ReferenceDatabase::Ppogl(int dipClass, const std::string& m) const {
    return single("SELECT Ppogl.[" + m + "] FROM Ppogl WHERE Ppogl.Dip=" + std::to_string(dipClass),
                  nullptr, nullptr);
}

double ReferenceDatabase::ATnoon(int dipClass, const std::string& m) const {
    return single(
        "SELECT ATnoon.[" + m + "] FROM ATnoon WHERE ATnoon.Lat=" + std::to_string(dipClass),
        nullptr, nullptr);
}

double ReferenceDatabase::Lh(bool longPath, const std::string& gn, const std::string& timeGod,
                             const std::string& column) const {
    const std::string sql = "SELECT [" + column + "] FROM " +
                            (longPath ? "Lh_greater2500 " : "Lh_2500 ") +
                            "WHERE [Gn]= :Lat and [TimeGod]= :TimeG";
    return single(sql, &gn, &timeGod);
}

}  // namespace zorvanta
