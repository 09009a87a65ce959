/*
 * Formats messages and appends them to a report file and an optional trace file, whose paths and
 * switches live in one shared state. The printf-style functions build a string with FormatTextV
 * and pass it to ReportText or Trace, so percent signs in the arguments are not formatted again.
 * Report writes return false until CreateReportLog has succeeded, because the path is empty before
 * that.
 */
#include "core/report_log.h"

#include <cstdarg>
#include <cstdio>

#include "core/messages.h"

namespace vex {

namespace {

struct LogState {
  std::string reportPath;
  std::string tracePath = "EC_Game.txt";
  bool traceOn = false;
  bool traceStarted = false;
};

LogState& State() {
  static LogState state;
  return state;
}

bool Append(const std::string& path, std::string_view text, bool lineEnd) {
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fputc stands before ok, so the line end is attempted even after a short write.
  if (lineEnd) ok = std::fputc('\n', f) != EOF && ok;
  // fclose flushes buffered bytes, so a full disk may show up only here.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

std::string FormatTextV(const char* format, va_list args) {
  // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the second
  // pass.
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  // One byte more than the text, for the zero vsnprintf writes; the resize below drops it.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(n));
  return text;
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return text;
}

bool CreateReportLog(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fclose(f);
  State().reportPath = path;
  return true;
}

const std::string& ReportLogPath() {
  return State().reportPath;
}

bool ReportText(std::string_view text) {
  return Append(State().reportPath, text, true);
}

bool ReportRaw(std::string_view text) {
  return Append(State().reportPath, text, false);
}

bool Report(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  return ReportText(text);
}

bool ReportTrace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  bool ok = ReportText(text);
  Trace(text);
  return ok;
}

bool ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  bool ok = ReportText(text);
  Trace(text);
  if (ok) ErrorBox(text);
  return ok;
}

void SetTraceLog(bool enable, const std::string& path) {
  State().traceOn = enable;
  State().tracePath = path;
}

void Trace(std::string_view text) {
  LogState& s = State();
  if (!s.traceOn) return;
  // The file is emptied once per process, just before the first traced line.
  if (!s.traceStarted) {
    if (std::FILE* f = std::fopen(s.tracePath.c_str(), "wb")) std::fclose(f);
    s.traceStarted = true;
  }
  Append(s.tracePath, text, true);
}

void Tracef(const char* format, ...) {
  // Checked before formatting, so a disabled trace builds no string.
  if (!State().traceOn) return;
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  Trace(text);
}

}  // namespace vex
