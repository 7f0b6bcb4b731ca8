#pragma once
// The two questions every GNU program answers on its command line, answered
// before the program makes a window or reads a setting. The program takes no
// arguments, so every other one is ignored.

#include <string>

namespace platform {

enum class CommandLineRequest { Run, Help, Version };

// The first "--help" or "--version" among the arguments before "--"; Run when
// there is none.
CommandLineRequest ReadCommandLine(int argc, const char* const* argv);

// What the program prints for the request; empty for Run.
std::string CommandLineAnswer(CommandLineRequest request);

// For --help or --version, prints the answer to standard output and ends the
// program: with 0, or with 1 and a message on standard error when the answer
// could not be written. Returns at once for any other command line.
void AnswerCommandLine(int argc, const char* const* argv);

}  // namespace platform
