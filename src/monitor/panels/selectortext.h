#pragma once

// The text of a dashboard selector label: the name, elided at the right when
// it is wider than the limit, then the drop-down marker. The name is shown
// literally (escaped into the rich text); the label's tool tip is the whole
// name.

#include <QtCore/QString>

class QLabel;

namespace monitorpanels {

extern const char *const kDropDownMarker;

// Sets the label's text and tool tip; returns the shown (possibly elided)
// name without the marker.
QString setSelectorText(QLabel *label, const QString &name, int maxWidth = 80);

// The name a selector label shows, without the marker (escapes undone).
QString selectorName(const QString &labelText);

// A plain label's text cut with an ellipsis to the label's width; the tool
// tip holds the whole text when it is cut.
void setElidedText(QLabel *label, const QString &whole);

} // namespace monitorpanels
