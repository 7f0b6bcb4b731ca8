#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {

using platform::CommandLineRequest;

CommandLineRequest Read(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "spindo");
    return platform::ReadCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, ReadCommandLine_AnswersHelpAndVersionAndIgnoresEverythingElse) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineRequest expected;
    };
    const Case cases[] = {
        {.arguments = {}, .expected = CommandLineRequest::Run},
        {.arguments = {"--help"}, .expected = CommandLineRequest::Help},
        {.arguments = {"--version"}, .expected = CommandLineRequest::Version},
        // The first of the two decides, wherever it stands.
        {.arguments = {"--version", "--help"}, .expected = CommandLineRequest::Version},
        {.arguments = {"/music/album.cue", "--help"}, .expected = CommandLineRequest::Help},
        // After "--" every argument is an operand, which the program ignores.
        {.arguments = {"--", "--help"}, .expected = CommandLineRequest::Run},
        // Neither a near miss nor a short option is one of the two.
        {.arguments = {"--helpme"}, .expected = CommandLineRequest::Run},
        {.arguments = {"-h"}, .expected = CommandLineRequest::Run},
        {.arguments = {"--Version"}, .expected = CommandLineRequest::Run},
        {.arguments = {"-platform", "offscreen"}, .expected = CommandLineRequest::Run},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* argument : c.arguments) line += std::string(" ") + argument;
        EXPECT_EQ(Read(c.arguments), c.expected) << "spindo" << line;
    }
}

TEST(CommandLineTest, CommandLineAnswer_VersionLeadsWithTheProgramAndItsVersion) {
    const std::string answer = platform::CommandLineAnswer(CommandLineRequest::Version);

    const std::string firstLine = answer.substr(0, answer.find('\n'));
    EXPECT_TRUE(std::regex_match(firstLine, std::regex(R"(spindo [0-9]+\.[0-9]+\.[0-9]+)")))
        << firstLine;
    EXPECT_NE(answer.find("License MIT"), std::string::npos) << answer;
}

TEST(CommandLineTest, CommandLineAnswer_HelpShowsTheUsageBothOptionsAndWhereToReport) {
    const std::string answer = platform::CommandLineAnswer(CommandLineRequest::Help);

    EXPECT_EQ(answer.rfind("Usage: spindo [OPTION]\n", 0), 0u) << answer;
    for (const char* line : {"\n      --help ", "\n      --version ",
                             "\nReport bugs to: ", "\nSpindo home page: <https://"}) {
        EXPECT_NE(answer.find(line), std::string::npos) << line << " is missing from\n" << answer;
    }
    EXPECT_EQ(answer.back(), '\n');
    EXPECT_EQ(platform::CommandLineAnswer(CommandLineRequest::Run), "");
}

}  // namespace
