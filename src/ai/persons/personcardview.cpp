#include "ai/persons/personcardview.h"

#include "ai/models/personlistmodel.h"
#include "clientlib/widgets/piclab.h"

PersonCardView::PersonCardView(QWidget *parent) : ZNFlowView(parent, QMargins(60, 30, 60, 10), -1, 20, 20) {}

PersonCardView::~PersonCardView() = default;

void PersonCardView::setModel(PersonListModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    clearCards();
    m_model = model;
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &PersonCardView::clearCards);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QVector<int> &roles) {
                if (roles.isEmpty() || roles.contains(PersonListModel::PictureRole))
                    addCardsOf(from.row(), to.row());
            });
    addCardsOf(0, model->rowCount() - 1);
}

void PersonCardView::setOperators(int mask)
{
    m_operators = mask;
    for (Piclab *card : qAsConst(m_cards))
        card->setOperators(mask);
}

void PersonCardView::clearCards()
{
    // The flow view deletes the tiles it holds.
    removeAll();
    m_cards.clear();
    m_personOf.clear();
    m_shown.clear();
}

QList<Piclab *> PersonCardView::cards() const
{
    return m_cards;
}

std::vector<int> PersonCardView::checkedPersonIds() const
{
    std::vector<int> ids;
    for (Piclab *card : m_cards)
        if (card->isCheck())
            ids.push_back(m_personOf.value(card));
    return ids;
}

void PersonCardView::addCardsOf(int firstRow, int lastRow)
{
    for (int row = qMax(0, firstRow); m_model && row <= lastRow && row < m_model->rowCount(); ++row)
        addCard(row);
}

void PersonCardView::addCard(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    if (index.data(PersonListModel::PictureStateRole).toInt() != PersonListModel::PictureArrived)
        return;
    const int personId = index.data(PersonListModel::PersonIdRole).toInt();
    if (m_shown.contains(personId))
        return;
    auto *card = new Piclab(this);
    card->setType(5);
    card->setFirstInfo(index.data(PersonListModel::NameRole).toString());
    card->setPicurl(index.data(PersonListModel::PictureRole).toString(), false);
    card->setOperators(m_operators);
    connect(card, &Piclab::signalEdit, this, [this, card] { Q_EMIT editRequested(m_personOf.value(card)); });
    connect(card, &Piclab::signalDelete, this, [this, card] { Q_EMIT deleteRequested(m_personOf.value(card)); });
    m_cards << card;
    m_personOf.insert(card, personId);
    m_shown.insert(personId);
    addWidget(card);
    card->show();
}
