// The groups of face-panel terminals, in the area's store
// (deviceparamparts.h). The terminals name the device alone (no CMU id, no
// channel). Each group belongs to the sub-types that have it: push
// subscription to 12 and 13, door opening and system parameters to 12,
// capture to 13; another sub-type answers -13. Writes keep to the ranges
// and lists of the forms; a number equal to the stored one passes, so
// hidden fields a seed gave any value go back as they came. The MQTT
// password is never answered and an empty one keeps the stored one; the
// certificate's local path is dropped; a certificate must be the
// terminal's current one or a file uploaded to "face-panel/Tmp/".

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "dm/serverrecords.h"
#include "dm/userrecords.h"
#include "message/analysismessages.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/recorderparammessages.h"
#include "message/thermalmessages.h"
#include "sim/handlers/orga.h"
#include "sim/records/serverrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace simdeviceparam {
namespace {

// Counted in QString units (UTF-16), and inclusive: a text of 256 passes, one of 257 is refused by
// textsBounded.
constexpr int kFacePanelMaxText = 256;

// ---- face-panel terminals ----

using FacePanelCheck =
        std::function<bool(SimContext &ctx, const TelvarDevice &device, const QCborMap &record, QCborMap &written)>;
// What a read answers beyond the stored record (the offers of the device's type).
using FacePanelFill = std::function<void(const TelvarDevice &device, const QCborMap &record, QCborMap &answer)>;

// Describes one settings group to the shared code in facePanelParam. A write runs check on the
// request's fields before they are merged and stored; a read builds the answer, then runs redact,
// then fill. Each of the three hooks may be left empty, and that step is then skipped.
struct FacePanelGroup
{
    // The key for both the type's default groups and the stored row, so renaming a group orphans
    // the rows already saved under the old name.
    QString group;
    std::vector<int> subTypes;
    // Gets the record as it stands before the write and may change the written fields in place:
    // whatever it leaves there is what gets merged and stored.
    FacePanelCheck check;
    AnswerRedact redact;
    // Takes the full record beside the answer, because an offer may be derived from a member of
    // the record that the answer itself does not carry.
    FacePanelFill fill;
};

// A base record without a device_sub_type yields 0. No registered group lists 0, so such a
// terminal gets Unsupported for all of them.
int facePanelSubType(SimStore &store, const TelvarDevice &device)
{
    return int(baseRecord(store, device).value(QStringLiteral("device_sub_type")).toInteger(0));
}

// A number inside [lo, hi], or the stored one.
bool numberFits(const QCborMap &stored, const QCborMap &written, const char *key, double lo, double hi)
{
    // A field left out of the write passes, since the merge then keeps the stored value. A field
    // that is present but null or text is refused by the type test below.
    const QCborValue v = written.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!(v.isInteger() || v.isDouble()))
        return false;
    const QCborValue before = stored.value(QLatin1String(key));
    // The stored value is compared before the range. With a range of 0 to 100 and a stored 150, a
    // written 150 passes while 120 is refused. Comparing as doubles lets the integer 5 equal a
    // stored 5.0.
    if ((before.isInteger() || before.isDouble()) && before.toDouble() == v.toDouble())
        return true;
    return v.toDouble() >= lo && v.toDouble() <= hi;
}

// Unlike numberFits this has no exception for the stored value: a text that is present must be on
// the list. A value that is not a string reads as empty and so matches none of the listed words.
bool textListed(const QCborMap &written, const char *key, std::initializer_list<const char *> allowed)
{
    const QCborValue v = written.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    for (const char *a : allowed) {
        if (v.toString() == QLatin1String(a))
            return true;
    }
    return false;
}

// Looks at the direct members of the map and does not descend, so callers pass the nested settings
// map rather than the whole request.
bool textsBounded(const QCborMap &m)
{
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (it.value().isString() && it.value().toString().size() > kFacePanelMaxText)
            return false;
    }
    return true;
}

// An absent field passes, but an empty string does not parse and is refused. The hour stops at 23,
// so "24:00:00" is refused too.
bool timeOfDay(const QCborMap &written, const char *key)
{
    const QCborValue v = written.value(QLatin1String(key));
    return v.isUndefined() || QTime::fromString(v.toString(), QStringLiteral("hh:mm:ss")).isValid();
}

// The plain name of a certificate on the terminal: letters, digits, '.',
// '_', '-', not starting with a dot.
bool certificateName(const QString &name)
{
    // One to 64 characters with no slash, so the name stays a single path component when it is
    // joined to a folder. The pattern ends in \z because a plain $ would also accept a trailing
    // newline.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}\\z"));
    return plain.match(name).hasMatch();
}

// The session's own upload of that plain name, which the client names
// "face-panel/Tmp/<name>": each user's uploads lie in a folder of their own.
QString sessionUpload(const SimContext &ctx, const QString &name)
{
    return simKeptUpload(QStringLiteral("face-panel"), QStringLiteral("Tmp"), ctx.session.user.get_id(), name);
}

