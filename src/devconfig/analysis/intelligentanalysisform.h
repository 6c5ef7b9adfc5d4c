#pragma once

// The analysis tab's widgets as laid out in code: the list of the nine rule
// types, the channel's live video and the stack of the types' forms, named
// as the tab's tests and styles find them. The tab owns them (all are its
// children) and fills the stack and the list's texts.

class QListWidget;
class QStackedWidget;
class QWidget;
class SensorVideoWin;

struct IntelligentAnalysisForm
{
    QListWidget *list = nullptr;
    SensorVideoWin *video = nullptr;
    QStackedWidget *stack = nullptr;
};

// Lays the widgets out on tab, which must have no layout yet.
IntelligentAnalysisForm buildIntelligentAnalysisForm(QWidget *tab);
