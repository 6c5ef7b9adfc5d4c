#pragma once

// The chips of a search's filter conditions: one removable chip per
// condition in a row right of the filter button (25 px after it, 8 px
// between chips, centred on the button's height). Condition texts hold what
// users typed, so a chip shows its text as plain text. Closing a chip
// hands its text back; the page drops that condition and shows the chips
// again.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class FilterTipsLab;
class QWidget;

class SearchFilterChips : public QObject
{
    Q_OBJECT
public:
    // The chips are children of host; anchor is the filter button.
    SearchFilterChips(QWidget *anchor, QWidget *host);

    // The chips of these texts in order (the ones before go); types, when
    // given, are the chips' keys (FilterTipsLab::tipType).
    void show(const QStringList &texts, const QStringList &types = {});
    void clear();
    const QList<FilterTipsLab *> &chips() const { return m_chips; }

Q_SIGNALS:
    // A chip's close button was clicked: its text, and its key when it was
    // given one.
    void closed(const QString &text);
    void closedType(const QString &type);

private:
    QWidget *m_anchor;
    QWidget *m_host;
    QList<FilterTipsLab *> m_chips;
};
