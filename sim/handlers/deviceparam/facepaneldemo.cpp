// The face-panel terminals of the demo (deviceparamparts.h): two more with
// the door and system tabs, a second terminal of sub-type 13 with two
// scenes, and the scenes' drawn pictures and tones, written at start where
// a terminal's settings name them and none is stored yet.

#include "sim/handlers/deviceparam/deviceparamparts.h"

#include "sim/simserver.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QBuffer>
#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace simdeviceparam {

// Two more terminals with the door and system tabs (one on access protocol
// 12, a model of its own since a model speaks one protocol, one of type 123
// with temperature fields).
void seedFacePanelDemo(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    // New ids count on from the highest id already in the plan, so the rows added here must not be
    // given ids from any other source.
    int deviceId = simSeedMaxId(devices);
    // The last column, n, sets each terminal's address, MAC ending and password together, so two
    // entries must not share it: 40 gives a last address part of 50 and a MAC ending of 28, which
    // is 40 in hexadecimal.
    static const struct { int type; const char *uid; const char *name; const char *model; int protocol; int n; } panels[] = {
        {122, "fpa", "Office Turnstile C", "KV-FP8112", 12, 40},
        {123, "fpt", "Lobby Temperature Panel", "KV-FT8207", 13, 41},
    };
    for (const auto &k : panels) {
        TelvarDevice device;
        device.id = ++deviceId;
        // The id is padded to at least three digits, so id 7 gives "fpa-007", while a four-digit
        // id is written in full.
        device.device_uid = std::string(k.uid) + "-" + QStringLiteral("%1").arg(deviceId, 3, 10, QLatin1Char('0')).toStdString();
        device.device_name = k.name;
        device.device_type_id = k.type;
        device.device_ip = "127.0.1." + std::to_string(10 + k.n);
        device.device_port = 8000;
        device.device_model = k.model;
        device.device_mac = QStringLiteral("02:4b:56:03:00:%1").arg(k.n, 2, 16, QLatin1Char('0')).toStdString();
        device.device_authname = "admin";
        device.device_authpassword = "Cfg-" + std::to_string(1000 + k.n * 37);
        device.group_id = 10;
        device.device_state = 1;
        device.input_number = 1;
        device.access_protocol = k.protocol;
        device.capability_code = simDeviceCapability(k.type);
        simSeedAddDevice(plan, device);
        params.push_back(demoDeviceGroup(device.id, "base", QCborMap{{QStringLiteral("device_sub_type"), 12}}));
        if (DeviceTypeTable::has(k.type, DeviceCap::BodyTemperature)) {
            // A panel that measures temperatures: Fahrenheit, with the calibration and thresholds of the hidden rows.
            const TypeDefaults &type = typeDefaults(k.type);
            // This is a copy, so the edits below stay with this terminal and leave the type's
            // shared defaults as they are. The lookup with at() throws if a type that measures
            // temperature has no "system_param" group.
            QCborMap record = type.groups.at(QStringLiteral("system_param")).record;
            // The group's record holds a map under the group's own name. toMap() returns a copy,
            // so the changes count only once the map is inserted back into the record.
            QCborMap system = record.value(QStringLiteral("system_param")).toMap();
            system.insert(QStringLiteral("temperature_mode"), 0);
            system.insert(QStringLiteral("temperature_calibration"), 0.5);
            // In Fahrenheit, as the mode above says: 95.0 is 35.0 °C and 99.5 is 37.5 °C. A change
            // of mode needs both thresholds converted.
            system.insert(QStringLiteral("low_temperature_threshold"), 95.0);
            system.insert(QStringLiteral("high_temperature_threshold"), 99.5);
            system.insert(QStringLiteral("min_face_width"), 120);
            system.insert(QStringLiteral("min_face_height"), 400);
            record.insert(QStringLiteral("system_param"), system);
            params.push_back(demoDeviceGroup(device.id, "system_param", record));
        }
    }
}

