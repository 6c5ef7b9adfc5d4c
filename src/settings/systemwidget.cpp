/*
 * Builds the local settings dialog and moves values between its controls and the stored
 * configuration records. The constructor creates the generated form and three helpers for the
 * section list, the hot key fields and the log export, then runs initForm, which styles,
 * translates and sizes the page before it connects signals. At each show doAfterWidgetShow resets
 * the page height and loadConfig copies the records into the controls, writing back a record only
 * where it had to fill in a default. Hot keys go the other way through saveShortcutConfig, which
 * stores them and announces a change.
 */
#include "settings/systemwidget.h"
#include "ui_systemwidget.h"

#include "settings/hotkeyfields.h"
#include "settings/logexportsection.h"
#include "settings/settingssections.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "util/atomicfile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>

namespace {

// Each string is both the shown text and the item data, so a stored TimeFormat has to match one of
// them character for character to be selected.
const char *const kTimeFormats[] = {"yyyy-MM-dd hh:mm:ss", "hh:mm:ss yyyy-MM-dd", "dd-MM-yyyy hh:mm:ss",
                                    "hh:mm:ss dd-MM-yyyy", "MM-dd-yyyy hh:mm:ss", "hh:mm:ss MM-dd-yyyy"};

// Looks the key up at the moment of the call; a text set through it stays in the old language
// until retranslateUi sets it again.
QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

} // namespace

// The order matters: the helpers take widgets that exist only after setupUi, and initForm reaches
// m_sections and m_hotKeys through retranslateUi and connects m_logExport, so all three must be
// made before it runs.
SystemWidget::SystemWidget(QWidget *parent)
    : ZNDialog(parent)
    , ui(new Ui::SystemWidget)
{
    AppStyleHelper::initResources(); // the section icons: src/settings/images/
    // The records travel in queued connections and signal spies too.
    qRegisterMetaType<AppConfigLogin>("AppConfigLogin");
    qRegisterMetaType<AppConfigLiveStream>("AppConfigLiveStream");
    qRegisterMetaType<AppConfigFilePath>("AppConfigFilePath");
    qRegisterMetaType<AppConfigShortcut>("AppConfigShortcut");
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("SystemWidget"));
    ui->setupUi(this);
    m_sections = new SettingsSections(ui->listWidget_SystemWidget, ui->scrollArea,
                                      {ui->widgetBase, ui->widgetAlarm, ui->widgetFileSave, ui->widgetHotKey,
                                       ui->widgetCapture, ui->widgetLogExport});
    m_hotKeys = new HotKeyFields(ui->widgetHotKey);
    m_logExport = new LogExportSection(ui->lineEditExportPath, ui->pushButtonLogExport);
    initForm();
}

SystemWidget::~SystemWidget()
{
    // Frees only the struct of pointers; the widgets themselves are children of the dialog and go
    // with it.
    delete ui;
}

void SystemWidget::initForm()
{
    // Hidden, not removed: these controls are still translated, and loadConfig still fills the
    // capture cycle field, so code that reads it finds a valid number.
    ui->pushButtonApply->hide();
    ui->pushButtonDefault->hide();
    ui->labelCaptureCycle->hide();
    ui->lineEditCaptureCycle->hide();
    ui->labelSecond_2->hide();

    initStyle();
    retranslateUi();
    initScrollArea();

    connect(ui->pushButtonPictureSave, &QPushButton::clicked, this, &SystemWidget::slot_setPicturePath);
    connect(ui->pushButtonVideoSave, &QPushButton::clicked, this, &SystemWidget::slot_setVideoPath);
    connect(ui->pushButtonDefault, &QPushButton::clicked, this, &SystemWidget::slot_setDefaulHotKey);
    connect(ui->widgetAlarmSeting, &Alarmwidget::setAddHigth, this, &SystemWidget::slot_setAddHigth);
    // currentIndexChanged has an int and a string form in Qt 5, so the int one must be picked
    // explicitly.
    connect(ui->comboBoxVideoProportion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemWidget::slot_videoProportionChange);
    connect(ui->pushButton_default, &QPushButton::clicked, this, &SystemWidget::slot_RestoreDefault);
    connect(m_hotKeys, &HotKeyFields::pressed, ui->widgetAlarmSeting, &Alarmwidget::closeValueEditors);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &SystemWidget::slot_applyConfig);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &SystemWidget::slot_saveConfig);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &SystemWidget::on_pushButtonClose_clicked);
    // clicked, unlike toggled, is emitted for the user's action and not for setChecked. Loading
    // the configuration therefore does not run these two slots, and neither slot sets off the
    // other.
    connect(ui->checkBoxAutomaticLogin, &QCheckBox::clicked, this, &SystemWidget::slotAutoLogin);
    connect(ui->checkBoxRememberPassword, &QCheckBox::clicked, this, &SystemWidget::slotRemember);

    connect(m_logExport, &LogExportSection::tip, this, [this](const QString &text, int kind) { setTips(text, kind); });

    ui->pushButtonPictureSave->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    ui->pushButtonVideoSave->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    // Read after initScrollArea has sized the page. This is the height every show goes back to.
    m_pageAreaHeight = ui->widget->height();
}

