#pragma once

#include <QtWidgets/QWidget>

class QLabel;

// The legend under a doughnut chart: up to four rows of a colour swatch and
// a text. Paints nothing itself.
class UsePercentLabel : public QWidget
{
    Q_OBJECT
public:
    explicit UsePercentLabel(QWidget *parent = nullptr);

    void setFirstInfo(const QString &color, const QString &text);
    void setSecondInfo(const QString &color, const QString &text);
    void setThirdInfo(const QString &color, const QString &text);
    // Mode as setFourShowMode; the swatch takes the colour in modes 2 and 4.
    void setFourInfo(const QString &color, const QString &text, int mode);
    // 1 hides swatch and text, 2 shows both, 3 only the text, 4 only the
    // swatch; other values change nothing.
    void setFourShowMode(int mode);

    QString text(int row) const;

private:
    void setRow(int row, const QString &color, const QString &text);

    QLabel *m_swatches[4] = {};
    QLabel *m_texts[4] = {};
};