// Validates both halves of the subscription group, then rewrites the MQTT half of the write.
// Rejection leaves the request's fields and the store as they were, because the edits are made on
// a copy that is put back at the end.
bool subscribeFits(SimContext &ctx, const TelvarDevice &, const QCborMap &record, QCborMap &written)
{
    const QCborMap storedSub = record.value(QStringLiteral("subscribe_param")).toMap();
    const QCborMap sub = written.value(QStringLiteral("subscribe_param")).toMap();
    if (!textsBounded(sub) || !numberFits(storedSub, sub, "server_port", 0, 65535)
        || !numberFits(storedSub, sub, "verify_subscription", 0, 4)
        || !numberFits(storedSub, sub, "heartbeat_interval", 0, 1000)
        || !numberFits(storedSub, sub, "push_interval", 0, 1000))
        return false;
    // At most three of the four subscription kinds may be on together. A verify_subscription of 2
    // counts once, so with all three flags set the sum is 4 and the write is refused; with
    // verify_subscription 0 the same flags give 3 and pass.
    int on = sub.value(QStringLiteral("verify_subscription")).toInteger() > 0 ? 1 : 0;
    for (const char *key : {"stranger_subscription", "qrcode_subscription", "idcard_subscription"})
        on += sub.value(QLatin1String(key)).toBool() ? 1 : 0;
    if (on > 3)
        return false;
    // Empty means no start time and passes. Otherwise the date and time may be joined by a 'T' or
    // a space, since the 'T' is replaced before parsing, and a date that is not in the calendar is
    // refused.
    const QString start = sub.value(QStringLiteral("retransmission_start_time")).toString();
    if (!start.isEmpty()
        && !QDateTime::fromString(QString(start).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                    .isValid())
        return false;
    QCborMap mqtt = written.value(QStringLiteral("mqtt_config")).toMap();
    if (!textsBounded(mqtt))
        return false;
    const QCborMap storedMqtt = record.value(QStringLiteral("mqtt_config")).toMap();
    // The operator's own path never reaches the terminal.
    if (mqtt.contains(QStringLiteral("certificate_local_path")))
        mqtt.insert(QStringLiteral("certificate_local_path"), QString());
    // Three cases pass: no certificate, the current one unchanged, or a new one written as a path
    // on the terminal. For the last, "/factory/mqtt/ca.pem" is cut to "ca.pem", which must be a
    // plain name among this session's uploads.
    const QString certificate = mqtt.value(QStringLiteral("certificate")).toString();
    const QString current = storedMqtt.value(QStringLiteral("certificate")).toString();
    if (!certificate.isEmpty() && certificate != current) {
        static const QString kTerminalDir = QStringLiteral("/factory/mqtt/");
        // Cutting before the prefix is tested is harmless: mid() gives an empty text when the path
        // is too short, and the test below then refuses it.
        const QString name = certificate.mid(kTerminalDir.size());
        if (!certificate.startsWith(kTerminalDir) || !certificateName(name))
            return false;
        qint64 size = 0;
        // Opening the file serves as the test that the upload exists. Its content is not read
        // here, so the descriptor is closed again at once.
        const int fd = simfiles::openForReading(ctx.server.filesDir(), sessionUpload(ctx, name), &size);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    // An empty password keeps the stored one.
    if (mqtt.value(QStringLiteral("password")).toString().isEmpty())
        mqtt.insert(QStringLiteral("password"), storedMqtt.value(QStringLiteral("password")));
    // toMap() returned a copy, so without this line the dropped local path and the restored
    // password would not reach the record.
    written.insert(QStringLiteral("mqtt_config"), mqtt);
    return true;
}

// Works on the answer, not on the record, so the stored password survives a read. A client that
// sends this answer straight back sends an empty password, which subscribeFits turns into the
// stored one again.
void redactSubscribe(QCborMap &answer)
{
    QCborMap mqtt = answer.value(QStringLiteral("mqtt_config")).toMap();
    mqtt.insert(QStringLiteral("password"), QString());
    answer.insert(QStringLiteral("mqtt_config"), mqtt);
}

// Checks only and leaves the written fields alone. The gate settings lie one level deeper than the
// door's, so they are compared with their own stored map.
bool openDoorFits(SimContext &, const TelvarDevice &, const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("open_door_param")).toMap();
    const QCborMap door = written.value(QStringLiteral("open_door_param")).toMap();
    if (!numberFits(stored, door, "open_method", 0, 3) || !numberFits(stored, door, "list_verify_threshold", 50, 100)
        || !numberFits(stored, door, "id_verify_threshold", 50, 100)
        || !numberFits(stored, door, "verify_reset_time", 1, 10))
        return false;
    // A code the terminal holds may go back unchanged, listed or not.
    const QCborValue mode = door.value(QStringLiteral("verify_mode"));
    if (!mode.isUndefined() && mode != stored.value(QStringLiteral("verify_mode"))
        && !unsetOrListed(mode, {1, 2, 3, 4, 5, 24, 25, 26}))
        return false;
    const QCborMap storedGate = stored.value(QStringLiteral("gate_control")).toMap();
    const QCborMap gate = door.value(QStringLiteral("gate_control")).toMap();
    if (!numberFits(storedGate, gate, "interface_type", 0, 2) || !numberFits(storedGate, gate, "endian_mode", 0, 1)
        || !numberFits(storedGate, gate, "card_number_format", 0, 1)
        || !numberFits(storedGate, gate, "opening_action", 0, 1)
        || !numberFits(storedGate, gate, "wiegand_protocol", 0, 8))
        return false;
    // A relay that switches holds for a time; unused fields go as 0.
    const qint64 iface = gate.value(QStringLiteral("interface_type")).toInteger(storedGate.value(QStringLiteral("interface_type")).toInteger());
    // Both values fall back to the stored ones, so a partial write is judged by the state it would
    // produce. Sending interface_type 1 alone is refused while the stored hold_time is 0, whereas
    // interface_type 0 passes with that same 0.
    const qint64 hold = gate.value(QStringLiteral("hold_time")).toInteger(storedGate.value(QStringLiteral("hold_time")).toInteger());
    if (hold < 0 || ((iface == 1 || iface == 2) && hold < 1))
        return false;
    // The upper bound is the largest unsigned 32-bit number, which a double holds exactly, so the
    // comparison in numberFits loses nothing at the edge.
    for (const char *key : {"public_access_card", "card_range_start", "card_range_end"}) {
        if (!numberFits(storedGate, gate, key, 0, 4294967295.0))
            return false;
    }
    return true;
}

// Checks the ranges and times first, then replaces the fields the client may show but not change,
// so the merge writes the terminal's own values back over whatever was sent.
bool systemFits(SimContext &, const TelvarDevice &, const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("system_param")).toMap();
    const QCborMap s = written.value(QStringLiteral("system_param")).toMap();
    // Both bounds are inclusive. The -1 allowed for the language is a marker and is swapped for
    // the stored language further down, so it does not replace a stored one.
    const struct { const char *key; double lo; double hi; } ranges[] = {
        {"language", -1, 5},
        {"id_card_reader_type", 0, 1},
        {"temperature_mode", 0, 1},
        {"temperature_calibration", -1000, 1000},
        {"low_temperature_threshold", -1000, 1000},
        {"high_temperature_threshold", -1000, 1000},
        {"min_face_width", 100, 500},
        {"min_face_height", 350, 1000},
        {"liveness_mode", 0, 2},
        {"white_light_mode", 0, 5},
        {"white_light_off_time", 0, 3600},
        {"white_light_brightness", 0, 100},
        {"screen_mode", 0, 1},
        {"screen_off_seconds", 10, 600},
        {"web_time_delay", 2, 10},
    };
    for (const auto &r : ranges) {
        if (!numberFits(stored, s, r.key, r.lo, r.hi))
            return false;
    }
    for (const char *key : {"liveness_start_time", "liveness_end_time", "white_light_night_time", "white_light_day_time"}) {
        if (!timeOfDay(s, key))
            return false;
    }
    // The vitality threshold and frame count are the terminal's: shown, never written.
    QCborMap kept = s;
    // These two are not range-checked above because the written value is thrown away: the stored
    // one takes its place even when the write left the field out.
    for (const char *key : {"vitality_threshold", "live_frame_count"}) {
        if (stored.contains(QLatin1String(key)))
            kept.insert(QLatin1String(key), stored.value(QLatin1String(key)));
    }
    // -1: the terminal keeps its language.
    if (kept.value(QStringLiteral("language")).toInteger() == -1)
        kept.insert(QStringLiteral("language"), stored.value(QStringLiteral("language")));
    written.insert(QStringLiteral("system_param"), kept);
    return true;
}

