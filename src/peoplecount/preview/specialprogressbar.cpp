#include "peoplecount/preview/specialprogressbar.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "peoplecount/preview/previewlook.h"
#include "peoplecount/preview/previewrules.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

using previewlook::colour;

const QString kBlockStyle = QStringLiteral("background-color:%1;");

} // namespace

SpecialProgressBar::SpecialProgressBar(QWidget *parent, int value, const QSize &size) : QWidget(parent), m_value(value)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("widget"));
    layout->addWidget(m_inner);
    m_background = colour("$background_stay_peopleCounting");
    m_levels = QStringList{colour("$background_stay_peopleCounting_normal"), colour("$background_stay_peopleCounting_alarm1"),
                colour("$background_stay_peopleCounting_alarm2")};
    setFixedSize(size);
}

void SpecialProgressBar::resizeEvent(QResizeEvent *event)
{
    createBlocks();
    QWidget::resizeEvent(event);
}

void SpecialProgressBar::createBlocks()
{
    // The inner widget fills the bar (no margins), so the bar's width is its.
    const int total = width();
    if (!m_inner || total < 2 * m_blockWidth)
        return;
    for (QLabel *block : qAsConst(m_blocks))
        block->deleteLater();
    m_blocks.clear();
    delete m_inner->layout();
    int count = 0;
    for (int w = total; w > 0; w -= m_blockWidth + m_spacing)
        ++count;
    auto *row = new QHBoxLayout(m_inner);
    row->setSpacing(m_spacing);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        auto *block = new QLabel(m_inner);
        block->setStyleSheet(kBlockStyle.arg(m_background));
        row->addWidget(block);
        m_blocks.append(block);
    }
    // Blocks made after the last value take it at once.
    m_lit = 0;
    if (m_colourIndex >= 0)
        setProgressValue(unsigned(m_value), unsigned(m_colourIndex));
}

bool SpecialProgressBar::setProgressValue(unsigned percent, unsigned colourIndex)
{
    if (m_levels.isEmpty() || m_levels.size() > 3 || colourIndex > unsigned(m_levels.size() - 1))
        return false;
    m_value = int(std::min(percent, 100u));
    m_colourIndex = int(colourIndex);
    m_lit = previewrules::litBlocks(percent, m_blocks.size());
    for (int i = 0; i < m_blocks.size(); ++i)
        m_blocks[i]->setStyleSheet(kBlockStyle.arg(i < m_lit ? m_levels[int(colourIndex)] : m_background));
    return true;
}

QString SpecialProgressBar::blockStyle(int index) const
{
    return index >= 0 && index < m_blocks.size() ? m_blocks[index]->styleSheet() : QString();
}

SpecialProgressBarWidget::SpecialProgressBarWidget(QWidget *parent) : BaseWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    layout->addWidget(m_label);
    resize(250, 65);
}

void SpecialProgressBarWidget::setDisplayType(int type, bool large)
{
    m_type = type;
    setFixedSize(large ? QSize(424, 104) : QSize(283, 72));
    m_fontSize = large ? 40 : 25;
}

void SpecialProgressBarWidget::setPersonNum(int persons, int maximum, int alarm)
{
    m_persons = persons;
    m_maximum = maximum;
    m_alarm = alarm;
    refreshView();
}

QString SpecialProgressBarWidget::titleKey() const
{
    if (m_type == 0)
        return QStringLiteral("TK_AreaPersonNum");
    return m_type == 1 ? QStringLiteral("TK_EnterPersonTotal") : QStringLiteral("TK_LeavePersonTotal");
}

void SpecialProgressBarWidget::retranslateUi()
{
    if (m_title)
        m_title->setText(AppLanguageTr::translate(titleKey()));
}

void SpecialProgressBarWidget::refreshView()
{
    const int w = width();
    const int h = height();
    QString numberColour = colour("$background_stay_peopleCounting_normal");
    m_level = 0;
    if (m_type == 1) {
        m_picture = QStringLiteral(":images/home/charts/ai/bg_in_peopleCounting.png");
    } else if (m_type != 0) {
        m_picture = QStringLiteral(":images/home/charts/ai/bg_out_peopleCounting.png");
    } else {
        static const char *const kPictures[] = {":images/home/charts/ai/bg_stay_peopleCounting_normal.png",
                                                ":images/home/charts/ai/bg_stay_peopleCounting_alarm1.png",
                                                ":images/home/charts/ai/bg_stay_peopleCounting_alarm2.png"};
        static const char *const kColours[] = {"$background_stay_peopleCounting_normal",
                                               "$background_stay_peopleCounting_alarm1",
                                               "$background_stay_peopleCounting_alarm2"};
        m_level = previewrules::tileLevel(m_persons, m_alarm, m_maximum);
        m_picture = m_persons == 0 ? QStringLiteral(":images/home/charts/ai/bg_stay_peopleCounting.png")
                                   : QString::fromLatin1(kPictures[m_level]);
        numberColour = colour(kColours[m_level]);
        // A maximum of 0 or less shows the area full rather than dividing by it.
        const int percent = previewrules::tilePercent(m_persons, m_maximum);
        if (!m_bar) {
            m_bar = new SpecialProgressBar(m_label, percent, QSize(int(w * 0.8 - 2), int(h * 0.25 - 3)));
            m_bar->setObjectName(QStringLiteral("progressBar"));
            m_bar->move(int(w * 0.2 + 2), int(h * 0.75 + 3));
        }
        m_bar->show();
        m_bar->setProgressValue(unsigned(percent), unsigned(m_level));
    }
    m_label->clear();
    m_label->setPixmap(QPixmap(m_picture));
    m_label->setScaledContents(true);
    if (!m_number) {
        m_number = new QLabel(m_label);
        m_number->setObjectName(QStringLiteral("labelNumber"));
        QFont font = m_number->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, 5);
        m_number->setFont(font);
        m_number->setFixedSize(int(w * 0.8), int(h * 0.5));
        m_number->move(int(w * 0.2), int(h * 0.25));
        m_number->setAlignment(Qt::AlignCenter);
    }
    m_number->setStyleSheet(QStringLiteral("background-color:transparent;color:%1;font-size:%2px;font-weight:bold;")
                                    .arg(numberColour)
                                    .arg(m_fontSize));
    m_number->setText(previewrules::tileDigits(m_persons));
    m_number->show();
    if (!m_title) {
        m_title = new QLabel(m_label);
        m_title->setObjectName(QStringLiteral("labelTitle"));
        m_title->move(int(w * 0.2), 0);
        m_title->setFixedSize(int(w * 0.8), int(h * 0.25));
        m_title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_title->setText(AppLanguageTr::translate(titleKey()));
    m_title->show();
}
