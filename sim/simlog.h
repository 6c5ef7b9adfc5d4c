#pragma once

// Text a client sent, made safe for one log line: cut to a sane length and
// with every control character (newlines included) written as an escape, so
// a client can neither flood the log nor forge lines in it.

#include <QtCore/QString>

#include <string>

QString simLogText(const QByteArray &text, int maxChars = 120);
QString simLogText(const QString &text, int maxChars = 120);
QString simLogText(const std::string &text, int maxChars = 120);
