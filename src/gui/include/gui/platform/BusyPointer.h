// The busy pointer over the whole application while files are read or
// written or the report is built: on from construction until Restore() or
// the end of the scope, so it is back to normal however the work ends and
// before any message box is shown.
#pragma once

#include <QApplication>

namespace zelkor {

class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { Restore(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    void Restore() {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }

  private:
    bool active_ = true;
};

}  // namespace zelkor
