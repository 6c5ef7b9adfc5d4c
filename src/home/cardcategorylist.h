#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

class QListWidget;

// The category list beside the card sections, on the home page and in the
// card management: one row per category with the dotted-line icons, the
// first row selected.
class CardCategoryList
{
public:
    static void fill(QListWidget *list, const QList<int> &categories, const QStringList &titles);
};
