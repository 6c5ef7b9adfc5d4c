#pragma once

// The one-pixel sunken line forms built in code draw under a title or above
// their buttons, named for the tests and styles that find it.

class QFrame;
class QWidget;

QFrame *sunkenLine(QWidget *parent, const char *name);
