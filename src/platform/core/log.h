// The engine's log: info and error lines, plain text (rich-text tags kept as written), to stderr and
// to hangar.log in the data folder once one is set. Tests can capture the lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

namespace Log {
void Info(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Opens (appends to) the log file; an empty path closes it.
void SetFile(const std::string& path);
// Quiets stderr (tests); the file and the capture still get every line.
void SetStderr(bool enabled);

// Every line also goes to the capture while one is set (tests). Returns the previous capture.
using Capture = std::function<void(LogLevel, std::string_view)>;
Capture SetCapture(Capture capture);
}  // namespace Log

}  // namespace engine
