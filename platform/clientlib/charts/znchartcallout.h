#pragma once

// The label that names the point or bar under the mouse of a chart, beside
// the cursor inside its host widget: right of the cursor, or left of it
// where it would not fit before the host's right edge.

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QLabel;
class QWidget;

class ZNChartCallout
{
public:
    // The label is a child of host, made on first use. Texts from the server
    // are escaped by the caller when the format is rich text.
    explicit ZNChartCallout(QWidget *host, bool richText = true);

    // Shows text next to a screen position; returns the label.
    QLabel *showAt(const QString &text, const QPoint &globalPos);
    // Moves a shown label along with the cursor.
    void follow(const QPoint &globalPos);
    void hide();
    // Null until the first showAt.
    QLabel *label() const;

private:
    void place(const QPoint &globalPos);

    QWidget *m_host;
    bool m_richText;
    QPointer<QLabel> m_label;
};
