#pragma once

#include <cstddef>

namespace zorvanta {

// The built-in country outlines (Natural Earth admin-0, 1:110m): points in
// hundredths of a degree (longitude, latitude pairs), grouped in rings.
struct WorldRing {
    unsigned first;  // index of the first point
    unsigned count;
};
struct WorldCountry {
    const char* iso;   // ISO 3166-1 alpha-3, "-99" where the map has none
    const char* name;  // Russian where we have it, else English
    unsigned firstRing;
    unsigned ringCount;
};
struct WorldMapData {
    const short* points;  // x0, y0, x1, y1 …
    const WorldRing* rings;
    const WorldCountry* countries;
    std::size_t countryCount;
};

WorldMapData WorldMap();

}  // namespace zorvanta
