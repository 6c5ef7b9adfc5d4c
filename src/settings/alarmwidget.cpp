#include "settings/alarmwidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_alarmwidget.h"

#include "settings/alarmtypewidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/alarmtypes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kRowCount = Alarmwidget::kSlotCount + 1; // the default row and the slots
constexpr int kLinesPerSlot = 5;
// The untranslated alarm type name a slot's title shows, kept for a language change.
const char kTypeNameProperty[] = "alarmTypeName";

const char *const kMessageItems[] = {"TK_AlarmMessage", "TK_AlarmQuantity", "TK_IgnoreAlarmMessages"};
const char *const kSoundItems[] = {"TK_Ignore", "TK_Speech", "TK_Buzzer"};

// Object names of the form: the default row's name, "_<row + 1>" for the slots.
QString rowName(const char *base, int row)
{
    return row == 0 ? QLatin1String(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(row + 1);
}

// Slot 1 has no suffix, slot k "_k".
QString slotName(const char *base, int slot)
{
    return slot == 1 ? QLatin1String(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(slot);
}

template<typename W>
W *child(const QWidget *form, const QString &name)
{
    W *w = form->findChild<W *>(name);
    Q_ASSERT_X(w, "Alarmwidget", qPrintable(name));
    return w;
}

// Refills a combo box with translated items, keeping its selection.
void refill(QComboBox *combo, const char *const (&keys)[3])
{
    const int index = qMax(0, combo->currentIndex());
    combo->clear();
    for (const char *key : keys)
        combo->addItem(AppLanguageTr::translate(key));
    combo->setCurrentIndex(index);
}

} // namespace

Alarmwidget::Alarmwidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::Alarmwidget)
{
    ui->setupUi(this);
    initForm();
}

Alarmwidget::~Alarmwidget()
{
    delete ui;
}

void Alarmwidget::initForm()
{
    // The form's height holds the header and the default row.
    m_initHeight = qMax(ui->scrollArea->minimumHeight(), ui->scrollArea->height());
    m_deletedTypes.clear();
    m_alarmTypeWidget = new AlarmTypeWidget(this);
    fillWidgetLists();

    for (const QList<QLabel *> &labels : m_valueLabelColumns) {
        for (QLabel *label : labels)
            label->installEventFilter(this);
    }

    connect(ui->pushButtonAddScheme, &QPushButton::clicked, this, &Alarmwidget::slot_OpenAlarmType);
    for (int k = 1; k <= kSlotCount; ++k)
        connect(m_removeButtons.at(k - 1), &QPushButton::clicked, this, [this, k] { slot_SubScheme(k); });
    for (int c = 0; c < ValueColumnCount; ++c) {
        for (int row = 0; row < kRowCount; ++row) {
            QComboBox *combo = m_comboColumns[c].at(row);
            QLabel *label = m_valueLabelColumns[c].at(row);
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), label,
                    [combo, label] { label->setText(combo->currentText()); });
        }
    }
    connect(m_alarmTypeWidget, &AlarmTypeWidget::sig_AddScheme, this, &Alarmwidget::slot_AddScheme);
    connect(this, &Alarmwidget::setAddHigth, this, &Alarmwidget::slot_setAddHigth);

    AppStyleHelper::updateWidgetStyle(ui->labelAlarmSetting, AppStyleHelper::StyleLabelHeading);
    for (QLabel *label : {ui->labelAlarmType, ui->labelVideoWindowAlarm, ui->labelFlickerWidget, ui->labelMaxWidget,
                          ui->labelDelayWidget, ui->labelOpenDialog, ui->labelTopAlarmNotification,
                          ui->labelAlarmSound_2, ui->labelOperation, ui->labelDefault})
        AppStyleHelper::updateWidgetStyle(label, AppStyleHelper::StyleCompactItem);
    for (QLabel *label : qAsConst(m_typeLabels))
        AppStyleHelper::updateWidgetStyle(label, AppStyleHelper::StyleCompactItem);
    // The cells read as the header does.
    for (int c = 0; c < ValueColumnCount; ++c) {
        for (QLabel *label : qAsConst(m_valueLabelColumns[c]))
            AppStyleHelper::updateWidgetStyle(label, AppStyleHelper::StyleCompactItem);
        for (QComboBox *combo : qAsConst(m_comboColumns[c]))
            AppStyleHelper::updateWidgetStyle(combo, AppStyleHelper::StyleCompactItem);
    }
    AppStyleHelper::updateWidgetStyle(ui->pushButtonAddScheme, AppStyleHelper::StyleButtonTool);
    for (QPushButton *button : qAsConst(m_removeButtons))
        AppStyleHelper::updateWidgetStyle(button, AppStyleHelper::StyleButtonTool);

    retranslateUi();
    hideSchemeRows();

    if (AppConfigHelper::instance()->getConfigAlarmList().isEmpty()) {
        // Nothing stored yet: the default scheme is stored once, here. (The
        // configuration writes its default record at its own first start,
        // so this is for a store that holds none.)
        showRow(0, ConfigAlarm());
        m_typeButtonMap.insert(ConfigAlarm::kDefaultAlarmType, ui->pushButtonAddScheme);
        saveAlarmScheme();
    }
}

