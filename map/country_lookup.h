#pragma once

#include <string>
#include <vector>

#include "map/world_map_data.h"

namespace zorvanta {

// Which country lies under a point of the map: bounding boxes first, then
// the even-odd rule over the country's rings.
class CountryLookup {
  public:
    explicit CountryLookup(WorldMapData data = WorldMap());

    // Index of the country at (lon, lat) degrees, or −1 over the sea.
    int countryAt(double lonDeg, double latDeg) const;
    const char* name(int index) const { return data_.countries[index].name; }
    std::size_t size() const { return data_.countryCount; }
    const WorldMapData& data() const { return data_; }

  private:
    struct Box {
        double minLon, minLat, maxLon, maxLat;
    };
    WorldMapData data_;
    std::vector<Box> boxes_;
};

}  // namespace zorvanta