// A second terminal of sub-type 13 and of the same type and protocol, the
// copy target of "Office Turnstile B", and two scenes of that terminal
// with a drawn picture and a tone each (written by startFacePanelScenes).
void seedFacePanelSettingsDemo(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<SimDeviceParam> &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    int deviceId = simSeedMaxId(devices);
    TelvarDevice device;
    device.id = ++deviceId;
    device.device_uid = "fpt-" + QStringLiteral("%1").arg(deviceId, 3, 10, QLatin1Char('0')).toStdString();
    device.device_name = "Office Turnstile D";
    device.device_type_id = 123;
    device.device_ip = "127.0.1.52";
    device.device_port = 8000;
    device.device_model = "KV-FT8207";
    device.device_mac = "02:4b:56:03:00:34";
    device.device_authname = "admin";
    device.device_authpassword = "Cfg-2924";
    device.group_id = 10;
    device.device_state = 1;
    device.capability_code = simDeviceCapability(device.device_type_id);
    device.input_number = 1;
    // The same protocol as the other KV-FT8207 terminal in seedFacePanelDemo; as a model speaks
    // one protocol, the two have to change together.
    device.access_protocol = 13;
    simSeedAddDevice(plan, device);
    params.push_back(demoDeviceGroup(device.id, "base", QCborMap{{QStringLiteral("device_sub_type"), 13}}));

    // Searched after the new device is added, so growth of the list there cannot leave this
    // iterator dangling. From here on only the parameter rows grow.
    const auto panel = std::find_if(devices.begin(), devices.end(),
                                    [](const TelvarDevice &d) { return d.get_device_name() == "Office Turnstile B"; });
    // Without that terminal only the scenes are left out; the new terminal and its base row are
    // already in the plan.
    if (panel == devices.end())
        return;
    const TypeDefaults &type = typeDefaults(panel->get_device_type_id());
    QCborMap record = type.groups.at(QStringLiteral("face_setup")).record;
    QCborMap setup = record.value(QStringLiteral("setup_param")).toMap();
    QCborArray scenes = setup.value(QStringLiteral("scenes")).toArray();
    // File names are appended with no separator, so the folder has to end in a slash.
    // startFacePanelScenes compares paths with the same folder, built from the row's device id.
    const QString folder = terminalSceneFolder(panel->get_id());
    for (int i = 0; i < scenes.size(); ++i) {
        QCborMap scene = scenes.at(i).toMap();
        const qint64 kind = scene.value(QStringLiteral("scene_type")).toInteger();
        // A scene with no scene_type reads as 0 and so counts as a temperature scene. Other kinds
        // stay in the list unchanged.
        const char *name = kind == 1 ? "mask" : kind == 0 ? "temperature" : nullptr;
        if (!name)
            continue;
        scene.insert(QStringLiteral("enable"), true);
        scene.insert(QStringLiteral("picture_state"), 1);
        // Type 1 gives "demo-mask-prompt.png". startFacePanelScenes relies on the "demo-" prefix,
        // on "mask" in the name and on the ".wav" ending to decide what to write, so a renamed
        // file needs changes there too.
        scene.insert(QStringLiteral("picture_path"), QString(folder + QStringLiteral("demo-%1-prompt.png").arg(QLatin1String(name))));
        scene.insert(QStringLiteral("picture_format"), 2);
        scene.insert(QStringLiteral("audio_state"), 1);
        scene.insert(QStringLiteral("audio_path"), QString(folder + QStringLiteral("demo-%1-tone.wav").arg(QLatin1String(name))));
        // The scene is a copy, as are the list and the setup map around it, so each level is put
        // back into the one above.
        scenes[i] = scene;
    }
    setup.insert(QStringLiteral("scenes"), scenes);
    record.insert(QStringLiteral("setup_param"), setup);
    SimDeviceParam row;
    row.device_id = panel->get_id();
    // Channel -1 marks a row of the device itself.
    row.channel_id = -1;
    row.group = "face_setup";
    row.values = record.toCborValue().toCbor();
    params.push_back(row);
}

