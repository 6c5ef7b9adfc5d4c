#pragma once

#include <QtCore/QObject>

class QFrame;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QTimer;
class QWidget;

// The highlight over a section title that a click on the category list
// jumped to: a dot, the title and its line in the accent colour, held for
// 1 s and faded out over 500 ms. The overlays are made on first use.
class CardCategoryHighlight : public QObject
{
    Q_OBJECT
public:
    // content: the scroll content the titles live in; owner: parent of the
    // animations and the timer.
    CardCategoryHighlight(QWidget *content, QObject *owner);

    void show(QLabel *title, QFrame *line);

private:
    void fade();

    QWidget *m_content;
    QLabel *m_overlays[3] = {};
    QGraphicsOpacityEffect *m_effects[3] = {};
    QPropertyAnimation *m_animations[3] = {};
    QTimer *m_styleTimer = nullptr;
};
