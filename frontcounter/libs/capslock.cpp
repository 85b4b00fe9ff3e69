// Kept apart: the X11 headers define names (None, Bool, Status) that clash with the rest of the program.
#include "libs/capslock.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>

namespace orl::fc {

void capsLockOff() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    XkbLockModifiers(x11->display(), XkbUseCoreKbd, LockMask, 0);
    XFlush(x11->display());
}

} // namespace orl::fc
