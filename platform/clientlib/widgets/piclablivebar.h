#pragma once

#include <QtWidgets/QWidget>

class QToolButton;

// The bar a live view's strip card shows along its foot while the mouse is
// over it: add to a library, the temperature action and a face search, each
// shown as the card's kind allows.
class PiclabLiveBar : public QWidget
{
    Q_OBJECT
public:
    explicit PiclabLiveBar(QWidget *parent);

    void setButtonsShown(bool add, bool temperature, bool search);

Q_SIGNALS:
    void addClicked();
    void temperatureClicked();
    void searchClicked();

private:
    QToolButton *m_add = nullptr;
    QToolButton *m_temperature = nullptr;
    QToolButton *m_search = nullptr;
};
