#include "platform/registry/DesktopEntry.h"

#include <glib.h>

#include <memory>

namespace platform {
namespace {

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

std::optional<std::map<std::string, std::string>> ReadDesktopEntryGroup(std::string_view file) {
    // Read by GLib's own key file reader, as the desktops that start the entry
    // read it: a file it refuses is one they ignore, and of a key given twice
    // the last counts.
    constexpr const char* kGroup = "Desktop Entry";
    std::map<std::string, std::string> entries;
    const std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> keys(g_key_file_new(),
                                                                     g_key_file_free);
    if (!g_key_file_load_from_data(keys.get(), file.data(), file.size(), G_KEY_FILE_NONE, nullptr))
        return std::nullopt;
    gchar** names = g_key_file_get_keys(keys.get(), kGroup, nullptr, nullptr);
    for (gchar** name = names; name && *name; ++name) {
        // A value that is no string is left out, as GLib leaves it.
        if (gchar* value = g_key_file_get_string(keys.get(), kGroup, *name, nullptr)) {
            entries.emplace(*name, value);
            g_free(value);
        }
    }
    g_strfreev(names);
    return entries;
}

}  // namespace platform
