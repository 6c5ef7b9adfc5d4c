#pragma once

class QFrame;
class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

// The title row above one category of cards, on the home page and in the
// card management: spacing, the category's name and a rule to the right.
struct CardSectionTitle
{
    QHBoxLayout *row = nullptr;
    QLabel *label = nullptr;
    QFrame *line = nullptr;

    // leftSpace and rightSpace: fixed room in pixels before the name and
    // after the rule.
    static CardSectionTitle make(QWidget *parent, const QString &text, int leftSpace, int rightSpace);
};
