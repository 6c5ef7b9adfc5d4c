// The device-parameter area's write rules of the generic groups (encoding,
// OSD, motion, DDNS, network) and the device-wide commands (restart,
// restore), on the area's target rules and store (deviceparamparts.h).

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
#include <QtNetwork/QHostAddress>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtNetwork/QHostAddress>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace simdeviceparam {
namespace {

// ---- write rules of the groups ----

// "HH-MM", 00-00 to 23-59.
bool isDayTime(const QCborValue &v)
{
    // The digit tests on positions 0 and 3 are needed because toInt also takes a sign: "+5-10" has
    // the right length and dash and would read as hour 5. The fixed width matters to motionFits as
    // well, which compares two such texts as strings.
    const QString t = v.toString();
    if (t.size() != 5 || t.at(2) != QLatin1Char('-'))
        return false;
    bool okH = false;
    bool okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(3).toInt(&okM);
    return okH && okM && t.at(0).isDigit() && t.at(3).isDigit() && h >= 0 && h <= 23 && m >= 0 && m <= 59;
}

} // namespace

// Motion periods: times of the day, start not after end.
bool motionFits(const QCborMap &, const QCborMap &written)
{
    // A missing or empty schedule list runs no round and so fits. One bad period refuses the whole
    // write.
    for (const QCborValue s : written.value(QStringLiteral("schedules")).toArray()) {
        const QCborMap m = s.toMap();
        const QCborValue start = m.value(QStringLiteral("startTime"));
        const QCborValue end = m.value(QStringLiteral("endTime"));
        // Comparing text gives the order of time only because isDayTime has already forced two
        // digits on each side: "08-00" sorts before "17-30". It must therefore stay behind both
        // checks. Equal start and end pass, and a period over midnight such as "22-00" to "06-00"
        // is refused.
        if (!isDayTime(start) || !isDayTime(end) || start.toString() > end.toString())
            return false;
    }
    return true;
}

namespace {

// A list that is missing or not an array counts as empty and offers nothing. Entries that are no
// number read as 0.
bool inList(const QCborValue &list, qint64 v)
{
    for (const QCborValue e : list.toArray()) {
        if (e.toInteger() == v)
            return true;
    }
    return false;
}

} // namespace

// Both ends belong to the range. A bound missing from the item reads as 0, so an item with neither
// key lets only the value 0 through.
bool inRange(const QCborMap &item, const char *minKey, const char *maxKey, qint64 v)
{
    return v >= item.value(QLatin1String(minKey)).toInteger() && v <= item.value(QLatin1String(maxKey)).toInteger();
}

