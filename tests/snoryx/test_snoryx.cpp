#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "snoryx.h"

namespace {

struct Call {
    float f = 7.0f, muf = 10.0f, highLat = 0.0f, bandwidth = 3000.0f, requiredSnr = 20.0f;
    float manMade = -144.72f, p = 0.8f, signal = 30.0f;
};

struct Outcome {
    float snr = -999.0f, reliability = -999.0f;
    std::string error;
};

Outcome run(const Call& c) {
    Outcome o;
    bcr(12.0f, 51.47f, 45.9f, c.f, c.muf, c.highLat, c.bandwidth, c.requiredSnr, c.manMade, c.p,
        c.signal, &o.snr, &o.reliability);
    o.error = bcrLastError();
    return o;
}

float snrAt(Call c, float p) {
    c.p = p;
    return run(c).snr;
}

// The probability factor k of the library at p = 0.9 and 0.1.
const double kAt90 = std::exp(0.9885 * 0.16 + 1.342 * 0.4) - 1.0;

// Squares of the S/N decile deviations, read back from the outputs: the S/N
// at p = 0.9 lies k·Dl,SN below the median, at p = 0.1 k·Du,SN above it.
struct SnDeciles {
    double lowerSq, upperSq;
};
SnDeciles snDeciles(const Call& c) {
    const double median = snrAt(c, 0.5f);
    const double dl = (median - snrAt(c, 0.9f)) / kAt90;
    const double du = (snrAt(c, 0.1f) - median) / kAt90;
    return {dl * dl, du * du};
}

// Day-to-day signal deciles {lower, upper} of the band of c: compared with a
// mid-latitude band-1 call at the same frequency (8 and 6 dB) the noise terms cancel.
std::pair<double, double> dayToDay(const Call& c) {
    Call reference = c;
    reference.muf = c.f * 2.0f;
    reference.highLat = 0.0f;
    const SnDeciles a = snDeciles(c), r = snDeciles(reference);
    return {std::sqrt(a.lowerSq - r.lowerSq + 64.0), std::sqrt(a.upperSq - r.upperSq + 36.0)};
}

}  // namespace

TEST(Bcr, WorkedExample) {
    Call c;
    Outcome o = run(c);
    EXPECT_EQ(o.error, "");
    EXPECT_NEAR(o.snr, 20.49, 0.005);
    EXPECT_NEAR(o.reliability, 0.525, 0.0005);

    c.p = 0.3f;
    o = run(c);
    EXPECT_NEAR(o.snr, 33.50, 0.005);
    EXPECT_NEAR(o.reliability, 0.878, 0.0005);
}

TEST(Bcr, MedianAtHalfProbability) {
    // k = 0: received -90 dBW less the noise 49.19 + 10·log10(3000) - 204 dBW.
    EXPECT_NEAR(snrAt(Call{}, 0.5f), -90.0 - 49.185 - 10 * std::log10(3000.0) + 204.0, 0.01);
}

TEST(Bcr, ReliabilityIsHalfAtTheRequiredRatioAndLimited) {
    Call c;
    c.requiredSnr = run(c).snr;
    EXPECT_FLOAT_EQ(run(c).reliability, 0.50f);

    Call strong;
    strong.signal = 300.0f;
    EXPECT_FLOAT_EQ(run(strong).reliability, 0.99f);
    Call weak;
    weak.signal = -300.0f;
    EXPECT_FLOAT_EQ(run(weak).reliability, 0.01f);
}

TEST(Bcr, DayToDayDecileBands) {
    struct Case {
        float f, muf, highLat;
        double lower, upper;
    };
    const Case cases[] = {
        {7.0f, 10.0f, 0.0f, 8, 6},     // R = 0.7
        {8.0f, 10.0f, 0.0f, 12, 8},    // float(0.8) lies above 0.8: band 2
        {11.0f, 10.0f, 0.0f, 13, 12},  // float(1.1) is 1.10000002, above 1.1: band 3
        {15.0f, 10.0f, 0.0f, 10, 13},  // R = 1.5 exactly: band 4
        {15.0f, 3.0f, 0.0f, 5, 7},     // R = 5.0 exactly: band 10
        {14.9f, 3.0f, 0.0f, 6, 7},     // R just below 5: band 9
        {7.0f, 10.0f, 1.0f, 11, 9},    // high latitude, R <= 0.8
        {10.0f, 10.0f, 1.0f, 16, 11},  // high latitude, R = 1
        {30.0f, 10.0f, 0.0f, 7, 8},    // R = 3: band 8
    };
    for (const Case& k : cases) {
        Call c;
        c.f = k.f;
        c.muf = k.muf;
        c.highLat = k.highLat;
        const auto [dsl, dsu] = dayToDay(c);
        EXPECT_NEAR(dsl, k.lower, 0.05) << "f=" << k.f << " muf=" << k.muf << " flag=" << k.highLat;
        EXPECT_NEAR(dsu, k.upper, 0.05) << "f=" << k.f << " muf=" << k.muf << " flag=" << k.highLat;
    }
}