namespace {

// A demo scene's picture: a sign drawn for the scene, 400 x 300.
QByteArray demoScenePicture(bool mask)
{
    QImage image(400, 300, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the whole area is filled before anything is drawn.
    image.fill(QColor(24, 52, 86));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 214, 180));
    // The face spans x 120 to 280 and y 35 to 225; the mask or the thermometer is placed against
    // these edges.
    p.drawEllipse(QPoint(200, 130), 80, 95);
    if (mask) {
        p.setBrush(QColor(120, 200, 230));
        p.drawRoundedRect(QRect(135, 140, 130, 70), 24, 24);
        // Outlines were switched off above, and lines drawn without a pen would not show. The
        // straps run from the mask's sides to just outside the face at its widest height.
        p.setPen(QPen(QColor(120, 200, 230), 6));
        p.drawLine(135, 160, 118, 130);
        p.drawLine(265, 160, 282, 130);
    } else {
        p.setBrush(QColor(230, 70, 60));
        p.drawRoundedRect(QRect(300, 60, 26, 150), 13, 13);
        // The bulb is centred under the stem (300 + 13 = 313) and overlaps its lower end, so the
        // two read as one shape.
        p.drawEllipse(QPoint(313, 220), 26, 26);
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named here.
    image.save(&buffer, "PNG");
    return png;
}

// A demo scene's tone: two short beeps, 16 kHz mono 16-bit PCM.
QByteArray demoSceneTone(double hertz)
{
    constexpr int rate = 16000;
    QByteArray samples;
    for (int i = 0; i < rate * 6 / 10; ++i) {
        // A period is 4800 samples: 3200 of tone (0.2 s), then 1600 of silence (0.1 s). The 9600
        // samples hold two. At 880 and 660 Hz a beep is 176 or 132 whole cycles, so it starts and
        // ends near zero without a click.
        const bool on = (i % (rate * 3 / 10)) < rate / 5;
        const qint16 v = on ? qint16(9000 * std::sin(2 * M_PI * hertz * i / rate)) : 0;
        // WAV samples are little-endian, low byte first, whatever the host's byte order.
        samples.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    QByteArray wav("RIFF");
    const auto u32 = [&wav](quint32 x) { for (int b = 0; b < 4; ++b) wav.append(char((x >> (8 * b)) & 0xff)); };
    const auto u16 = [&wav](quint16 x) { wav.append(char(x & 0xff)).append(char(x >> 8)); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 19200 sample bytes it is 19236.
    u32(quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    // The length of the format fields that follow: PCM, one channel, sample rate, bytes per second
    // (32000), bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(samples.size()));
    return wav + samples;
}

} // namespace

// The demo scenes' files, written where a terminal's settings name them and
// none is stored yet.
void startFacePanelScenes(SimServer &server)
{
    const QString root = server.filesDir();
    const std::string group = "face_setup";
    for (const SimDeviceParam &p : paramTable(server.store()).select(
                 [&](const SimDeviceParam &p) { return p.get_group() == group; })) {
        // Values that do not decode to the expected maps give empty ones, so such a row simply has
        // no scenes to go through.
        const QCborMap setup = QCborValue::fromCbor(p.get_values()).toMap().value(QStringLiteral("setup_param")).toMap();
        for (const QCborValue v : setup.value(QStringLiteral("scenes")).toArray()) {
            for (const char *key : {"picture_path", "audio_path"}) {
                const QString path = v.toMap().value(QLatin1String(key)).toString();
                const QString name = path.section(QLatin1Char('/'), -1);
                // Empty paths, other file names and paths in another terminal's folder are passed
                // over, so files are written only for the terminal that owns the row.
                if (!path.startsWith(terminalSceneFolder(p.get_device_id())) || !name.startsWith(QLatin1String("demo-")))
                    continue;
                qint64 size = 0;
                const int fd = simfiles::openForReading(root, path, &size);
                // Opening serves only as a test for the file, which is never overwritten. The
                // descriptor has to be closed, or each start would leak one per stored file.
                if (fd >= 0) {
                    ::close(fd);
                    continue;
                }
                const bool mask = name.contains(QLatin1String("mask"));
                // The ending picks tone or picture, and the name picks the variant: a mask tone is
                // 880 Hz, a temperature tone 660 Hz.
                writeStored(root, path, name.endsWith(QLatin1String(".wav")) ? demoSceneTone(mask ? 880 : 660)
                                                                              : demoScenePicture(mask));
            }
        }
    }
}

} // namespace simdeviceparam
