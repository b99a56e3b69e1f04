#pragma once

// Circuit reliability library: radio noise after ITU-R P.372, signal and
// noise deciles after ITU-R P.533, the S/N exceeded with a given probability
// and the basic circuit reliability.

#if defined(_WIN32)
#if defined(SNORYX_BUILDING)
#define SNORYX_API __declspec(dllexport)
#else
#define SNORYX_API __declspec(dllimport)
#endif
#define SNORYX_CALL __stdcall
#else
#define SNORYX_API __attribute__((visibility("default")))
#define SNORYX_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// All values are 32-bit floats. manMadeNoise <= 0 is a level in dBW/Hz at
// 3 MHz; > 0 is a P.372 category 1..4. signalPower is dBW + 120.
// On failure (MUF 0, frequency or bandwidth <= 0, fractional category, a
// value that is not a number) neither result is written and bcrLastError()
// describes the fault.
SNORYX_API void SNORYX_CALL bcr(float hourUT, float latitudeDeg, float longitudeDeg,
                                float frequencyMHz, float mufMHz, float highLatitude,
                                float bandwidthHz, float requiredSnrDb, float manMadeNoise,
                                float requiredReliability, float signalPower, float* snrDb,
                                float* reliability);

// Text of the fault of the last bcr call on this thread, or "" when it succeeded.
// The text is UTF-8 and stays valid until the next bcr call on the same thread.
SNORYX_API const char* SNORYX_CALL bcrLastError(void);

#ifdef __cplusplus
}
#endif
