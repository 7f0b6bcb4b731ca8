#include "platform/app/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/app/ProgramIdentity.h"

namespace platform {

CommandLineRequest ReadCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (argument == "--help") return CommandLineRequest::Help;
        if (argument == "--version") return CommandLineRequest::Version;
    }
    return CommandLineRequest::Run;
}

std::string CommandLineAnswer(CommandLineRequest request) {
    const std::string program = kProgramName;
    switch (request) {
        case CommandLineRequest::Help:
            return "Usage: " + program +
                   " [OPTION]\n"
                   "Play audio CDs from a tiny panel of seven buttons.\n"
                   "Without an option it shows the panel; it takes no other arguments.\n"
                   "\n"
                   "      --help     display this help and exit\n"
                   "      --version  output version information and exit\n"
                   "\n"
                   "Its drives (SPINDO_DRIVES), settings file and caches are described in " +
                   program +
                   "(1).\n"
                   "\n"
                   "Report bugs to: " SPINDO_BUG_ADDRESS
                   "\n"
                   "Spindo home page: <" SPINDO_HOMEPAGE ">\n";
        case CommandLineRequest::Version:
            return program + " " SPINDO_VERSION
                             "\n"
                             "Copyright (C) 2026 Zubo\n"
                             "License MIT: <https://opensource.org/licenses/MIT>\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n";
        case CommandLineRequest::Run:
            break;
    }
    return {};
}

void AnswerCommandLine(int argc, const char* const* argv) {
    const CommandLineRequest request = ReadCommandLine(argc, argv);
    if (request == CommandLineRequest::Run) return;
    const std::string answer = CommandLineAnswer(request);
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    // As GNU programs do, an answer lost to a full disk or a closed pipe is
    // an error, not a silent success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: write error: %s\n", kProgramName, std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}

}  // namespace platform
