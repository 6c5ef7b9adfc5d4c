#pragma once

// The split bar: one button per window split (1, 2, 4, 6, 8, 9, 16, 25,
// 32, 36 and 64 windows, and six with one large window). A click asks for
// the split's layout code (what windowsplit::splitForm takes); the bar
// keeps no state of its own. Hosts that split into fewer kinds hide the
// others, as the video wall does, whose decoders take only the splits that
// have a sub-window count of their own.

#include <QtCore/QVector>
#include <QtWidgets/QWidget>

class QPushButton;

class FormCtrlPlay : public QWidget
{
    Q_OBJECT
public:
    explicit FormCtrlPlay(QWidget *parent = nullptr);

    // Builds the buttons (once; later calls do nothing).
    void initForm();
    // Hides the splits a decoder window cannot take (six with a large
    // window, 32 and 64).
    void hideButtonForVideoWall();
    // The button of a layout code, null before initForm or for another code.
    QPushButton *buttonOfMode(int mode) const;

Q_SIGNALS:
    void selectedLayoutMode(int mode);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QVector<QPushButton *> m_buttons;
};
