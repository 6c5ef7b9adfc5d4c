#pragma once

// A label that reports each mouse press as a toggled state: the first press
// sends true, the next false, and so on (any button; a double click counts
// as a second press). It carries an integer type its owner gives meaning to.

#include <QtWidgets/QLabel>

class ZNClickedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ZNClickedLabel(QWidget *parent = nullptr);

    void setLabelType(int type) { m_type = type; }
    int labelType() const { return m_type; }

Q_SIGNALS:
    void sig_LabelClicked(bool state);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_state = false;
    int m_type = 0;
};
