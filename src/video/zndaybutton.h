#pragma once

// One day of the month calendar: the day's number, a frame for the framed
// (selected) day, and a marked look for days with recordings through the
// dynamic property "stated" ("selected" / "unSelected") of the style sheet.

#include <QtCore/QDate>
#include <QtGui/QColor>
#include <QtWidgets/QLabel>

class ZNDayButton : public QLabel
{
    Q_OBJECT
public:
    explicit ZNDayButton(QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    void setFrameVisible(bool visible);
    bool isFrameVisible() const { return m_frameVisible; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

Q_SIGNALS:
    void clicked(QDate date);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QDate m_date;
    QColor m_textColor;
    bool m_frameVisible = false;
    bool m_selected = false;
};
