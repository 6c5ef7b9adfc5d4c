#pragma once

#include <QtCore/QVector>

#include <functional>

class MainWindow;
struct ColorSytleParam;

// Steps of the start-up that main() runs in order.
namespace Startup {

// The colour style to use: the first entry with id 10, else the last entry
// with id 1; -1 when neither is listed.
int chooseColorStyle(const QVector<ColorSytleParam> &styles);
// Registers the chosen style's picture bundle and loads its colour file.
void loadColorStyle();
// The language of the login settings; 0 or 1 (automatic) is replaced by the
// system's language, which is written back.
void initLanguage();

// The whole start-up and the event loop; main() is this. onMainWindow runs
// once the hidden main window (and with it the login dialog) exists, before
// the event loop starts (the start-up benchmark uses it).
int runClient(int &argc, char **argv, const std::function<void(MainWindow &)> &onMainWindow = {});

} // namespace Startup