void Alarmwidget::fillWidgetLists()
{
    const char *const checkNames[CheckColumnCount] = {"checkBoxFlickerWidget", "checkBoxMaxWidget",
                                                       "checkBoxDelayWidget", "checkBoxAlarmOpenDialog"};
    const char *const labelNames[ValueColumnCount] = {"labelAlarmMessage", "LabelAlarmSound"};
    const char *const comboNames[ValueColumnCount] = {"comboBoxAlarmMessage", "comboBoxAlarmSound"};
    for (int row = 0; row < kRowCount; ++row) {
        for (int c = 0; c < CheckColumnCount; ++c)
            m_checkColumns[c] << child<QCheckBox>(ui->frame, rowName(checkNames[c], row));
        for (int c = 0; c < ValueColumnCount; ++c) {
            m_valueLabelColumns[c] << child<QLabel>(ui->frame, rowName(labelNames[c], row));
            m_comboColumns[c] << child<QComboBox>(ui->frame, rowName(comboNames[c], row));
        }
    }
    for (int k = 1; k <= kSlotCount; ++k) {
        m_typeLabels << child<QLabel>(ui->frame, slotName("labelScheme", k));
        m_removeButtons << child<QPushButton>(ui->frame, slotName("pushButtonSubScheme", k));
        const QString line = QStringLiteral("lineH%1").arg(k - 1);
        QList<QFrame *> lines{child<QFrame>(ui->frame, line)};
        for (int n = 2; n <= kLinesPerSlot; ++n)
            lines << child<QFrame>(ui->frame, QStringLiteral("%1_%2").arg(line).arg(n));
        m_rowLines << lines;
    }
}