namespace {

// One stream's encoding inside what its stream, encode type and resolution
// offer: level, frame rate (50 offers 1 to 25 and 50), I-frame interval,
// bit-rate type and rate, quality, and a known audio encoding.
bool streamFits(const QCborMap &record, const QCborMap &c)
{
    // Fields missing from the written encoding read as 0 here and then have to match the abilities
    // like a sent 0.
    const qint64 stream = c.value(QStringLiteral("streamId")).toInteger();
    const qint64 type = c.value(QStringLiteral("videoEncodeType")).toInteger();
    const qint64 width = c.value(QStringLiteral("resolutionWidth")).toInteger();
    const qint64 height = c.value(QStringLiteral("resolutionHeight")).toInteger();
    bool audioKnown = false;
    for (const QCborValue a : record.value(QStringLiteral("audio_types")).toArray())
        audioKnown = audioKnown || a.toMap().value(QStringLiteral("id")).toInteger() == c.value(QStringLiteral("audioEncodeType")).toInteger();
    if (!audioKnown)
        return false;
    // Abilities nest as ability, stream, encoder, resolution item. A mismatch only skips to the
    // next entry, as the same stream, type or size may be listed again further on. All limits must
    // hold within one resolution item; limits of two items are never combined.
    for (const QCborValue ability : record.value(QStringLiteral("video_abilities")).toArray()) {
        for (const QCborValue s : ability.toMap().value(QStringLiteral("streams")).toArray()) {
            if (s.toMap().value(QStringLiteral("streamId")).toInteger() != stream)
                continue;
            for (const QCborValue e : s.toMap().value(QStringLiteral("encoderParams")).toArray()) {
                const QCborMap encoder = e.toMap();
                if (encoder.value(QStringLiteral("encodeType")).toInteger() != type
                    || !inList(encoder.value(QStringLiteral("encodeLevelList")), c.value(QStringLiteral("videoEncodeLevel")).toInteger()))
                    continue;
                for (const QCborValue i : encoder.value(QStringLiteral("resolutionItems")).toArray()) {
                    const QCborMap item = i.toMap();
                    if (item.value(QStringLiteral("width")).toInteger() != width
                        || item.value(QStringLiteral("height")).toInteger() != height)
                        continue;
                    const qint64 fps = c.value(QStringLiteral("frameRate")).toInteger();
                    // A maximum of 50 leaves a gap instead of a plain range. With a minimum of 1,
                    // the rates 25 and 50 fit but 30 does not; with a maximum of 30, the rate 30
                    // fits by inRange.
                    const bool fpsFits = item.value(QStringLiteral("maxFrameRate")).toInteger() == 50
                                                 ? (fps == 50 || (fps >= item.value(QStringLiteral("minFrameRate")).toInteger() && fps <= 25))
                                                 : inRange(item, "minFrameRate", "maxFrameRate", fps);
                    if (fpsFits && inRange(item, "minFrameInterval", "maxFrameInterval", c.value(QStringLiteral("frameInterval")).toInteger())
                        && inList(item.value(QStringLiteral("bitRateTypeList")), c.value(QStringLiteral("bitRateType")).toInteger())
                        && inRange(item, "minBitRate", "maxBitRate", c.value(QStringLiteral("bitRate")).toInteger())
                        && inRange(item, "minQuality", "maxQuality", c.value(QStringLiteral("quality")).toInteger()))
                        return true;
                }
            }
        }
    }
    // Reached when no item took the whole encoding, which includes a stream the record has no
    // abilities for.
    return false;
}

// Every written stream fits, each stream at most once; the streams not
// written keep their stored encoding.
bool encodeFits(const QCborMap &record, const QCborMap &written)
{
    // Two entries for one stream are refused because encodeMerge would let the later one silently
    // overwrite the earlier. An empty list passes, and the merge then leaves the stored encodings
    // as they are.
    QSet<qint64> seen;
    for (const QCborValue c : written.value(QStringLiteral("encode_channels")).toArray()) {
        const qint64 stream = c.toMap().value(QStringLiteral("streamId")).toInteger();
        if (seen.contains(stream) || !streamFits(record, c.toMap()))
            return false;
        seen.insert(stream);
    }
    return true;
}

// Turns a partial write into the full list, so that storing it doesn't drop the other streams.
// With streams 0, 1 and 2 stored and only 1 written, the result is old 0, new 1, old 2.
void encodeMerge(const QCborMap &record, QCborMap &written)
{
    // Starts from the stored list, which keeps its order; matching entries are replaced in place.
    QCborArray merged = record.value(QStringLiteral("encode_channels")).toArray();
    for (const QCborValue c : written.value(QStringLiteral("encode_channels")).toArray()) {
        const qint64 stream = c.toMap().value(QStringLiteral("streamId")).toInteger();
        bool replaced = false;
        for (qsizetype i = 0; i < merged.size(); ++i) {
            if (merged.at(i).toMap().value(QStringLiteral("streamId")).toInteger() == stream) {
                // The entry is replaced as a whole, not field by field: a key missing from the
                // written encoding is gone afterwards.
                merged[i] = c;
                replaced = true;
            }
        }
        // A stream with no stored encoding yet goes to the end of the list.
        if (!replaced)
            merged.append(c);
    }
    written.insert(QStringLiteral("encode_channels"), merged);
}

// A known provider; enabled needs a host name and a user.
bool ddnsFits(const QCborMap &record, const QCborMap &written)
{
    // The provider must be among the record's own providers even when DDNS is being switched off;
    // only the host, user and password rules depend on "enable".
    const QCborMap d = written.value(QStringLiteral("ddns")).toMap();
    bool known = false;
    for (const QCborValue p : record.value(QStringLiteral("providers")).toArray())
        known = known || p.toMap().value(QStringLiteral("id")).toInteger() == d.value(QStringLiteral("providerId")).toInteger();
    if (!known)
        return false;
    const bool enabled = d.value(QStringLiteral("enable")).toBool();
    // An empty password keeps the stored one; with none stored there is
    // nothing to register with.
    const bool password = !d.value(QStringLiteral("password")).toString().isEmpty()
            || !record.value(QStringLiteral("ddns")).toMap().value(QStringLiteral("password")).toString().isEmpty();
    // Host and user are trimmed for this test only, so a text of blanks counts as empty while the
    // written value stays as sent.
    return !enabled || (!d.value(QStringLiteral("hostName")).toString().trimmed().isEmpty()
                        && !d.value(QStringLiteral("userName")).toString().trimmed().isEmpty() && password);
}

// A password left empty keeps the stored one.
void ddnsMerge(const QCborMap &record, QCborMap &written)
{
    // Only the password is taken over from the record; the other fields stay as written, even when
    // empty. An empty password therefore can't clear the stored one.
    QCborMap d = written.value(QStringLiteral("ddns")).toMap();
    if (d.value(QStringLiteral("password")).toString().isEmpty()) {
        d.insert(QStringLiteral("password"),
                 record.value(QStringLiteral("ddns")).toMap().value(QStringLiteral("password")));
        // The map taken out above is a copy, so the change must be put back into the written
        // values.
        written.insert(QStringLiteral("ddns"), d);
    }
}

} // namespace

