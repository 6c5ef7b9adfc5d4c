#pragma once

#include <QtCore/QStringList>
#include <QtCore/QVector>

class QLabel;
class QWidget;

// The marks of the grid's time axis: a vertical line per step (the middle
// one coloured and reaching down over the record bar, some taller ones
// labelled with an hour or a minute) and the line under the scale. They are
// labels on the axis widget (host), laid over its scale and raised above it.
class GridTimeMarks
{
public:
    // The labels are made hidden, children of host; scaleHeight is the
    // height of the scale the marks stand on.
    GridTimeMarks(QWidget *host, int scaleHeight);

    // Lays markCount lines out evenly from x0 to the host's right edge and
    // labels those of the level (0: 2 hours, 1: 10 minutes, 2: 1 minute).
    void layout(int x0, int markCount, int level);
    // The mark texts of the level around time (unsigned seconds, recordtime).
    void updateTexts(quint32 time, int level);
    void setVisible(bool visible);
    // The texts of the shown marks, left to right.
    QStringList texts() const;

private:
    QWidget *m_host;
    int m_scaleHeight;
    QVector<QLabel *> m_lines;
    QVector<QLabel *> m_texts;
    QLabel *m_hLine = nullptr;
};
