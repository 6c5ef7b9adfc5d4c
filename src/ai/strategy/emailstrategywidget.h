#pragma once

#include "clientlib/widgets/basewidget.h"
#include "dm/linkagerecords.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <memory>

class EmailStrategyForm;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTextEdit;

// The editor of one mail strategy: the SMTP account, sender, recipients (a
// free text of addresses, or up to five rows, by the client's
// configuration), picture quality, frequency and an optional custom subject
// and content with element tokens. Tests, saves (an add for a strategy the
// server does not have yet) and asks its host to delete it. The stored
// password is never shown: the field starts empty, and a save or test with
// it empty keeps the server's; a save that points the strategy at another
// host, port or account asks for the password again (the server's belongs
// to the old one). Every request goes through ClientRequest.
class EmailStrategyWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit EmailStrategyWidget(QWidget *parent = nullptr);
    ~EmailStrategyWidget() override;

    void initForm() override;
    void retranslateUi() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void setRecipientTextMode(bool textMode);
    void setStrategy(ST_MSGMailStrategy strategy);
    int getStrategyId() const { return m_id; }
    QString getStrategyName() const;

    // For tests and the host: the element menu and the visible rows.
    QMenu *elementMenu() const { return m_menu; }
    int visibleRecipientRows() const { return m_visibleRows; }
    // The record the form holds now (without the parsed text recipients).
    ST_MSGMailStrategy formRecord() const;

Q_SIGNALS:
    void signal_deleteStrategy();
    void signal_updateItemText(QString name);
    // A test or save has been answered (or refused before sending).
    void requestEnded();

public Q_SLOTS:
    void slot_addRecipient();
    void slot_subRecipient();
    void slot_emailTest();
    void slot_saveStrategy();
    void slot_viewPassword(bool checked);
    bool slot_checkEmailAddress();
    void slot_AddFieId();
    void on_pushButtonAddFieId_clicked();
    void on_pushButtonAddFieId_2_clicked();
    void slot_setTextColor();
    void slot_ShowAndHide();

private:
    void initComboBoxes();
    void initFieldMenu();
    void initStyle();
    void hideRecipientRows();
    void showRecipientRow();
    void showFirstRecipientRow();
    void limitTextLength(QTextEdit *edit, int max);
    void insertElement(const QString &name);
    void openElementMenu(QPushButton *button);
    QStringList elementNames() const;
    void warn(const QString &text);
    void inform(const QString &text);
    // While a test or a save is out, Apply, Test and Delete take no click: a
    // second one would act before the first is answered (a second add of a
    // new strategy, a second test mail, a strategy removed while its add is
    // out).
    void setRequestOut(bool out);
    // Whether the server's stored password signs in where the form points:
    // a stored strategy whose host, port and account are unchanged.
    bool keepsStoredPassword() const;

    int m_id = -1;
    bool m_textMode = true;
    QStringList m_recipients;
    int m_visibleRows = 0;
    QString m_nextRowText;
    QMenu *m_menu = nullptr;
    QMap<QAction *, QStringList> m_elements;
    bool m_insertSubject = true;
    bool m_passwordShown = true;
    bool m_collapsed = false;
    // The SMTP host, port and account the server keeps the password for (as
    // loaded or last saved): an empty password field keeps it only there.
    QString m_storedHost;
    int m_storedPort = 0;
    QString m_storedUser;
    QAction *m_viewAction = nullptr;

    std::unique_ptr<EmailStrategyForm> ui;
};
