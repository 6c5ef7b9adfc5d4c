#pragma once

// The stream a clip's download takes, main (1) or secondary (2): the
// operator's stored choice, read when its menu is first made, and the menu
// above the stream button that changes and stores it.

#include <QtCore/QObject>

class QRadioButton;
class QWidget;

class DownloadStreamChoice : public QObject
{
    Q_OBJECT
public:
    // The menu is owner's child.
    explicit DownloadStreamChoice(QWidget *owner);

    int stream() const { return m_stream; }
    void popUpAbove(QWidget *button);
    void retranslate();

private:
    void choose(int stream);

    QWidget *m_owner;
    int m_stream = 1;
    QRadioButton *m_main = nullptr;
    QRadioButton *m_secondary = nullptr;
};