TEST(Bcr, ManMadeDecileBandLimitsBelongToTheLowerBand) {
    // In a city (category 1) the lower man-made decile jumps at each limit
    // (9.5 -> 6.2 -> 4.2 -> 7.6 dB); the S/N at p = 0.1 follows the jump.
    for (float limit : {3.75f, 7.5f, 15.0f}) {
        Call c;
        c.manMade = 1.0f;
        c.muf = 40.0f;
        c.f = limit;
        const float at = snrAt(c, 0.1f);
        c.f = std::nextafter(limit, 0.0f);
        const float below = snrAt(c, 0.1f);
        c.f = std::nextafter(limit, 100.0f);
        const float above = snrAt(c, 0.1f);
        EXPECT_NEAR(at, below, 0.01) << limit;
        EXPECT_GT(std::fabs(above - at), 0.3) << limit;
    }
}

TEST(Bcr, CategoriesAndLevels) {
    // Category noise is c - d·log10(f); above 4 counts as 4 (quiet rural).
    Call c;
    c.p = 0.5f;
    c.manMade = 4.0f;
    const float quiet = run(c).snr;
    c.manMade = 7.0f;
    EXPECT_FLOAT_EQ(run(c).snr, quiet);
    c.manMade = 1.0f;
    const float city = run(c).snr;
    EXPECT_LT(city, quiet - 15.0f);
    // A level of 0 dBW/Hz is a level, not a category.
    c.manMade = 0.0f;
    EXPECT_EQ(run(c).error, "");
    EXPECT_LT(run(c).snr, city);
}

TEST(Bcr, FailuresWriteNothingAndAreReported) {
    struct Case {
        const char* what;
        Call call;
    };
    constexpr float inf = std::numeric_limits<float>::infinity();
    Call zeroMuf, zeroF, negF, zeroB, fractional, nanSignal, infSignal, infMuf, infF, hugeP;
    zeroMuf.muf = 0.0f;
    zeroF.f = 0.0f;
    negF.f = -3.5f;
    zeroB.bandwidth = 0.0f;
    fractional.manMade = 2.5f;
    nanSignal.signal = std::numeric_limits<float>::quiet_NaN();
    infSignal.signal = -inf;
    infMuf.muf = inf;  // would give R = 0 and a plausible-looking answer
    infF.f = inf;
    hugeP.p = 1e30f;  // finite, but the probability factor overflows
    const Case cases[] = {
        {"MUF 0", zeroMuf},       {"signal -inf", infSignal},  {"MUF inf", infMuf},
        {"f inf", infF},          {"reliability 1e30", hugeP}, {"f 0", zeroF},
        {"f < 0", negF},          {"bandwidth 0", zeroB},      {"category 2.5", fractional},
        {"NaN signal", nanSignal}};
    for (const Case& k : cases) {
        const Outcome o = run(k.call);
        EXPECT_FALSE(o.error.empty()) << k.what;
        EXPECT_EQ(o.snr, -999.0f) << k.what;
        EXPECT_EQ(o.reliability, -999.0f) << k.what;
    }
    EXPECT_NE(run(fractional).error.find("2.5"), std::string::npos);
    // A good call after a failure clears the report.
    EXPECT_EQ(run(Call{}).error, "");
}

TEST(Bcr, HourAndPositionDoNotChangeResults) {
    float a1, r1, a2, r2;
    bcr(0, 0, 0, 7, 10, 0, 3000, 20, -144.72f, 0.8f, 30, &a1, &r1);
    bcr(24, -60, 170, 7, 10, 0, 3000, 20, -144.72f, 0.8f, 30, &a2, &r2);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(r1, r2);
}
