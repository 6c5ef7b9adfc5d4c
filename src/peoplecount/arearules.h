#pragma once

// The page's rules without widgets: the name a new area gets and the text
// each refusal of the server shows.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace AreaRules {

// base when no area has that name, else base followed by the first number
// from 1 that makes a free name ("Area", "Area1" and "Area3" give "Area2").
QString defaultAreaName(const QStringList &taken, const QString &base);

// The translation keys of a failed add, delete or channel change, by code.
QString addAreaFailureKey(int code);
QString renameAreaFailureKey(int code);
QString deleteAreaFailureKey(int code);
QString areaDevicesFailureKey(int code);
// A failure's text as the page shows it: the translated key followed
// directly by the decimal code.
QString failureText(const QString &key, int code);

} // namespace AreaRules
