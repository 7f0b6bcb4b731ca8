/*
 * Collects weak references to pieces of work until the first frame is painted and then queues them
 * in Qt's message loop, where those whose AfterFirstFrame has been destroyed are skipped.
 */
#include "platform/app/FirstFrame.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {
namespace {

// Later in the message loop, so that the frame just painted reaches the
// screen before the work starts.
void RunLater(std::vector<std::weak_ptr<const std::function<void()>>> works) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [works = std::move(works)] {
            // The lock keeps the work alive while it runs, even if it destroys its own
            // AfterFirstFrame.
            for (const auto& weak : works)
                if (const auto work = weak.lock()) (*work)();
        },
        Qt::QueuedConnection);
}

}  // namespace

void FirstFrameQueue::Add(std::weak_ptr<const std::function<void()>> work) {
    if (painted_)
        RunLater({std::move(work)});
    else
        waiting_.push_back(std::move(work));
}

void FirstFrameQueue::Painted() {
    if (painted_) return;
    painted_ = true;
    RunLater(std::move(waiting_));
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    waiting_.clear();
}

FirstFrameQueue& ProgramFirstFrame() {
    static FirstFrameQueue queue;
    return queue;
}

AfterFirstFrame::AfterFirstFrame(std::function<void()> work, FirstFrameQueue& queue)
    : work_(std::make_shared<const std::function<void()>>(std::move(work))) {
    queue.Add(work_);
}

}  // namespace platform
