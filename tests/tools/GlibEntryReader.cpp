// Prints how GLib reads an autostart entry, the way the desktops that start
// such entries read it: "refused" when GLib's key file reader refuses the
// file, else whether the desktop has disabled it and the Exec it starts.
// Usage: glib-entry-reader FILE

#include <glib.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    GKeyFile* keys = g_key_file_new();
    if (!g_key_file_load_from_file(keys, argv[1], G_KEY_FILE_NONE, nullptr)) {
        std::puts("refused");
        return 0;
    }
    constexpr const char* kGroup = "Desktop Entry";
    // A missing key or one that is no boolean leaves the default, as the
    // session managers read them.
    const auto boolean = [&](const char* key, gboolean otherwise) {
        GError* error = nullptr;
        const gboolean value = g_key_file_get_boolean(keys, kGroup, key, &error);
        if (!error) return value;
        g_error_free(error);
        return otherwise;
    };
    const bool disabled = boolean("Hidden", FALSE) || !boolean("X-GNOME-Autostart-enabled", TRUE);
    gchar* exec = g_key_file_get_string(keys, kGroup, "Exec", nullptr);
    std::printf("%s\n%s\n", disabled ? "disabled" : "enabled", exec ? exec : "");
    g_free(exec);
    g_key_file_free(keys);
    return 0;
}
