#pragma once
// Sets up a timer that runs an action once, its interval after each start; a
// start while it waits begins the interval again.

#include <QTimer>
#include <functional>

namespace platform {

inline void SetUpOneShot(QTimer& timer, int intervalMs, const std::function<void()>& action) {
    timer.setSingleShot(true);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, action);
}

}  // namespace platform
