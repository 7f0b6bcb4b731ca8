#!/usr/bin/env bash
# Names for a disc without CD-Text: a disc image of a real album's table of
# contents, played through the panel, shows the album, artist, track title and
# cover from a stand-in for MusicBrainz and the Cover Art Archive in the media
# controls; the next start, with the services gone, shows them from the cache;
# with LookUpDiscNames = 0 nothing is asked.
set -euo pipefail
spindo=$1
source "$(dirname "$0")/x11session.sh"
source "$(dirname "$0")/mediacontrols.sh"
need /usr/bin/python3 python3

# The album's silence, as long as its table of contents says (242307 frames),
# in a sparse file; its cue sheet holds the tracks' starts.
disc_dir=$e2e_work/disc
mkdir -p "$disc_dir"
cp "$(dirname "$0")/../fixtures/disc-names/album.cue" "$disc_dir/"
truncate -s $((242307 * 2352)) "$disc_dir/album.bin"
export SPINDO_DRIVES="d=$disc_dir/album.cue"
# The player's sound goes to a file.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$e2e_work/heard.raw

requests=$e2e_work/requests.txt
served_cover=$e2e_work/served-cover.png
cache=$XDG_CACHE_HOME/spindo/discs

# start_services: the stand-in on a free port, which both addresses name.
start_services() {
    : >"$requests"
    /usr/bin/python3 "$(dirname "$0")/musicbrainz.py" "$disc_dir/album.cue" "$served_cover" "$requests" \
        >"$e2e_work/port" 2>"$e2e_work/services.log" &
    services_pid=$!
    e2e_pids+=("$services_pid")
    wait_for 10 grep -q . "$e2e_work/port" || fail "the test services did not start: $(cat "$e2e_work/services.log")"
    export SPINDO_MUSICBRAINZ_URL=http://127.0.0.1:$(cat "$e2e_work/port")
    export SPINDO_COVERART_URL=$SPINDO_MUSICBRAINZ_URL
}

# play_disc: the panel starts and plays the image.
play_disc() {
    start_spindo
    press 1
    expect_player "the status" Playing status
}

# stop_and_close: the panel stops the disc, whose player then ends (a playing
# disc goes on after the panel closes), and closes.
stop_and_close() {
    press 4
    expect_player "the status" Stopped status
    wait_for 10 player_gone "$disc_dir/album.cue" || fail "Stop left the player running"
    close_with_escape
}
# expect_names: the media controls show the album's names and its cover.
expect_names() {
    expect_player "the album ($1)" "Sound of the Test Rooms" metadata xesam:album
    expect_player "the artist ($1)" "The Fixture Quartet" metadata xesam:artist
    expect_player "the track title ($1)" "Test Room 1" metadata xesam:title
    local address
    address=$(player metadata mpris:artUrl)
    [[ $address == file://$cache/* ]] || fail "the cover's address is '$address' ($1)"
    cmp -s "${address#file://}" "$served_cover" || fail "the cover at $address is not the one served ($1)"
}

# lookup_running: the panel's names lookup for its disc is running (or its
# process is made and has not yet become the lookup program).
lookup_running() {
    local stat name ppid
    for stat in /proc/[0-9]*/stat; do
        read -r _ name _ ppid _ <"$stat" 2>/dev/null || continue
        [ "$ppid" = "$spindo_pid" ] || continue
        case $name in "(spindo-discname)" | "(spindo)") return 0 ;; esac
    done
    return 1
}
lookup_ended() { ! lookup_running; }

echo "with LookUpDiscNames = 0: plain track names, and nothing is asked"
start_services
write_settings LookUpDiscNames=0
play_disc
expect_player "the track title" "Track 1" metadata xesam:title
# The lookup starts when the media controls first see the disc, which they
# have just shown; once it has ended, it can ask nothing more.
wait_for 30 lookup_ended ||
    fail "the lookup did not end"
[ ! -s "$requests" ] || fail "the services were asked: $(cat "$requests")"
[ -z "$(player metadata xesam:album 2>/dev/null)" ] || fail "an album was named: $(player metadata xesam:album)"
stop_and_close

echo "with the lookup on: the names and the cover come from the services"
write_settings LookUpDiscNames=1
play_disc
expect_names "from the services"
disc_id=$(sed -n 's|^/ws/2/discid/\([^?]*\)?.*|\1|p' "$requests" | head -n 1)
[ -n "$disc_id" ] || fail "no disc ID was asked for: $(cat "$requests")"
grep -q "^/ws/2/discid/$disc_id?.*inc=artist-credits+recordings" "$requests" ||
    fail "the request did not ask for the artists and recordings: $(cat "$requests")"
[ -f "$cache/$disc_id.json" ] && [ -f "$cache/$disc_id.cover" ] || fail "nothing was cached: $(ls "$cache")"
stop_and_close

echo "the services gone: the next start shows the names from the cache"
kill "$services_pid"
wait "$services_pid" 2>/dev/null || true
play_disc
expect_names "from the cache"
stop_and_close
echo "discnames: ok"
