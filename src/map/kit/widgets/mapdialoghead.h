#pragma once

// The head row of the map kit's dialogs: their icon ("label_6"), the title
// ("labelTitle"), a stretch and the close button ("pushButtonClose").

class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

struct MapDialogHead
{
    QHBoxLayout *row = nullptr;
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;

    // The row's widgets made children of dialog; the caller adds the row.
    static MapDialogHead make(QWidget *dialog, const QString &iconPath);
};
