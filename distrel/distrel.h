#pragma once

// Great-circle distance library. Its only export is Dalnost2.

#if defined(_WIN32)
#if defined(DISTREL_BUILDING)
#define DISTREL_API __declspec(dllexport)
#else
#define DISTREL_API __declspec(dllimport)
#endif
#define DISTREL_CALL __stdcall
#else
#define DISTREL_API __attribute__((visibility("default")))
#define DISTREL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Ground distance in km between A and B on a sphere of radius 6371 km.
// Arguments are radians, north and east positive. Never fails: an argument
// that is not a number gives 1.
DISTREL_API double DISTREL_CALL Dalnost2(double latA_rad, double lonA_rad, double latB_rad,
                                         double lonB_rad);

#ifdef __cplusplus
}
#endif
