/*
 * Turns clicks, a typed page number or a new page size into signalGoToPage, and shows the figures
 * its owner hands back. A click does not move the current page: goTo emits a request, and
 * m_pageNum changes when the owner answers with setPageInfo. The setters store their figures and
 * call updateTexts, which rewrites the labels and enables the buttons that have somewhere to go.
 */
#include "clientlib/widgets/znpagetoolview.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
const int kPageSizes[] = {10, 20, 50, 100};
}

ZNPageToolView::ZNPageToolView(QWidget *parent)
    : QWidget(parent),
      m_first(new QPushButton(this)),
      m_prev(new QPushButton(this)),
      m_next(new QPushButton(this)),
      m_last(new QPushButton(this)),
      m_pageSizes(new QComboBox(this)),
      m_jump(new QLineEdit(this)),
      m_jumpButton(new QPushButton(this)),
      m_pageLabel(new QLabel(this)),
      m_totalLabel(new QLabel(this)),
      m_onlineLabel(new QLabel(this))
{
    m_first->setObjectName(QStringLiteral("pushButtonFirst"));
    m_prev->setObjectName(QStringLiteral("pushButtonPrev"));
    m_next->setObjectName(QStringLiteral("pushButtonNext"));
    m_last->setObjectName(QStringLiteral("pushButtonLast"));
    m_pageSizes->setObjectName(QStringLiteral("comboBoxPageSize"));
    m_jump->setObjectName(QStringLiteral("lineEditJump"));
    m_jumpButton->setObjectName(QStringLiteral("pushButtonJump"));
    m_pageLabel->setObjectName(QStringLiteral("labelPageInfo"));
    m_totalLabel->setObjectName(QStringLiteral("labelTotal"));
    m_onlineLabel->setObjectName(QStringLiteral("labelOnline"));
    for (int size : kPageSizes)
        m_pageSizes->addItem(QString::number(size), size);
    m_jump->setValidator(new QIntValidator(1, 999999, m_jump));
    m_jump->setFixedWidth(50);
    // Hidden explicitly, so showing the bar does not bring the label up; setDevOnlineShow does
    // that.
    m_onlineLabel->hide();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_totalLabel);
    layout->addWidget(m_onlineLabel);
    layout->addStretch();
    layout->addWidget(m_pageSizes);
    layout->addWidget(m_first);
    layout->addWidget(m_prev);
    layout->addWidget(m_pageLabel);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    layout->addWidget(m_jump);
    layout->addWidget(m_jumpButton);

    connect(m_first, &QPushButton::clicked, this, [this] { goTo(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { goTo(m_pageNum - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goTo(m_pageNum + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { goTo(m_pageCount - 1); });
    connect(m_jumpButton, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const int page = m_jump->text().toInt(&ok);
        // An empty field fails toInt and asks for nothing. A 0, which the validator lets stand as
        // unfinished input, becomes index -1 and goTo raises it to the first page.
        if (ok)
            goTo(page - 1);
    });
    // activated comes from the user's choice and not from setCurrentIndex, so setPageInfo can
    // select a size without causing a new request.
    connect(m_pageSizes, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        m_pageSize = m_pageSizes->itemData(index).toInt();
        // A new size shows the first page: the old page number means other rows now.
        Q_EMIT signalGoToPage(1, m_pageSize);
    });
    // Comes last because it writes to the widgets created above.
    translatePageTool();
}

// Takes an index from 0, brings it into the known pages and emits it counted from 1. With 5 pages,
// typing 9 arrives as 8, is cut to 4 and asks for page 5. With no pages the bound is 0, so page 1
// is still asked for.
void ZNPageToolView::goTo(int pageIndex)
{
    const int last = qMax(0, m_pageCount - 1);
    pageIndex = qBound(0, pageIndex, last);
    Q_EMIT signalGoToPage(pageIndex + 1, m_pageSize);
}

void ZNPageToolView::setPageInfo(int pageCount, int pageNum, int pageSize, int totalCount)
{
    m_pageCount = qMax(0, pageCount);
    // Stored from 0: page 3 becomes 2, and both 0 and 1 give the first page.
    m_pageNum = qMax(0, pageNum - 1);
    m_totalCount = qMax(0, totalCount);
    // A size of 0 or less keeps the present size and choice.
    if (pageSize > 0) {
        m_pageSize = pageSize;
        int index = m_pageSizes->findData(pageSize);
        if (index < 0) {
            // A size missing from the list, such as 30, is added at its end. The next call finds
            // it there, so it is not added twice.
            m_pageSizes->addItem(QString::number(pageSize), pageSize);
            index = m_pageSizes->count() - 1;
        }
        m_pageSizes->setCurrentIndex(index);
    }
    updateTexts();
}

void ZNPageToolView::setOtherPageInfo(int onlineCount, int offlineCount)
{
    m_online = onlineCount;
    m_offline = offlineCount;
    updateTexts();
}

void ZNPageToolView::setDevOnlineShow(bool show)
{
    m_onlineLabel->setVisible(show);
}

void ZNPageToolView::setPageButtonHide(bool hide)
{
    // The casts give the list one element type, which the compiler could not deduce from buttons,
    // a line edit and a label.
    for (QWidget *w : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_prev),
                       static_cast<QWidget *>(m_next), static_cast<QWidget *>(m_last),
                       static_cast<QWidget *>(m_jump), static_cast<QWidget *>(m_jumpButton),
                       static_cast<QWidget *>(m_pageLabel)})
        w->setVisible(!hide);
}

void ZNPageToolView::setPageTotalHide(bool hide)
{
    m_totalLabel->setVisible(!hide);
}

void ZNPageToolView::isHideSwitchPageCombox(bool hide)
{
    m_pageSizes->setVisible(!hide);
}

void ZNPageToolView::translatePageTool()
{
    m_first->setText(AppLanguageTr::translate("TK_FirstPage"));
    m_prev->setText(AppLanguageTr::translate("TK_PrevPage"));
    m_next->setText(AppLanguageTr::translate("TK_NextPage"));
    m_last->setText(AppLanguageTr::translate("TK_LastPage"));
    m_jumpButton->setText(AppLanguageTr::translate("TK_Jump"));
    // The labels mix translated words with figures, so updateTexts has to rebuild them in the new
    // language too.
    updateTexts();
}

void ZNPageToolView::updateTexts()
{
    // An empty list reads "0 / 0" rather than "1 / 0".
    const int shownPage = m_pageCount > 0 ? m_pageNum + 1 : 0;
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(shownPage).arg(m_pageCount));
    m_totalLabel->setText(AppLanguageTr::translate("TK_TotalCount").arg(m_totalCount));
    m_onlineLabel->setText(AppLanguageTr::translate("TK_OnlineCount").arg(m_online).arg(m_offline));
    m_first->setEnabled(m_pageNum > 0);
    m_prev->setEnabled(m_pageNum > 0);
    // With 5 pages, index 3 gives 4 < 5 and leaves the button on; index 4 is the last page and
    // turns it off. With no pages the test fails as well.
    m_next->setEnabled(m_pageNum + 1 < m_pageCount);
    m_last->setEnabled(m_pageNum + 1 < m_pageCount);
}