void SystemWidget::initStyle()
{
    // The casts give the braced list one element type, whatever classes the form uses for these
    // labels.
    for (QWidget *w : {static_cast<QWidget *>(ui->labelSetIcon), static_cast<QWidget *>(ui->labelSystem),
                       static_cast<QWidget *>(ui->labelBaseSetting), static_cast<QWidget *>(ui->labelFileSaveSetting),
                       static_cast<QWidget *>(ui->labelHotKeySetting), static_cast<QWidget *>(ui->labelCaptureSettings),
                       static_cast<QWidget *>(ui->labelLogExport)})
        AppStyleHelper::updateWidgetStyle(w, AppStyleHelper::StyleLabelHeading);
    for (QPushButton *b : {ui->pushButtonSave, ui->pushButtonCancel, ui->pushButton_default, ui->pushButtonApply,
                           ui->pushButtonDefault, ui->pushButtonLogExport})
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);
    for (QFrame *line : {ui->line, ui->line_2, ui->line_3, ui->line_4, ui->line_5, ui->line_6, ui->line_7,
                         ui->line_8, ui->line_9, ui->line_10})
        AppStyleHelper::updateWidgetStyle(line, AppStyleHelper::StyleLineSeparator);
}

// Has to stay repeatable, since it refills lists that may already show a choice: each index is
// read before clear() and set again afterwards. It needs the helpers, because it fills the section
// list and translates the hot key fields.
void SystemWidget::retranslateUi()
{
    // The generated call writes the form's own texts, so it comes first; run later, it would
    // overwrite the texts set below.
    ui->retranslateUi(this);
    m_sections->fill();
    initComboBoxes();

    ui->labelSystem->setText(tk("TK_SystemConfig"));
    ui->labelBaseSetting->setText(tk("TK_BaseSetting"));
    ui->labelFileSaveSetting->setText(tk("TK_FileSaveSetting"));
    ui->labelHotKeySetting->setText(tk("TK_ShortcutKey"));
    ui->labelCaptureSettings->setText(tk("TK_CaptureSetting"));
    ui->labelLogExport->setText(tk("TK_LogExport"));

    ui->checkBoxRememberPassword->setText(tk("TK_RememberPassword"));
    ui->checkBoxAutomaticLogin->setText(tk("TK_AutoLogin"));
    ui->checkBoxAutomaticStartUp->setText(tk("TK_AutomaticStartUp"));
    ui->labelLanguage->setText(tk("TK_Language"));
    ui->labelInitialPage->setText(tk("TK_InitialPage"));
    ui->checkBoxRestoreLayout->setText(tk("TK_RestoreLayout"));
    ui->labelVideoProportion->setText(tk("TK_VideoProportion"));
    ui->labelDefaultStream->setText(tk("TK_DefaultStream"));
    ui->labelDecodingmethod->setText(tk("TK_Decodingmethod"));
    ui->checkBoxHardwareAcceleration->setText(tk("TK_HardwareAcceleration"));
    ui->labelShowTitle->setText(tk("TK_VideoWndTitle"));
    ui->checkBoxShowTitle->setText(tk("TK_Show"));
    ui->labelTemperatureUnit->setText(tk("TK_TemperatureUint"));
    ui->labelTemperatureUnitTip->setText(QStringLiteral("*") + tk("TK_TemperatureUnitChangeTips"));
    ui->labelTimeFormat->setText(tk("TK_TimeFormat"));
    ui->labelTimeFormatTip->setText(QStringLiteral("*") + tk("TK_TemperatureUnitChangeTips"));

    ui->labelPictureSave->setText(tk("TK_PictureSavePath"));
    ui->labelVideoSave->setText(tk("TK_VideoSavePath"));
    ui->labelCaptureInterval->setText(tk("TK_CaptureInterval"));
    ui->labelSecond->setText(tk("TK_Second"));
    ui->labelCaptureCycle->setText(tk("TK_CaptureCycle"));
    ui->labelSecond_2->setText(tk("TK_Second"));
    ui->labelExportPath->setText(tk("TK_ExportPath"));
    ui->pushButtonLogExport->setText(tk("TK_Export"));

    ui->labelFunction->setText(tk("TK_Function"));
    ui->labelShortcutKey->setText(tk("TK_ShortcutKey"));
    ui->pushButtonDefault->setText(tk("TK_RetoreDefault"));
    m_hotKeys->retranslate();

    ui->pushButton_default->setText(tk("TK_RetoreDefault"));
    ui->pushButtonApply->setText(tk("TK_Apply"));
    ui->pushButtonSave->setText(tk("TK_Save"));
    ui->pushButtonCancel->setText(tk("TK_Cancel"));

    // Refilled lists keep what they showed.
    const int unit = ui->comboBoxTemperatureUnit->currentIndex();
    // clear() drops the index, and the first addItem on an empty box selects entry 0, so the old
    // index must be set again. A box that was empty before gives -1, which leaves nothing selected
    // until loadConfig chooses. The item data 0 and 1 are what selectByData compares with the
    // stored unit.
    ui->comboBoxTemperatureUnit->clear();
    ui->comboBoxTemperatureUnit->addItem(tk("TK_Celsius"), 0);
    ui->comboBoxTemperatureUnit->addItem(tk("TK_FahrenheitUnit"), 1);
    ui->comboBoxTemperatureUnit->setCurrentIndex(unit);
    const int proportion = ui->comboBoxVideoProportion->currentIndex();
    {
        // Keeps the refill from looking like a user's choice. With index 2 shown, the box would
        // otherwise report -1, then 0, then 2. The inner block ends the silence before the next
        // list.
        QSignalBlocker block(ui->comboBoxVideoProportion);
        ui->comboBoxVideoProportion->clear();
        for (const char *key : {"TK_DefultRatio", "TK_StretchFull", "TK_StrentchModeFourThanThree",
                                "TK_StrentchModeFiveThanFour", "TK_StrentchModeSixteenThanNine"})
            ui->comboBoxVideoProportion->addItem(tk(key));
        ui->comboBoxVideoProportion->setCurrentIndex(proportion);
    }
    const int format = ui->comboBoxTimeFormat->currentIndex();
    ui->comboBoxTimeFormat->clear();
    for (const char *f : kTimeFormats)
        ui->comboBoxTimeFormat->addItem(QLatin1String(f), QLatin1String(f));
    ui->comboBoxTimeFormat->setCurrentIndex(format);
}

