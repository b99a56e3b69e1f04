#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorvanta::model {

class NumberCache;

// A spherical-harmonic main-field model: Schmidt semi-normalised Gauss
// coefficients g, h (nT) at a series of epochs, linear in time between them.
class MainField {
  public:
    // Reads an IGRF file in SHC layout, through the cache when one is given.
    static std::optional<MainField> ReadShc(const std::string& path,
                                            const NumberCache* cache = nullptr);
    // Built from coefficients for one epoch plus a secular variation (nT/yr).
    static MainField FromCoefficients(int maxDegree, double epoch, std::vector<double> g,
                                      std::vector<double> h, std::vector<double> gDot,
                                      std::vector<double> hDot);

    double firstEpoch() const { return epochs_.front(); }
    double lastEpoch() const { return epochs_.back(); }
    bool covers(double decimalYear) const;

    struct Components {
        double north, east, down;  // nT, geodetic frame
    };
    // Field at geodetic latitude, east longitude (degrees) and height above
    // the WGS-84 ellipsoid (km).
    Components field(double latDeg, double lonDeg, double heightKm, double decimalYear) const;
    // Gauss coefficients at a decimal year, indexed n·(n+1)/2 + m.
    void coefficients(double decimalYear, std::vector<double>& g, std::vector<double>& h) const {
        coefficientsAt(decimalYear, g, h);
    }
    int maxDegree() const { return maxDegree_; }

    // Inclination (dip), degrees, positive downward.
    double dip(double latDeg, double lonDeg, double heightKm, double decimalYear) const;

  private:
    int maxDegree_ = 0;
    std::vector<double> epochs_;
    // Per epoch: g[n][m], h[n][m] flattened as n*(n+1)/2 + m ... stored (n, m) indexed.
    std::vector<std::vector<double>> g_, h_;
    bool extrapolate_ = false;  // single epoch with secular variation
    std::vector<double> gDot_, hDot_;

    static size_t at(int n, int m) { return static_cast<size_t>(n * (n + 1) / 2 + m); }
    void coefficientsAt(double year, std::vector<double>& g, std::vector<double>& h) const;
};

// Modified dip latitude (modip), degrees: arctan(I / sqrt(cos φ)). It follows
// the dip near the magnetic equator and the latitude towards the poles, the
// coordinate in which the F2 layer is organised.
double Modip(double dipDeg, double latDeg);

}  // namespace zorvanta::model
