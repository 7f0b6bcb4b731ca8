#pragma once
// Sectors read through libcdio, from a CD drive (slowed to a quiet speed) or
// from a BIN/CUE, TOC or NRG image.

#include <memory>
#include <stdexcept>
#include <string>

#include "cdplayer/SectorSource.h"

namespace cdplayer {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SourceError with a text for the user when libcdio cannot open it.
std::unique_ptr<SectorSource> OpenCdioSource(const std::string& source);

}  // namespace cdplayer