void Alarmwidget::retranslateUi()
{
    ui->labelAlarmSetting->setText(AppLanguageTr::translate("TK_AlarmNotification"));
    ui->pushButtonTips->setToolTip(AppLanguageTr::translate("TK_AlarmSchemeTips"));
    ui->labelAlarmType->setText(AppLanguageTr::translate("TK_AlarmType"));
    ui->labelVideoWindowAlarm->setText(AppLanguageTr::translate("TK_VideoWindowAlarm"));
    ui->labelFlickerWidget->setText(AppLanguageTr::translate("TK_FlickerWidget"));
    ui->labelMaxWidget->setText(AppLanguageTr::translate("TK_MaxWidget"));
    ui->labelDelayWidget->setText(AppLanguageTr::translate("TK_DelayWidget"));
    ui->labelOpenDialog->setText(AppLanguageTr::translate("TK_OpenDialog"));
    ui->labelTopAlarmNotification->setText(AppLanguageTr::translate("TK_TopAlarmNotification"));
    ui->labelAlarmSound_2->setText(AppLanguageTr::translate("TK_AlarmSound"));
    ui->labelOperation->setText(AppLanguageTr::translate("TK_Operation"));
    ui->labelDefault->setText(AppLanguageTr::translate("TK_Default"));
    for (QLabel *title : qAsConst(m_typeLabels))
        title->setText(AppTranslationHelper::getStringAfterTranslation(title->property(kTypeNameProperty).toString()));

    for (int row = 0; row < kRowCount; ++row) {
        refill(m_comboColumns[Message].at(row), kMessageItems);
        refill(m_comboColumns[Sound].at(row), kSoundItems);
        for (int c = 0; c < ValueColumnCount; ++c) {
            QLabel *label = m_valueLabelColumns[c].at(row);
            QComboBox *combo = m_comboColumns[c].at(row);
            label->setText(combo->currentText());
            // A cell being edited keeps its combo box open.
            if (rowInUse(row) && combo->isHidden())
                label->show();
        }
    }
}

bool Alarmwidget::rowInUse(int row) const
{
    return row == 0 || !m_removeButtons.at(row - 1)->isHidden();
}

void Alarmwidget::hideSchemeRows()
{
    for (int c = 0; c < ValueColumnCount; ++c) {
        m_valueLabelColumns[c].at(0)->hide();
        m_comboColumns[c].at(0)->hide();
        m_comboColumns[c].at(0)->setCurrentIndex(0);
    }
    for (int slot = 1; slot <= kSlotCount; ++slot)
        resetSlot(slot);
}

void Alarmwidget::resetSlot(int slot)
{
    m_typeLabels.at(slot - 1)->hide();
    m_typeLabels.at(slot - 1)->setProperty(kTypeNameProperty, QVariant());
    for (int c = 0; c < CheckColumnCount; ++c) {
        m_checkColumns[c].at(slot)->hide();
        m_checkColumns[c].at(slot)->setChecked(false);
    }
    for (int c = 0; c < ValueColumnCount; ++c) {
        m_valueLabelColumns[c].at(slot)->hide();
        m_comboColumns[c].at(slot)->hide();
        m_comboColumns[c].at(slot)->setCurrentIndex(0);
    }
    for (QFrame *line : m_rowLines.at(slot - 1))
        line->hide();
    m_removeButtons.at(slot - 1)->hide();
}

void Alarmwidget::setAreaHeight(int height)
{
    // Fixed, so that the section grows and shrinks by whole rows inside
    // whatever layout holds it.
    ui->scrollArea->setFixedHeight(height);
}

void Alarmwidget::slot_setAddHigth(int height)
{
    setAreaHeight(ui->scrollArea->minimumHeight() + height);
}

void Alarmwidget::reloadAlarmScheme()
{
    setAreaHeight(m_initHeight);
    hideSchemeRows();
    m_valueLabelColumns[Message].at(0)->show();
    m_valueLabelColumns[Sound].at(0)->show();
    m_schemeCount = 0;
    m_deletedTypes.clear();
    m_typeButtonMap.clear();
    m_typeButtonMap.insert(ConfigAlarm::kDefaultAlarmType, ui->pushButtonAddScheme);
    ui->pushButtonAddScheme->setEnabled(true);

    for (const ConfigAlarm &scheme : AppConfigHelper::instance()->getConfigAlarmList()) {
        if (scheme.alarmTypeCode == ConfigAlarm::kDefaultAlarmType) {
            showRow(0, scheme);
            continue;
        }
        // Beyond the tenth there is no row; the scheme stays stored as it is.
        const int slot = addSchemeRow(scheme.alarmTypeCode);
        if (slot > 0)
            showRow(slot, scheme);
    }
    update();
}

