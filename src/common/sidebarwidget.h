#pragma once

// A narrow vertical bar of checkable picture buttons, each with an integer
// id, exactly one of them checked; the pages of a multi-page area (person
// libraries, licence-plate libraries) switch by it. Buttons take their look
// from the application style sheet by object name. Callers add buttons and
// spacers in ascending position, each button's id being its position.

#include "clientlib/widgets/basewidget.h"

class QButtonGroup;
class QSpacerItem;
class QVBoxLayout;

class SidebarWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 52;
    static constexpr int kButtonHeight = 50;

    explicit SidebarWidget(QWidget *parent = nullptr);

    void initForm() override;
    // A checkable button of kButtonWidth by kButtonHeight under id at
    // position id; the button of id 0 starts checked.
    void addItem(int id, int stretch, const QString &objectName, const QString &text);
    // Takes the spacer at position; a null spacer changes nothing.
    void addSpacer(int position, int stretch, QSpacerItem *spacer);
    // Checks the button of id without telling sendItemIndex; an id without
    // a button changes nothing.
    void setCurrentIndex(int id);
    int currentIndex() const;
    // The picture (24 x 24) and tool tip of the button of id, for pages the
    // style sheet gives none; an id without a button changes nothing.
    void setItemLook(int id, const QString &icon, const QString &tip);

Q_SIGNALS:
    // The id of the button the operator clicked.
    void sendItemIndex(int id);

private:
    QVBoxLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
};