// Checks only; the merge takes the fields as sent. The text fields must be on their lists, while
// the numbers may also repeat the stored value.
bool snapFits(SimContext &, const TelvarDevice &, const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("snap_config")).toMap();
    const QCborMap c = written.value(QStringLiteral("snap_config")).toMap();
    if (!textListed(c, "captureRange", {"head", "headShoulder", "human", "custom"})
        || !textListed(c, "imageQuality", {"best"}) || !textListed(c, "idCardReadingMode", {"none", "usb", "scom"}))
        return false;
    // Equal bounds admit a single value, so the image resolution is 1280 by 720 or whatever is
    // stored already. Fractions are allowed between bounds: a faceHeight of 1.5 passes.
    const struct { const char *key; double lo; double hi; } ranges[] = {
        {"targetImageSizeWidth", 1.0, 5.0},
        {"shoulderHeight", 0.0, 10.0},
        {"faceHeight", 1.0, 3.0},
        {"fixedPixelsHeight", 1, 1000},
        {"fixedPixelsWidth", 1, 1000},
        {"imageResolutionWidth", 1280, 1280},
        {"imageResolutionHeight", 720, 720},
        {"attendanceRecordInterval", 0, 600000},
        {"attributeAnalysisInterval", 0, 10000},
        {"identificationInterval", 0, 10000},
        {"logType", 0, 4},
    };
    for (const auto &r : ranges) {
        if (!numberFits(stored, c, r.key, r.lo, r.hi))
            return false;
    }
    return true;
}

