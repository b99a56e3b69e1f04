/*
 * Finds which country of the built-in world map covers a point. The constructor computes each
 * country's longitude/latitude box once, from coordinates stored as hundredths of a degree.
 * countryAt skips any country whose box misses the point, runs the even-odd test over all rings of
 * the rest, and returns the first hit in index order.
 */
#include "map/country_lookup.h"

#include <algorithm>

namespace zorvanta {

CountryLookup::CountryLookup(WorldMapData data) : data_(data) {
    // A country without points keeps this inverted start box, so no point can fall inside it.
    boxes_.resize(data_.countryCount, Box{1e9, 1e9, -1e9, -1e9});
    for (std::size_t c = 0; c < data_.countryCount; ++c) {
        const WorldCountry& country = data_.countries[c];
        Box& b = boxes_[c];
        for (unsigned r = country.firstRing; r < country.firstRing + country.ringCount; ++r)
            for (unsigned p = 0; p < data_.rings[r].count; ++p) {
                const double x = data_.points[2 * (data_.rings[r].first + p)] / 100.0;
                const double y = data_.points[2 * (data_.rings[r].first + p) + 1] / 100.0;
                b.minLon = std::min(b.minLon, x), b.maxLon = std::max(b.maxLon, x);
                b.minLat = std::min(b.minLat, y), b.maxLat = std::max(b.maxLat, y);
            }
    }
}

int CountryLookup::countryAt(double lon, double lat) const {
    for (std::size_t c = 0; c < data_.countryCount; ++c) {
        const Box& b = boxes_[c];
        if (lon < b.minLon || lon > b.maxLon || lat < b.minLat || lat > b.maxLat) continue;
        const WorldCountry& country = data_.countries[c];
        bool inside = false;
        for (unsigned r = country.firstRing; r < country.firstRing + country.ringCount; ++r) {
            const WorldRing& ring = data_.rings[r];
            // j trails i and starts at the last point, so the edge that closes the ring is tested
            // too.
            for (unsigned i = 0, j = ring.count - 1; i < ring.count; j = i++) {
                const double xi = data_.points[2 * (ring.first + i)] / 100.0;
                const double yi = data_.points[2 * (ring.first + i) + 1] / 100.0;
                const double xj = data_.points[2 * (ring.first + j)] / 100.0;
                const double yj = data_.points[2 * (ring.first + j) + 1] / 100.0;
                // The edge must straddle lat, which also keeps horizontal edges out of the
                // division. Each such edge east of the point flips inside, so a hole ring flips it
                // back.
                if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
                    inside = !inside;
            }
        }
        if (inside) return static_cast<int>(c);
    }
    return -1;
}

}  // namespace zorvanta
