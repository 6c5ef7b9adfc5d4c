#pragma once

// The mail strategy editor's widgets, built in code, by the object names the
// style sheets and tests know: the title with the delete button; in a
// scroll area the settings in two columns, the recipient rows, the
// recipients' text with its tips, the custom subject and content with
// their element buttons, the address check and the test; the save button.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QWidget;

class EmailStrategyForm
{
public:
    // How many recipient rows the form offers.
    static constexpr int kRows = 5;

    QLabel *labelTitle = nullptr;
    QPushButton *pushButtonDelete = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents_2 = nullptr;
    QLineEdit *lineEditName = nullptr;
    QLineEdit *lineEditSmtpAddress = nullptr;
    QLineEdit *lineEditSmtpProt = nullptr;
    QLineEdit *lineEditUserName = nullptr;
    QLineEdit *lineEditPassword = nullptr;
    QLineEdit *lineEditSendPeople = nullptr;
    QComboBox *comboBoxSendFrequency = nullptr;
    QComboBox *comboBoxEmailQuality = nullptr;
    QComboBox *comboBoxTranMode = nullptr;
    QTextEdit *textEdit = nullptr;
    QLabel *labelSendEmail = nullptr;
    QLabel *labelTips = nullptr;
    QPushButton *pushButtonCustom = nullptr;
    QWidget *widgetCustom = nullptr;
    QPushButton *pushButtonAddFieId = nullptr;
    QPushButton *pushButtonAddFieId_2 = nullptr;
    QTextEdit *textEdittitle = nullptr;
    QTextEdit *textEditMainBody = nullptr;
    QPushButton *pushButtonCheckAddress = nullptr;
    QPushButton *pushButtonEmailTest = nullptr;
    QPushButton *pushButtonSave = nullptr;
    // The recipient rows, kRows of each.
    QVector<QLabel *> rowLabels;
    QVector<QLineEdit *> rowEdits;
    QVector<QPushButton *> rowButtons;
    QMap<QString, QLabel *> labels; // the labels the page names, by object name

    // Lays the widgets out on page.
    void build(QWidget *page);
};