// Nested records are merged member by member, so a write of part of one
// keeps the rest.
void mergeInto(QCborMap &record, const QCborMap &written)
{
    for (auto it = written.begin(); it != written.end(); ++it) {
        // Only a map meeting a map is merged; anything else, arrays included, replaces the old
        // value whole. Writing {b:{y:3}} over {a:1, b:{x:1, y:2}} gives {a:1, b:{x:1, y:3}}. A
        // list such as the scenes must therefore arrive here complete.
        if (it.value().isMap() && record.value(it.key()).isMap()) {
            // toMap() gives a copy, so the merged inner map has to be inserted again below.
            QCborMap inner = record.value(it.key()).toMap();
            mergeInto(inner, it.value().toMap());
            record.insert(it.key(), inner);
        } else {
            record.insert(it.key(), it.value());
        }
    }
}

// Serves reads and writes of all the groups, with the differences held in spec. It finds the
// terminal, checks the session's access and the terminal's sub-type, then loads the group's
// record. A write validates, merges and saves that record; a read turns it into the typed
// response. It returns 0 on success and a TelvarError code otherwise.
template<class Req, class Resp>
int facePanelParam(SimContext &ctx, const FacePanelGroup &spec, const Req &req, Resp &resp, bool write)
{
    // Most groups name the terminal as device_id; the access-control ones as
    // deviceId beside the CMU id, which must be the terminal's.
    const QCborMap fields = fieldsOf(req);
    const QCborValue id = fields.contains(QStringLiteral("deviceId")) ? fields.value(QStringLiteral("deviceId"))
                                                                      : fields.value(QStringLiteral("device_id"));
    Target t;
    // A request without an id searches for kUnsetInt. The lookup may find nothing, so t.device is
    // not dereferenced here until checkTarget has passed.
    t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(int(id.toInteger(telvar::kUnsetInt)));
    if (const int code = checkTarget(ctx, t, write))
        return code;
    // An empty CMU id is accepted and a filled one is compared as text. A terminal on CMU 7 takes
    // "7" but not "07".
    const QString cmu = fields.value(QStringLiteral("cmu_id")).toString();
    if (!cmu.isEmpty() && cmu != QString::number(t.device->get_cmu_id()))
        return TelvarError::InvalidParam;
    const TypeDefaults &type = typeDefaults(t.device->get_device_type_id());
    const auto group = type.groups.find(spec.group);
    // The type must have the group and the sub-type must be listed for it. The test for end()
    // comes first and stops the evaluation, so group->second is read below only when there is an
    // entry.
    if (group == type.groups.end()
        || std::find(spec.subTypes.begin(), spec.subTypes.end(), facePanelSubType(ctx.store, *t.device))
                == spec.subTypes.end())
        return TelvarError::Unsupported;
    // The -1 stands for a row without a channel. The lookup of the stored row, the channel set on
    // saving and the lookup in facePanelFileNamed use the same value; they must agree or a saved
    // row is not found again.
    QCborMap record = groupRecord(ctx.store, group->second, t.device->get_id(), -1, spec.group);
    if (write) {
        QCborMap written = fields;
        // These fields address the terminal and are not settings. Left in, they would be looked up
        // in the record by the loop below and could fail the write or end up stored as values.
        for (const char *key : {"device_id", "deviceId", "cmu_id"})
            written.remove(QLatin1String(key));
        // The record defines which top-level fields exist and what shape they have. This runs
        // before the group's own check, which can then read its nested maps as known members and
        // may add fields of its own.
        for (auto it = written.begin(); it != written.end(); ++it) {
            if (!record.contains(it.key()) || !valueFits(record.value(it.key()), it.value(), QCborMap(), it.key().toString()))
                return TelvarError::InvalidParam;
        }
        if (spec.check && !spec.check(ctx, *t.device, record, written))
            return TelvarError::InvalidParam;
        mergeInto(record, written);
        SimDeviceParam row;
        // Starting from the stored row keeps its id, which decides below between update and
        // insert. A terminal written for the first time has no row, so the id is not positive and
        // a new row is inserted.
        if (const SimDeviceParam *stored = storedParam(ctx.store, t.device->get_id(), -1, spec.group))
            row = *stored;
        row.set_device_id(t.device->get_id());
        row.set_channel_id(-1);
        row.set_group(spec.group.toStdString());
        // The whole merged record is stored, not just the fields that were sent, so a saved row no
        // longer depends on the type's defaults for the members it holds.
        row.set_values(record.toCborValue().toCbor());
        const bool ok = row.get_id() > 0 ? paramTable(ctx.store).update(row) : paramTable(ctx.store).insert(row) > 0;
        if (ok)
            qInfo().noquote() << "sim: face panel" << t.device->get_id() << "wrote" << spec.group;
        return ok ? 0 : int(TelvarError::Failed);
    }
    QCborMap answer = declaredOf(resp, record);
    // Redacting comes before filling, and both touch the answer alone, so neither changes what is
    // stored.
    if (spec.redact)
        spec.redact(answer);
    if (spec.fill)
        spec.fill(*t.device, record, answer);
    // The typed response is filled by way of its CBOR form, which lets one template serve all the
    // message types. A response that cannot take the answer is reported as Failed.
    if (!resp.fromCbor(answer.toCborValue().toCbor()))
        return TelvarError::Failed;
    return 0;
}

