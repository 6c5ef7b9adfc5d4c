/*
 * Builds a row of buttons from one table of window splits and turns a click into
 * selectedLayoutMode with that split's code. The table and m_buttons run in step: button i belongs
 * to kSplits[i], which hiding, lookup and tooltips rely on. Before initForm() has run there are no
 * buttons, and those loops do nothing.
 */
#include "clientlib/video/formctrlplay.h"

#include "clientlib/i18n/applanguagetr.h"
#include "dm/videowallrecords.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace {

struct Split
{
    int mode;
    const char *text;
    const char *tipKey;
};
// In the order the bar shows them, fewest windows first.
const Split kSplits[] = {{0, "1", "TK_OneLayout"},         {12, "2", "TK_TwoLayout"},
                         {1, "4", "TK_FourLayout"},        {2, "1+5", "TK_SixLayout"},
                         {3, "6", "TK_SixLayout"},         {4, "8", "TK_EightLayout"},
                         {5, "9", "TK_NineLayout"},        {6, "16", "TK_SixteenLayout"},
                         {10, "25", "TK_TwentyfiveLayout"}, {7, "32", "TK_ThirtytwoLayout"},
                         {11, "36", "TK_ThirtysixLayout"},  {8, "64", "TK_SixtyfourLayout"}};

} // namespace

FormCtrlPlay::FormCtrlPlay(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormCtrlPlay"));
}

void FormCtrlPlay::initForm()
{
    // A second pass would add every button again and break the match between m_buttons and
    // kSplits.
    if (!m_buttons.isEmpty())
        return;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const Split &split : kSplits) {
        auto *button = new QPushButton(QString::fromLatin1(split.text), this);
        button->setObjectName(QStringLiteral("pushButtonLayout%1").arg(split.mode));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(28);
        button->setFixedHeight(24);
        row->addWidget(button);
        m_buttons.append(button);
        // Captured by value: the click comes long after the loop variable is gone.
        const int mode = split.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] { Q_EMIT selectedLayoutMode(mode); });
    }
    retranslateUi();
}

void FormCtrlPlay::hideButtonForVideoWall()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int mode = kSplits[i].mode;
        // A round trip: the code stays if its window count leads back to the same code. Codes 2
        // and 3 both stand for six windows, and one count gives back one code, so they cannot both
        // stay.
        const bool wallSplit = videowall::layoutOfSubWindowCount(videowall::subWindowCountOfLayout(mode)) == mode;
        m_buttons.at(i)->setVisible(wallSplit);
    }
}

QPushButton *FormCtrlPlay::buttonOfMode(int mode) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (kSplits[i].mode == mode)
            return m_buttons.at(i);
    }
    return nullptr;
}

void FormCtrlPlay::retranslateUi()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setToolTip(AppLanguageTr::translate(kSplits[i].tipKey));
}

void FormCtrlPlay::changeEvent(QEvent *event)
{
    // Tooltips are stored as finished text, so a new language needs a new lookup.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
