#include "snoryx.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Fault texts, as the platform's own run-time reports them to the operator.
constexpr const char* kZeroDivide = "Деление на ноль при операции с плавающей точкой";
constexpr const char* kInvalidOp = "Недопустимая операция с плавающей точкой";

thread_local std::string lastError;

struct Failure {
    std::string text;
};

// Man-made noise after ITU-R P.372, Fam = c - d·log10(f MHz).
struct ManMadeCategory {
    float c;
    float d;
};
constexpr ManMadeCategory kManMade[4] = {
    {76.8f, 27.7f},  // 1 city
    {72.5f, 27.7f},  // 2 residential
    {67.2f, 27.7f},  // 3 rural
    {53.6f, 28.6f},  // 4 quiet rural
};

// Man-made noise decile deviations, dB: [row 1..3][band 1..4].
constexpr float kManMadeUpper[3][4] = {
    {11.9f, 11.0f, 10.9f, 10.5f}, {10.1f, 10.0f, 8.4f, 10.6f}, {10.1f, 5.9f, 9.0f, 7.8f}};
constexpr float kManMadeLower[3][4] = {
    {9.5f, 6.2f, 4.2f, 7.6f}, {6.2f, 5.7f, 5.0f, 6.5f}, {5.1f, 7.5f, 4.0f, 5.5f}};

constexpr float kGalacticDecile = 2.0f;
// Within-the-hour signal fading (P.533): upper and lower deciles.
constexpr float kHourUpper = 5.0f;
constexpr float kHourLower = 8.0f;

// Day-to-day signal deciles (P.533) by ratio band of f/MUF:
// {lower, upper} for mid latitudes, then for high latitudes where the
// auroral zone makes the day-to-day spread wider.
struct DayDeciles {
    float lower, upper, lowerHigh, upperHigh;
};
constexpr DayDeciles kDayToDay[10] = {
    {8, 6, 11, 9}, {12, 8, 16, 11}, {13, 12, 17, 12}, {10, 13, 13, 13}, {8, 12, 11, 12},
    {8, 9, 11, 9}, {8, 9, 11, 9},   {7, 8, 9, 8},     {6, 7, 8, 7},     {5, 7, 7, 7},
};

// Band index 0..9 of R = f/MUF. R is the 32-bit quotient compared with the
// decimal thresholds in double, so float(0.8) (just above 0.8) is band 2.
int ratioBand(float ratio) {
    const double r = ratio;
    if (r <= 0.8) return 0;
    if (r <= 1.1) return 1;
    if (r <= 1.3) return 2;
    if (r <= 1.5) return 3;
    if (r <= 1.7) return 4;
    if (r <= 1.9) return 5;
    if (r <= 2.5) return 6;
    if (r <= 3.5) return 7;
    if (r < 5.0) return 8;  // the only band that excludes its upper limit
    return 9;
}

// Man-made decile band: each limit belongs to the lower band.
int frequencyBand(float f) {
    if (f <= 3.75f) return 0;
    if (f <= 7.5f) return 1;
    if (f <= 15.0f) return 2;
    return 3;
}

float powerSum(float a, float b, float c) {
    return static_cast<float>(
        10.0 *
        std::log10(std::pow(10.0, a / 10.0) + std::pow(10.0, b / 10.0) + std::pow(10.0, c / 10.0)));
}

float log10Checked(float x) {
    if (!(x > 0.0f) || std::isinf(x)) throw Failure{kInvalidOp};
    return static_cast<float>(std::log10(static_cast<double>(x)));
}

// An infinite argument is no more a value than NaN: it would come back as
// an infinite or NaN result with no error at all.
void requireNumber(float x) {
    if (!std::isfinite(x)) throw Failure{kInvalidOp};
}

// The category is read back as a whole number; a fraction cannot be.
int categoryNumber(float categoryArg) {
    const float c = categoryArg < 4.0f ? categoryArg : 4.0f;
    if (c != std::floor(c)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(c));
        throw Failure{std::string("'") + text + "' не является допустимым целым значением"};
    }
    return static_cast<int>(c);
}

struct Results {
    float snr;
    float reliability;
};

