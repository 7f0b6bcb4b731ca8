/*
 * Keeps one program-wide pointer, never null, to the current opener; an installed opener isn't
 * owned and must outlive its use.
 */
#include "platform/shell/UrlOpener.h"

#include "platform/shell/DesktopUrlOpener.h"

namespace platform {
namespace {

DesktopUrlOpener desktopOpener;
UrlOpener* currentOpener = &desktopOpener;

}  // namespace

void SetUrlOpener(UrlOpener* opener) { currentOpener = opener ? opener : &desktopOpener; }

UrlOpener& CurrentUrlOpener() { return *currentOpener; }

}  // namespace platform
