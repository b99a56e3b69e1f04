#pragma once

#include <span>

namespace zorvanta {

// The amateur-radio country file, built in (map/country_file.cpp, generated
// from cty.dat): every DXCC entity with the point the file gives it, and the
// keys that lead to it. Prefixes and calls are upper case.
struct CountryEntity {
    const char* prefix;     // the entity's main prefix (K, UA9, 3D2/C)
    const char* nameRu;     // its Russian name
    const char* continent;  // as the file writes it: AF, AN, AS, EU, NA, OC, SA
    double latDeg, lonDeg;  // north and east positive
};
// The key is held inline, not as a pointer: tens of thousands of pointers
// would each need a relocation at every start of the command (a copied page
// per 4 kB of table), whereas inline texts stay in read-only pages that are
// touched only when a call is looked up. A longer key does not compile.
struct CountryKey {
    char key[16];     // an alias prefix (AA, R8, UA9F) or a whole call (R0BM/6)
    unsigned entity;  // index into CountryEntities()
};
struct EnglishName {
    const char *english, *russian;
};

std::span<const CountryEntity> CountryEntities();
// Every alias prefix of every entity, sorted by key.
std::span<const CountryKey> CountryPrefixes();
// Calls the file places outside the entity their prefix names, sorted by key.
std::span<const CountryKey> CountryCalls();
// The English names of the file's entities and of the prefix table's rows
// with their Russian names, sorted by the English name.
std::span<const EnglishName> CountryEnglishNames();

}  // namespace zorvanta