// Registers the read and the write of a group as a pair. Each lambda holds its own copy of spec,
// since the parameter is gone by the time a request arrives. Being signed in is enough to reach
// the handler; access to the particular terminal is tested per request by checkTarget.
template<class GetReq, class GetResp, class SetReq, class SetResp>
void addFacePanelGroup(SimHandlerRegistry &r, FacePanelGroup spec)
{
    r.add<GetReq, GetResp>(SimAccess::SignedIn, std::function<int(SimContext &, const GetReq &, GetResp &)>(
                                                        [spec](SimContext &ctx, const GetReq &req, GetResp &resp) {
                                                            return facePanelParam(ctx, spec, req, resp, false);
                                                        }));
    r.add<SetReq, SetResp>(SimAccess::SignedIn, std::function<int(SimContext &, const SetReq &, SetResp &)>(
                                                        [spec](SimContext &ctx, const SetReq &req, SetResp &resp) {
                                                            return facePanelParam(ctx, spec, req, resp, true);
                                                        }));
}

// ---- terminal settings, scenes, unlocking and Wiegand (sub-type 13) ----

const QString kFacePanelUploads = QStringLiteral("face-panel/Tmp/");
// 307200 bytes, for pictures and tones alike; it is the limit passed when a scene's upload is read
// into memory.
constexpr qint64 kSceneFileBytes = 300 * 1024;
constexpr int kScenePictureWidth = 1020;
constexpr int kScenePictureHeight = 600;
// One scene for each of the types 0 to 4; setupFits checks the type range separately, so the two
// have to change together.
constexpr int kSceneCount = 5;

// Best effort: a name that cannot be split, a missing folder or a file already gone ends quietly,
// as no caller depends on the result. The file is unlinked relative to the opened folder, and the
// flag 0 means a directory is not removed.
void removeStored(const QString &root, const QString &name)
{
    QStringList parts;
    if (!simfiles::split(name, &parts))
        return;
    const int dir = simfiles::openParent(root, parts, false);
    if (dir < 0)
        return;
    ::unlinkat(dir, QFile::encodeName(parts.last()).constData(), 0);
    ::close(dir);
}

} // namespace

// Terminal 42 gets "face-panel/T42/". The closing slash matters where this is used as a prefix, as
// it keeps terminal 4 from matching the files of terminal 42. The pattern in facePanelFileNamed
// has to follow any change to this form.
QString terminalSceneFolder(int deviceId)
{
    return QStringLiteral("face-panel/T%1/").arg(deviceId);
}

