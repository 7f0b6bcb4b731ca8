/*
 * Turns a program path into the text of a desktop entry and back, working on strings alone. Two
 * layers of escaping lie over each other: ExecForProgram quotes the path as an argument, then
 * EscapeString escapes that result as a value of the file. Reading must undo them in reverse,
 * first UnescapeString through ReadDesktopEntryGroup, then SplitExec through ProgramOfExec. A
 * change to one direction needs its counterpart in the other.
 */
#include "platform/registry/DesktopEntry.h"

#include "platform/text/AsciiText.h"

namespace platform {
namespace {

// A line of an entry may end in the carriage return of a file written on Windows.
std::string_view TrimLine(std::string_view text) { return Trim(text, kBlanks, " \t\r"); }

// Escapes a value of type string: the file's own layer, read before the quotes.
std::string EscapeString(std::string_view value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (value[i]) {
            case '\\':
                escaped += "\\\\";
                break;
            // A raw line break would end the value, and the rest would be read as a line of its
            // own.
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            // Readers drop the spaces that begin a value.
            case ' ':
                // Only the first space needs this: " a b" becomes "\sa b".
                escaped += i == 0 ? "\\s" : " ";
                break;
            default:
                escaped += value[i];
        }
    }
    return escaped;
}

std::string UnescapeString(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                text += ' ';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            // Other escapes belong to the Exec quoting; leave them for it.
            default:
                // Both characters are kept, so a backslash before a quote reaches SplitExec whole.
                text += '\\', text += value[i];
        }
    }
    return text;
}

// Reads "a%%b" as "a%b". A single '%', as in "%U", stays unchanged.
std::string UndoublePercent(const std::string& argument) {
    std::string text;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        text += argument[i];
        if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') ++i;
    }
    return text;
}

constexpr std::string_view kEnv = "/usr/bin/env";

}  // namespace

std::string ExecForProgram(std::string_view path) {
    // The path /opt/a$b gives "/opt/a\$b" in quotes, while /opt/a%b gives /usr/bin/env
    // "/opt/a%%b".
    std::string exec = path.find('%') == std::string_view::npos ? "\"" : std::string(kEnv) + " \"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
        exec += c;
        if (c == '%') exec += '%';
    }
    return exec + '"';
}

std::optional<std::vector<std::string>> SplitExec(std::string_view exec) {
    std::vector<std::string> arguments;
    // Empty optional between arguments, set inside one. An empty string in it is still an
    // argument, so a bare pair of quotes yields one empty argument while blanks yield none.
    std::optional<std::string> current;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        char c = exec[i];
        if (c == ' ' || c == '\t') {
            if (current) arguments.push_back(UndoublePercent(*current));
            current.reset();
            continue;
        }
        if (!current) current.emplace();
        if (c != '"') {
            *current += c;
            continue;
        }
        // A quoted part joins the argument it stands in: a"b c"d is the single argument "ab cd".
        // Blanks do not split here.
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            // Only these four characters lose the backslash before them; in front of any other it
            // is ordinary text.
            bool escaped = exec[i] == '\\' && i + 1 < exec.size() &&
                           std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos;
            if (escaped) ++i;
            *current += exec[i];
        }
        // The inner loop ran out of text without meeting the closing quote.
        if (i == exec.size()) return std::nullopt;
    }
    if (current) arguments.push_back(UndoublePercent(*current));
    return arguments;
}

std::optional<std::string> ProgramOfExec(std::string_view exec) {
    auto arguments = SplitExec(exec);
    if (!arguments) return std::nullopt;
    if (arguments->size() == 1) return arguments->front();
    // A program with an argument of its own, such as "/bin/player --quiet", fits neither form and
    // gives nullopt.
    if (arguments->size() == 2 && arguments->front() == kEnv) return arguments->back();
    return std::nullopt;
}

std::string FormatAutostartEntry(std::string_view name, std::string_view path) {
    // Exec passes through both layers, so one backslash in the path becomes two in the quotes and
    // four in the file.
    return "[Desktop Entry]\nType=Application\nName=" + EscapeString(name) +
           "\nExec=" + EscapeString(ExecForProgram(path)) + "\n";
}

std::map<std::string, std::string> ReadDesktopEntryGroup(std::string_view file) {
    std::map<std::string, std::string> entries;
    bool inGroup = false;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        // The last line may lack a line break; start then moves past the end and the loop stops.
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = TrimLine(file.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Any other group header switches reading off, so keys of other groups cannot mix with
            // these.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string_view::npos) continue;
        // The line is split at its first '=', so a value may hold more of them. Blanks are trimmed
        // before unescaping, or a leading "\s" would be lost. If a key occurs twice, emplace keeps
        // the first.
        entries.emplace(std::string(TrimLine(line.substr(0, equals))),
                        UnescapeString(TrimLine(line.substr(equals + 1))));
    }
    return entries;
}

}  // namespace platform