// Refills the page, stream and language lists. Page and stream keep the index they showed, while
// the language goes back to the stored one, so a choice made in the box but not yet stored is
// dropped here.
void SystemWidget::initComboBoxes()
{
    const int page = ui->comboBoxInitialPage->currentIndex();
    const int stream = ui->comboBoxStreamSet->currentIndex();
    // The slot on_comboBoxInitialPage_currentIndexChanged shows or hides the restore layout box;
    // the blocker, in force until the function returns, keeps the refill from switching it back
    // and forth.
    QSignalBlocker blockPage(ui->comboBoxInitialPage);
    ui->comboBoxInitialPage->clear();
    ui->comboBoxStreamSet->clear();
    ui->comboBoxLanguage->clear();

    m_supportLanguages = AppTranslationHelper::instance()->getSupportLanguages();
    const int stored = AppConfigHelper::instance()->getLoginConfig().LanguageID;
    // Position in the list, not the language's ID. If no ID matches the stored one it stays 0, the
    // first language; if the match is the third entry it becomes 2.
    m_languageIndex = 0;
    for (int i = 0; i < m_supportLanguages.size(); ++i) {
        ui->comboBoxLanguage->addItem(m_supportLanguages.at(i).name, m_supportLanguages.at(i).id);
        if (m_supportLanguages.at(i).id == stored)
            m_languageIndex = i;
    }
    ui->comboBoxLanguage->setCurrentIndex(m_languageIndex);

    ui->comboBoxInitialPage->addItem(tk("TK_NewFuncPage"));
    ui->comboBoxInitialPage->addItem(tk("TK_PreviewPage"));
    ui->comboBoxStreamSet->addItem(tk("TK_Adaptive"));
    ui->comboBoxStreamSet->addItem(tk("TK_Mainstream"));
    ui->comboBoxStreamSet->addItem(tk("TK_Secondarystream"));
    // On the first fill the old index is -1, and qMax turns it into 0, so these two lists start on
    // their first entry instead of showing none.
    ui->comboBoxInitialPage->setCurrentIndex(qMax(0, page));
    ui->comboBoxStreamSet->setCurrentIndex(qMax(0, stream));
}

