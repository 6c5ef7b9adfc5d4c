#include "basehelper.h"

#include "appconfighelper.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {

struct State
{
    QVector<QPointer<QWidget>> windows;
    bool mouseEnabled = true;
    bool fullScreen = false;
    AppConfigShortcut keys;
    bool keysLoaded = false;
    PREVIEWCONFIGPARAM aiPreview, map, areaPreview, intelligentPreview, licensePlate, attendancePreview,
        thermalPreview;
    QMap<int, PREVIEWCONFIGPARAM> epidemicPreview;
};

State &state()
{
    static State s;
    return s;
}

const AppConfigShortcut &keys()
{
    State &s = state();
    if (!s.keysLoaded)
        BaseHelper::getHotKey();
    return s.keys;
}

} // namespace

void BaseHelper::setMainWidgetList(const QVector<QWidget *> &windows)
{
    QVector<QPointer<QWidget>> list;
    list.reserve(windows.size());
    for (QWidget *w : windows)
        list.append(w);
    state().windows = list;
}

QVector<QWidget *> BaseHelper::getMainWidgetList()
{
    QVector<QWidget *> list;
    for (const QPointer<QWidget> &w : state().windows) {
        if (w)
            list.append(w.data());
    }
    return list;
}

void BaseHelper::setMouseEnabled(bool enabled)
{
    state().mouseEnabled = enabled;
}

bool BaseHelper::getMouseEnabled()
{
    return state().mouseEnabled;
}

QString BaseHelper::getHotKeyValue(const QKeyEvent *event)
{
    if (!event)
        return {};
    const int key = event->key();
    switch (key) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        return {};
    default:
        break;
    }
    // Keypad keys bind like their main-keyboard twins.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return QKeySequence(int(modifiers) | key).toString(QKeySequence::PortableText);
}

void BaseHelper::getHotKey()
{
    State &s = state();
    s.keys = AppConfigHelper::instance()->getShortcutConfig();
    s.keysLoaded = true;
}

QString BaseHelper::getOpenPreviewKey() { return keys().Preview; }
QString BaseHelper::getOpenPlaybackKey() { return keys().Playback; }
QString BaseHelper::getOpenRealAlarmKey() { return keys().RealtimeAlarm; }
QString BaseHelper::getOpenSystemConfigKey() { return keys().SystemConfiguration; }
QString BaseHelper::getOpenUserManageKey() { return keys().UserManagement; }
QString BaseHelper::getOpenDeviceManageKey() { return keys().DeviceManagement; }
QString BaseHelper::getFullScreenKey() { return keys().PreviewFullScreen; }
QString BaseHelper::getSnapShotKey() { return keys().Capture; }
QString BaseHelper::getRecordKey() { return keys().Recording; }
QString BaseHelper::getLockKey() { return keys().LockScreen; }
QString BaseHelper::getSwitchKey() { return keys().SwitchUsers; }
QString BaseHelper::getSoundKey() { return keys().AlarmSound; }
QString BaseHelper::getHelpKey() { return keys().HelpDocumentation; }

void BaseHelper::setFullScreenFlag(bool fullScreen)
{
    state().fullScreen = fullScreen;
}

bool BaseHelper::getFullScreenFlag()
{
    return state().fullScreen;
}

QString BaseHelper::dateTimeFormatConversion(const QString &format)
{
    static const QString standard = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString chosen = AppConfigHelper::instance()->getTimeFormatConfig().TimeFormat.trimmed();
    if (chosen.isEmpty() || chosen == standard)
        return format;
    if (format == standard)
        return chosen;
    // The chosen format is "<date> <time>"; the date or time part alone maps
    // to its part of it.
    const int blank = chosen.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return format;
    QString part;
    if (format == QLatin1String("yyyy-MM-dd"))
        part = chosen.left(blank);
    else if (format == QLatin1String("hh:mm:ss"))
        part = chosen.mid(blank + 1).trimmed(); // "yyyy-MM-dd  HH:mm" has more than one blank
    return part.isEmpty() ? format : part;
}

void BaseHelper::adjustShowCheckboxText(QCheckBox *box, const QString &text)
{
    if (!box)
        return;
    QStyleOptionButton option;
    option.initFrom(box);
    const int indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box)
                          + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    const int available = box->width() - indicator;
    const QFontMetrics metrics(box->font());
    if (available > 0 && metrics.horizontalAdvance(text) > available) {
        box->setText(metrics.elidedText(text, Qt::ElideRight, available));
        box->setToolTip(text);
    } else {
        box->setText(text);
        box->setToolTip(QString());
    }
}

void BaseHelper::setAiPreviewConfigParam(const PREVIEWCONFIGPARAM &param) { state().aiPreview = param; }
PREVIEWCONFIGPARAM BaseHelper::getAiPreviewConfigParam() { return state().aiPreview; }
void BaseHelper::setMapConfigParam(const PREVIEWCONFIGPARAM &param) { state().map = param; }
PREVIEWCONFIGPARAM BaseHelper::getMapConfigParam() { return state().map; }
void BaseHelper::setAreaPreviewConfigParam(const PREVIEWCONFIGPARAM &param) { state().areaPreview = param; }
PREVIEWCONFIGPARAM BaseHelper::getAreaPreviewConfigParam() { return state().areaPreview; }

void BaseHelper::setEpidemicPreviewConfigParam(int instance, const PREVIEWCONFIGPARAM &param)
{
    state().epidemicPreview.insert(instance, param);
}

PREVIEWCONFIGPARAM BaseHelper::getEpidemicPreviewConfigParam(int instance)
{
    return state().epidemicPreview.value(instance);
}

void BaseHelper::setIntelligentPreviewConfigParam(const PREVIEWCONFIGPARAM &param)
{
    state().intelligentPreview = param;
}
PREVIEWCONFIGPARAM BaseHelper::getIntelligentPreviewConfigParam() { return state().intelligentPreview; }
void BaseHelper::setLicensePlateConfigParam(const PREVIEWCONFIGPARAM &param) { state().licensePlate = param; }
PREVIEWCONFIGPARAM BaseHelper::getLicensePlateConfigParam() { return state().licensePlate; }
void BaseHelper::setAttendancePreviewConfigParam(const PREVIEWCONFIGPARAM &param)
{
    state().attendancePreview = param;
}
PREVIEWCONFIGPARAM BaseHelper::getAttendancePreviewConfigParam() { return state().attendancePreview; }
void BaseHelper::setThermalPreviewParam(const PREVIEWCONFIGPARAM &param) { state().thermalPreview = param; }
PREVIEWCONFIGPARAM BaseHelper::getThermalPreviewParam() { return state().thermalPreview; }
