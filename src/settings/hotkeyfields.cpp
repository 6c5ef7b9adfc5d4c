#include "settings/hotkeyfields.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// The functions in row order: field suffix, label key.
struct HotKeyRow
{
    const char *name;
    const char *labelKey;
};
const HotKeyRow kRows[HotKeyFields::kCount] = {
    {"HelpDocumentation", "TK_HelpDocumentation"}, {"PreviewFullScreen", "TK_PreviewFullScreen"},
    {"Preview", "TK_Preview"},                     {"Playback", "TK_PlayBack"},
    {"RealtimeAlarm", "TK_RealtimeAlarm"},         {"SystemConfiguration", "TK_SystemConfiguration"},
    {"UserManagement", "TK_UserManagement"},       {"DeviceManagement", "TK_DeviceManagement"},
    {"Capture", "TK_Capture"},                     {"LockScreen", "TK_LockScreen"},
    {"SwitchUsers", "TK_SwitchUsers"},             {"AlarmSound", "TK_AlarmSoundOnOff"},
    {"Recording", "TK_RecordingStartStop"},
};

// The record's texts in the same order.
QString *shortcutField(AppConfigShortcut &s, int row)
{
    QString *fields[HotKeyFields::kCount] = {
        &s.HelpDocumentation, &s.PreviewFullScreen, &s.Preview,    &s.Playback,   &s.RealtimeAlarm,
        &s.SystemConfiguration, &s.UserManagement,  &s.DeviceManagement, &s.Capture, &s.LockScreen,
        &s.SwitchUsers,       &s.AlarmSound,        &s.Recording};
    return fields[row];
}

} // namespace

HotKeyFields::HotKeyFields(QWidget *form)
    : QObject(form)
    , m_form(form)
    , m_tipTimer(new QTimer(this))
{
    m_tipTimer->setInterval(1000);
    connect(m_tipTimer, &QTimer::timeout, this, &HotKeyFields::closeTip);
    const QStringList defaults = defaultKeys();
    for (int row = 0; row < kCount; ++row) {
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("lineEdit") + QLatin1String(kRows[row].name));
        Q_ASSERT(edit);
        // The field shows the captured key; typing never edits it.
        edit->setReadOnly(true);
        edit->installEventFilter(this);
        m_edits << edit;
        m_keys.insert(edit->objectName(), defaults.at(row));
        edit->setText(defaults.at(row));
    }
}

QStringList HotKeyFields::defaultKeys()
{
    AppConfigShortcut defaults;
    QStringList keys;
    for (int row = 0; row < kCount; ++row)
        keys << *shortcutField(defaults, row);
    return keys;
}

QString HotKeyFields::keyText(int key, Qt::KeyboardModifiers modifiers)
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

void HotKeyFields::retranslate()
{
    for (const HotKeyRow &row : kRows) {
        if (auto *label = m_form->findChild<QLabel *>(QStringLiteral("label") + QLatin1String(row.name)))
            label->setText(AppLanguageTr::translate(QLatin1String(row.labelKey)));
    }
}

bool HotKeyFields::show(AppConfigShortcut &keys)
{
    const QStringList defaults = defaultKeys();
    bool replaced = false;
    for (int row = 0; row < kCount; ++row) {
        QString *key = shortcutField(keys, row);
        if (key->trimmed().isEmpty()) {
            *key = defaults.at(row);
            replaced = true;
        }
        QLineEdit *edit = m_edits.at(row);
        edit->setText(*key);
        m_keys.insert(edit->objectName(), *key);
    }
    m_tipTimer->stop();
    m_current = nullptr;
    return replaced;
}

void HotKeyFields::showDefaults()
{
    const QStringList defaults = defaultKeys();
    m_tipTimer->stop();
    for (int row = 0; row < kCount; ++row) {
        m_edits.at(row)->setText(defaults.at(row));
        m_keys.insert(m_edits.at(row)->objectName(), defaults.at(row));
    }
}

QString HotKeyFields::keyOf(int row) const
{
    const QString key = m_keys.value(m_edits.at(row)->objectName()).trimmed();
    return key.isEmpty() ? defaultKeys().at(row) : key;
}

bool HotKeyFields::hasConflict() const
{
    QSet<QString> seen;
    for (int row = 0; row < kCount; ++row) {
        const QString key = keyOf(row);
        if (seen.contains(key))
            return true;
        seen.insert(key);
    }
    return false;
}

bool HotKeyFields::storeInto(AppConfigShortcut &keys) const
{
    bool changed = false;
    for (int row = 0; row < kCount; ++row) {
        const QString key = keyOf(row);
        QString *stored = shortcutField(keys, row);
        if (*stored != key) {
            *stored = key;
            changed = true;
        }
    }
    return changed;
}

void HotKeyFields::release()
{
    if (m_tipTimer->isActive()) {
        closeTip();
        m_tipTimer->stop();
    }
    m_current = nullptr;
}

void HotKeyFields::closeTip()
{
    if (!m_current)
        return;
    const QString key = m_keys.value(m_current->objectName());
    m_current->setText(QKeySequence(key, QKeySequence::PortableText).toString(QKeySequence::PortableText));
}

void HotKeyFields::showTip(const QString &key)
{
    m_current->setText(AppLanguageTr::translate(key));
    m_tipTimer->start();
}

bool HotKeyFields::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || !m_edits.contains(edit))
        return QObject::eventFilter(watched, event);

    if (event->type() == QEvent::MouseButtonPress) {
        Q_EMIT pressed();
        release();
        m_current = edit;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_current)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (m_tipTimer->isActive()) {
        closeTip();
        m_tipTimer->stop();
    }
    const QString text = keyText(key->key(), key->modifiers());
    if (text.isEmpty())
        return false;
    if (text == QLatin1String("-")) {
        showTip(QStringLiteral("TK_HotKeyNoSupport"));
        return false; // a Tab still moves the focus
    }
    for (int row = 0; row < kCount; ++row) {
        if (m_edits.at(row) != m_current && m_keys.value(m_edits.at(row)->objectName()).trimmed() == text) {
            showTip(QStringLiteral("TK_HotKeyConflicted"));
            return true;
        }
    }
    m_current->setText(text);
    m_keys.insert(m_current->objectName(), text);
    return true;
}
