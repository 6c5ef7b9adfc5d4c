#pragma once

// What the recorder person page and the face-panel person page build alike,
// under the object names their tests and styles know: the left column, the
// library stack with its person page and library name, and the person views
// (cards or list) with the page bar.

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class ZNFlowView;
class ZNPageToolView;
class ZNTableView;

namespace PersonPageForm {

// Indexes of the views' stack.
constexpr int kCardMode = 0;
constexpr int kListMode = 1;

// The left column "widget", 260 to 320 px wide, in row; its layout has no
// margins.
QVBoxLayout *addLeftColumn(QWidget *page, QHBoxLayout *row);

struct PersonPage
{
    QStackedWidget *libraryStack = nullptr; // "stackedWidgetLib"
    QWidget *page = nullptr;                // "pagePersonLib", on the stack
    QVBoxLayout *layout = nullptr;          // the person page's
    QLabel *libraryName = nullptr;          // "libName", plain text, not yet in a layout
};
// The library stack in row (stretch 1) holding the person page.
PersonPage addPersonPage(QWidget *page, QHBoxLayout *row);

struct PersonViews
{
    QStackedWidget *stack = nullptr; // "stackedWidget": the cards, then the list
    ZNFlowView *cards = nullptr;     // "marginWidget" in "scrollAreaCards"
    ZNTableView *list = nullptr;     // "listWidgetMode"
    ZNPageToolView *pageTool = nullptr; // "widgetPageTool"
};
// The views (stretch 1) and the page bar below them, into the person page.
PersonViews addPersonViews(const PersonPage &page);

} // namespace PersonPageForm
