/*
 * Stores the callbacks that the adaptors forward to, and compiles the generated Qt meta-object
 * code for both classes.
 */
#include "platform/mpris/MprisAdaptors.h"

namespace platform {

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, std::function<void()> raise,
                                   std::function<void()> quit)
    : QDBusAbstractAdaptor(parent), raise_(std::move(raise)), quit_(std::move(quit)) {}

void MprisRootAdaptor::Raise() { raise_(); }

void MprisRootAdaptor::Quit() { quit_(); }

// The adaptor becomes a child of `parent`, which deletes it; the callbacks must stay usable until
// then.
MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, std::function<CdStatus()> status,
                                       std::function<const DiscNames*()> names,
                                       std::function<void(MprisMethod)> request)
    : QDBusAbstractAdaptor(parent),
      status_(std::move(status)),
      names_(std::move(names)),
      request_(std::move(request)) {}

}  // namespace platform

// Compiled here, where Qt D-Bus's headers are in reach.
#include "moc_MprisAdaptors.cpp"
