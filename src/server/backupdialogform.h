#pragma once

// The layout the backup and restore dialogs share: a title row (icon,
// title, close button), labelled sections, a tip row, a separator line and
// a button row.

#include <QtCore/QString>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace BackupDialogForm {

struct Frame
{
    QVBoxLayout *body = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
};

// The title row; objects "label" (the icon), titleName and "pushButtonClose".
Frame begin(QWidget *dialog, const char *titleName, const QString &icon);
// A section: a label above the field (margins 40 left and right).
void addSection(Frame &frame, QWidget *label, QWidget *field);
// The tip row ("labelTip"), the line ("line") and the button row.
QLabel *finish(Frame &frame, QPushButton *first, QPushButton *second);

} // namespace BackupDialogForm
