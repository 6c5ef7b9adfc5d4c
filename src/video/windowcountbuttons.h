#pragma once

// The window-count buttons of the video pages (1, 4, 9 and 16 windows), the
// same control in the playback control bar and under the live player. A
// click asks for the layout mode of its count; the button of the player's
// current mode shows checked (none for a mode of another count, such as a
// saved layout of six windows).

#include <QtCore/QVector>
#include <QtWidgets/QWidget>

class QPushButton;

class WindowCountButtons : public QWidget
{
    Q_OBJECT
public:
    explicit WindowCountButtons(QWidget *parent = nullptr);

    // The player's layout mode now: checks the button of that mode.
    void setCurrentMode(int mode);
    // The mode of the checked button, -1 when none is.
    int currentMode() const;
    QPushButton *buttonOfMode(int mode) const;

Q_SIGNALS:
    void selectedLayoutMode(int mode);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QVector<QPushButton *> m_buttons;
};
