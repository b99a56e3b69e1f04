#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace zorvanta {

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The reference tables of the field-strength computation (ITU-R P.533
// absorption exponent, noon absorption and auroral losses), opened once
// read-only. Every lookup returns one number or throws DatabaseError.
class ReferenceDatabase {
  public:
    // Throws DatabaseError when the file is missing or not a database with the tables.
    explicit ReferenceDatabase(const std::string& path);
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
    double single(const std::string& sql, const std::string* lat, const std::string* timeG) const;
    sqlite3* db_ = nullptr;
};

}  // namespace zorvanta
