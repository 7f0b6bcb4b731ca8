#pragma once
// The desktop's media controls (the media keys, the desktops' media applets,
// playerctl): while a MediaControls exists, the program serves MPRIS 2 on the
// session bus as org.mpris.MediaPlayer2.spindo. Every command it receives is
// carried out by the panel's own actions, later in the message loop as a key
// press would be, so their errors reach the application's error report. What
// it reports comes from the drive through the MCI CD-audio device.

#include <functional>
#include <memory>

namespace platform {

// The panel's actions, one for each thing the desktop may ask.
struct MediaActions {
    std::function<void()> play;
    std::function<void()> pause;  // asked only while the disc plays
    std::function<void()> stop;
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> raise;  // shows and activates the panel
    std::function<void()> quit;   // closes the panel
};

// How often the drive is looked at.
struct MediaControlsTiming {
    // A playing disc is looked at this often, so that the desktop hears of a
    // track change or the disc's end; at no other time unless asked.
    int playingPollMs = 1000;
    // Property reads within this time share one look at the drive: a client
    // reads several properties at once. 0: every read looks.
    int statusFreshMs = 200;
};

class MediaControls {
public:
    // Takes the bus name and serves the drive that `currentDrive` names (0: the
    // default CD audio device). Without a session bus, or with the name held
    // by another program, it serves nothing and says nothing. Each disc's
    // names are looked up (from the cache, and on the network while
    // `lookUpOnline` says so); without `lookUpOnline` nothing is looked up.
    MediaControls(MediaActions actions, std::function<char()> currentDrive,
                  MediaControlsTiming timing = {}, std::function<bool()> lookUpOnline = {});
    ~MediaControls();
    MediaControls(const MediaControls&) = delete;
    MediaControls& operator=(const MediaControls&) = delete;

    // Whether the name is ours and the bus is served.
    bool Serving() const;
    // Looks at the drive again from the message loop (another drive was
    // chosen) and tells the desktop what changed.
    void Refresh();

private:
    class Service;
    std::unique_ptr<Service> service_;
};

}  // namespace platform
