/* The GNOME Shell of the desktop test, with no input method daemon.
 *
 * Outside a systemd user session, GNOME Shell 43 starts ibus-daemon itself,
 * at its start and again when XWayland starts, with GLib.spawn_async and a
 * child-setup function written in JavaScript. That function runs in the
 * forked child, where it takes the GObject type lock; when another thread of
 * the shell held that lock at the fork, the child waits for it forever, and
 * the shell waits forever for the child: it never finishes starting. Under
 * load, another thread holds the lock at the fork often enough to matter.
 * The test needs no input method, so the daemon is never started and the
 * shell never forks with that function. */
const {IBusManager} = imports.misc.ibusManager;

let originalSpawn = null;

function init() {
}

function enable() {
    originalSpawn = IBusManager.prototype._spawn;
    IBusManager.prototype._spawn = function () {};
}

function disable() {
    IBusManager.prototype._spawn = originalSpawn;
    originalSpawn = null;
}
