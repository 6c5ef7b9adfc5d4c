#pragma once

// A page that can point the operator at one of its controls: a small tip
// bubble beside a rectangle of the page, with its text and a close button;
// a click anywhere on the bubble closes it.
// A tip closed by the operator stays closed for the rest of the session;
// the page calls updateGuideParam again whenever its controls move.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtCore/QVector>

struct GuideTipsParam
{
    int kind = 1;            // 1: a tip that points at a control
    QStringList texts;       // text keys, shown translated one per line
    QRect rect;              // the control, in the page's coordinates
    int position = 5;        // where the bubble sits: 5 below the control's right end, else below its left end
    QRect keepClear;         // what the bubble must leave in view (in the page's coordinates): it moves left of it
};

class QFrame;
class QLabel;

class BaseGuideWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit BaseGuideWidget(QWidget *parent = nullptr);

    // Shows the first tip not yet closed (and hides the bubble when none is
    // left); an empty list hides it.
    void updateGuideParam(const QVector<GuideTipsParam> &params);
    // The bubble and its text, for tests and styles.
    QFrame *guideBubble() const { return m_bubble; }
    QString guideText() const;
    // Forgets every closed tip of the session (a new operator signed in).
    static void resetClosedTips();

protected:
    void retranslateGuide();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeTip();

    QVector<GuideTipsParam> m_params;
    QFrame *m_bubble = nullptr;
    QLabel *m_text = nullptr;
    QString m_shownKey;
};
