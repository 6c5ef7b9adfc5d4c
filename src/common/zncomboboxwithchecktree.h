#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

class QMenu;

// A combo-box look-alike whose drop-down is any widget the page hands over
// (a check tree of channels, a list). The button keeps no selection and emits
// nothing of its own: the page listens to its content and writes the summary
// with setShowText(). GUI thread only.
//
// The drop-down menu belongs to the menu parent given to initFrom(); the
// content lives in that menu. Replacing the content hands the old menu, and
// with it the old content, to deleteLater().
class ZNComBoboxWithCheckTree : public QToolButton
{
public:
    explicit ZNComBoboxWithCheckTree(QWidget *parent = nullptr);

    // Refused with a critical log line when content is null or no QWidget.
    void initFrom(QWidget *content, QWidget *menuParent);
    // Shown at the next repaint; no repaint is asked for here.
    void setShowText(const QString &text) { m_showText = text; }
    QString getShowText() const { return m_showText; }
    void setTextAlignment(int alignment) { m_alignment = alignment; }
    int textAlignment() const { return m_alignment; }
    void hidePopup();
    // Override the content's 100 x 250 minimum and 320 maximum height.
    void setContentFixedHeight(int height);
    // A fixed width also ends the widening of a list or tree content to its
    // longest row, which each opening otherwise does.
    void setContentFixedWidth(int width);

    QWidget *contentWidget() const { return m_content; }
    QWidgetAction *widgetAction() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fitContentWidth();

    // Guarded: the menu parent, not the button, owns the menu, and the
    // content may be deleted by the page.
    QPointer<QMenu> m_menu;
    QPointer<QWidgetAction> m_action;
    QString m_showText;
    int m_alignment = Qt::AlignLeft;
    QPointer<QWidget> m_content;
    bool m_fixedWidth = false;
};
