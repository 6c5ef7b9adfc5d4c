#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QLabel;

// A 20 x 20 cell with a short text (an output port's number) that a press
// of any mouse button checks or unchecks; the strategy forms put sixteen of
// them in two rows and read their states when they build a strategy.
class CellWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CellWidget(QWidget *parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    void setText(const QString &text);
    // The fill of the last paint.
    QColor fillColor() const { return m_color; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    QColor m_color{89, 92, 102};
    bool m_checked = false;
};
