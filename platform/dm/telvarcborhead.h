#pragma once

// The one encoder of CBOR heads, shared by the writer (telvarcbor.h) and the
// frame heads the wire writes in one step (message/telvarwire.cpp).

#include <QtCore/QtGlobal>

namespace telvar::cbor {

// Writes the head of an item (major type 0..7, its argument) at p in the
// shortest form, at most 9 bytes; returns the byte after it.
char *putHead(char *p, int major, quint64 value);

} // namespace telvar::cbor
