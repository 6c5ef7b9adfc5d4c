#pragma once

// The detection tab's widgets laid out in code: the targets' boxes, the
// lists and edits of the record's fields beside their labels, the clear and
// schedule buttons. Each is named as the tab finds it (findChild), which
// gives them their texts, ranges and connections.

class QComboBox;
class QWidget;

// Lays the widgets out on tab, which must have no layout yet; returns the
// list of area numbers.
QComboBox *buildDetectionForm(QWidget *tab);