void Alarmwidget::showRow(int row, const ConfigAlarm &scheme)
{
    m_checkColumns[Flicker].at(row)->setChecked(scheme.flickerWidget);
    m_checkColumns[Maximise].at(row)->setChecked(scheme.maxWidget);
    m_checkColumns[Delay].at(row)->setChecked(scheme.delayWidget);
    m_checkColumns[OpenDialog].at(row)->setChecked(scheme.openDialog);
    m_comboColumns[Message].at(row)->setCurrentIndex(scheme.messageMode);
    // The sound in force, which the hot key may have switched off.
    m_comboColumns[Sound].at(row)->setCurrentIndex(scheme.soundMode);
}

ConfigAlarm Alarmwidget::rowScheme(int row, int alarmTypeCode) const
{
    ConfigAlarm scheme;
    scheme.alarmTypeCode = alarmTypeCode;
    scheme.flickerWidget = m_checkColumns[Flicker].at(row)->isChecked();
    scheme.maxWidget = m_checkColumns[Maximise].at(row)->isChecked();
    scheme.delayWidget = m_checkColumns[Delay].at(row)->isChecked();
    scheme.openDialog = m_checkColumns[OpenDialog].at(row)->isChecked();
    scheme.messageMode = qMax(0, m_comboColumns[Message].at(row)->currentIndex());
    // The choice and the sound in force start equal; the hot key parts them.
    scheme.soundMode = qMax(0, m_comboColumns[Sound].at(row)->currentIndex());
    scheme.configSoundMode = scheme.soundMode;
    return scheme;
}

int Alarmwidget::rowOf(int alarmTypeCode) const
{
    QPushButton *button = m_typeButtonMap.value(alarmTypeCode);
    if (!button)
        return -1;
    return button == ui->pushButtonAddScheme ? 0 : m_removeButtons.indexOf(button) + 1;
}

void Alarmwidget::slot_OpenAlarmType()
{
    if (!m_alarmTypeWidget)
        return;
    m_alarmTypeWidget->initForm();
    // The picker is a child of the table: its top left corner goes 10 px
    // inside the add button's bottom right corner, kept within the table.
    // Rows added since the last layout pass move the button: lay out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPushButton *add = ui->pushButtonAddScheme;
    QPoint corner = add->mapTo(this, QPoint(add->width() - 10, add->height() - 10));
    corner.setX(qMax(0, qMin(corner.x(), width() - m_alarmTypeWidget->width())));
    corner.setY(qMax(0, qMin(corner.y(), height() - m_alarmTypeWidget->height())));
    m_alarmTypeWidget->move(corner);
    m_alarmTypeWidget->show();
    m_alarmTypeWidget->raise();
    m_alarmTypeWidget->setExistingAlarmTypes(m_typeButtonMap.keys().toVector());
}

int Alarmwidget::addSchemeRow(int alarmTypeCode)
{
    int slot = 0;
    for (int k = 1; k <= kSlotCount && slot == 0; ++k) {
        if (m_removeButtons.at(k - 1)->isHidden())
            slot = k;
    }
    if (slot == 0)
        return -1;
    Q_EMIT setAddHigth(kRowHeight);

    // The session's alarm types (read at sign-in); empty for an unknown code.
    const QString name = AlarmTypes::getAlarmNameByCode(alarmTypeCode);
    ++m_schemeCount;

    QLabel *title = m_typeLabels.at(slot - 1);
    title->setProperty(kTypeNameProperty, name);
    title->setText(AppTranslationHelper::getStringAfterTranslation(name));
    title->show();
    for (int c = 0; c < CheckColumnCount; ++c)
        m_checkColumns[c].at(slot)->show();
    for (int c = 0; c < ValueColumnCount; ++c) {
        m_valueLabelColumns[c].at(slot)->setText(m_comboColumns[c].at(slot)->currentText());
        m_valueLabelColumns[c].at(slot)->show();
    }
    for (QFrame *line : m_rowLines.at(slot - 1))
        line->show();
    m_removeButtons.at(slot - 1)->show();
    m_typeButtonMap.insert(alarmTypeCode, m_removeButtons.at(slot - 1));
    if (m_schemeCount >= kSlotCount)
        ui->pushButtonAddScheme->setEnabled(false);
    return slot;
}

