#pragma once

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/zndialog.h"

#include <QtCore/QList>

class HotKeyFields;
class LogExport;
class LogExportSection;
class QLineEdit;
class QVariant;
class QComboBox;
class SettingsSections;
namespace Ui {
class SystemWidget;
}

// The local settings dialog: start-up and login behaviour, language, initial
// page, video options, temperature unit, time format, save folders, hot keys,
// capture interval, the alarm notification schemes (Alarmwidget) and the log
// export, six sections in one scroll area with a list that follows it.
//
// Every value lives in config.ini and is read and written only as whole
// AppConfigHelper records; fields the dialog does not own pass through. The
// dialog is made once per top-level window and shown again and again; each
// show reloads every control from the configuration, and nothing is stored
// before save, apply or restore defaults (except that loading stores default
// folders and capture values in place of missing ones). A save whose input
// is refused (capture interval, folders, hot keys) stores nothing of the
// dialog's own records and leaves the dialog open.
class SystemWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit SystemWidget(QWidget *parent = nullptr);
    ~SystemWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutClose() override;
    // A click in the scroll area closes the open editors and ends a capture.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Stores what the controls show (schemes, records, hot keys); false with
    // the error tip when a folder cannot be made or two functions share a key.
    bool setSysParamConfig();

    LogExport *logExport() const;

Q_SIGNALS:
    void loginconfigChanged(const AppConfigLogin &config);
    void LiveStreamconfigChanged(const AppConfigLiveStream &config);
    void FilePathconfigChanged(const AppConfigFilePath &config);
    void ShortcutconfigChanged(const AppConfigShortcut &config);
    void signalSaved();

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void slot_setPicturePath();
    void slot_setVideoPath();
    void slot_setDefaulHotKey();
    void slot_RestoreDefault();
    void slot_applyConfig();
    void slot_saveConfig();
    void slotSetlanguage();
    void slotAutoLogin(bool checked);
    void slotRemember(bool checked);
    void on_comboBoxInitialPage_currentIndexChanged(int index);
    void slot_videoProportionChange(int index);
    void slot_setAddHigth(int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initStyle();
    void initComboBoxes();
    void initScrollArea();
    void loadConfig();
    bool checkCaptureInterval();
    bool saveLoginConfig();
    bool saveShortcutConfig();
    // A choice of the folder for the field; stored is the record's folder.
    void chooseFolder(QLineEdit *field, const QString &stored);
    void selectByData(QComboBox *box, const QVariant &data);
    QString displayPath(const QString &path) const;

    Ui::SystemWidget *ui;
    SettingsSections *m_sections = nullptr;
    HotKeyFields *m_hotKeys = nullptr;
    QList<AppTranslationHelper::Language> m_supportLanguages;
    bool m_lastSaveValid = true;
    int m_languageIndex = 0;
    int m_pageAreaHeight = 0;
    LogExportSection *m_logExport = nullptr;
};
