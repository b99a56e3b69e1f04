#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace zorvanta {

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The reference tables of the field-strength computation (ITU-R P.533
// absorption exponent, noon absorption and auroral losses), opened once
// read-only and read whole into memory. Every lookup returns one number or
// throws DatabaseError. Lookups may run on several threads at once.
class ReferenceDatabase {
  public:
    // Throws DatabaseError when the file is missing or not a database with the tables.
    // cacheFolder: where the tables read are kept for the next process
    // (DerivedFileCache); none when empty.
    explicit ReferenceDatabase(const std::string& path, const std::string& cacheFolder = {});
    ~ReferenceDatabase();
    ReferenceDatabase(const ReferenceDatabase&) = delete;
    ReferenceDatabase& operator=(const ReferenceDatabase&) = delete;

    // Absorption exponent p: row Dip = dip class, column = month "1".."12".
    double Ppogl(int dipClass, const std::string& month) const;
    // Noon absorption ATnoon, dB: row Lat = dip class, column = month.
    double ATnoon(int dipClass, const std::string& month) const;
    // Auroral and other losses Lh, dB: over 2500 km or up to it; Gn, season
    // "w"/"e"/"s", three-hour column "1_4" … "22_1".
    double Lh(bool longPath, const std::string& gn, const std::string& timeGod,
              const std::string& column) const;

  private:
    // A table in memory: its value columns by name, and per key (the key
    // columns' texts joined by '|') the row's values (nothing for NULL).
    struct Table {
        std::vector<std::string> columns;
        std::map<std::string, std::vector<std::optional<double>>> rows;
    };
    void readTable(const std::string& table, int keyColumns, Table& out);
    void readTables(const std::string& path);
    std::string tablesBytes() const;
    bool tablesFromBytes(std::string_view bytes);
    double value(const Table& table, const std::string& name, const std::string& key,
                 const std::string& column) const;
    sqlite3* db_ = nullptr;  // open only while the tables are read
    Table ppogl_, atNoon_, lhLong_, lhShort_;
};

}  // namespace zorvanta
