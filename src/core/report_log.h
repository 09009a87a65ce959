#pragma once
#include <cstdarg>
#include <string>
#include <string_view>

namespace vex {

// The report log players send in ("Report_Game.txt") and the developer trace
// log ("EC_Game.txt", always off). Every write opens, appends and closes, so
// lines survive a crash. UTF-8, LF.

bool CreateReportLog(const std::string& path);
const std::string& ReportLogPath();

// Appends the formatted text and a line end. False when the file cannot be opened.
bool Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends text as it stands (no formatting) and a line end.
bool ReportText(std::string_view text);
// Appends text without adding a line end.
bool ReportRaw(std::string_view text);
// Report, then Trace.
bool ReportTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// ReportTrace, then ErrorBox; the box is shown only when the log could be written.
bool ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

void SetTraceLog(bool enable, const std::string& path);
void Trace(std::string_view text);
void Tracef(const char* format, ...) __attribute__((format(printf, 1, 2)));

// vsnprintf into a std::string of any length.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

}  // namespace vex
