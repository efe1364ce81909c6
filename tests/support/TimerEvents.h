// Fires a running QTimer now, with the timer event its own timeout would
// bring, so a test checks what the timeout does without waiting out the
// interval; the interval is asserted on its own.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

namespace zelkor::testing {

// A stopped timer would never time out, so firing one fails the test. A
// single-shot timer stops, as after its real timeout.
inline void FireTimeout(QTimer& timer) {
    ASSERT_TRUE(timer.isActive()) << "the timer is not running";
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

}  // namespace zelkor::testing
