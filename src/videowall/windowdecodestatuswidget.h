#pragma once

// How the decoders are doing with one sub-window of a wall window: the
// first status record of a decode-status answer, shown field by field.
// Values stay until the next answer with a record overwrites them.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TelvarGetDecoderWindowDecodeStatusInfoResponseMessage;

namespace videowall {
// The names decoders give their encode types and package formats; "Unknow"
// for a code without one.
QString encodeTypeName(int code);
QString packageFormatName(int code);
} // namespace videowall

class WindowDecodeStatusWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit WindowDecodeStatusWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    // The window number, "-" and the sub-window number.
    void setWindowId(const QString &text);
    // From the first record; an answer without records changes nothing.
    void setDecodeStatus(const TelvarGetDecoderWindowDecodeStatusInfoResponseMessage &answer);

Q_SIGNALS:
    void sig_winClosed();

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();

private:
    void finish();

    QLabel *m_title = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    struct Row
    {
        QLabel *label;
        QLineEdit *edit;
        const char *key;
    };
    std::vector<Row> m_rows;
    bool m_decoded = false;
};
