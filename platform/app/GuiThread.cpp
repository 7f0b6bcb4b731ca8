/*
 * Compares the calling thread with the one the application object belongs to.
 */
#include "platform/app/GuiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace platform
