#include "platform/framework/WaitCursor.h"

#include <QApplication>
#include <QCursor>

CWaitCursor::CWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

CWaitCursor::~CWaitCursor() { QApplication::restoreOverrideCursor(); }

void CWaitCursor::Restore()
{
    // The busy cursor again after something (a dialog) changed it.
    QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
}