// The DDNS password never leaves the device.
void redactDdns(QCborMap &answer)
{
    // Works with ddnsMerge: a client that reads the form and sends it back unchanged sends an
    // empty password, which the merge replaces by the stored one. The key stays in the answer with
    // an empty text. The caller must pass the answer and not the record to be stored, or the
    // password would be lost.
    QCborMap d = answer.value(QStringLiteral("ddns")).toMap();
    d.insert(QStringLiteral("password"), QString());
    answer.insert(QStringLiteral("ddns"), d);
}

namespace {

// Thresholds from 0.0 to 1.0.
bool faceBoxFits(const QCborMap &, const QCborMap &written)
{
    for (const char *key : {"confidence", "quality"}) {
        // A missing key or a value that is no number becomes -1 and is refused, so both thresholds
        // must be sent. The negated test also refuses NaN, for which every comparison is false.
        const double v = written.value(QLatin1String(key)).toDouble(-1);
        if (!(v >= 0.0 && v <= 1.0))
            return false;
    }
    return true;
}

// OSD items: no more than the channel offers, known kinds, colours,
// sizes and transparencies, positions inside the picture, short texts.
bool osdFits(const QCborMap &record, const QCborMap &written)
{
    // An empty list is refused, so this write can't be used to remove all items. A record without
    // "maxOsdCount" reads as a limit of 0 and refuses every list.
    const QCborArray items = written.value(QStringLiteral("osds")).toArray();
    if (items.isEmpty() || items.size() > record.value(QStringLiteral("maxOsdCount")).toInteger())
        return false;
    for (const QCborValue v : items) {
        const QCborMap o = v.toMap();
        // The default of min - 1 puts a missing field just outside its range: without "x" the
        // value is -1 and the item is refused, where a default of 0 would have passed as a real
        // position.
        auto in = [&o](const char *key, qint64 min, qint64 max) {
            const qint64 x = o.value(QLatin1String(key)).toInteger(min - 1);
            return x >= min && x <= max;
        };
        // These three have no such default. A missing type or font size reads as 0 and is refused
        // by the sets below, but a missing alpha reads as 0, which is one of the permitted values.
        const qint64 type = o.value(QStringLiteral("type")).toInteger();
        const qint64 size = o.value(QStringLiteral("fontSize")).toInteger();
        const qint64 alpha = o.value(QStringLiteral("alpha")).toInteger();
        if ((type != 1 && type != 4 && type != 5 && type != 8) || (size != 16 && size != 32 && size != 64)
            || (alpha != 0 && alpha != 16 && alpha != 32 && alpha != 48) || !in("red", 0, 255) || !in("green", 0, 255)
            || !in("blue", 0, 255) || !in("x", 0, 100) || !in("y", 0, 100) || !in("position", 0, 4)
            || o.value(QStringLiteral("plainText")).toString().size() > 32)
            return false;
    }
    return true;
}

// ---- network cards ----

// An address of the card's protocol: IPv4 in four dotted decimals, IPv6.
bool isNetworkAddress(const QString &text, qint64 protocol)
{
    if (protocol == 1) {
        static const QRegularExpression dotted(
                QStringLiteral("^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$"));
        return dotted.match(text).hasMatch();
    }
    QHostAddress a;
    // A "%" would introduce a scope id, as in "fe80::1%eth0", which QHostAddress accepts but a
    // card's address may not carry. The protocol test is needed because setAddress takes IPv4 text
    // too.
    return protocol == 2 && !text.contains(QLatin1Char('%')) && a.setAddress(text)
           && a.protocol() == QAbstractSocket::IPv6Protocol;
}

// A contiguous IPv4 mask or an IPv6 prefix of 0 to 128, as a length; -1 else.
int networkPrefix(const QString &mask, qint64 protocol)
{
    if (protocol == 2) {
        // At most three digits keeps signs and blanks out and makes an overflow in toInt
        // impossible. "64" gives 64, while "129" and "/64" give -1.
        static const QRegularExpression digits(QStringLiteral("^\\d{1,3}\\z"));
        const int n = digits.match(mask).hasMatch() ? mask.toInt() : -1;
        return n <= 128 ? n : -1;
    }
    if (!isNetworkAddress(mask, 1))
        return -1;
    const quint32 bits = QHostAddress(mask).toIPv4Address();
    if ((~bits & (~bits + 1)) != 0)
        return -1;
    int n = 0;
    for (quint32 b = bits; b & 0x80000000u; b <<= 1)
        ++n;
    return n;
}

// The card's own rules: a known protocol; with DHCP off a usable address, a
// mask or prefix, and a gateway (if any) in the subnet; DNS servers empty or
// addresses of either protocol.
bool networkCardFits(const TelvarHostNetwork &n)
{
    const qint64 protocol = n.get_ipProtocol();
    if (protocol != 1 && protocol != 2)
        return false;
    // With DHCP on, address, mask and gateway go unchecked, which is sound only because
    // setNetworkParam then doesn't store them. The DNS servers below are checked in both cases.
    if (!n.get_dhcp()) {
        const QString ip = QString::fromStdString(n.get_ip());
        const QHostAddress address(ip);
        if (!isNetworkAddress(ip, protocol) || address.isMulticast()
            || address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6)
            return false;
        const int prefix = networkPrefix(QString::fromStdString(n.get_mask()), protocol);
        if (prefix < 0)
            return false;
        const QString gateway = QString::fromStdString(n.get_gateway());
        if (!gateway.isEmpty()
            && (!isNetworkAddress(gateway, protocol) || QHostAddress(gateway) == address
                || !QHostAddress(gateway).isInSubnet(address, prefix)))
            return false;
    }
    for (const std::string &dns : {n.get_dns1(), n.get_dns2()}) {
        const QString d = QString::fromStdString(dns);
        if (!d.isEmpty() && !isNetworkAddress(d, 1) && !isNetworkAddress(d, 2))
            return false;
    }
    return true;
}

// A card's number: the stored one, else its place from 1.
qint64 networkCardId(const QCborMap &card, qsizetype index)
{
    // Must number cards exactly as getNetworkParam does, because setNetworkParam compares the
    // number the client read there with this one. A card at place 0 without a stored number is 1.
    const qint64 id = card.value(QStringLiteral("networkCardId")).toInteger(0);
    return id > 0 ? id : qint64(index) + 1;
}

// The cards, numbered, each with the address the platform holds for the
// device where the device's record has none yet.
int getNetworkParam(SimContext &ctx, const TelvarGetDeviceNetworkParamRequestMessage &req,
                    TelvarGetDeviceNetworkParamResponseMessage &resp)
{
    const GroupSpec spec{QStringLiteral("network"), "get_device_network_param", {}, {}, {}, {}, {}};
    // Any error of the common read is passed on as it is; the steps below only complete a good
    // answer.
    if (const int code = getParam(ctx, spec, req, resp, false))
        return code;
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(req.get_device_id());
    std::vector<TelvarHostNetwork> networks = resp.get_networks();
    for (size_t i = 0; i < networks.size(); ++i) {
        TelvarHostNetwork &n = networks[i];
        // The index is always the place in this list, whatever the record held, since
        // setNetworkParam uses it to find the card again. A valid stored number is kept.
        n.set_networkCardIndex(int(i));
        if (n.get_networkCardId() <= 0)
            n.set_networkCardId(int(i) + 1);
        // Only the first card can stand for the address the platform knows; further cards without
        // one stay empty.
        if (i == 0 && n.get_ip().empty() && device)
            n.set_ip(device->get_device_ip());
    }
    // The list was changed in a copy, so it has to be set back.
    resp.set_networks(networks);
    return 0;
}

// One card's settings (no command: routed by class). The card is named by
// its place and number as read; with DHCP on the device keeps its fixed
// address, mask and gateway for when DHCP is turned off again.
int setNetworkParam(SimContext &ctx, const TelvarSetDeviceNetworkParamRequestMessage &req,
                    TelvarSetDeviceNetworkParamResponseMessage &)
{
    Target t;
    if (const int code = resolveTarget(ctx, fieldsOf(req), false, t))
        return code;
    if (const int code = checkTarget(ctx, t, true))
        return code;
    const TypeDefaults &type = typeDefaults(t.device->get_device_type_id());
    const auto group = type.groups.find(QStringLiteral("network"));
    if (group == type.groups.end())
        return TelvarError::Unsupported;
    // Exactly one card per request; an empty list or several cards are refused before anything is
    // read from the record.
    if (req.get_networks().size() != 1)
        return TelvarError::InvalidParam;
    const TelvarHostNetwork &w = req.get_networks().front();
    QCborMap record = groupRecord(ctx.store, group->second, t.device->get_id(), -1, QStringLiteral("network"));
    QCborArray cards = record.value(QStringLiteral("networks")).toArray();
    const int index = w.get_networkCardIndex();
    // The range test must come first, as it guards the access to the list. Index and number must
    // both match: a first card without a stored number is accepted only as index 0 with number 1.
    // This refuses a request whose place and number no longer name the same card.
    if (index < 0 || index >= cards.size() || networkCardId(cards.at(index).toMap(), index) != w.get_networkCardId()
        || !networkCardFits(w))
        return TelvarError::InvalidParam;
    // Built on the stored card, so that keys this request doesn't carry survive the write.
    QCborMap card = cards.at(index).toMap();
    card.insert(QStringLiteral("dhcp"), w.get_dhcp());
    card.insert(QStringLiteral("ipProtocol"), w.get_ipProtocol());
    card.insert(QStringLiteral("dns1"), QString::fromStdString(w.get_dns1()));
    card.insert(QStringLiteral("dns2"), QString::fromStdString(w.get_dns2()));
    if (!w.get_dhcp()) {
        card.insert(QStringLiteral("ip"), QString::fromStdString(w.get_ip()));
        card.insert(QStringLiteral("mask"), QString::fromStdString(w.get_mask()));
        card.insert(QStringLiteral("gateway"), QString::fromStdString(w.get_gateway()));
    }
    // Card, list and record are copies of each other's content, so the change is carried back up
    // level by level before the record is encoded.
    cards[index] = card;
    record.insert(QStringLiteral("networks"), cards);
    SimDeviceParam row;
    // Copying the stored row brings its id along, and the id decides below between update and
    // insert. Without it a second write would add another row for the same device and group.
    if (const SimDeviceParam *stored = storedParam(ctx.store, t.device->get_id(), -1, QStringLiteral("network")))
        row = *stored;
    row.set_device_id(t.device->get_id());
    // The value -1 marks a group kept for the whole device; the lookups of this group above use
    // the same value.
    row.set_channel_id(-1);
    row.set_group("network");
    // The whole group is stored as one CBOR value, with the untouched cards included.
    row.set_values(record.toCborValue().toCbor());
    const bool ok = row.get_id() > 0 ? paramTable(ctx.store).update(row) : paramTable(ctx.store).insert(row) > 0;
    if (!ok)
        return TelvarError::Failed;
    qInfo().noquote() << "sim: device" << t.device->get_id() << "network card" << index << "set";
    return 0;
}

// ---- the DDNS test ----

// The provider takes an enabled form with a host, a user and a password
// (or the stored one). Nothing is stored.
int testDdns(SimContext &ctx, const TelvarTestDDNSRequestMessage &req, TelvarTestDDNSResponseMessage &)
{
    if (req.getCmd() != "test_ddns_param")
        return TelvarError::UnknownRequest;
    const QCborMap fields = fieldsOf(req);
    Target t;
    // Recorders keep DDNS for the whole device (no channel named).
    const TelvarDevice *named = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(
            int(fields.value(QStringLiteral("device_id")).toInteger(telvar::kUnsetInt)));
    const TypeDefaults &type = typeDefaults(named ? named->get_device_type_id() : telvar::kUnsetInt);
    const auto group = type.groups.find(QStringLiteral("ddns"));
    // A type without the group is treated as channel level just to get through the target checks;
    // it ends as Unsupported below.
    const bool channelLevel = group == type.groups.end() || group->second.channelLevel;
    if (const int code = resolveTarget(ctx, fields, channelLevel, t))
        return code;
    if (const int code = checkTarget(ctx, t, true))
        return code;
    if (group == type.groups.end())
        return TelvarError::Unsupported;
    const int channelId = channelLevel && t.channel ? t.channel->get_id() : -1;
    const QCborMap record = groupRecord(ctx.store, group->second, t.device->get_id(), channelId, QStringLiteral("ddns"));
    QCborMap written;
    written.insert(QStringLiteral("ddns"), fields.value(QStringLiteral("ddns")));
    // Merging comes before the check so that a form with an empty password is tested with the
    // stored one. Both work on local copies.
    ddnsMerge(record, written);
    const QCborMap d = written.value(QStringLiteral("ddns")).toMap();
    // ddnsFits lets a disabled form pass, as it may be saved that way, so the test asks for
    // "enable" itself.
    if (!ddnsFits(record, written) || !d.value(QStringLiteral("enable")).toBool()
        || d.value(QStringLiteral("password")).toString().isEmpty())
        return TelvarError::Failed;
    return 0;
}

// ---- restart and restore ----

// One device of a restart or restore: its id, and a channel UID that must
// belong to it when given.
int deviceOpTarget(SimContext &ctx, int deviceId, const std::string &channelUid, Target &t)
{
    t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!t.device)
        return TelvarError::NotFound;
    // An empty UID means the whole device and leaves the channel of the target unset. A UID that
    // is unknown and one of another device give the same InvalidParam, while an unknown device
    // gives NotFound.
    if (!channelUid.empty()) {
        t.channel = ctx.store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &c) { return c.get_channel_uid() == channelUid; });
        if (!t.channel || t.channel->get_device_id() != deviceId)
            return TelvarError::InvalidParam;
    }
    return checkTarget(ctx, t, true);
}

