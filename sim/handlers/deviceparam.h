#pragma once

// The device-parameter area: one store of what devices hold (encoding,
// sensor, OSD, motion detection, DDNS, network, analysis, ...), kept per
// (device, channel or none, group) and answered from per-type defaults
// (":/sim/defaults/<kind>.json", merged from sim/defaults/<area>/) until a
// write stores a record. Later configuration pages add a group in their
// area's part of the defaults and register their message classes.
// Its records, and the calls other areas make of it, are in
// sim/records/deviceparamrecords.h.

#include "sim/records/deviceparamrecords.h"

#include <QtCore/QByteArray>

// The credential encoding of the devices' web login forms: Base64, then each
// Base64 character as three decimal digits (999 minus its code). Empty for
// texts whose Base64 form has 128 characters or more.
QByteArray simWebLoginEncode(const QByteArray &latin1);
// The reverse; empty for malformed text.
QByteArray simWebLoginDecode(const QByteArray &digits);
