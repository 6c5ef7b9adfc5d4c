#pragma once

#include <QtCore/QString>

// The QR and Code 128 reader of the device dialog. QZXing (and through it Qt
// Quick, Qml and Multimedia) lives in a module of its own,
// libkelvane_codereader.so in <program folder>/plugins/codereader, loaded the
// first time a picture is read: linked into the program, those libraries
// were loaded and relocated at every start although the login window never
// uses them.
namespace CodeReader {

enum class Result {
    Read,       // *text holds the code
    NoCode,     // the picture holds no readable code
    NoReader,   // the module is missing or does not load
};

Result readFile(const QString &path, QString *text);

// Where the module is looked for, in order: beside the program, then the
// build's own folder (tests and benchmarks run from other folders).
QStringList modulePaths();

} // namespace CodeReader

// The module's one entry point, resolved by name.
// extern "C" in the module: bool kelvaneReadCode(const QString &path, QString *text).
using KelvaneReadCodeFn = bool (*)(const QString &path, QString *text);
