#include "video/grid/gridtimemarks.h"

#include "clientlib/look/qssformathelper.h"
#include "video/timeline/recordtime.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace gridtimemarks {

constexpr int kMaxLines = 59;
constexpr int kMaxTexts = 12;

const QString kMarkStyle = QStringLiteral("QLabel{border: 0; background-color: #77787a;}");

int timeOfDay(qint64 t)
{
    return int(((t % 86400) + 86400) % 86400);
}

} // namespace gridtimemarks

GridTimeMarks::GridTimeMarks(QWidget *host, int scaleHeight) : m_host(host), m_scaleHeight(scaleHeight)
{
    for (int i = 0; i < gridtimemarks::kMaxLines; ++i) {
        auto *line = new QLabel(host);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->hide();
        m_lines.append(line);
    }
    m_hLine = new QLabel(host);
    m_hLine->setObjectName(QStringLiteral("TimeHLine"));
    m_hLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hLine->setStyleSheet(gridtimemarks::kMarkStyle);
    m_hLine->hide();
    for (int i = 0; i < gridtimemarks::kMaxTexts; ++i) {
        auto *text = new QLabel(host);
        text->setObjectName(QStringLiteral("labelMarkText%1").arg(i + 1));
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->hide();
        m_texts.append(text);
    }
}

void GridTimeMarks::setVisible(bool visible)
{
    for (QLabel *line : qAsConst(m_lines))
        line->setVisible(visible);
    for (QLabel *text : qAsConst(m_texts))
        text->setVisible(visible && !text->text().isEmpty());
    m_hLine->setVisible(visible);
}

QStringList GridTimeMarks::texts() const
{
    QVector<QLabel *> shown;
    for (QLabel *text : m_texts) {
        if (!text->isHidden())
            shown.append(text);
    }
    std::sort(shown.begin(), shown.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
    QStringList out;
    for (QLabel *text : qAsConst(shown))
        out << text->text();
    return out;
}

void GridTimeMarks::layout(int x0, int markCount, int level)
{
    if (m_texts.size() >= m_lines.size() || m_lines.size() < markCount) {
        qWarning().noquote() << "The count of remark is more than the count of line, RemarkSize = " << m_texts.size()
                             << ", m_nVLineCount = " << markCount << ", VLinesize = " << m_lines.size();
        return;
    }
    for (QLabel *line : qAsConst(m_lines))
        line->hide();
    for (QLabel *text : qAsConst(m_texts))
        text->hide();
    m_hLine->hide();

    const int scaleHeight = m_scaleHeight;
    const double step = double(m_host->width() - x0) / (markCount + 1);
    const int centre = int(markCount * 0.5 + 0.5);
    const QFontMetrics metrics(m_host->font());
    int nextText = 0;
    const auto placeText = [&](int x) {
        if (nextText >= m_texts.size())
            return;
        QLabel *text = m_texts.at(nextText++);
        text->setGeometry(x + 4, scaleHeight - 18, 3 * metrics.horizontalAdvance(text->text()), 16);
        text->setVisible(!text->text().isEmpty());
        text->raise();
    };
    for (int i = 1; i <= markCount; ++i) {
        const int x = x0 + int(i * step);
        QLabel *line = m_lines.at(i - 1);
        if (i == centre) {
            line->setGeometry(x, scaleHeight - 16, 1, m_host->height() - scaleHeight + 16);
            line->setStyleSheet(QStringLiteral("QLabel{border: 0; background-color: ")
                                + QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_4"))
                                + QStringLiteral("}"));
            if (level != 0)
                placeText(x);
        } else {
            bool labelled = false;
            if (level == 0)
                labelled = i % 2 == 1;
            else if (level == 1)
                labelled = i % 6 == 0;
            else
                labelled = i % 10 == 0;
            line->setStyleSheet(gridtimemarks::kMarkStyle);
            if (labelled) {
                line->setGeometry(x, scaleHeight - 16, 1, 16);
                placeText(x);
            } else {
                line->setGeometry(x, scaleHeight - 8, 1, 8);
            }
        }
        line->show();
        line->raise();
    }
    m_hLine->setGeometry(x0, scaleHeight, int((markCount + 1) * step), 1);
    m_hLine->show();
}

void GridTimeMarks::updateTexts(quint32 time, int level)
{
    using gridtimemarks::timeOfDay;
    const int day = timeOfDay(qint64(recordtime::toDateTime(time).time().msecsSinceStartOfDay() / 1000));
    const auto hour = [](qint64 seconds) {
        return QString::asprintf("%02d", timeOfDay(seconds) / 3600);
    };
    if (level == 0) {
        for (int k = 0; k < gridtimemarks::kMaxTexts; ++k)
            m_texts.at(k)->setText(hour(day - 22 * 3600 + k * 4 * 3600));
    } else if (level == 1) {
        for (int k = 0; k < 3; ++k)
            m_texts.at(k)->setText(hour(day - 3600 + k * 3600));
    } else if (level == 2) {
        // Marks every 24 s, labelled every fourth minute from 8 minutes
        // before the middle; a whole hour is written with its hour.
        for (int k = 0; k < 5; ++k) {
            const int at = timeOfDay(day - 8 * 60 + k * 4 * 60);
            const int h = at / 3600;
            const int m = at % 3600 / 60;
            const int s = at % 60;
            m_texts.at(k)->setText(m == 0 && s == 0 ? QString::asprintf("%02d:%02d", h, m)
                                                   : QString::asprintf("%02d:%02d", m, s));
        }
    }
    // Widths follow the texts.
    const QFontMetrics metrics(m_host->font());
    for (QLabel *text : qAsConst(m_texts)) {
        if (!text->isHidden())
            text->resize(3 * metrics.horizontalAdvance(text->text()), 16);
    }
}
