/*
 * Creates named horizontal QFrame lines that differ in shadow and height and belong to the parent
 * given.
 */
#include "common/sunkenline.h"

#include <QtCore/QString>
#include <QtWidgets/QFrame>

QFrame *sunkenLine(QWidget *parent, const char *name, int height)
{
    // Shares the sunken look with sunkenSeparator() and adds just the fixed height, so a change
    // there shows here too.
    QFrame *line = sunkenSeparator(parent, name);
    line->setFixedHeight(height);
    return line;
}

QFrame *sunkenSeparator(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFrame *flatLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}
