#pragma once

// The buttons at the end of a search page's row of conditions: there while
// the row has room for them, else on a row of their own under it, so that
// no label or button is cut at the narrowest windows. Which conditions show
// depends on the page's choices and their widths on the language, so the
// place is decided again whenever the page lays itself out.

#include <QtCore/QObject>

class QBoxLayout;
class QHBoxLayout;
class QWidget;

class SearchButtonsRow : public QObject
{
public:
    // conditions: the row the buttons end; column: the page's layout, whose
    // next row (added here, so make this right after the conditions' row)
    // takes the buttons when they do not fit. Watches the page for as long
    // as it lives (its parent).
    SearchButtonsRow(QWidget *page, QHBoxLayout *conditions, QBoxLayout *column, QWidget *buttons);

    bool onOwnRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_page = nullptr;
    QHBoxLayout *m_conditions = nullptr;
    QHBoxLayout *m_ownRow = nullptr;
    QWidget *m_buttons = nullptr;
};