bool writeStored(const QString &root, const QString &name, const QByteArray &content)
{
    simfiles::Upload upload;
    QString why;
    if (!simfiles::beginUpload(root, name, &upload, &why))
        return false;
    qint64 done = 0;
    bool ok = true;
    // write() may take fewer bytes than offered, so the loop goes on from what is done. A result
    // of 0 or below ends it as a failure; empty content skips the loop and succeeds.
    while (ok && done < content.size()) {
        const ssize_t n = ::write(upload.fd, content.constData() + done, size_t(content.size() - done));
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    // endUpload stands first in the condition so that it runs after a failed write too, and is
    // told of the failure through ok.
    return simfiles::endUpload(&upload, ok) && ok;
}

// Answers 1 for JPEG, 2 for PNG and 0 for anything refused, the same numbers a scene gives in
// picture_format. The leading bytes choose the format, so the file's extension plays no part.
int scenePictureFormat(const QByteArray &content)
{
    int format = 0;
    if (content.startsWith("\xFF\xD8\xFF"))
        format = 1;
    else if (content.startsWith("\x89PNG\r\n\x1A\n"))
        format = 2;
    if (!format)
        return 0;
    QBuffer buffer;
    buffer.setData(content);
    // Naming the format ties the reader to the type found above. The limits are inclusive and not
    // interchangeable: 1020 by 600 passes, 600 by 1020 does not.
    QImageReader reader(&buffer, format == 1 ? "jpeg" : "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kScenePictureWidth || size.height() > kScenePictureHeight)
        return 0;
    return format;
}

// A WAVE file starts with "RIFF", four bytes of length, then "WAVE" at offset 8, hence the minimum
// of 12 bytes. Nothing after that header is examined.
bool sceneToneFits(const QByteArray &content)
{
    return content.size() >= 12 && content.startsWith("RIFF") && content.mid(8, 4) == "WAVE";
}

namespace {

// One file a scene names: an upload under face-panel/Tmp/ of the right kind,
// or the file the terminal holds for that scene already. The upload's
// content is handed back for the terminal's copy.
bool sceneFileFits(SimContext &ctx, const QString &path, const QString &current, bool picture, int format,
                   QByteArray *content)
{
    // A file kept as it is leaves content empty, since there is nothing new to copy.
    if (!current.isEmpty() && path == current)
        return true;
    const QString name = path.mid(kFacePanelUploads.size());
    if (!path.startsWith(kFacePanelUploads) || !certificateName(name))
        return false;
    if (!simfiles::readAll(ctx.server.filesDir(), sessionUpload(ctx, name), kSceneFileBytes, content))
        return false;
    // A picture must really be of the format the scene declares: a PNG sent with picture_format 1
    // is refused. A tone has no declared format to compare.
    return picture ? scenePictureFormat(*content) == format : sceneToneFits(*content);
}

// Works in three stages: the plain settings, then each scene with its files, then the changes on
// disk. Uploads are gathered in memory during the second stage, so a scene that fails its check
// leaves no new copy behind.
bool setupFits(SimContext &ctx, const TelvarDevice &device, const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("setup_param")).toMap();
    QCborMap w = written.value(QStringLiteral("setup_param")).toMap();
    const struct { const char *key; double lo; double hi; } ranges[] = {
        {"language", 0, 13}, {"voice_gender", 0, 1}, {"temperature_unit", 0, 1}, {"volume", 0, 100},
        {"fill_light_mode", 0, 2}, {"ui_style", 1, 3},
    };
    for (const auto &r : ranges) {
        if (!numberFits(stored, w, r.key, r.lo, r.hi))
            return false;
    }
    // The permitted modes are 0 and 2 with a gap between them, which a range could not express. A
    // value that is not a number reads as -1 and so is not taken for mode 0.
    const QCborValue screen = w.value(QStringLiteral("display_screen_mode"));
    if (!screen.isUndefined() && screen.toInteger(-1) != stored.value(QStringLiteral("display_screen_mode")).toInteger()
        && screen.toInteger(-1) != 0 && screen.toInteger(-1) != 2)
        return false;
    // The thresholds in the record's unit; the calibration is an offset in
    // degrees Celsius either way. A float sent back keeps its rounding.
    const qint64 storedUnit = stored.value(QStringLiteral("temperature_unit")).toInteger();
    // A write that leaves the unit out is judged in the stored unit.
    const qint64 unit = w.value(QStringLiteral("temperature_unit")).toInteger(storedUnit);
    constexpr double e = 1e-4;
    // The same limits in either unit: 30 and 45 degrees Celsius are 86 and 113 degrees Fahrenheit,
    // so unit 0 is Fahrenheit. The small margin e lets 45.00005 pass while 45.001 is refused.
    const double lo = unit == 0 ? 86 : 30;
    const double hi = unit == 0 ? 113 : 45;
    // Thresholds kept as stored pass only in the stored unit.
    const QCborMap base = unit == storedUnit ? stored : QCborMap();
    // With a stored lower limit of 36 in unit 1, a write that switches to unit 0 and sends 36 is
    // compared with an empty base, so the stored value does not excuse it and it falls below 86.
    // Sending 96.8 passes.
    if (!numberFits(base, w, "temperature_lower_limit", lo - e, hi + e)
        || !numberFits(base, w, "temperature_upper_limit", lo - e, hi + e)
        || !numberFits(stored, w, "temperature_calibration", -0.5 - e, 0.5 + e) || !textsBounded(w))
        return false;
    // The scenes: each type 0 to 4 at most once, its files checked, then the
    // terminal's own copies named in place of the uploads.
    QHash<qint64, QCborMap> current;
    // Indexed by scene type so that each written scene is compared with the stored one of its own
    // type; a file held for another type does not count as current.
    for (const QCborValue v : stored.value(QStringLiteral("scenes")).toArray())
        current.insert(v.toMap().value(QStringLiteral("scene_type")).toInteger(), v.toMap());
    const QCborArray scenes = w.value(QStringLiteral("scenes")).toArray();
    if (scenes.size() > kSceneCount)
        return false;
    QSet<qint64> types;
    QCborArray kept;
    std::vector<std::pair<QString, QByteArray>> copies;
    for (const QCborValue v : scenes) {
        QCborMap scene = v.toMap();
        // A missing type reads as -1 and is refused with the others out of range. The set refuses
        // a second scene of the same type.
        const qint64 type = scene.value(QStringLiteral("scene_type")).toInteger(-1);
        if (type < 0 || type > 4 || types.contains(type))
            return false;
        types.insert(type);
        const QCborMap before = current.value(type);
        for (const bool picture : {true, false}) {
            const QString stateKey = picture ? QStringLiteral("picture_state") : QStringLiteral("audio_state");
            const QString pathKey = picture ? QStringLiteral("picture_path") : QStringLiteral("audio_path");
            const qint64 state = scene.value(stateKey).toInteger(-1);
            const QString path = scene.value(pathKey).toString();
            // State 2 carries no file: the path may be empty or the bare upload folder, and is
            // stored as the bare folder in both cases. State 1 needs a file, and other states are
            // refused below.
            if (state == 2) {
                if (!path.isEmpty() && path != kFacePanelUploads)
                    return false;
                scene.insert(pathKey, kFacePanelUploads);
                continue;
            }
            const int format = int(scene.value(QStringLiteral("picture_format")).toInteger(-1));
            QByteArray content;
            if (state != 1 || !sceneFileFits(ctx, path, before.value(pathKey).toString(), picture, format, &content))
                return false;
            // An upload "face-panel/Tmp/a.png" for terminal 42 is recorded as
            // "face-panel/T42/a.png". A path the terminal holds already lacks the upload prefix
            // and stays as it is, without another copy.
            if (path.startsWith(kFacePanelUploads)) {
                const QString copy = terminalSceneFolder(device.get_id()) + path.mid(kFacePanelUploads.size());
                copies.emplace_back(copy, content);
                scene.insert(pathKey, copy);
            }
        }
        kept.append(scene);
    }
    // The new copies are written before old ones are removed, so a failed write returns while the
    // files dropped by this change are still in place.
    for (const auto &[name, content] : copies) {
        if (!writeStored(ctx.server.filesDir(), name, content))
            return false;
    }
    // Copies no scene names any more go.
    QSet<QString> named;
    for (const QCborValue v : kept)
        named << v.toMap().value(QStringLiteral("picture_path")).toString() << v.toMap().value(QStringLiteral("audio_path")).toString();
    for (const QCborMap &before : current) {
        for (const char *key : {"picture_path", "audio_path"}) {
            const QString old = before.value(QLatin1String(key)).toString();
            // Only files in this terminal's own folder are removed, so a stored path elsewhere,
            // such as the bare upload folder of state 2, is left alone. A file that one of the
            // kept scenes still names stays, even if it moved to another type.
            if (old.startsWith(terminalSceneFolder(device.get_id())) && !named.contains(old))
                removeStored(ctx.server.filesDir(), old);
        }
    }
    // Puts back the scenes with their final paths; as an array, the list replaces the stored one
    // whole in mergeInto.
    w.insert(QStringLiteral("scenes"), kept);
    written.insert(QStringLiteral("setup_param"), w);
    return true;
}

// What the terminal's type offers, in its order.
QCborArray weigandOffers(const TelvarDevice &device, const QCborMap &record)
{
    // The record keeps the offers under the device type's id written as text. A type without an
    // entry gives an empty list, and weigandHalfFits then lets nothing but the stored bits and
    // format through.
    return record.value(QStringLiteral("weigandAbilitiesByType")).toMap()
            .value(QString::number(device.get_device_type_id())).toArray();
}

// Gives the client the offers of its own terminal's type, taken from the same list accessFits
// checks against, so what is shown and what is accepted agree.
void fillAccess(const TelvarDevice &device, const QCborMap &record, QCborMap &answer)
{
    answer.insert(QStringLiteral("weigandAbilities"), weigandOffers(device, record));
}

// One half of the Wiegand settings (model 1 "output", 3 "input"): its type,
// bits and format offered for the model, or as stored.
bool weigandHalfFits(const QCborArray &offers, int model, const QCborMap &stored, const QCborMap &w, const char *prefix)
{
    // The prefix selects the fields: "output" gives outputType, outputDigits and outputFormat.
    const QString typeKey = QLatin1String(prefix) + QStringLiteral("Type");
    const QString digitsKey = QLatin1String(prefix) + QStringLiteral("Digits");
    const QString formatKey = QLatin1String(prefix) + QStringLiteral("Format");
    if (!numberFits(stored, w, typeKey.toLatin1().constData(), 0, 1))
        return false;
    const QCborValue digits = w.value(digitsKey);
    const QCborValue format = w.value(formatKey);
    // Bits and format each start as accepted when absent or unchanged, and the loop can only turn
    // a refusal into an acceptance. With 26 stored and 34 offered for the model, both 26 and 34
    // pass and 32 does not.
    bool digitsOffered = digits.isUndefined() || digits.toInteger() == stored.value(digitsKey).toInteger();
    bool formatOffered = format.isUndefined() || format.toString() == stored.value(formatKey).toString();
    for (const QCborValue o : offers) {
        const QCborMap offer = o.toMap();
        if (offer.value(QStringLiteral("model")).toInteger() != model)
            continue;
        digitsOffered = digitsOffered || offer.value(QStringLiteral("digits")).toInteger() == digits.toInteger(-1);
        formatOffered = formatOffered || offer.value(QStringLiteral("format")).toString() == format.toString();
    }
    return digitsOffered && formatOffered;
}

// Both halves are checked whichever model is chosen, so settings for the half not in use have to
// be offered or unchanged as well.
bool accessFits(SimContext &, const TelvarDevice &device, const QCborMap &record, QCborMap &written)
{
    const QCborMap stored = record.value(QStringLiteral("weigandConfig")).toMap();
    const QCborMap w = written.value(QStringLiteral("weigandConfig")).toMap();
    const QCborValue model = w.value(QStringLiteral("model"));
    if (!model.isUndefined() && !unsetOrListed(model, {0, 1, 3}) && model.toInteger() != stored.value(QStringLiteral("model")).toInteger())
        return false;
    const QCborArray offers = weigandOffers(device, record);
    return textsBounded(w) && weigandHalfFits(offers, 1, stored, w, "output")
           && weigandHalfFits(offers, 3, stored, w, "input") && numberFits(stored, w, "pulseWidth", 0, 10000)
           && numberFits(stored, w, "pulseInterval", 0, 100000);
}

// A file of "face-panel/" a session may fetch: a terminal's copy of a scene
// file, named by the settings of a terminal the session sees. Uploads are
// named by the server (certificates and scene files alike).
bool facePanelFileNamed(SimStore &store, const SimScope &scope, const QString &name)
{
    // At most nine digits, so the id fits an int without overflow, and a single component after
    // the folder. Names under "face-panel/Tmp/" do not match and are refused here.
    static const QRegularExpression copy(QStringLiteral("^face-panel/T(\\d{1,9})/[^/]+\\z"));
    const QRegularExpressionMatch m = copy.match(name);
    if (!m.hasMatch())
        return false;
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(m.captured(1).toInt());
    if (!device || !scope.seesDevice(*device))
        return false;
    // Reads the saved row alone, not the type's defaults: a terminal whose settings were not saved
    // names no file. The group name must match the one setupFits is registered under.
    const SimDeviceParam *p = storedParam(store, device->get_id(), -1, QStringLiteral("face_setup"));
    if (!p)
        return false;
    const QCborMap setup = QCborValue::fromCbor(p->get_values()).toMap().value(QStringLiteral("setup_param")).toMap();
    // Matching the pattern is not enough; one of the saved scenes must name the file as its
    // picture or its tone.
    for (const QCborValue v : setup.value(QStringLiteral("scenes")).toArray()) {
        if (v.toMap().value(QStringLiteral("picture_path")).toString() == name
            || v.toMap().value(QStringLiteral("audio_path")).toString() == name)
            return true;
    }
    return false;
}

} // namespace

// Ties each pair of request messages to its group, its sub-types and its hooks, then adds the rule
// for the files those groups name. The registration order of the groups carries no meaning for
// facePanelParam, which works from the spec it was given.
void registerFacePanelHandlers(SimHandlerRegistry &r)
{
    addFacePanelGroup<TelvarGetFacePanelHttpSubscribeRequestMessage, TelvarGetFacePanelHttpSubscribeResponseMessage,
                      TelvarSetFacePanelHttpSubscribeRequestMessage, TelvarSetFacePanelHttpSubscribeResponseMessage>(
            r, {QStringLiteral("http_subscribe"), {12, 13}, subscribeFits, redactSubscribe});
    addFacePanelGroup<TelvarGetFacePanelOpenDoorParamRequestMessage, TelvarGetFacePanelOpenDoorParamResponseMessage,
                      TelvarSetFacePanelOpenDoorParamRequestMessage, TelvarSetFacePanelOpenDoorParamResponseMessage>(
            r, {QStringLiteral("open_door"), {12}, openDoorFits, {}});
    addFacePanelGroup<TelvarGetFacePanelSystemParamRequestMessage, TelvarGetFacePanelSystemParamResponseMessage,
                      TelvarSetFacePanelSystemParamRequestMessage, TelvarSetFacePanelSystemParamResponseMessage>(
            r, {QStringLiteral("system_param"), {12}, systemFits, {}});
    addFacePanelGroup<TelvarGetFacePanelSnapConfigRequestMessage, TelvarGetFacePanelSnapConfigResponseMessage,
                      TelvarSetFacePanelSnapConfigRequestMessage, TelvarSetFacePanelSnapConfigResponseMessage>(
            r, {QStringLiteral("snap_config"), {13}, snapFits, {}});
    addFacePanelGroup<TelvarGetFacePanelSetUpRequestMessage, TelvarGetFacePanelSetUpResponseMessage,
                      TelvarSetFacePanelSetUpRequestMessage, TelvarSetFacePanelSetUpResponseMessage>(
            r, {QStringLiteral("face_setup"), {13}, setupFits, {}, {}});
    addFacePanelGroup<TelvarGetFacePanelAccessControlConfigRequestMessage,
                      TelvarGetFacePanelAccessControlConfigResponseMessage,
                      TelvarSetFacePanelAccessControlConfigRequestMessage,
                      TelvarSetFacePanelAccessControlConfigResponseMessage>(
            r, {QStringLiteral("access_control"), {13}, accessFits, {}, fillAccess});
    // Certificates and scene files of the terminals: any use needs the
    // configuration page; uploads keep their names under face-panel/Tmp/.
    SimFileRule files{QStringLiteral("face-panel"), SimRight(SimAccess::SignedIn, FunctionDeviceConfig),
                      facePanelFileNamed};
    // This folder name has to agree with sessionUpload and kFacePanelUploads, which look for
    // certificates and scene files under the names the client gave them.
    files.keptNameDir = QStringLiteral("Tmp");
    r.addFileRule(files);
}

} // namespace simdeviceparam
