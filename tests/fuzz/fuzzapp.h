#pragma once

// The application object of a fuzz target that decodes pictures or makes
// widgets: made once, offscreen, with the scratch directory and Qt's
// messages silenced (fuzzsupport.h). App is QGuiApplication or QApplication.

#include "tests/fuzz/fuzzsupport.h"

namespace fuzz {

template<class App>
App &application(const char *name)
{
    static int argc = 1;
    static char *argv[] = {const_cast<char *>(name), nullptr};
    static const bool offscreen = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        scratch();
        return true;
    }();
    Q_UNUSED(offscreen)
    static App app(argc, argv);
    return app;
}

} // namespace fuzz
