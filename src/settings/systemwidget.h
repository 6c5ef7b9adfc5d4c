#pragma once

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/zndialog.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

class LogExport;
class QLineEdit;
class QListWidgetItem;
class QPixmap;
class QTimer;
class QVariant;
class QComboBox;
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
    static constexpr int kHotKeyCount = 13;

    explicit SystemWidget(QWidget *parent = nullptr);
    ~SystemWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Stores what the controls show (schemes, records, hot keys); false with
    // the error tip when a folder cannot be made or two functions share a key.
    bool setSysParamConfig();

    // The default key of each function, in the form's row order.
    static QStringList defaultHotKeys();
    // The key text a key press stands for in a hot-key field: empty for
    // modifiers alone (nothing to do), "-" for keys that cannot be hot keys.
    static QString hotKeyText(int key, Qt::KeyboardModifiers modifiers);

    // Draws the SVG at path into a transparent pixmap of the pixmap's size,
    // every "path" element filled with colour; transparent when the file
    // cannot be read or parsed.
    static void loadSvgPixmapWithColor(QPixmap &pixmap, const QString &path, const QString &colour);

    // The log export's default target for this moment: the configuration
    // folder, "CU_" and the local time, ".zip", in native separators.
    static QString defaultExportPath();
    LogExport *logExport() const { return m_logExport; }

Q_SIGNALS:
    void loginconfigChanged(const AppConfigLogin &config);
    void LiveStreamconfigChanged(const AppConfigLiveStream &config);
    void FilePathconfigChanged(const AppConfigFilePath &config);
    void ShortcutconfigChanged(const AppConfigShortcut &config);
    void signalSaved();

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void slot_itemClicked(QListWidgetItem *item);
    void slot_itemEntered(QListWidgetItem *item);
    void slot_valueChanged(int value);
    void slot_setPicturePath();
    void slot_setVideoPath();
    void slot_setDefaulHotKey();
    void slot_RestoreDefault();
    void slot_closeShortCutTips();
    void slot_applyConfig();
    void slot_saveConfig();
    void slotSetlanguage();
    void slotAutoLogin(bool checked);
    void slotRemember(bool checked);
    void on_comboBoxInitialPage_currentIndexChanged(int index);
    void slot_logExport();
    void showFileSelectDlg(bool checked);
    void logExportFinished(bool ok);
    void slot_videoProportionChange(int index);
    void slot_setAddHigth(int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initStyle();
    void initListWidget();
    void initComboBoxes();
    void initScrollArea();
    void initHotKeys();
    void updateItemIcons(QListWidgetItem *item, bool hovering);
    void loadConfig();
    bool checkCaptureInterval();
    bool saveLoginConfig();
    bool saveShortcutConfig();
    // The key a field stands for: its remembered key while it shows a tip.
    QString hotKeyOf(const QLineEdit *edit) const;
    // A choice of the folder for the field; stored is the record's folder.
    void chooseFolder(QLineEdit *field, const QString &stored);
    void showHotKeyTip(const QString &key);
    void selectByData(QComboBox *box, const QVariant &data);
    QString displayPath(const QString &path) const;

    Ui::SystemWidget *ui;
    bool m_scrollFromClick = false;
    QList<QLineEdit *> m_hotKeyEdits;
    QLineEdit *m_currentHotKeyEdit = nullptr;
    QMap<QString, QString> m_hotKeyMap;    // field's object name -> its remembered key
    QTimer *m_tipTimer = nullptr;
    QList<QWidget *> m_sectionWidgets;
    QList<AppTranslationHelper::Language> m_supportLanguages;
    bool m_lastSaveValid = true;
    int m_languageIndex = 0;
    int m_pageAreaHeight = 0;
    QStringList m_itemIconPaths;
    LogExport *m_logExport = nullptr;
};
