/*
 * Builds a small settings window, lets the user pick one of up to three display modes and keeps
 * the pick in an ini file. The constructor makes the widgets once and leaves the mode list empty;
 * showDisplayModeDialog fills it for the current rights and preselects the stored mode, so the
 * window has to be opened through it. OK leads to confirm, which saves, closes and then tells
 * listeners through modeChanged. Each entry carries its mode number as item data, and that number,
 * not the row, is what gets stored.
 */
#include "peoplecount/preview/areasettingdialog.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "peoplecount/peoplecountlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/pageids.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

AreaSettingDialog::AreaSettingDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("AreaSettingDialog"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    resize(649, 560);
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_2"));
    icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/set_16.png")));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head->addWidget(icon);
    head->addWidget(m_title);
    head->addStretch();
    head->addWidget(close);
    top->addLayout(head);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsLayout = new QVBoxLayout(contents);
    m_tabs = new QTabWidget(contents);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    auto *base = new QWidget;
    base->setObjectName(QStringLiteral("tabBase"));
    auto *baseLayout = new QVBoxLayout(base);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_modeCaption = new QLabel(base);
    m_modeCaption->setObjectName(QStringLiteral("labelShowSetting"));
    m_modes = new QComboBox(base);
    m_modes->setObjectName(QStringLiteral("comboBoxShowMode"));
    m_modes->setMinimumWidth(150);
    row->addWidget(m_modeCaption);
    row->addStretch();
    row->addWidget(m_modes);
    baseLayout->addLayout(row);
    baseLayout->addStretch();
    // The tab starts without a text; retranslateUi names it by index 0, so this page has to stay
    // the first tab.
    m_tabs->addTab(base, QString());
    contentsLayout->addWidget(m_tabs);
    scroll->setWidget(contents);
    top->addWidget(scroll, 1);
    auto *bottom = new QHBoxLayout;
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOk"));
    m_ok->setMinimumWidth(80);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_cancel->setMinimumWidth(80);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    top->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &AreaSettingDialog::confirm);
    // This button and the one in the head just close the window: nothing is saved and modeChanged
    // is not emitted.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    m_modes->setStyleSheet(QStringLiteral("min-width: 130px;max-width: 130px;"));
    retranslateUi();
}

void AreaSettingDialog::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_DisplaySet"));
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_BaseSetting"));
    m_modeCaption->setText(AppLanguageTr::translate("TK_DisplayMode"));
    m_ok->setText(AppLanguageTr::translate("TK_OK"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

QString AreaSettingDialog::settingsPath()
{
    return QDir(AppConfigHelper::getAppConfigDirPath()).filePath(QStringLiteral("data.ini"));
}

int AreaSettingDialog::getDisplayMode() const
{
    // Read afresh: the file is this dialog's alone and small.
    const QSettings settings(settingsPath(), QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("info/mode"));
    return value.isValid() ? value.toInt() : 0;
}

// Rewrites the whole file with this one section and key, so any other entry put into it would be
// lost with the next save.
bool AreaSettingDialog::saveDisplayMode(int mode)
{
    // QSaveFile does not create missing directories; without this the first save would fail to
    // open.
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QSaveFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(QStringLiteral("[info]\nmode=%1\n").arg(mode).toUtf8());
    // commit also fails when an earlier write failed, which is why the result of write is not
    // looked at.
    return file.commit();
}

void AreaSettingDialog::showDisplayModeDialog()
{
    m_modes->clear();
    const bool management = ClientSession::hasMenuPrivilege(FunctionAreaPeopleStatistics);
    if (management)
        m_modes->addItem(AppLanguageTr::translate("TK_AdminMode"), 1);
    m_modes->addItem(AppLanguageTr::translate("TK_PreviewMode"), 0);
    m_modes->addItem(AppLanguageTr::translate("TK_LightMode"), 2);
    const int stored = getDisplayMode();
    // A user who stored 1 and no longer has the right finds no such entry: 1 becomes 0 for the
    // selection, while the file keeps 1 until the next confirm.
    const int target = stored == 1 && !management ? 0 : stored;
    const int index = m_modes->findData(target);
    // With the right the rows carry 1, 0, 2, so a stored 2 selects row 2; without it they carry 0,
    // 2 and the same 2 selects row 1. A number that no entry carries gives -1 and falls back to
    // the first row.
    m_modes->setCurrentIndex(index >= 0 ? index : 0);
    showZNDialog();
}

// A failed write is logged and no more: the window still closes and listeners still get the new
// mode, while the file keeps the old one.
void AreaSettingDialog::confirm()
{
    const int mode = m_modes->currentData().toInt();
    const QString text = m_modes->currentText();
    if (!saveDisplayMode(mode))
        qWarning() << "AreaSettingDialog: cannot write" << settingsPath();
    close();
    emit modeChanged(mode);
    CuDAXClientLogManager::instance()->addLog(LogKind::SetPreviewDisplayMode, text, QStringLiteral("TK_RegionPersonFlowPreview"));
}
