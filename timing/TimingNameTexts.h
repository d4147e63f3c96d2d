#pragma once
// Texts of the built-in timing-name lists. They are constant data, so they
// exist before any code runs; the CString lists of StaticTables.h are built
// from them.

constexpr int kTimingNames126Count = 126;
constexpr int kTimingNames80Count = 80;
constexpr int kTimingNames115Count = 115;
constexpr int kTimingNames120Count = 120;
constexpr int kTimingNames19Count = 19;
constexpr int kTimingNames17Count = 17;

extern const wchar_t* const kTimingNames126Texts[kTimingNames126Count];
extern const wchar_t* const kTimingNames80Texts[kTimingNames80Count];
extern const wchar_t* const kTimingNames115Texts[kTimingNames115Count];
extern const wchar_t* const kTimingNames120Texts[kTimingNames120Count];
extern const wchar_t* const kTimingNames19Texts[kTimingNames19Count];
extern const wchar_t* const kTimingNames17Texts[kTimingNames17Count];