// Each listed device gets its own result, in the order of the request, and the call itself returns
// 0 even if every device failed; callers must read the results. A restart changes no record here,
// it only leaves a log line.
int restartDevice(SimContext &ctx, const TelvarRestartDeviceRequestMessage &req, TelvarRestartDeviceResponseMessage &resp)
{
    if (req.getCmd() != "restart_device")
        return TelvarError::UnknownRequest;
    if (req.get_devices().empty() || req.get_devices().size() > 64)
        return TelvarError::InvalidParam;
    std::vector<TelvarDeviceOpResult> results;
    for (const ST_MsgChannelUidInfo &d : req.get_devices()) {
        Target t;
        TelvarDeviceOpResult result;
        result.set_device_id(d.get_device_id());
        result.set_code(deviceOpTarget(ctx, d.get_device_id(), d.get_channel_uid(), t));
        if (result.get_code() == 0)
            qInfo().noquote() << "sim: device" << d.get_device_id() << "restarts";
        results.push_back(result);
    }
    resp.set_results(results);
    return 0;
}

// Returns the device's groups to its type's defaults: every stored group
// but the base parameters, and the network group too unless kept.
int restoreDevice(SimContext &ctx, const TelvarRestoreDeviceRequestMessage &req, TelvarRestoreDeviceResponseMessage &resp)
{
    if (req.getCmd() != "restore_device")
        return TelvarError::UnknownRequest;
    // Between 1 and 64 devices; outside that the request is refused as a whole and nothing is
    // restored.
    if (req.get_devices().empty() || req.get_devices().size() > 64)
        return TelvarError::InvalidParam;
    std::vector<TelvarDeviceOpResult> results;
    for (const TelvarRestoreDevicePU &d : req.get_devices()) {
        Target t;
        TelvarDeviceOpResult result;
        result.set_device_id(d.get_device_id());
        result.set_code(deviceOpTarget(ctx, d.get_device_id(), d.get_channel_uid(), t));
        if (result.get_code() == 0) {
            const bool keepIp = d.get_keepIp();
            auto &table = paramTable(ctx.store);
            // Rows are matched by device alone, so the groups of its channels go as well. With
            // "base", "network" and "osd" stored, keeping the address removes only "osd";
            // otherwise "network" goes too.
            for (const SimDeviceParam &p : table.select([&](const SimDeviceParam &p) {
                     return p.get_device_id() == d.get_device_id() && p.get_group() != "base"
                            && (!keepIp || p.get_group() != "network");
                 }))
                table.remove(p.get_id());
            qInfo().noquote() << "sim: device" << d.get_device_id() << "restored" << (keepIp ? "keeping its network" : "");
        }
        results.push_back(result);
    }
    resp.set_results(results);
    return 0;
}

} // namespace