void SystemWidget::initScrollArea()
{
    QScrollArea *area = ui->scrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The dialog sets the page's size itself. With a resizable widget the scroll area would
    // override the heights set here, in doAfterWidgetShow and in slot_setAddHigth.
    area->setWidgetResizable(false);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both objects are watched because eventFilter accepts a press on either the frame or the
    // viewport.
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    area->setWidget(ui->widget);
    ui->widget->adjustSize();
    // The width is at least 820: a page that adjusts to 700 becomes 820, one of 900 stays 900. The
    // height follows the layout's wish.
    ui->widget->resize(qMax(ui->widget->width(), 820), ui->widget->sizeHint().height());
}

LogExport *SystemWidget::logExport() const
{
    return m_logExport->logExport();
}

// For showing only. The records keep the path with Qt's forward slashes, and loadConfig converts
// just the text put into the field.
QString SystemWidget::displayPath(const QString &path) const
{
    return QDir::toNativeSeparators(path);
}

// ---- showing -------------------------------------------------------------

void SystemWidget::doAfterWidgetShow()
{
    // slot_setAddHigth adds to the current height, so without this reset the additions of earlier
    // shows would pile up. It comes before the schemes are reloaded, so that a height signalled by
    // the reload is added to the fresh base.
    ui->widget->resize(ui->widget->width(), m_pageAreaHeight);
    ui->widgetAlarmSeting->reloadAlarmScheme();
    loadConfig();
}

// findData gives -1 for a value that is not in the list, and the box then shows no choice instead
// of a wrong one.
void SystemWidget::selectByData(QComboBox *box, const QVariant &data)
{
    box->setCurrentIndex(box->findData(data));
}

// Works on copies of the records. The login record is only read; paths, keys and live settings may
// get defaults and are then written back whole, so their other fields keep the stored values.
void SystemWidget::loadConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin login = config->getLoginConfig();
    AppConfigLiveStream live = config->getLiveStreamConfig();
    AppConfigFilePath paths = config->getFilePathConfig();
    AppConfigShortcut keys = config->getShortcutConfig();

    ui->checkBoxRememberPassword->setChecked(login.loginRememberPass);
    ui->checkBoxAutomaticLogin->setChecked(login.loginAuto);
    ui->checkBoxAutomaticStartUp->setChecked(login.AutomaticStartUp);
    ui->checkBoxRestoreLayout->setChecked(login.RestoreLayout);
    ui->checkBoxHardwareAcceleration->setChecked(login.HardwareDecoding);
    ui->checkBoxShowTitle->setChecked(login.ShowVideoTitle);
    // The list has entries 0 and 1 only. A stored ID of 5, for example, leaves the box without a
    // selection.
    ui->comboBoxInitialPage->setCurrentIndex(login.InitialPageID <= 1 ? login.InitialPageID : -1);
    // Called by hand because setCurrentIndex emits nothing when the index stays the same. If the
    // box already shows 0 and 0 is stored, the restore layout box would otherwise keep its earlier
    // visibility.
    on_comboBoxInitialPage_currentIndexChanged(ui->comboBoxInitialPage->currentIndex());
    ui->comboBoxStreamSet->setCurrentIndex(login.DefaultStream);
    ui->comboBoxVideoProportion->setCurrentIndex(live.VideoProportion);
    selectByData(ui->comboBoxTemperatureUnit, config->getTemperatureUnitConfig().TemperatureUnit);
    selectByData(ui->comboBoxTimeFormat, config->getTimeFormatConfig().TimeFormat);

    // Missing folders are replaced by the defaults under the configuration
    // folder, made and stored at once.
    bool pathsReplaced = false;
    const QString base = AppConfigHelper::getAppConfigDirPath();
    // isDir is also false for a path that names a plain file, so that case gets the default folder
    // too.
    if (paths.PictureSavePath.isEmpty() || !QFileInfo(paths.PictureSavePath).isDir()) {
        paths.PictureSavePath = base + QStringLiteral("/snap");
        OwnerOnly::makeMissingDirs(paths.PictureSavePath);
        pathsReplaced = true;
    }
    if (paths.VideoSavePath.isEmpty() || !QFileInfo(paths.VideoSavePath).isDir()) {
        paths.VideoSavePath = base + QStringLiteral("/record");
        OwnerOnly::makeMissingDirs(paths.VideoSavePath);
        pathsReplaced = true;
    }
    if (pathsReplaced)
        config->setFilePathConfig(paths);
    ui->lineEditPictureSave->setText(displayPath(paths.PictureSavePath));
    ui->lineEditVideoSave->setText(displayPath(paths.VideoSavePath));

    // Hot keys: an empty stored key is its function's default, stored at once.
    if (m_hotKeys->show(keys))
        config->setShortcutConfig(keys);

    bool captureReplaced = false;
    // Interval and cycle are checked separately: a stored interval of 0 with a cycle of 30 becomes
    // 10 and 30, and the record is written back once, after both fields are filled.
    if (live.CaptureInterval <= 0) {
        live.CaptureInterval = 10;
        captureReplaced = true;
    }
    if (live.CaptureCycle < 1) {
        live.CaptureCycle = 60;
        captureReplaced = true;
    }
    ui->lineEditCaptureInterval->setText(QString::number(live.CaptureInterval));
    ui->lineEditCaptureCycle->setText(QString::number(live.CaptureCycle));
    ui->lineEditCaptureInterval->setPlaceholderText(QString());
    if (captureReplaced)
        config->setLiveStreamConfig(live);
}

