#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// A round gauge: an arc filled to a percentage with a title in the middle.
class CircleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CircleWidget(QWidget *parent = nullptr);

    // 1 a full ring, 2 a ring open at the bottom (a gauge).
    void setCircleType(int type);
    // value 0..100; colours: text, background, inner background, track, arc.
    void setCircleInfo(int value, const QString &title, const QString &text, const QColor &textColor,
                       const QColor &background, const QColor &innerBackground, const QColor &track,
                       const QColor &arc);
    int value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_type = 1;
    int m_value = 0;
    QString m_title;
    QString m_text;
    QColor m_textColor = Qt::white;
    QColor m_background = Qt::transparent;
    QColor m_inner = Qt::transparent;
    QColor m_track = QColor(255, 255, 255, 40);
    QColor m_arc = Qt::cyan;
};
