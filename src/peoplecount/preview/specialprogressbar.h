#pragma once

// The figure tiles of the person-flow preview: a background picture with a
// number padded to eight digits and a title; a staying tile also carries a
// row of blocks that fill with the area against its maximum, coloured by
// the alarm level (normal, alarm 1, alarm 2).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QLabel;

class SpecialProgressBar : public QWidget
{
    Q_OBJECT
public:
    SpecialProgressBar(QWidget *parent, int value, const QSize &size);

    // Lights percent (up to 100) of the blocks in the level's colour; false
    // for a level without a colour.
    bool setProgressValue(unsigned percent, unsigned colourIndex);
    int blockCount() const { return m_blocks.size(); }
    // Blocks lit by the last call.
    int litCount() const { return m_lit; }
    QString blockStyle(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createBlocks();

    int m_blockWidth = 10;
    int m_spacing = 2;
    int m_value = 0;
    int m_lit = 0;
    int m_colourIndex = -1;
    QString m_background;
    QStringList m_levels;
    QWidget *m_inner = nullptr;
    QList<QLabel *> m_blocks;
};

class SpecialProgressBarWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit SpecialProgressBarWidget(QWidget *parent = nullptr);

    // 0 staying, 1 entered, 2 left; large 424 x 104, small 283 x 72.
    void setDisplayType(int type, bool large);
    void setPersonNum(int persons, int maximum, int alarm);
    void retranslateUi() override;

    int level() const { return m_level; }
    QString picture() const { return m_picture; }
    SpecialProgressBar *bar() const { return m_bar; }

private:
    void refreshView();
    QString titleKey() const;

    int m_type = 1;
    int m_persons = 0;
    int m_maximum = 50000;
    int m_alarm = 50000;
    int m_fontSize = 25;
    int m_level = 0;
    QString m_picture;
    QLabel *m_label = nullptr;
    SpecialProgressBar *m_bar = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_title = nullptr;
};
