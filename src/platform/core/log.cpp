/*
 * Sends each line to up to three sinks in turn: stderr, the file, then the capture. Info and Error
 * both go through Write, and the setters change the one shared state it reads.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine::Log {
namespace {

struct State {
    FILE* file = nullptr;
    bool toStderr = true;
    Capture capture;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    State& s = S();
    const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
    // A string_view need not end in a null, so its length is passed as the precision.
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", tag, int(message.size()), message.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", tag, int(message.size()), message.data());
        // Flushing each line keeps those already written if the process dies.
        std::fflush(s.file);
    }
    if (s.capture) s.capture(level, message);
}

void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void SetFile(const std::string& path) {
    State& s = S();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void SetStderr(bool enabled) { S().toStderr = enabled; }

Capture SetCapture(Capture capture) {
    Capture previous = std::move(S().capture);
    S().capture = std::move(capture);
    return previous;
}

}  // namespace engine::Log
