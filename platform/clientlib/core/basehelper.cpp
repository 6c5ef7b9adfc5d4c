#include "clientlib/core/basehelper.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QStyleOptionButton>

namespace {

struct State
{
    QVector<QPointer<QWidget>> windows;
    bool mouseEnabled = true;
    bool fullScreen = false;
    AppConfigShortcut keys;
    bool keysLoaded = false;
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

QString BaseHelper::programFilePath(const QString &relativePath)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relativePath;
}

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

void BaseHelper::adjustShowCheckboxText(QCheckBox *checkBox, const QString &text)
{
    if (!checkBox)
        return;
    // Only a box with a maximum width can run out of room; others grow.
    const int maxWidth = checkBox->maximumWidth();
    if (maxWidth >= QWIDGETSIZE_MAX) {
        checkBox->setText(text);
        checkBox->setToolTip(QString());
        return;
    }
    QStyleOptionButton option;
    option.initFrom(checkBox);
    QStyle *style = checkBox->style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, checkBox)
                          + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, checkBox);
    const int room = qMax(0, maxWidth - indicator - 2);
    const QString shown = checkBox->fontMetrics().elidedText(text, Qt::ElideRight, room);
    checkBox->setText(shown);
    checkBox->setToolTip(shown == text ? QString() : text);
}

void BaseHelper::adjustTabWidgetViewWidth(QTabWidget *tabs, int width)
{
    if (tabs)
        tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab{min-width:%1px;}").arg(width));
}

namespace {
QString &mouseRightSavePath()
{
    static QString path;
    return path;
}
} // namespace

QString BaseHelper::getMouseRightSavePath() const
{
    return mouseRightSavePath();
}

void BaseHelper::setMouseRightSavePath(const QString &path)
{
    mouseRightSavePath() = path;
}
