#pragma once
// Reads a cue sheet disc's samples as CD audio bytes (16-bit little-endian
// stereo), from whichever files hold them: sound files through libsndfile,
// raw BINARY and MOTOROLA files directly. Data and silence read as zeros.
// Files are opened when first needed and kept open.

#include <cstdint>
#include <map>
#include <memory>

#include "cdplayer/sheet/CueSheet.h"

namespace cdplayer {

class SheetSamples {
public:
    explicit SheetSamples(SheetDisc disc);
    ~SheetSamples();
    SheetSamples(const SheetSamples&) = delete;
    SheetSamples& operator=(const SheetSamples&) = delete;

    const SheetDisc& Disc() const { return disc_; }

    // Fills `out` with the `samples` stereo samples from disc sample `from`
    // on (zeros past the last one); false when a file cannot be read.
    bool Read(long long from, long long samples, std::uint8_t* out);

private:
    struct OpenFile;
    bool ReadPiece(const SheetPiece& piece, long long offset, long long samples, std::uint8_t* out);
    OpenFile* FileFor(const SheetPiece& piece);

    SheetDisc disc_;
    std::map<std::filesystem::path, std::unique_ptr<OpenFile>> files_;
};

}  // namespace cdplayer
