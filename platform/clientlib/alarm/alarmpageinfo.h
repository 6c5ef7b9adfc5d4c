#pragma once

// The paging of an alarm list answer (pages from 1), kept by the alarm and
// AI managers after each list query.
struct AlarmPageInfo
{
    int pageNo = 1;
    int pageCount = 0;
    int pageSize = 0;
    int total = 0;

    template<class Resp>
    static AlarmPageInfo of(const Resp &response)
    {
        AlarmPageInfo page;
        page.pageNo = response.get_page_no();
        page.pageCount = response.get_page_count();
        page.pageSize = response.get_page_size();
        page.total = response.get_total_count();
        return page;
    }
};