Results compute(float f, float muf, float highLatitude, float bandwidth, float requiredSnr,
                float manMade, float p, float signal) {
    for (float v : {f, muf, highLatitude, bandwidth, requiredSnr, manMade, p, signal})
        requireNumber(v);

    // Galactic noise (P.372); no screening by foF2 is applied.
    const float logF = log10Checked(f);
    const float fGal = 52.0f - 23.0f * logF;

    // Man-made noise and the decile row it selects.
    float fMan;
    int row;  // 1..3
    if (manMade <= 0.0f) {
        // A measured level at 3 MHz scaled with 27.7 dB per decade; 13.22 = 27.7·log10(3).
        fMan = static_cast<float>(manMade + 204.0f + 13.22f - 27.7f * logF);
        row = 2;
    } else {
        const int category = categoryNumber(manMade);
        const ManMadeCategory& cd = kManMade[category - 1];
        fMan = cd.c - cd.d * logF;
        row = category < 3 ? category : 3;
    }
    const int band = frequencyBand(f);
    const float duMan = kManMadeUpper[row - 1][band];
    const float dlMan = kManMadeLower[row - 1][band];

    // Noise factor and its deciles; the atmospheric term is a constant 0 dB.
    const float fAtm = 0.0f;
    const float fa = powerSum(fAtm, fGal, fMan);
    const float duN = powerSum(fAtm, fGal + kGalacticDecile, fMan + duMan) - fa;
    const float dlN = fa - powerSum(fAtm, fGal - kGalacticDecile, fMan - dlMan);

    // Day-to-day signal deciles by f/MUF.
    if (muf == 0.0f) throw Failure{kZeroDivide};
    const float ratio = f / muf;
    const DayDeciles& dd = kDayToDay[ratioBand(ratio)];
    const bool high = highLatitude > 0.0f;
    const float dsl = high ? dd.lowerHigh : dd.lower;
    const float dsu = high ? dd.upperHigh : dd.upper;

    // S/N deciles: a weak noise moment makes a strong S/N and vice versa,
    // so the upper S/N decile takes the lower noise decile.
    const float duSN = std::sqrt(dlN * dlN + dsu * dsu + kHourUpper * kHourUpper);
    const float dlSN = std::sqrt(duN * duN + dsl * dsl + kHourLower * kHourLower);

    // Probability factor (an approximation of the normal deviate scaled
    // to deciles: about 1 at p = 0.9 or 0.1) and the effective noise.
    const float x = std::fabs(p - 0.5f);
    const float k = static_cast<float>(std::exp(0.9885 * x * x + 1.342 * x) - 1.0);
    const float faEff = p >= 0.5f ? fa + k * dlSN : fa - k * duSN;

    // S/N exceeded with probability p: received dBW minus noise power
    // Fa' + 10·log10(b) - 204 dBW.
    const float logB = log10Checked(bandwidth);
    const float snr = (signal - 120.0f) - faEff - 10.0f * logB + 204.0f;

    // Reliability, limited to 1..99 %.
    const float d = snr - requiredSnr;
    float r;
    if (d >= 0.0f) {
        r = 130.0f - 80.0f / (d / dlSN + 1.0f);
        if (r >= 99.0f) r = 99.0f;
    } else {
        r = 80.0f / (-d / duSN + 1.0f) - 30.0f;
        if (r <= 1.0f) r = 1.0f;
    }
    // Finite arguments can still overflow on the way (a required reliability
    // of 1e30 makes the probability factor infinite): such a result is a
    // failure, not a number.
    if (!std::isfinite(snr) || !std::isfinite(r)) throw Failure{kInvalidOp};
    return {snr, r * 0.01f};
}

}  // namespace

extern "C" SNORYX_API void SNORYX_CALL bcr(float /*hourUT*/, float /*latitudeDeg*/,
                                           float /*longitudeDeg*/, float frequencyMHz, float mufMHz,
                                           float highLatitude, float bandwidthHz,
                                           float requiredSnrDb, float manMadeNoise,
                                           float requiredReliability, float signalPower,
                                           float* snrDb, float* reliability) {
    lastError.clear();
    try {
        const Results res = compute(frequencyMHz, mufMHz, highLatitude, bandwidthHz, requiredSnrDb,
                                    manMadeNoise, requiredReliability, signalPower);
        if (snrDb) *snrDb = res.snr;
        if (reliability) *reliability = res.reliability;
    } catch (const Failure& failure) {
        lastError = failure.text;
    } catch (...) {
        lastError = kInvalidOp;
    }
}

extern "C" SNORYX_API const char* SNORYX_CALL bcrLastError(void) {
    return lastError.c_str();
}
