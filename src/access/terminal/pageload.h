#pragma once

class BaseWidget;
class ZNLoaddingWidget;
class ZNPageToolView;

// The request state a paged tab keeps for its list: a newer page drops the
// answer of an older one, the loading cover shows while one is asked, a
// failure shows as the tab's tip and the page bar takes each answer's
// figures without asking for a page itself.
class PageLoad
{
public:
    enum Outcome { Stale, Failed, Loaded };

    // The tab's parts, once they exist and before the first page.
    void setParts(BaseWidget *tab, ZNLoaddingWidget *loading, ZNPageToolView *paging)
    {
        m_tab = tab;
        m_loading = loading;
        m_paging = paging;
    }

    // A page is asked: the serial its answer is taken with.
    int begin();
    // Any answer on its way is dropped; the bar shows no pages.
    void drop();
    // What the answer of serial comes to; the bar follows a loaded page.
    template<class Answer>
    Outcome take(int serial, int code, const Answer &answer)
    {
        const Outcome outcome = settle(serial, code);
        if (outcome == Loaded)
            showFigures(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(),
                        answer.get_total_count());
        return outcome;
    }

private:
    Outcome settle(int serial, int code);
    void showFigures(int pageCount, int pageNo, int pageSize, int total);

    BaseWidget *m_tab = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    ZNPageToolView *m_paging = nullptr;
    int m_serial = 0;
};
