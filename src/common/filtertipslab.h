#pragma once

#include "clientlib/widgets/basewidget.h"

class QLabel;
class QPushButton;

// Removable chip of one active filter condition of a search page: a dark
// label with the condition's text and a 13 x 13 close button inside its right
// end. The chip neither hides nor deletes itself; the owning page removes it
// when told which condition to drop.
class FilterTipsLab : public BaseWidget
{
    Q_OBJECT
public:
    explicit FilterTipsLab(const QString &text, QWidget *parent = nullptr);

    // Key of the condition, handed back by sig_delTip.
    void setTipType(const QString &type) { m_type = type; }
    QString tipType() const { return m_type; }

    // The label's size, so that a layout holding the chip keeps it whole.
    QSize sizeHint() const override;

Q_SIGNALS:
    // Emitted in this order on a click of the close button.
    void delbuttonclicked(QString strtent);
    void sig_delTip(QString strType);

public Q_SLOTS:
    void Delbuttonclicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QPushButton *m_closeButton = nullptr;
    QString m_type;
};
