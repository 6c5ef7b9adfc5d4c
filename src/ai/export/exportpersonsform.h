#pragma once

// The person export dialog's widgets, built in code by the object names its
// tests know: the title row with its close button, the template and export
// buttons, and Cancel under a line.

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

class ExportPersonsForm
{
public:
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QPushButton *templet = nullptr;
    QPushButton *exportButton = nullptr;
    QFrame *line = nullptr;
    QPushButton *cancel = nullptr;

    // Makes the widgets as children of dialog and lays them out.
    void build(QWidget *dialog);
    void applyStyles();
    void retranslate();
};
