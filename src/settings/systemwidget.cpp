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

const char *const kSectionKeys[] = {"TK_BaseSetting", "TK_AlarmNotification", "TK_FileSaveSetting",
                                    "TK_ShortcutKey", "TK_CaptureSetting", "TK_LogExport"};
const char *const kSectionIcons[] = {":/images/other_svg/setting.svg", ":/images/other_svg/alarm.svg",
                                     ":/images/other_svg/file.svg", ":/images/other_svg/key.svg",
                                     ":/images/other_svg/svg_about.svg", ":/images/other_svg/export.svg"};
constexpr int kIconSize = 30;

// The hot-key functions in row order: field suffix, label key.
struct HotKeyRow
{
    const char *name;
    const char *labelKey;
};
const HotKeyRow kHotKeyRows[SystemWidget::kHotKeyCount] = {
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
    QString *fields[SystemWidget::kHotKeyCount] = {
        &s.HelpDocumentation, &s.PreviewFullScreen, &s.Preview,    &s.Playback,   &s.RealtimeAlarm,
        &s.SystemConfiguration, &s.UserManagement,  &s.DeviceManagement, &s.Capture, &s.LockScreen,
        &s.SwitchUsers,       &s.AlarmSound,        &s.Recording};
    return fields[row];
}

const char *const kTimeFormats[] = {"yyyy-MM-dd hh:mm:ss", "hh:mm:ss yyyy-MM-dd", "dd-MM-yyyy hh:mm:ss",
                                    "hh:mm:ss dd-MM-yyyy", "MM-dd-yyyy hh:mm:ss", "hh:mm:ss MM-dd-yyyy"};

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

void setSvgElementAttribute(QDomElement element, const QString &colour)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("path"))
            child.setAttribute(QStringLiteral("fill"), colour);
        setSvgElementAttribute(child, colour);
    }
}

} // namespace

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
    m_tipTimer = new QTimer(this);
    m_tipTimer->setInterval(1000);
    m_logExport = new LogExport(this);
    initForm();
}

SystemWidget::~SystemWidget()
{
    delete ui;
}

void SystemWidget::initForm()
{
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
    connect(ui->comboBoxVideoProportion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SystemWidget::slot_videoProportionChange);
    connect(ui->pushButton_default, &QPushButton::clicked, this, &SystemWidget::slot_RestoreDefault);
    connect(m_tipTimer, &QTimer::timeout, this, &SystemWidget::slot_closeShortCutTips);
    connect(ui->pushButtonApply, &QPushButton::clicked, this, &SystemWidget::slot_applyConfig);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &SystemWidget::slot_saveConfig);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &SystemWidget::on_pushButtonClose_clicked);
    connect(ui->checkBoxAutomaticLogin, &QCheckBox::clicked, this, &SystemWidget::slotAutoLogin);
    connect(ui->checkBoxRememberPassword, &QCheckBox::clicked, this, &SystemWidget::slotRemember);
    connect(ui->pushButtonLogExport, &QPushButton::clicked, this, &SystemWidget::slot_logExport);
    initHotKeys();

    // Log export: the default target is stamped once, when the dialog is made.
    ui->lineEditExportPath->setReadOnly(true);
    ui->lineEditExportPath->setText(defaultExportPath());
    QAction *choose = ui->lineEditExportPath->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                                        QLineEdit::TrailingPosition);
    choose->setObjectName(QStringLiteral("actionExportPath"));
    connect(choose, &QAction::triggered, this, &SystemWidget::showFileSelectDlg);
    connect(m_logExport, &LogExport::finished, this, &SystemWidget::logExportFinished);

    ui->pushButtonPictureSave->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    ui->pushButtonVideoSave->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")));
    m_pageAreaHeight = ui->widget->height();
}

