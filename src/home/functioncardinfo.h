#pragma once

#include <QtCore/QString>
#include <QtGui/QPixmap>

// One function card of the home page and of the card management.
struct FunctionCardInfo
{
    QPixmap image;
    QString name; // translated
    QString note; // translated
    int id = 0;   // the page id the card opens; 999 the card-management card
};
