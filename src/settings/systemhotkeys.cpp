// SystemWidget's hot keys: a key typed into a hot-key field, its text, the
// defaults and the tip of a key already taken.

#include "settings/systemwidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_systemwidget.h"

#include "settings/logexport.h"
#include "settings/settingslogkinds.h"
#include "clientlib/core/cudaxclientlogmanager.h"

#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"
#include "clientlib/widgets/filechooser.h"
#include "util/atomicfile.h"
#include "util/ivlog.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QSysInfo>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtXml/QDomDocument>

#include <algorithm>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

} // namespace

// ---- hot keys --------------------------------------------------------------

void SystemWidget::slot_setDefaulHotKey()
{
    const QStringList defaults = defaultHotKeys();
    m_tipTimer->stop();
    for (int row = 0; row < kHotKeyCount; ++row) {
        m_hotKeyEdits.at(row)->setText(defaults.at(row));
        m_hotKeyMap.insert(m_hotKeyEdits.at(row)->objectName(), defaults.at(row));
    }
    saveShortcutConfig();
    setTips(tk("TK_RestoreShortcut"), 1);
}

void SystemWidget::slot_closeShortCutTips()
{
    if (!m_currentHotKeyEdit)
        return;
    const QString key = m_hotKeyMap.value(m_currentHotKeyEdit->objectName());
    m_currentHotKeyEdit->setText(QKeySequence(key, QKeySequence::PortableText).toString(QKeySequence::PortableText));
}

void SystemWidget::showHotKeyTip(const QString &key)
{
    m_currentHotKeyEdit->setText(AppLanguageTr::translate(key));
    m_tipTimer->start();
}

QString SystemWidget::hotKeyText(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case 0:
    case Qt::Key_unknown:
        return QString();
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Enter:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return QStringLiteral("-");
    default:
        break;
    }
    const Qt::KeyboardModifiers held =
            modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier);
    static const Qt::KeyboardModifiers kAllowed[] = {
        Qt::ControlModifier,
        Qt::ShiftModifier,
        Qt::AltModifier,
        Qt::ShiftModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier,
    };
    int code = key;
    for (const Qt::KeyboardModifiers allowed : kAllowed) {
        if (held == allowed)
            code |= int(held);
    }
    return QKeySequence(code).toString(QKeySequence::PortableText);
}

bool SystemWidget::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool hotKeyField = edit && m_hotKeyEdits.contains(edit);
    const bool watchedObject = watched == ui->scrollArea || watched == ui->scrollArea->viewport() || hotKeyField;
    if (!watchedObject)
        return ZNDialog::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        ui->widgetAlarmSeting->closeValueEditors();
        if (m_tipTimer->isActive()) {
            slot_closeShortCutTips();
            m_tipTimer->stop();
        }
        m_currentHotKeyEdit = hotKeyField ? edit : nullptr;
        return ZNDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && m_currentHotKeyEdit) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_tipTimer->isActive()) {
            slot_closeShortCutTips();
            m_tipTimer->stop();
        }
        const QString text = hotKeyText(key->key(), key->modifiers());
        if (text.isEmpty())
            return ZNDialog::eventFilter(watched, event);
        if (text == QLatin1String("-")) {
            showHotKeyTip(QStringLiteral("TK_HotKeyNoSupport"));
            return ZNDialog::eventFilter(watched, event); // a Tab still moves the focus
        }
        for (const QLineEdit *other : qAsConst(m_hotKeyEdits)) {
            if (other != m_currentHotKeyEdit && hotKeyOf(other) == text) {
                showHotKeyTip(QStringLiteral("TK_HotKeyConflicted"));
                return true;
            }
        }
        m_currentHotKeyEdit->setText(text);
        m_hotKeyMap.insert(m_currentHotKeyEdit->objectName(), text);
        return true;
    }
    return ZNDialog::eventFilter(watched, event);
}

void SystemWidget::keyPressEvent(QKeyEvent *event)
{
    if (!isActiveWindow() || !isVisible())
        return;
    const QString text = BaseHelper::getHotKeyValue(event);
    if (text.trimmed().isEmpty())
        return;
    BaseHelper::getHotKey();
    if (text == BaseHelper::getSoundKey()) {
        event->accept();
        ui->widgetAlarmSeting->switchCurAlarmSound();
        return;
    }
    QWidget::keyPressEvent(event);
}