// ---- sections --------------------------------------------------------------

void SystemWidget::slot_setAddHigth(int height)
{
    // The argument is a difference, not a total: a page of 1400 px and a height of 60 give 1460,
    // and a negative value makes the page shorter.
    ui->widget->resize(ui->widget->width(), ui->widget->height() + height);
}

void SystemWidget::slot_videoProportionChange(int index)
{
    Q_UNUSED(index) // takes effect through the stored configuration only
}

// Together with slotRemember this keeps one rule: automatic login is never ticked without the
// remembered password. Unticking automatic login leaves the other box alone.
void SystemWidget::slotAutoLogin(bool checked)
{
    if (checked)
        ui->checkBoxRememberPassword->setChecked(true);
}

void SystemWidget::slotRemember(bool checked)
{
    if (!checked)
        ui->checkBoxAutomaticLogin->setChecked(false);
}

void SystemWidget::on_comboBoxInitialPage_currentIndexChanged(int index)
{
    // Index 1 is the preview page. For the first entry, and for -1 with nothing selected, the box
    // is hidden but keeps its tick.
    ui->checkBoxRestoreLayout->setVisible(index == 1);
}

// Reads the record afresh so that storeInto changes only what the hot key fields own. The record
// is stored in either case; the return value and the signal tell whether a key really changed.
bool SystemWidget::saveShortcutConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigShortcut keys = config->getShortcutConfig();
    const bool changed = m_hotKeys->storeInto(keys);
    config->setShortcutConfig(keys);
    // Every window reads the keys again before each comparison.
    BaseHelper::getHotKey();
    // Emitted after the store, so a receiver that reads the configuration finds the new keys.
    if (changed)
        Q_EMIT ShortcutconfigChanged(keys);
    return changed;
}

// ---- keys ------------------------------------------------------------------

void SystemWidget::slot_setDefaulHotKey()
{
    // The defaults must be in the fields first, because saveShortcutConfig takes the keys from
    // there. They are stored at once, without waiting for the save button.
    m_hotKeys->showDefaults();
    saveShortcutConfig();
    setTips(tk("TK_RestoreShortcut"), 1);
}

bool SystemWidget::eventFilter(QObject *watched, QEvent *event)
{
    const bool area = watched == ui->scrollArea || watched == ui->scrollArea->viewport();
    if (area && event->type() == QEvent::MouseButtonPress) {
        ui->widgetAlarmSeting->closeValueEditors();
        m_hotKeys->release();
    }
    // The press is only observed here; the base class still decides whether it goes on to its
    // target.
    return ZNDialog::eventFilter(watched, event);
}

// Handles the key for switching the alarm sound while the dialog is active. The early returns
// leave the event accepted, as Qt delivers it, so such a key counts as handled.
void SystemWidget::keyPressEvent(QKeyEvent *event)
{
    if (!isActiveWindow() || !isVisible())
        return;
    const QString text = BaseHelper::getHotKeyValue(event);
    if (text.trimmed().isEmpty())
        return;
    // Refreshes the keys before the comparison, so a key changed a moment ago is already the one
    // compared.
    BaseHelper::getHotKey();
    if (text == BaseHelper::getSoundKey()) {
        event->accept();
        ui->widgetAlarmSeting->switchCurAlarmSound();
        return;
    }
    // Goes straight to QWidget's handler, past ZNDialog's, which marks an ordinary key as not
    // handled.
    QWidget::keyPressEvent(event);
}
