/*
 * Keeps one process-wide downloader factory, which is empty until setFactory stores one; a later
 * call replaces it.
 */
#include "shell/pageapi/recorddownloads.h"

namespace {
RecordDownloaderFactory &storedFactory()
{
    static RecordDownloaderFactory factory;
    return factory;
}
} // namespace

namespace recorddownloads {

void setFactory(RecordDownloaderFactory factory)
{
    storedFactory() = std::move(factory);
}

const RecordDownloaderFactory &factory()
{
    return storedFactory();
}

} // namespace recorddownloads
