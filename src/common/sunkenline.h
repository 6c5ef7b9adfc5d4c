#pragma once

// The lines forms built in code draw under a title or above their buttons,
// named for the tests and styles that find them: sunken, one pixel high
// unless told, or flat.

class QFrame;
class QWidget;

QFrame *sunkenLine(QWidget *parent, const char *name, int height = 1);
QFrame *flatLine(QWidget *parent, const char *name);
// A sunken line of the frame's own height, for forms that size it
// themselves (or leave it to the style).
QFrame *sunkenSeparator(QWidget *parent, const char *name);
