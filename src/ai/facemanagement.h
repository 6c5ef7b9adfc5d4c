#pragma once

// Page 30: the face management page. So far it holds one page, the person
// library page, in its stacked widget; the recorder and face-panel person
// pages join it as further side-bar entries.

#include "clientlib/widgets/basewidget.h"

class AIPersonManage;
class QStackedWidget;

class FaceManagement : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceManagement(QWidget *parent = nullptr);

    AIPersonManage *personPage() const { return m_personPage; }

private:
    QStackedWidget *m_stack;
    AIPersonManage *m_personPage;
};
