#pragma once

// The card mode of the person library page: one picture card (Piclab) per
// person of a PersonListModel whose picture has arrived, added in the order
// the pictures come, with the row buttons the page's rights allow. A new
// page of the model (reset) takes every card away. The cards' own edit and
// delete buttons become requests naming the person.

#include "clientlib/widgets/znflowview.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <vector>

class PersonListModel;
class Piclab;

class PersonCardView : public ZNFlowView
{
    Q_OBJECT
public:
    explicit PersonCardView(QWidget *parent);
    ~PersonCardView() override;

    // The view does not own the model.
    void setModel(PersonListModel *model);
    // Row buttons of every card (2 edit, 4 delete).
    void setOperators(int mask);
    // Takes every card away.
    void clearCards();

    QList<Piclab *> cards() const;
    // Person ids of the ticked cards, in the order the cards came.
    std::vector<int> checkedPersonIds() const;

Q_SIGNALS:
    void editRequested(int personId);
    void deleteRequested(int personId);

private:
    void addCardsOf(int firstRow, int lastRow);
    void addCard(int row);

    QPointer<PersonListModel> m_model;
    int m_operators = 6;
    // Cards in the order they came, and their persons.
    QList<Piclab *> m_cards;
    QHash<Piclab *, int> m_personOf;
    QSet<int> m_shown;
};