void Alarmwidget::slot_AddScheme(int alarmTypeCode)
{
    addSchemeRow(alarmTypeCode);
}

void Alarmwidget::slot_SubScheme(int slot)
{
    Q_EMIT setAddHigth(-kRowHeight);
    QPushButton *button = m_removeButtons.at(slot - 1);
    resetSlot(slot);
    for (auto it = m_typeButtonMap.begin(); it != m_typeButtonMap.end(); ++it) {
        if (it.value() == button) {
            m_deletedTypes << it.key();
            m_typeButtonMap.erase(it);
            break;
        }
    }
    m_schemeCount = qMax(0, m_schemeCount - 1);
    ui->pushButtonAddScheme->setEnabled(true);
}

void Alarmwidget::saveAlarmScheme()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    for (int code : qAsConst(m_deletedTypes))
        config->deleConfigAlarm(code);
    m_deletedTypes.clear();
    // QMap iterates in ascending code.
    for (auto it = m_typeButtonMap.cbegin(); it != m_typeButtonMap.cend(); ++it) {
        const int row = rowOf(it.key());
        if (row >= 0)
            config->setConfigAlarm(rowScheme(row, it.key()));
    }
    update();
}

void Alarmwidget::restoreDefaultScheme()
{
    // Every stored scheme goes, also those beyond the tenth that have no row.
    for (const ConfigAlarm &scheme : AppConfigHelper::instance()->getConfigAlarmList()) {
        if (!m_typeButtonMap.contains(scheme.alarmTypeCode))
            m_deletedTypes << scheme.alarmTypeCode;
    }
    m_deletedTypes << m_typeButtonMap.keys();
    m_typeButtonMap.clear();
    m_typeButtonMap.insert(ConfigAlarm::kDefaultAlarmType, ui->pushButtonAddScheme);
    m_schemeCount = 0;
    showRow(0, ConfigAlarm());
    saveAlarmScheme();

    hideSchemeRows();
    m_valueLabelColumns[Message].at(0)->show();
    m_valueLabelColumns[Sound].at(0)->show();
    ui->pushButtonAddScheme->setEnabled(true);
    setAreaHeight(m_initHeight);
}

void Alarmwidget::switchCurAlarmSound()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const int code = config->getCurAlarmType();
    const ConfigAlarm scheme = config->curConfigAlarm(code);
    const int target = scheme.soundMode <= 0 ? 1 : 0;
    m_comboColumns[Sound].at(0)->setCurrentIndex(target);
    const int row = code == ConfigAlarm::kDefaultAlarmType ? -1 : rowOf(code);
    if (row > 0) {
        m_comboColumns[Sound].at(row)->setCurrentIndex(target);
        config->setConfigAlarm(scheme);
    }
}

bool Alarmwidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *label = qobject_cast<QLabel *>(watched);
        for (int c = 0; c < ValueColumnCount && label; ++c) {
            const int row = m_valueLabelColumns[c].indexOf(label);
            if (row < 0)
                continue;
            QComboBox *combo = m_comboColumns[c].at(row);
            combo->show();
            combo->setFocus(Qt::OtherFocusReason);
            label->hide();
            break;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void Alarmwidget::closeValueEditors()
{
    for (int c = 0; c < ValueColumnCount; ++c) {
        for (int row = 0; row < kRowCount; ++row) {
            QComboBox *combo = m_comboColumns[c].at(row);
            if (combo->hasFocus())
                continue;
            combo->hide();
            if (rowInUse(row))
                m_valueLabelColumns[c].at(row)->show();
        }
    }
}