void SystemWidget::initStyle()
{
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

void SystemWidget::retranslateUi()
{
    ui->retranslateUi(this);
    initListWidget();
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
    for (const HotKeyRow &row : kHotKeyRows) {
        if (auto *label = findChild<QLabel *>(QStringLiteral("label") + QLatin1String(row.name)))
            label->setText(tk(row.labelKey));
    }

    ui->pushButton_default->setText(tk("TK_RetoreDefault"));
    ui->pushButtonApply->setText(tk("TK_Apply"));
    ui->pushButtonSave->setText(tk("TK_Save"));
    ui->pushButtonCancel->setText(tk("TK_Cancel"));

    // Refilled lists keep what they showed.
    const int unit = ui->comboBoxTemperatureUnit->currentIndex();
    ui->comboBoxTemperatureUnit->clear();
    ui->comboBoxTemperatureUnit->addItem(tk("TK_Celsius"), 0);
    ui->comboBoxTemperatureUnit->addItem(tk("TK_FahrenheitUnit"), 1);
    ui->comboBoxTemperatureUnit->setCurrentIndex(unit);
    const int proportion = ui->comboBoxVideoProportion->currentIndex();
    {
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

void SystemWidget::initListWidget()
{
    QListWidget *list = ui->listWidget_SystemWidget;
    list->setFocusPolicy(Qt::NoFocus);
    list->setMovement(QListView::Static);
    list->setSpacing(10);
    list->setMouseTracking(true);
    list->setIconSize(QSize(kIconSize, kIconSize));
    list->clear();
    m_itemIconPaths.clear();
    for (int i = 0; i < 6; ++i) {
        auto *item = new QListWidgetItem(tk(kSectionKeys[i]), list);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        item->setSizeHint(QSize(36, 36));
        m_itemIconPaths << QLatin1String(kSectionIcons[i]);
    }
    list->setCurrentRow(0);
    updateItemIcons(list->item(0), false);
    connect(list, &QListWidget::itemClicked, this, &SystemWidget::slot_itemClicked, Qt::UniqueConnection);
    connect(list, &QListWidget::itemEntered, this, &SystemWidget::slot_itemEntered, Qt::UniqueConnection);
}

void SystemWidget::updateItemIcons(QListWidgetItem *item, bool hovering)
{
    QListWidget *list = ui->listWidget_SystemWidget;
    const QssFormatHelper *colours = QssFormatHelper::getInstance();
    QString active = colours->findColorStrByKey(QStringLiteral("$word_color_6"));
    QString normal = colours->findColorStrByKey(QStringLiteral("$word_color_2"));
    if (active.isEmpty())
        active = QStringLiteral("#41A0FF");
    if (normal.isEmpty())
        normal = QStringLiteral("#C9CDD4");
    for (int i = 0; i < list->count() && i < m_itemIconPaths.size(); ++i) {
        QListWidgetItem *it = list->item(i);
        if (hovering && it->isSelected())
            continue;
        QPixmap pixmap(kIconSize, kIconSize);
        loadSvgPixmapWithColor(pixmap, m_itemIconPaths.at(i), it == item ? active : normal);
        it->setIcon(QIcon(pixmap));
    }
}

void SystemWidget::loadSvgPixmapWithColor(QPixmap &pixmap, const QString &path, const QString &colour)
{
    pixmap.fill(Qt::transparent);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument doc;
    if (!doc.setContent(file.readAll()))
        return;
    setSvgElementAttribute(doc.documentElement(), colour);
    QSvgRenderer renderer(doc.toByteArray(1));
    if (!renderer.isValid())
        return;
    QPainter painter(&pixmap);
    renderer.render(&painter);
}

void SystemWidget::initComboBoxes()
{
    const int page = ui->comboBoxInitialPage->currentIndex();
    const int stream = ui->comboBoxStreamSet->currentIndex();
    QSignalBlocker blockPage(ui->comboBoxInitialPage);
    ui->comboBoxInitialPage->clear();
    ui->comboBoxStreamSet->clear();
    ui->comboBoxLanguage->clear();

    m_supportLanguages = AppTranslationHelper::instance()->getSupportLanguages();
    const int stored = AppConfigHelper::instance()->getLoginConfig().LanguageID;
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
    ui->comboBoxInitialPage->setCurrentIndex(qMax(0, page));
    ui->comboBoxStreamSet->setCurrentIndex(qMax(0, stream));
}

void SystemWidget::initScrollArea()
{
    QScrollArea *area = ui->scrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    area->setWidget(ui->widget);
    ui->widget->adjustSize();
    ui->widget->resize(qMax(ui->widget->width(), 820), ui->widget->sizeHint().height());
    m_sectionWidgets = {ui->widgetBase,    ui->widgetAlarm,   ui->widgetFileSave,
                        ui->widgetHotKey,  ui->widgetCapture, ui->widgetLogExport};
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &SystemWidget::slot_valueChanged,
            Qt::UniqueConnection);
}

void SystemWidget::initHotKeys()
{
    m_hotKeyEdits.clear();
    const QStringList defaults = defaultHotKeys();
    for (int row = 0; row < kHotKeyCount; ++row) {
        auto *edit = findChild<QLineEdit *>(QStringLiteral("lineEdit") + QLatin1String(kHotKeyRows[row].name));
        Q_ASSERT(edit);
        // The field shows the captured key; typing never edits it.
        edit->setReadOnly(true);
        edit->installEventFilter(this);
        m_hotKeyEdits << edit;
        m_hotKeyMap.insert(edit->objectName(), defaults.at(row));
        edit->setText(defaults.at(row));
    }
}

QStringList SystemWidget::defaultHotKeys()
{
    AppConfigShortcut defaults;
    QStringList keys;
    for (int row = 0; row < kHotKeyCount; ++row)
        keys << *shortcutField(defaults, row);
    return keys;
}

QString SystemWidget::defaultExportPath()
{
    // Where the user keeps files (the last folder a file dialog used, else
    // the documents or home folder), not the hidden configuration folder.
    return QDir::toNativeSeparators(FileChooser::proposedPath(
            QStringLiteral("CU_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))
            + QStringLiteral(".zip")));
}

QString SystemWidget::displayPath(const QString &path) const
{
    return QDir::toNativeSeparators(path);
}

// ---- showing -------------------------------------------------------------

void SystemWidget::doAfterWidgetShow()
{
    ui->widget->resize(ui->widget->width(), m_pageAreaHeight);
    ui->widgetAlarmSeting->reloadAlarmScheme();
    loadConfig();
}

void SystemWidget::selectByData(QComboBox *box, const QVariant &data)
{
    box->setCurrentIndex(box->findData(data));
}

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
    ui->comboBoxInitialPage->setCurrentIndex(login.InitialPageID <= 1 ? login.InitialPageID : -1);
    on_comboBoxInitialPage_currentIndexChanged(ui->comboBoxInitialPage->currentIndex());
    ui->comboBoxStreamSet->setCurrentIndex(login.DefaultStream);
    ui->comboBoxVideoProportion->setCurrentIndex(live.VideoProportion);
    selectByData(ui->comboBoxTemperatureUnit, config->getTemperatureUnitConfig().TemperatureUnit);
    selectByData(ui->comboBoxTimeFormat, config->getTimeFormatConfig().TimeFormat);

    // Missing folders are replaced by the defaults under the configuration
    // folder, made and stored at once.
    bool pathsReplaced = false;
    const QString base = AppConfigHelper::getAppConfigDirPath();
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
    const QStringList defaults = defaultHotKeys();
    bool keysReplaced = false;
    for (int row = 0; row < kHotKeyCount; ++row) {
        QString *key = shortcutField(keys, row);
        if (key->trimmed().isEmpty()) {
            *key = defaults.at(row);
            keysReplaced = true;
        }
        QLineEdit *edit = m_hotKeyEdits.at(row);
        edit->setText(*key);
        m_hotKeyMap.insert(edit->objectName(), *key);
    }
    if (keysReplaced)
        config->setShortcutConfig(keys);
    m_tipTimer->stop();
    m_currentHotKeyEdit = nullptr;

    bool captureReplaced = false;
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

void SystemWidget::slot_itemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    updateItemIcons(item, false);
    m_scrollFromClick = true;
    QListWidget *list = ui->listWidget_SystemWidget;
    list->clearSelection();
    const int row = list->row(item);
    if (row >= 0 && row < m_sectionWidgets.size()) {
        ui->scrollArea->verticalScrollBar()->setValue(m_sectionWidgets.at(row)->y());
        item->setSelected(true);
    }
    m_scrollFromClick = false;
}

void SystemWidget::slot_itemEntered(QListWidgetItem *item)
{
    updateItemIcons(item, true);
}

void SystemWidget::slot_valueChanged(int value)
{
    QListWidget *list = ui->listWidget_SystemWidget;
    if (!m_scrollFromClick) {
        list->clearSelection();
        const QScrollBar *bar = ui->scrollArea->verticalScrollBar();
        int row = -1;
        if (value == bar->minimum()) {
            row = 0;
        } else if (value == bar->maximum()) {
            row = list->count() - 1;
        } else {
            for (int i = m_sectionWidgets.size() - 1; i >= 0 && row < 0; --i) {
                if (!m_sectionWidgets.at(i)->visibleRegion().isEmpty())
                    row = i;
            }
        }
        if (row >= 0 && list->item(row)) {
            list->item(row)->setSelected(true);
            updateItemIcons(list->item(row), false);
        }
    }
    m_scrollFromClick = false;
}

void SystemWidget::slot_setAddHigth(int height)
{
    ui->widget->resize(ui->widget->width(), ui->widget->height() + height);
}

void SystemWidget::slot_videoProportionChange(int index)
{
    Q_UNUSED(index) // takes effect through the stored configuration only
}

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
    ui->checkBoxRestoreLayout->setVisible(index == 1);
}

QString SystemWidget::hotKeyOf(const QLineEdit *edit) const
{
    return m_hotKeyMap.value(edit->objectName()).trimmed();
}

bool SystemWidget::saveShortcutConfig()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigShortcut keys = config->getShortcutConfig();
    const QStringList defaults = defaultHotKeys();
    bool changed = false;
    for (int row = 0; row < kHotKeyCount; ++row) {
        QString key = hotKeyOf(m_hotKeyEdits.at(row));
        if (key.isEmpty())
            key = defaults.at(row);
        QString *stored = shortcutField(keys, row);
        if (*stored != key) {
            *stored = key;
            changed = true;
        }
    }
    config->setShortcutConfig(keys);
    // Every window reads the keys again before each comparison.
    BaseHelper::getHotKey();
    if (changed)
        Q_EMIT ShortcutconfigChanged(keys);
    return changed;
}

// ---- log export ------------------------------------------------------------

void SystemWidget::showFileSelectDlg(bool checked)
{
    Q_UNUSED(checked)
    const QString chosen = FileChooser::getSaveFileName(this, tk("TK_SavePath"), defaultExportPath(),
                                                        QStringLiteral("*.zip"));
    if (chosen.isEmpty())
        return;
    ui->lineEditExportPath->setText(displayPath(chosen));
}

void SystemWidget::slot_logExport()
{
    ui->pushButtonLogExport->setEnabled(false);
    const QString target = QDir::fromNativeSeparators(ui->lineEditExportPath->text().trimmed());
    // The lines still cached go into the file first: the archive holds the
    // session up to the click.
    IV_WriteAllCacheLog();
    if (!m_logExport->start(AppConfigHelper::getAppConfigDirPath(), target)) {
        ui->pushButtonLogExport->setEnabled(true);
        setTips(tk("TK_ExportFailed"), 2);
    }
}

void SystemWidget::logExportFinished(bool ok)
{
    ui->pushButtonLogExport->setEnabled(true);
    if (ok)
        setTips(tk("TK_ExportSuccess"), 1);
    else
        setTips(tk("TK_ExportFailed"), 2);
}
