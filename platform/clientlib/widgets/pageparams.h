#pragma once

// The preview layout a request to open a page may carry (kept in the saved
// layout too). Headers that only pass it by reference declare it instead
// (struct PREVIEWCONFIGPARAM;); the page id and text parameters are in
// pagerequest.h.

#include "clientlib/widgets/pagerequest.h"

#include <QtCore/QPair>
#include <QtCore/QVector>

// A preview layout carried with a page request and kept in the saved layout.
struct PREVIEWCONFIGPARAM
{
    QString uuid;       // an instance number, or a negative entry kind, as text
    QString layoutId;   // the selected saved layout
    QString layoutMode; // the split mode
    QVector<QPair<int, int>> layoutInfo; // channel id, video window index
    int functionId = 0;                  // page id
    int picInPicModel = 0;
    QVector<QString> picInPicPos; // X, Y, Width, Height of the picture-in-picture window
    int openMode = 0;             // 1: a layout pushed by an operator's notice
    int openArg = 0;
    bool openNewPage = true;
};
using PreviewConfigParam = PREVIEWCONFIGPARAM;

Q_DECLARE_METATYPE(PREVIEWCONFIGPARAM)
