#include "server/usepercentlabel.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

UsePercentLabel::UsePercentLabel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UsePercentLabel"));
    resize(400, 136);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *rows = new QVBoxLayout;
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(9);
    outer->addLayout(rows);
    static const char *const swatchNames[] = {"labelFirstColor", "labelSecondColor", "labelThirdColor",
                                              "labelFourColor"};
    static const char *const textNames[] = {"labelFirst", "labelSecond", "labelThird", "labelFour"};
    static const char *const rowNames[] = {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                                           "horizontalLayout_4"};
    for (int i = 0; i < 4; ++i) {
        auto *row = new QHBoxLayout;
        row->setObjectName(QLatin1String(rowNames[i]));
        m_swatches[i] = new QLabel(this);
        m_swatches[i]->setObjectName(QLatin1String(swatchNames[i]));
        m_swatches[i]->setFixedSize(10, 10);
        m_texts[i] = new QLabel(this);
        m_texts[i]->setObjectName(QLatin1String(textNames[i]));
        row->addWidget(m_swatches[i]);
        row->addWidget(m_texts[i], 1);
        rows->addLayout(row);
    }
    m_swatches[3]->hide();
    m_texts[3]->hide();
}

void UsePercentLabel::setRow(int row, const QString &color, const QString &text)
{
    m_swatches[row]->setStyleSheet(QStringLiteral("background-color:%1").arg(color));
    m_texts[row]->setStyleSheet(QStringLiteral("background:transparent"));
    m_texts[row]->setText(text);
}

void UsePercentLabel::setFirstInfo(const QString &color, const QString &text)
{
    setRow(0, color, text);
}

void UsePercentLabel::setSecondInfo(const QString &color, const QString &text)
{
    setRow(1, color, text);
}

void UsePercentLabel::setThirdInfo(const QString &color, const QString &text)
{
    setRow(2, color, text);
}

void UsePercentLabel::setFourInfo(const QString &color, const QString &text, int mode)
{
    setFourShowMode(mode);
    if (mode == 2 || mode == 4)
        m_swatches[3]->setStyleSheet(QStringLiteral("background-color:%1").arg(color));
    m_texts[3]->setStyleSheet(QStringLiteral("background:transparent"));
    m_texts[3]->setText(text);
}

void UsePercentLabel::setFourShowMode(int mode)
{
    switch (mode) {
    case 1: m_swatches[3]->hide(); m_texts[3]->hide(); break;
    case 2: m_swatches[3]->show(); m_texts[3]->show(); break;
    case 3: m_swatches[3]->hide(); m_texts[3]->show(); break;
    case 4: m_swatches[3]->show(); m_texts[3]->hide(); break;
    default: break;
    }
}

QString UsePercentLabel::text(int row) const
{
    return row >= 0 && row < 4 ? m_texts[row]->text() : QString();
}