// Encoding and DDNS are registered with a merge besides their check, because their writes may
// leave out streams or the password. The network write also asks for the device configuration
// right, which its read doesn't.
void registerWriteHandlers(SimHandlerRegistry &r)
{
    r.add<TelvarGetDeviceNetworkParamRequestMessage, TelvarGetDeviceNetworkParamResponseMessage>(SimAccess::SignedIn,
                                                                                               getNetworkParam);
    r.add<TelvarSetDeviceNetworkParamRequestMessage, TelvarSetDeviceNetworkParamResponseMessage>(
            {SimAccess::SignedIn, FunctionDeviceConfig}, setNetworkParam);
    addSet<TelvarSetOSDRequestMessage, TelvarSetOSDResponseMessage>(r, "osd", "set_video_osd_param", osdFits);
    addSet<TelvarSetVideoEncodeParamRequestMessage, TelvarSetVideoEncodeParamResponseMessage>(
            r, "encode", "set_video_encode_param", encodeFits, encodeMerge);
    addSet<TelvarSetDDNSRequestMessage, TelvarSetDDNSResponseMessage>(r, "ddns", "set_ddns_param", ddnsFits, ddnsMerge);
    r.add<TelvarTestDDNSRequestMessage, TelvarTestDDNSResponseMessage>(SimAccess::SignedIn, testDdns);
    addGet<TelvarGetFaceBoxAnithmeticParamsRequestMessage, TelvarGetFaceBoxAnithmeticParamsResponseMessage>(
            r, "face_box", "");
    addSet<TelvarSetFaceBoxAnithmeticParamsRequestMessage, TelvarSetFaceBoxAnithmeticParamsResponseMessage>(
            r, "face_box", "", faceBoxFits);
    r.add<TelvarRestartDeviceRequestMessage, TelvarRestartDeviceResponseMessage>(SimAccess::SignedIn, restartDevice);
    r.add<TelvarRestoreDeviceRequestMessage, TelvarRestoreDeviceResponseMessage>(SimAccess::SignedIn, restoreDevice);
}

} // namespace simdeviceparam
